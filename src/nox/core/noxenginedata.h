#pragma once

#include "noxcalc.h"
#include "noxdatetime.h"

#include <cstdint>
#include <functional>
#include <limits>

#include <QString>

namespace NNOX {

// The live record of one engine, copied to the pages and to the day writer.
struct TNoxEngineData
{
    static constexpr double m_dNaN = std::numeric_limits<double>::quiet_NaN();

    CNoxDateTime m_oTime;
    double m_dT1 = m_dNaN;
    double m_dT2 = m_dNaN;
    double m_dCurrent1 = m_dNaN;
    double m_dCurrent2 = m_dNaN;
    bool m_bCanBoxPresent = false;
    double m_dNOx = m_dNaN;
    double m_dO2 = m_dNaN;
    uint8_t m_u8NOxStatus = 3;
    uint8_t m_u8O2Status = 3;
    bool m_bNOxSensorPresent = false;
    double m_dLoad = m_dNaN;
    bool m_bEnable = false;
    double m_dModeValue = m_dNaN;
    TNoxHysteresis m_oDewPoint;
    TNoxHysteresis m_oWorkTemp;
    bool m_bWorkTempUsed = false;
    bool m_bModeCondition = false;
    bool m_bStandardOperation = false;
    bool m_bAverageCalculation = false;
    TTimeCounter m_oOperTime;
    double m_dMg = m_dNaN;
    TNoxAverage m_oDayAverage;
    TNoxHysteresis m_oWarning;
    TNoxHysteresis m_oLimit;
    TTimeCounter m_oFailTime;
    TTimeCounter m_oTempFailTime;
    uint8_t m_u8AverageSeconds = 0;
    enum ETempSupervision { eT1Over, eT1Under, eT2Over, eT2Under, eDeltaMin, eDeltaMax, eTempCount };
    TNoxHysteresis m_aoTemp[eTempCount];
    bool m_bTempFailure = false;
};

// Where NOx texts go: the event log (device type NOx, node 502 for the task or engine + 1) and, for an engine,
// its logbook. A test may take the texts instead (an observer replaces both sinks).
namespace NNoxLog {
constexpr int m_iTASK = -1;
constexpr int m_iBOTH = -2;  // the task's entries to both logbooks
void eventLog(int a_iEngine, const QString& a_oText);
void logbook(int a_iEngine, const QString& a_oText, uint8_t a_u8Category);
// The program's end: the logbooks are about to go; later entries reach the event log only.
void endLogbooks();
// Event log and logbook of the engine (or both logbooks for m_iBOTH).
void log(int a_iEngine, const QString& a_oText, uint8_t a_u8Category);
using TObserver = std::function<void(int a_iEngine, const QString& a_oText, int a_iCategory, bool a_bLogbook)>;
void setObserver(TObserver a_oObserver);
// The panel's notification box, shown from the GUI thread whatever thread asks; not shown while an observer takes
// the texts. A test may take the notifications instead.
void notify(const QString& a_oText);
using TNotifier = std::function<void(const QString& a_oText)>;
void setNotifier(TNotifier a_oNotifier);

// A recorder that falls into trouble says so once: event log, logbook and panel get one entry when a trouble
// starts or changes its reason, none while it lasts. Not thread-safe: one owner thread.
class CTrouble
{
public:
    // a_oKey tells troubles apart (file and reason); the text is what is logged.
    void report(int a_iEngine, const QString& a_oKey, const QString& a_oText);
    void clear() { m_oKey.clear(); }
    bool isActive() const { return !m_oKey.isEmpty(); }

private:
    QString m_oKey;
};
} // namespace NNoxLog

} // namespace NNOX
