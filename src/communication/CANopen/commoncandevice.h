#pragma once

#include "managedcandevice.h"
#include "stack/pdoparam.h"

#include <QList>

#include <mutex>

namespace NCommunication {
namespace NLogger {
class CLoggerBase;
}
namespace NCANopen {

// Common base of every CANopen device class: synchronous SDO with the device, remote heartbeat, COB-ID
// registration, the panel's receive PDOs and the device's transmit PDOs from tPdoParam rows, and the link
// between the connection and the device's data recording.
class CCommonCanDevice : public IManagedCanDevice
{
    Q_OBJECT

public:
    CCommonCanDevice();
    ~CCommonCanDevice() override;

    // 2 starts the recorder, 1 stops it, 0 stops it after the SD card was removed; true on success.
    virtual bool switchLogging(int a_iMode) = 0;

    int sdoTransfer(TUint8 a_u8Direction, TUint16 a_u16Index, TUint8 a_u8SubIndex, void* a_pBuffer, TUint a_uSize);
    // In the thread that ran it: whether the last transfer had the device's answer, taken or refused. One without
    // (timed out, ended on the panel's side) has an unknown outcome: a write may have been taken all the same.
    static bool lastTransferAnswered();
    TUint getSdoTransferredSize();
    // Held around transfers that belong together (select, then read, then the size read): the device's other
    // threads wait, so neither the selection nor the size is another transfer's.
    std::unique_lock<std::recursive_mutex> holdSdoSequence()
    {
        return std::unique_lock<std::recursive_mutex>(m_oSdoSequence);
    }
    int startNode();
    int stopNode();
    int setRemoteHeartBeat(TUint16 a_u16Ms) override;
    int setRemotePdoMapping(const tPdoParam& a_roRow);

    bool RegisterCOB(TUint16 a_u16CobId);
    QList<TUint16> getRegisteredCOBs() const { return m_oRegisteredCobs; }
    void releaseCOBs();
    bool setPdoMappingLocal(TUint16& a_ru16NextIndex, TUint16 a_u16BaseIndex, const tPdoParam* a_pLocalTab,
                            unsigned int a_uLocalCount, const tPdoParam* a_pRemoteTab, unsigned int a_uRemoteCount);
    void setLoggingFailed();

    void onConnectionChanged(bool a_bConnected) override;
    void setLoggingMode(int a_iMode) override;

    bool isRecordingEnabled() const { return m_bRecordingEnabled; }
    int getRecordingState() const { return m_iRecordingState; }

    // Period between two starts of a recording that is switched on but not running, and between two writes of a
    // recording that cannot write (bring-up time scale applies).
    static constexpr int m_iRECORDING_RETRY_MS = 30000;

    // The program's end: the running recording writes what it holds and ends; nothing starts it again.
    void endRecording();
    // Start time of the running recording; invalid when none runs.
    QDateTime getLoggingStartTime() override;

public slots:
    // The running recording could not write: one event-log entry with the file and the reason, the notice on
    // the panel, and the recording keeps its lines (bounded) and tries again every period; see onLoggingResumed.
    void onLoggingFailure();

protected:
    // The outcome of the start in switchLogging(2). A refused start (a_oReason: the folder or file and the cause)
    // keeps the recording wanted: the first refusal goes to the event log and to the panel, and the start is
    // tried again every period until it runs or recording is switched off. Returns a_bStarted.
    bool recordingStarted(bool a_bStarted, const QString& a_oReason);
    // Recording switched off (modes 0 and 1): no more starts.
    void recordingStopped();
    // The entry of the logging switch: "Try to activate logging was successful." and its three siblings.
    static QString loggingSwitchText(bool a_bActivate, bool a_bSuccessful);
    bool isRecordingWanted() const { return m_bRecordingWanted; }
    // A new start of the wanted recording, through the device's own switch so that its state follows.
    virtual void retryRecording();

    // The running recording (owned), or null; a handler keeps its own kind (static_cast of its logger).
    NLogger::CLoggerBase* recorder() const { return m_poRecorder; }
    // Takes over a recording that started: its write failures, its return and its trims' failures come here.
    void takeRecorder(NLogger::CLoggerBase* a_poLogger);
    // Ends the running recording: with a_bKeepLines what it holds is written, otherwise dropped.
    void endRecorder(bool a_bKeepLines);

private:
    void reportLoggingState();
    void armRecordingRetry();
    void onLoggingResumed();

    bool m_bRecordingEnabled = false;
    int m_iRecordingState = 0;
    // Recording switched on (mode 2) and not switched off since.
    bool m_bRecordingWanted = false;
    // The refusal of the running attempt is reported; a retry reports none.
    bool m_bRefusalReported = false;
    QTimer* m_poRecordingRetryTimer = nullptr;
    NLogger::CLoggerBase* m_poRecorder = nullptr;
    QString m_oLastTrimFailure;
    QList<TUint16> m_oRegisteredCobs;
    std::recursive_mutex m_oSdoSequence;
};

// Common ground of the device handlers that only take part in the bring-up: attached with their class and
// type, configured by nothing and recording nothing.
class CIdleCanDevice : public CCommonCanDevice
{
    Q_OBJECT

public:
    CIdleCanDevice(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex, int a_iClass, NConfig::eDeviceType a_eType);

    QString getTypeName() const override;
    bool onEmergency(const tEmcyMsg& a_roEmcy) override;
    int setLocalPdoVariables() override { return 0; }
    TUint16 setLocalPdoMapping(TUint16 a_u16NextIndex) override { return a_u16NextIndex; }
    bool setRemoteSdoClient() override;
    bool readConfiguration() override { return true; }
    bool verifyDevice(TUint, TUint, TUint) override { return true; }
    bool isPdoMappingOk() override { return true; }
    void releasePdos() override { releaseCOBs(); }
    void onDeviceAdded() override {}
    void setFahrenheit(bool) override {}
    QDateTime getLoggingStartTime() override { return QDateTime(); }
    bool switchLogging(int) override { return false; }
};

} // namespace NCANopen
} // namespace NCommunication
