#pragma once

#include "loggerbase.h"

#include <QStringList>
#include <QTimer>
#include <QVector>

#include <limits>

namespace NCommunication {
namespace NLogger {

// The recording of one temperature scanner: one three-column data file "temperatures" (time, channel, value)
// with a 2-degree deadband per channel, one "nan" line when a channel turns invalid, and a 5-minute heartbeat.
// The header names the channels, the groups and the temperature unit.
class CVarnotekLogger : public CLoggerBase
{
    Q_OBJECT

public:
    static const QString m_oTEMPERATURES_FILE_NAME;
    static constexpr int m_iWRITE_PERIOD_MS = 300000;
    static constexpr int m_iCHOP_PERIOD_MS = 1800000;
    static constexpr int m_iCHOP_LINES = 2097152;
    static constexpr int m_iBUFFER_LINES = 100;
    static constexpr TFloat32 m_fDEADBAND = 2.0f;

    // a_oGroups: per group its member channel indexes joined by ','; a_oNames: the channel labels in order;
    // a_oAdditions: "CELSIUS" or "FAHRENHEIT".
    CVarnotekLogger(ELogDeviceType a_eKind, int a_iNodeId, const QStringList& a_oGroups, const QStringList& a_oNames,
                    const QString& a_oAdditions);
    ~CVarnotekLogger() override;

    int channelCount() const { return m_iChannels; }

public slots:
    void onTemperatureValues(const QVector<TFloat32>& a_roValues);
    void forceWriteToBuffer();
    void chopCycle();

protected:
    QVector<TBuffer> buffers() override { return {{m_oTEMPERATURES_FILE_NAME, &m_oLines}}; }

private:
    void writeBuffers() { flushBuffers(buffers()); }

    struct TChannelState
    {
        bool m_bValid = false;
        bool m_bLineSinceTick = false;
        TLogSample m_oLastReceived{0, std::numeric_limits<TFloat32>::quiet_NaN()};
        TFloat32 m_fLastRecorded = 0.0f;
    };

    int m_iChannels;
    QVector<TChannelState> m_aChannels;
    QStringList m_oLines;
    QTimer* m_poWriteTimer;
    QTimer* m_poChopTimer;
};

} // namespace NLogger
} // namespace NCommunication
