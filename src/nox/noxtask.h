#pragma once

#include "communication/noxmonitor.h"
#include "noxconfig.h"
#include "noxengine.h"
#include "noxident.h"

#include <QList>
#include <QThread>
#include <QTimer>

#include <cstdint>

namespace NNOX {

// The NOx monitor of the panel: the two engine evaluations, their settings file, the identity check of SD card,
// sensors and CAN boxes, and the one-second tick. The tick and the task object live in the GUI thread; the
// thread itself only idles at the highest priority.
class CNOxTask : public QThread, public NCommunication::INOxMonitor
{
    Q_OBJECT

public:
    static constexpr int m_iENGINE_COUNT = 2;
    static constexpr int m_iIDENT_RETRY_TICKS = 60;

    static CNOxTask* getInstance();
    // A task of its own, as the panel's is before its Init; tests make a fresh one for each case.
    explicit CNOxTask(uint32_t a_u32Serial);
    ~CNOxTask() override;
    // The program's end: the task stops and every engine writes its queued records and lets its outputs go, while
    // the logbooks and the event log still take entries. Nothing runs the engines afterwards.
    void end();

    bool Init();
    bool Activate() override;
    bool isEngineActive(int a_iEngine) const;

    CNoxEngineConfig getEngineConfig(int a_iEngine) const;
    bool setEngineConfig(int a_iEngine, const CNoxEngineConfig& a_oConfig);
    TNoxCarrierInfo getCarrierInfo() const { return m_oCarrier; }
    void setCarrierInfo(const QString& a_oName, const QString& a_oStaff, const QString& a_oStreetNo,
                        const QString& a_oCode, const QString& a_oCity, const QString& a_oFacility);
    TNoxEngineData getEngineData(int a_iEngine) const;
    QList<TNoxEngineData> getTrend(int a_iEngine) const;

    bool isSdCardMounted() const { return m_bSdCardMounted; }
    // The engines, for tests and the pages.
    CNOxEngine* engine(int a_iEngine) const;

public slots:
    void every();
    void onEventSDCard(bool a_bMounted);
    void onSdCardMount(bool a_bMounted) { onEventSDCard(a_bMounted); }
    void onJ1939Ident(uint8_t a_u8Addr, QString a_oIdent);

signals:
    void evNOxChanged();

protected:
    void run() override;

private:
    CNOxTask();

    bool CheckSdCard();
    void StartTask();
    void StopTask();
    void initEngines();
    bool isAnyEngineActive() const;
    void loadConfig();
    void saveConfig();
    void logConfigResult(int a_iCode);
    bool compareConfig(int a_iEngine, const CNoxEngineConfig& a_oOld, const CNoxEngineConfig& a_oNew);
    void logParameterChange(int a_iEngine, const QString& a_oLabel, const QString& a_oOld, const QString& a_oNew);

    QTimer m_oTimer;
    TNoxCarrierInfo m_oCarrier;
    bool m_bInitialised = false;
    bool m_bEnded = false;
    bool m_bSdCardMissing = false;
    bool m_bSdCardLocked = false;
    // The card mounted last is not the one before it (its serial changed).
    bool m_bSdCardChanged = false;
    // The card in place when the task last took one up, as every writer knows it.
    quint64 m_u64Card = 0;
    bool m_bSdCardMounted = false;
    qint64 m_i64PreviousMs = 0;
    CNOxEngine m_oEngine0;
    CNOxEngine m_oEngine1;
    QList<CNOxEngine*> m_oEngines;
    CIdentVerification m_oIdent;
    int m_iIdentRetryTicks = 0;
    bool m_bConfigDamaged = false;
    // The settings file was not loaded because the board serial was not known yet.
    bool m_bConfigWaitsForSerial = false;
};

} // namespace NNOX

extern NNOX::CNOxTask* singlton_NOx;
