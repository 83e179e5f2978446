/*
 * Turns the controller's live values into text lines, held in one list per data file until the
 * base class takes them over. A value slot adds a line when its value has left the band around the
 * last recorded one; the five-minute timer adds one for each quantity in use that got none since
 * the previous tick, then hands over all lists. A second timer starts the trimming of the files.
 * The reader functions at the end open the same files through the same name constants, so writer
 * and reader cannot drift apart.
 */
#include "ryxlogger.h"

#include <QTimer>

namespace NCommunication {
namespace NLogger {

// Literals with static data: a handler deleted at program exit still writes its last lines through these names.
const QString CRyxLogger::m_oSPEED_FILE_NAME = QStringLiteral("speed.qlx3");
const QString CRyxLogger::m_oGLOBAL_TIMING_FILE_NAME = QStringLiteral("global_timing.qlx3");
const QString CRyxLogger::m_oFIRING_ANGLE_FILE_NAME = QStringLiteral("firing_angles.qlx3");
const QString CRyxLogger::m_oSECONDARY_VOLTAGE_FILE_NAME = QStringLiteral("secondary_voltages.qlx3");

// A null configuration gives zero outputs: speed and timing are still recorded, angles and
// voltages are not. The two track vectors are sized from m_iOutputs, which works because that
// member is declared before them and so is initialised first.
CRyxLogger::CRyxLogger(ELogDeviceType a_eKind, int a_iNodeId,
                       const NCommunication::NCANopen::TOutputConfiguration* a_poConfiguration)
    : CLoggerBase(a_eKind, unsigned(a_iNodeId)), m_iOutputs(a_poConfiguration ? a_poConfiguration->m_u8OutputCount : 0),
      m_iOutputsA(a_poConfiguration ? a_poConfiguration->m_u8OutputsA : 0), m_poWriteTimer(new QTimer(this)),
      m_poChopTimer(new QTimer(this)), m_aoAngles(m_iOutputs), m_aoVoltages(m_iOutputs)
{
    if (a_poConfiguration) {
        m_au8PositionA = a_poConfiguration->m_au8OutputA;
        m_au8PositionB = a_poConfiguration->m_au8OutputB;
    }
    if (m_bLoggingOk && a_poConfiguration) {
        const auto& roConfig = *a_poConfiguration;
        // With named outputs the loop also ends at the size of the name table. An output beyond it
        // enters neither bank list, so onBankValues does not visit it.
        if (roConfig.m_u8NamedOutputs) {
            for (int i = 0; i < m_iOutputs && i < roConfig.m_aoNames.size(); ++i) {
                const QVector<TUint16>& raIndex = i < m_iOutputsA ? roConfig.m_au16NameIndexA : roConfig.m_au16NameIndexB;
                // Each bank has its own index table starting at 0. With 8 outputs in bank A,
                // output 10 takes its name through entry 2 of the bank B table.
                const int iEntry = i < m_iOutputsA ? i : i - m_iOutputsA;
                QString oName;
                if (iEntry < raIndex.size() && raIndex[iEntry] < roConfig.m_aoNames.size()) {
                    // The length is bounded by the array size, so a name that fills its field
                    // without a terminating NUL is not read past its end.
                    const auto& roText = roConfig.m_aoNames[raIndex[iEntry]];
                    oName = QString::fromLatin1(roText.data(), int(qstrnlen(roText.data(), uint(roText.size()))));
                }
                // An output without a usable name still gets an empty entry. This keeps a name's
                // position in CylinderNames equal to its output number.
                m_oNames.append(oName);
                (i < m_iOutputsA ? m_aiOutputsA : m_aiOutputsB).append(i);
            }
        } else {
            // Unnamed outputs are split by count alone: 12 outputs with 6 in bank A give 0 to 5
            // for A and 6 to 11 for B.
            for (int i = 0; i < m_iOutputs; ++i)
                (i < m_iOutputsA ? m_aiOutputsA : m_aiOutputsB).append(i);
        }
        writeConfiguration(m_iOutputs, QStringLiteral("CylinderNames=") + m_oNames.join(QLatin1Char(',')) +
                                           QLatin1Char('\n'));
    }
    connect(m_poWriteTimer, &QTimer::timeout, this, &CRyxLogger::forceWriteToBuffer);
    connect(m_poChopTimer, &QTimer::timeout, this, &CRyxLogger::chopCycle);
    m_poWriteTimer->start(m_iWRITE_INTERVAL_MS);
    m_poChopTimer->start(m_iCHOP_INTERVAL_MS);
}

// The last write has to happen here and not in the base destructor: by then the line lists are
// destroyed and buffers() no longer resolves to this class. Timers and trims are stopped first.
CRyxLogger::~CRyxLogger()
{
    m_poWriteTimer->stop();
    m_poChopTimer->stop();
    stopTrims();
    // The owner disconnected the failure signal before: a failing last write only keeps its lines.
    writeHeld();
}

ELogDeviceType CRyxLogger::recordingKind(int a_iDeviceType)
{
    switch (a_iDeviceType) {
    case 4: return eLOG_RYX3;
    case 5: return eLOG_RYX3_PLUS;
    case 7: return eLOG_RYX4_PLUS;
    case 8: return eLOG_RYX5;
    case 9: return eLOG_RYX5_PLUS;
    case 13: return eLOG_RYX100;
    default: return eLOG_RYX4; // 6, 10, 11, 12 and anything unknown
    }
}

// The comparison is with the last recorded speed, not the last received one, so a slow drift adds
// up until it is written. The band edge counts: after a line with 1500, a speed of 1509 adds none
// and 1510 does.
void CRyxLogger::onSpeed(TUint16 a_u16Speed)
{
    const qint64 i64Time = msecsSinceStart();
    const int iSpeed = a_u16Speed;
    m_iSpeedReceived = iSpeed;
    m_i64SpeedTime = i64Time;
    if (m_iSpeedRecorded <= iSpeed - m_iSPEED_BAND || m_iSpeedRecorded >= iSpeed + m_iSPEED_BAND) {
        m_oSpeedLines.append(makeLine(i64Time, iSpeed, -1));
        m_iSpeedRecorded = iSpeed;
        m_bSpeedGotLine = true;
    }
    if (m_oSpeedLines.size() > m_oBUFFER_SIZE)
        writeBuffers();
}

void CRyxLogger::onGlobalTiming(TFloat32 a_f32Timing)
{
    const qint64 i64Time = msecsSinceStart();
    m_oTimingReceived = TLogSample{i64Time, a_f32Timing};
    if (m_f32TimingRecorded < a_f32Timing - m_f32ANGLE_BAND || m_f32TimingRecorded > a_f32Timing + m_f32ANGLE_BAND) {
        m_oTimingLines.append(makeLine(i64Time, a_f32Timing, -1));
        m_f32TimingRecorded = a_f32Timing;
        m_bTimingGotLine = true;
    }
    if (m_oTimingLines.size() > m_oBUFFER_SIZE)
        writeBuffers();
}

// Shared by both banks and both quantities. Entry j of the bank's list gives the output number,
// and entry j of the positions says where its value sits in the message: outputs {6, 7} with
// positions {0, 2} take value 2 for output 7. Entries without a matching position, track or value
// are skipped, so short vectors do no harm.
void CRyxLogger::onBankValues(const QVector<int>& a_roOutputs, const QVector<TUint8>& a_roPositions,
                              const QVector<TFloat32>& a_af32Values, QVector<TOutputTrack>& a_roTracks,
                              TFloat32 a_f32Band, QStringList& a_roLines)
{
    const qint64 i64Time = msecsSinceStart();
    for (int j = 0; j < a_roOutputs.size(); ++j) {
        const int iOutput = a_roOutputs[j];
        if (j >= a_roPositions.size() || iOutput >= a_roTracks.size())
            continue;
        const int iPosition = a_roPositions[j];
        TOutputTrack& roTrack = a_roTracks[iOutput];
        if (iPosition >= a_af32Values.size())
            continue;
        const TFloat32 f32Value = a_af32Values[iPosition];
        // A NaN counts as a value: it marks the output in use, but never passes the band.
        if (!(f32Value == 0.0f))
            roTrack.m_bValid = true;
        // An output that has sent nothing but 0 stays out of the file. After its first other value
        // it remains in use, and later zeros are recorded like any value.
        if (!roTrack.m_bValid)
            continue;
        roTrack.m_oReceived = TLogSample{i64Time, f32Value};
        if (f32Value - roTrack.m_f32Recorded > a_f32Band || roTrack.m_f32Recorded - f32Value > a_f32Band) {
            a_roLines.append(makeLine(i64Time, f32Value, iOutput));
            roTrack.m_bGotLine = true;
            roTrack.m_f32Recorded = f32Value;
        }
    }
    // Checked once after the whole message, so the list can exceed the limit by up to one
    // message's lines before it is handed over.
    if (a_roLines.size() > m_iVECTOR_BUFFER_LINES)
        writeBuffers();
}

// Both banks write to the same tracks and the same line list. They do not collide, because output
// numbers run on from bank A to bank B.
void CRyxLogger::onFiringAnglesA(const QVector<TFloat32>& a_af32Values)
{
    onBankValues(m_aiOutputsA, m_au8PositionA, a_af32Values, m_aoAngles, m_f32ANGLE_BAND, m_oAngleLines);
}

void CRyxLogger::onFiringAnglesB(const QVector<TFloat32>& a_af32Values)
{
    onBankValues(m_aiOutputsB, m_au8PositionB, a_af32Values, m_aoAngles, m_f32ANGLE_BAND, m_oAngleLines);
}

void CRyxLogger::onVoltagesA(const QVector<TFloat32>& a_af32Values)
{
    onBankValues(m_aiOutputsA, m_au8PositionA, a_af32Values, m_aoVoltages, m_f32VOLTAGE_BAND, m_oVoltageLines);
}

void CRyxLogger::onVoltagesB(const QVector<TFloat32>& a_af32Values)
{
    onBankValues(m_aiOutputsB, m_au8PositionB, a_af32Values, m_aoVoltages, m_f32VOLTAGE_BAND, m_oVoltageLines);
}

// Heartbeat: a quantity that already got a line since the last tick only has its flag cleared;
// otherwise the last received value is written with the current time. Speed and timing have no
// in-use flag, so they get a line even before a first value arrives.
void CRyxLogger::forceWriteToBuffer()
{
    const qint64 i64Time = msecsSinceStart();
    if (m_bTimingGotLine) {
        m_bTimingGotLine = false;
    } else {
        m_oTimingLines.append(makeLine(i64Time, m_oTimingReceived.m_f32Value, -1));
        // The value just written becomes the new centre of the band. With 10.0 recorded and 10.25
        // received, the heartbeat writes 10.25, and the next timing line upwards needs more than
        // 10.75.
        m_f32TimingRecorded = m_oTimingReceived.m_f32Value;
    }
    if (m_bSpeedGotLine) {
        m_bSpeedGotLine = false;
    } else {
        m_oSpeedLines.append(makeLine(i64Time, m_iSpeedReceived, -1));
        m_iSpeedRecorded = m_iSpeedReceived;
    }
    auto beat = [i64Time](TOutputTrack& a_roTrack, int a_iOutput, QStringList& a_roLines) {
        if (a_roTrack.m_bValid && !a_roTrack.m_bGotLine) {
            a_roLines.append(makeLine(i64Time, a_roTrack.m_oReceived.m_f32Value, a_iOutput));
            a_roTrack.m_f32Recorded = a_roTrack.m_oReceived.m_f32Value;
        }
        a_roTrack.m_bGotLine = false;
    };
    for (int i = 0; i < m_iOutputs; ++i) {
        beat(m_aoAngles[i], i, m_oAngleLines);
        beat(m_aoVoltages[i], i, m_oVoltageLines);
    }
    // Runs whatever the list sizes are, so lines of a slow-moving quantity do not wait for a full
    // buffer.
    writeBuffers();
}

// Hands out pointers to the member lists, not copies, so they must not be used after this object
// is gone.
QVector<CLoggerBase::TBuffer> CRyxLogger::buffers()
{
    return {{m_oGLOBAL_TIMING_FILE_NAME, &m_oTimingLines},
            {m_oSPEED_FILE_NAME, &m_oSpeedLines},
            {m_oFIRING_ANGLE_FILE_NAME, &m_oAngleLines},
            {m_oSECONDARY_VOLTAGE_FILE_NAME, &m_oVoltageLines}};
}

void CRyxLogger::chopCycle()
{
    startTrims({{m_oFIRING_ANGLE_FILE_NAME, m_iFIRING_ANGLE_TRIM_LINES},
                {m_oGLOBAL_TIMING_FILE_NAME, m_iGLOBAL_TIMING_TRIM_LINES},
                {m_oSECONDARY_VOLTAGE_FILE_NAME, m_iSECONDARY_VOLTAGE_TRIM_LINES},
                {m_oSPEED_FILE_NAME, m_iSPEED_TRIM_LINES}});
}

bool CRyxReader::readSpeedValues(TDataTables* a_poTable) const
{
    return readSingleCurve(CRyxLogger::m_oSPEED_FILE_NAME, a_poTable, "Open Speed file failed",
                           "bool NCommunication::NLogger::CRyxReader::readSpeedValues(NCommunication::NLogger::TDataTables*)");
}

bool CRyxReader::readGlobalTimingValues(TDataTables* a_poTable) const
{
    return readSingleCurve(CRyxLogger::m_oGLOBAL_TIMING_FILE_NAME, a_poTable, "Open Global Timing file failed",
                           "bool NCommunication::NLogger::CRyxReader::readGlobalTimingValues("
                           "NCommunication::NLogger::TDataTables*)");
}

// Tables are picked by output number, so a vector smaller than the output count loses the lines of
// the higher outputs. With the default options, short lines are reported and "nan" lines are not
// filtered out.
bool CRyxReader::readFiringAnglesValues(QVector<NCommunication::NLogger::TDataTables>* a_poTables) const
{
    return readMultiCurve(CRyxLogger::m_oFIRING_ANGLE_FILE_NAME, a_poTables, "Open Firing Angles file failed",
                          "bool NCommunication::NLogger::CRyxReader::readFiringAnglesValues("
                          "QVector<NCommunication::NLogger::TDataTables>*)");
}

bool CRyxReader::readSecondaryVoltagesValues(QVector<NCommunication::NLogger::TDataTables>* a_poTables) const
{
    return readMultiCurve(CRyxLogger::m_oSECONDARY_VOLTAGE_FILE_NAME, a_poTables,
                          "Open Secondary Voltages file failed",
                          "bool NCommunication::NLogger::CRyxReader::readSecondaryVoltagesValues("
                          "QVector<NCommunication::NLogger::TDataTables>*)");
}

} // namespace NLogger
} // namespace NCommunication
