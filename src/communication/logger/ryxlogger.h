#pragma once

#include "loggerbase.h"
#include "logreader.h"

// The output layout is a plain record of the ignition handlers; only its definition is used here.
#include "communication/CANopen/ryx/ryxtypes.h"

#include <QStringList>
#include <QVector>

class QTimer;

namespace NCommunication {
namespace NLogger {

// Recording of one ignition controller: engine speed, global timing point, firing angle and (for models that
// report it) secondary voltage of every output, each only when it moved past its deadband, plus a heartbeat line
// every five minutes. Outputs are numbered across both banks, bank A first. GUI thread.
class CRyxLogger : public CLoggerBase
{
    Q_OBJECT

public:
    static const QString m_oSPEED_FILE_NAME;
    static const QString m_oGLOBAL_TIMING_FILE_NAME;
    static const QString m_oFIRING_ANGLE_FILE_NAME;
    static const QString m_oSECONDARY_VOLTAGE_FILE_NAME;
    static constexpr int m_iFIRING_ANGLE_TRIM_LINES = 2097152;
    static constexpr int m_iGLOBAL_TIMING_TRIM_LINES = 2097152;
    static constexpr int m_iSECONDARY_VOLTAGE_TRIM_LINES = 1997287;
    static constexpr int m_iSPEED_TRIM_LINES = 2796202;
    static constexpr int m_iVECTOR_BUFFER_LINES = 100;
    static constexpr int m_iWRITE_INTERVAL_MS = 300000;
    static constexpr int m_iCHOP_INTERVAL_MS = 1800000;
    static constexpr int m_iSPEED_BAND = 10;
    static constexpr TFloat32 m_f32ANGLE_BAND = 0.5f;
    static constexpr TFloat32 m_f32VOLTAGE_BAND = 1.0f;

    CRyxLogger(ELogDeviceType a_eKind, int a_iNodeId,
               const NCommunication::NCANopen::TOutputConfiguration* a_poConfiguration);
    ~CRyxLogger() override;

    // The recording kind of an ignition controller's device type.
    static ELogDeviceType recordingKind(int a_iDeviceType);

    int outputCount() const { return m_iOutputs; }
    const QVector<int>& outputsA() const { return m_aiOutputsA; }
    const QVector<int>& outputsB() const { return m_aiOutputsB; }
    const QStringList& outputNames() const { return m_oNames; }

public slots:
    void onSpeed(TUint16 a_u16Speed);
    void onGlobalTiming(TFloat32 a_f32Timing);
    void onFiringAnglesA(const QVector<TFloat32>& a_af32Values);
    void onFiringAnglesB(const QVector<TFloat32>& a_af32Values);
    void onVoltagesA(const QVector<TFloat32>& a_af32Values);
    void onVoltagesB(const QVector<TFloat32>& a_af32Values);
    void forceWriteToBuffer();
    void chopCycle();

protected:
    QVector<TBuffer> buffers() override;

private:
    // Per-output state of one quantity (firing angle or secondary voltage).
    struct TOutputTrack
    {
        bool m_bValid = false;
        bool m_bGotLine = false;
        TLogSample m_oReceived;
        TFloat32 m_f32Recorded = 0.0f;
    };

    void onBankValues(const QVector<int>& a_roOutputs, const QVector<TUint8>& a_roPositions,
                      const QVector<TFloat32>& a_af32Values, QVector<TOutputTrack>& a_roTracks, TFloat32 a_f32Band,
                      QStringList& a_roLines);
    void writeBuffers() { flushBuffers(buffers()); }

    int m_iOutputs;
    int m_iOutputsA;
    QTimer* m_poWriteTimer;
    QTimer* m_poChopTimer;
    QVector<TUint8> m_au8PositionA;
    QVector<TUint8> m_au8PositionB;
    QVector<int> m_aiOutputsA;
    QVector<int> m_aiOutputsB;
    QStringList m_oNames;
    QVector<TOutputTrack> m_aoAngles;
    QVector<TOutputTrack> m_aoVoltages;
    TLogSample m_oTimingReceived;
    TFloat32 m_f32TimingRecorded = 0.0f;
    bool m_bTimingGotLine = false;
    qint64 m_i64SpeedTime = 0;
    int m_iSpeedReceived = 0;
    int m_iSpeedRecorded = 0;
    bool m_bSpeedGotLine = false;
    QStringList m_oAngleLines;
    QStringList m_oVoltageLines;
    QStringList m_oTimingLines;
    QStringList m_oSpeedLines;
};

// Reads an ignition-controller recording back for the trace pages.
class CRyxReader : public CLogReader
{
public:
    explicit CRyxReader(const QString& a_oFolder) : CLogReader(a_oFolder) {}

    bool readSpeedValues(TDataTables* a_poTable) const;
    bool readGlobalTimingValues(TDataTables* a_poTable) const;
    // One table per output, sized by the caller; false when the file cannot be opened.
    bool readFiringAnglesValues(QVector<NCommunication::NLogger::TDataTables>* a_poTables) const;
    bool readSecondaryVoltagesValues(QVector<NCommunication::NLogger::TDataTables>* a_poTables) const;
};

} // namespace NLogger
} // namespace NCommunication
