/*
 * Records the channels of a temperature scanner as lines in a single list, which goes to the base
 * class when it grows past its limit, at each heartbeat and on destruction. Incoming values update
 * a per-channel state that decides whether a line is due; the heartbeat reads the same state to
 * fill in channels that stayed quiet.
 */
#include "varnoteklogger.h"

#include <cmath>

namespace NCommunication {
namespace NLogger {

// A literal with static data: the recording of a scanner deleted at program exit still writes through it.
const QString CVarnotekLogger::m_oTEMPERATURES_FILE_NAME = QStringLiteral("temperatures.qlx3");

// A kind other than eLOG_VARNOTEK20 gets 4 channels. m_iChannels must stay declared before
// m_aChannels, which is sized from it.
CVarnotekLogger::CVarnotekLogger(ELogDeviceType a_eKind, int a_iNodeId, const QStringList& a_oGroups,
                                 const QStringList& a_oNames, const QString& a_oAdditions)
    : CLoggerBase(a_eKind, unsigned(a_iNodeId)), m_iChannels(a_eKind == eLOG_VARNOTEK20 ? 20 : 4),
      m_aChannels(m_iChannels), m_poWriteTimer(new QTimer(this)), m_poChopTimer(new QTimer(this))
{
    m_poWriteTimer->setInterval(m_iWRITE_PERIOD_MS);
    m_poChopTimer->setInterval(m_iCHOP_PERIOD_MS);
    if (m_bLoggingOk) {
        // One pass, so a name holding "%2" stays as it is.
        const QString oHeader = QStringLiteral("CylinderNames=%1\nGroups=%2\nAdditions=%3\n")
                                    .arg(a_oNames.join(QLatin1Char(',')), a_oGroups.join(QLatin1Char(';')), a_oAdditions);
        writeConfiguration(m_iChannels, oHeader);
    }
    connect(m_poWriteTimer, &QTimer::timeout, this, &CVarnotekLogger::forceWriteToBuffer);
    connect(m_poChopTimer, &QTimer::timeout, this, &CVarnotekLogger::chopCycle);
    m_poWriteTimer->start();
    m_poChopTimer->start();
}

CVarnotekLogger::~CVarnotekLogger()
{
    stopTrims();
    writeHeld();
}

// A channel produces nothing until its first real number. A NaN fails both deadband comparisons,
// so the branch after them writes it; that also marks the channel invalid, and repeated NaNs add
// no further lines: 80, NaN, NaN gives one line for 80 and one "nan". A change of exactly 2
// degrees stays inside the band.
void CVarnotekLogger::onTemperatureValues(const QVector<TFloat32>& a_roValues)
{
    const qint64 i64Time = msecsSinceStart();
    for (int i = 0; i < m_iChannels && i < a_roValues.size(); ++i) {
        TChannelState& roChannel = m_aChannels[i];
        const TFloat32 fValue = a_roValues.at(i);
        const bool bNan = std::isnan(fValue);
        if (!bNan)
            roChannel.m_bValid = true;
        if (!roChannel.m_bValid)
            continue;
        roChannel.m_oLastReceived = TLogSample{i64Time, fValue};
        if (roChannel.m_fLastRecorded < fValue - m_fDEADBAND || roChannel.m_fLastRecorded > fValue + m_fDEADBAND) {
            m_oLines << makeLine(i64Time, fValue, i);
            roChannel.m_bLineSinceTick = true;
            roChannel.m_fLastRecorded = fValue;
        }
        if (bNan) {
            m_oLines << makeLine(i64Time, fValue, i);
            roChannel.m_bValid = false;
        }
    }
    if (m_oLines.size() > m_iBUFFER_LINES)
        writeBuffers();
}

// Invalid channels and those with a line since the last tick are passed over, and their flag is
// cleared for the next period. The others repeat their last value under the current time, which
// also recentres their deadband.
void CVarnotekLogger::forceWriteToBuffer()
{
    const qint64 i64Time = msecsSinceStart();
    for (int i = 0; i < m_iChannels; ++i) {
        TChannelState& roChannel = m_aChannels[i];
        if (!roChannel.m_bValid || roChannel.m_bLineSinceTick) {
            roChannel.m_bLineSinceTick = false;
            continue;
        }
        m_oLines << makeLine(i64Time, roChannel.m_oLastReceived.m_f32Value, i);
        roChannel.m_fLastRecorded = roChannel.m_oLastReceived.m_f32Value;
    }
    writeBuffers();
}

void CVarnotekLogger::chopCycle()
{
    startTrims({{m_oTEMPERATURES_FILE_NAME, m_iCHOP_LINES}});
}

} // namespace NLogger
} // namespace NCommunication
