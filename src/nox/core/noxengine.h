#pragma once

#include "noxconfig.h"
#include "noxdayfile.h"
#include "noxenginedata.h"
#include "noxyearfile.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>

namespace NNOX {

// One engine's once-a-second evaluation: inputs, standard operation, NOx at 5 % O2, day average and its
// supervision, temperatures, time counters, outputs, day records, day and year turn.
class CNOxEngine : public QObject
{
    // Its texts have a context of their own; QObject's tr would put them under "QObject".
    Q_DECLARE_TR_FUNCTIONS(NNOX::CNOxEngine)

public:
    static constexpr int m_iRECORD_PERIOD = 10;
    static constexpr int m_iFLUSH_PERIOD = 6;
    static constexpr int m_iTREND_SIZE = 60;

    CNOxEngine(int a_iIndex, uint32_t a_u32Serial);
    ~CNOxEngine() override;

    void setConfig(const CNoxEngineConfig& a_oConfig);
    CNoxEngineConfig getConfig() const { return m_oConfig; }
    int getMode() const { return m_oConfig.m_i32Mode; }
    TNoxEngineData getData() const { return m_oData; }
    QList<TNoxEngineData> getTrend() const { return m_oTrend; }
    bool isInitialised() const { return m_bInitialised; }

    // The board serial for new file headers (read once the panel is up, not during static start-up).
    void setSerial(uint32_t a_u32Serial)
    {
        m_oDayWrite.setSerial(a_u32Serial);
        m_oYearWrite.setSerial(a_u32Serial);
    }
    void Init();
    // Waits for a running day-turn compression and takes its totals (tests, stop).
    void waitForDayTurn();
    // Switched Off: the queued records are written and the outputs released; a later Init starts it afresh.
    void stop();
    void tick(int a_iMs);

    void log(const QString& a_oText, uint8_t a_u8Category);
    void logAlarm(const QString& a_oText);
    void logWarning(const QString& a_oText);

    CDayWrite& dayWriter() { return m_oDayWrite; }
    CYearWrite& yearWriter() { return m_oYearWrite; }

    // The system's demo mode, as the devices page sets it now.
    static bool isDemoMode();

private:
    void InitHoureCounter();
    void readInputs();
    void dewPoint();
    void StandardOperation();
    void Process(uint32_t a_u32Seconds);
    void dayTurn(const CNoxDateTime& a_oNow);
    void finishDayTurn();
    void startCompression();
    void writeOutputs();
    void clearStandBy();

    int m_iIndex;
    bool m_bInitialised = false;
    int m_iTickCounter = 5;
    int m_iRecordCounter = 1;
    CNoxEngineConfig m_oConfig;
    TNoxEngineData m_oData;
    QList<TNoxEngineData> m_oTrend;
    TNoxHysteresis m_oModeSupervision;
    TNoxDebounce m_oSensorReady;
    TNoxDebounce m_oEnable;
    bool m_bNOxSensorPresent = false;
    bool m_bCanBoxPresent = false;
    TNoxCalculator m_oCalculator;
    CDayWrite m_oDayWrite;
    CYearWrite m_oYearWrite;
    TNoxScale m_oModeScale;
    TSmoothingFilter m_oNOxFilter{1, 5};
    TSmoothingFilter m_oO2Filter{1, 5};
    int m_iLastHour;
    int m_iLastYear;
    // The day turn's compression runs beside the tick; its totals replace those the engine had at the turn.
    std::unique_ptr<QThread> m_poDayTurn;
    TYearTotals m_oTurnTotals;
    bool m_bTurnCompressed = false;
    bool m_bTurnNewYear = false;
    uint32_t m_au32TurnStart[3] = {};
    CNoxDateTime m_oTurnDay;
    // The last compression left a day out; tried again after m_iRETRY_MS of ticks.
    std::atomic_bool m_bTurnRetry{false};
    int m_iRetryMs = 0;
    static constexpr int m_iRETRY_MS = 60000;
};

// J1939 access of an engine.
void readNoxInputs(int a_iEngine, TNoxEngineData& a_roData);
void setEec3DewPoint(int a_iField, int a_iValue);

} // namespace NNOX
