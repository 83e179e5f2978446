#pragma once

#include "loggerbase.h"
#include "logreader.h"

#include <QStringList>
#include <QVector>

class QTimer;

namespace NCommunication {
namespace NLogger {

// Recording of one knock controller: the knocking intensity of every sensor and the analog output, each only
// when it rose or fell by more than its band, plus a heartbeat line every five minutes. GUI thread.
class CBrisolLogger : public CLoggerBase
{
    Q_OBJECT

public:
    static const QString m_oKNOCKING_INTENSITY_FILE_NAME;
    static const QString m_oANALOG_OUTPUT_FILE_NAME;
    static constexpr int m_iKNOCKING_TRIM_LINES = 2097152;
    static constexpr int m_iANALOG_TRIM_LINES = 2467237;
    static constexpr int m_iKNOCKING_BUFFER_LINES = 200;
    static constexpr int m_iWRITE_INTERVAL_MS = 300000;
    static constexpr int m_iCHOP_INTERVAL_MS = 1800000;
    // A fall of the analog output, or of an intensity, beyond this is recorded; any rise is.
    static constexpr TFloat32 m_f32ANALOG_BAND = 2.0f;
    static constexpr TFloat32 m_f32KNOCKING_BAND = 10.0f;

    CBrisolLogger(ELogDeviceType a_eKind, int a_iNodeId);
    ~CBrisolLogger() override;

    int sensorCount() const { return m_iSensors; }
    const QStringList& knockingBuffer() const { return m_oKnockingLines; }
    const QStringList& analogBuffer() const { return m_oAnalogLines; }

public slots:
    // The intensities of all sensors in percent, a copy per emission; the first n are read.
    void onKnockingValues(const QVector<double>& a_af64KnockingValues);
    void onAnalogOutput(TFloat32 a_f32Output);
    void forceWriteToBuffer();
    void chopCycle();

protected:
    QVector<TBuffer> buffers() override
    {
        return {{m_oKNOCKING_INTENSITY_FILE_NAME, &m_oKnockingLines}, {m_oANALOG_OUTPUT_FILE_NAME, &m_oAnalogLines}};
    }

private:
    void writeBuffers() { flushBuffers(buffers()); }

    int m_iSensors;
    QTimer* m_poWriteTimer;
    QTimer* m_poChopTimer;
    QVector<bool> m_abActive;
    QVector<bool> m_abGotLine;
    QVector<TLogSample> m_aoLastReceived;
    QVector<TFloat32> m_af32LastRecorded;
    TFloat32 m_f32AnalogReceived = 0.0f;
    TFloat32 m_f32AnalogRecorded = 0.0f;
    bool m_bAnalogGotLine = false;
    QStringList m_oKnockingLines;
    QStringList m_oAnalogLines;
};

// Reads a knock-controller recording back for the trace pages.
class CBrisolReader : public CLogReader
{
public:
    explicit CBrisolReader(const QString& a_oFolder) : CLogReader(a_oFolder) {}

    // One table per sensor, sized by the caller; false when the file cannot be opened.
    bool readKnockingIntensityValues(QVector<TDataTables>* a_poTables) const;
    bool readAnalogOutputValues(TDataTables* a_poTable) const;
};

} // namespace NLogger
} // namespace NCommunication
