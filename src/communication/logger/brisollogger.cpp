/*
 * Thins the incoming knocking and analog values into text lines and reads them back. The value
 * slots buffer a line when a value differs enough from the last recorded one; one timer adds lines
 * for quiet curves and flushes, the other starts trimming the files. The slots share the buffers
 * without a lock, so they must run in one thread.
 */
#include "brisollogger.h"

#include <QTimer>

namespace NCommunication {
namespace NLogger {

const QString CBrisolLogger::m_oKNOCKING_INTENSITY_FILE_NAME = QStringLiteral("knocking_intensity.qlx3");
const QString CBrisolLogger::m_oANALOG_OUTPUT_FILE_NAME = QStringLiteral("analog_output.qlx3");

// Any kind but eLOG_BRISOL16 gets 20 sensors. m_iSensors must stay declared before the vectors,
// whose sizes are taken from it during initialisation.
CBrisolLogger::CBrisolLogger(ELogDeviceType a_eKind, int a_iNodeId)
    : CLoggerBase(a_eKind, unsigned(a_iNodeId)), m_iSensors(a_eKind == eLOG_BRISOL16 ? 16 : 20),
      m_poWriteTimer(new QTimer(this)), m_poChopTimer(new QTimer(this)), m_abActive(m_iSensors, false),
      m_abGotLine(m_iSensors, false), m_aoLastReceived(m_iSensors), m_af32LastRecorded(m_iSensors, 0.0f)
{
    if (m_bLoggingOk)
        writeConfiguration(m_iSensors, QString());
    connect(m_poWriteTimer, &QTimer::timeout, this, &CBrisolLogger::forceWriteToBuffer);
    connect(m_poChopTimer, &QTimer::timeout, this, &CBrisolLogger::chopCycle);
    m_poWriteTimer->start(m_iWRITE_INTERVAL_MS);
    m_poChopTimer->start(m_iCHOP_INTERVAL_MS);
}

CBrisolLogger::~CBrisolLogger()
{
    m_poWriteTimer->stop();
    m_poChopTimer->stop();
    // flushBuffers skips a file while it is being trimmed, so the trim ends before the last write.
    stopTrims();
    // The owner disconnected the failure signal before: a failing last write only keeps its lines.
    writeHeld();
}

void CBrisolLogger::onAnalogOutput(TFloat32 a_f32Output)
{
    const qint64 i64Time = msecsSinceStart();
    m_f32AnalogReceived = a_f32Output;
    // Measured from the last recorded value, so slow falls add up: after 50.0, 50.1 gets a line,
    // 48.0 gets none and 47.9 does.
    if (a_f32Output > m_f32AnalogRecorded || m_f32AnalogRecorded - a_f32Output > m_f32ANALOG_BAND) {
        m_oAnalogLines.append(makeLine(i64Time, a_f32Output, -1));
        m_f32AnalogRecorded = a_f32Output;
        m_bAnalogGotLine = true;
    }
    if (m_oAnalogLines.size() > m_oBUFFER_SIZE)
        writeBuffers();
}

void CBrisolLogger::onKnockingValues(const QVector<double>& a_af64KnockingValues)
{
    const qint64 i64Time = msecsSinceStart();
    const int iCount = qMin(m_iSensors, a_af64KnockingValues.size());
    for (int i = 0; i < iCount; ++i) {
        const TFloat32 f32Value = TFloat32(a_af64KnockingValues[i]);
        // Zeros are ignored until a sensor first delivers another value; after that it stays
        // active and its zeros count too.
        if (f32Value != 0.0f)
            m_abActive[i] = true;
        if (!m_abActive[i])
            continue;
        m_aoLastReceived[i] = TLogSample{i64Time, f32Value};
        if (f32Value > m_af32LastRecorded[i] || m_af32LastRecorded[i] - f32Value > m_f32KNOCKING_BAND) {
            m_oKnockingLines.append(makeLine(i64Time, f32Value, i));
            m_af32LastRecorded[i] = f32Value;
            m_abGotLine[i] = true;
        }
    }
    if (m_oKnockingLines.size() > m_iKNOCKING_BUFFER_LINES)
        writeBuffers();
}

void CBrisolLogger::forceWriteToBuffer()
{
    const qint64 i64Time = msecsSinceStart();
    if (m_bAnalogGotLine) {
        m_bAnalogGotLine = false;
    } else {
        m_oAnalogLines.append(makeLine(i64Time, m_f32AnalogReceived, -1));
        m_f32AnalogRecorded = m_f32AnalogReceived;
    }
    for (int i = 0; i < m_iSensors; ++i) {
        // A quiet active sensor gets its last received value at the current time, which also moves
        // the base of the band: recorded 40, received 35, and the next fall must go below 25.
        if (m_abActive[i] && !m_abGotLine[i]) {
            m_oKnockingLines.append(makeLine(i64Time, m_aoLastReceived[i].m_f32Value, i));
            m_af32LastRecorded[i] = m_aoLastReceived[i].m_f32Value;
        } else {
            m_abGotLine[i] = false;
        }
    }
    writeBuffers();
}

// Both files go in one call because startTrims refuses while a trim is running, so a separate
// second call could be turned away.
void CBrisolLogger::chopCycle()
{
    startTrims({{m_oKNOCKING_INTENSITY_FILE_NAME, m_iKNOCKING_TRIM_LINES}, {m_oANALOG_OUTPUT_FILE_NAME, m_iANALOG_TRIM_LINES}});
}

bool CBrisolReader::readKnockingIntensityValues(QVector<TDataTables>* a_poTables) const
{
    return readMultiCurve(CBrisolLogger::m_oKNOCKING_INTENSITY_FILE_NAME, a_poTables,
                          "Open Knocking Intensity file failed", "CBrisolReader::readKnockingIntensityValues");
}

// Analog lines are made with index -1 and carry no sensor column, hence the single-curve reader.
bool CBrisolReader::readAnalogOutputValues(TDataTables* a_poTable) const
{
    return readSingleCurve(CBrisolLogger::m_oANALOG_OUTPUT_FILE_NAME, a_poTable, "Open Analog Output file failed",
                           "CBrisolReader::readAnalogOutputValues");
}

} // namespace NLogger
} // namespace NCommunication
