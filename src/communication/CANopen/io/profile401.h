#pragma once

#include "communication/CANopen/commoncandevice.h"
#include "core/services/dispatcher.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVector>

#include <atomic>
#include <mutex>

namespace NCommon {
class CDeviceRequests;
}

namespace NCommunication {
namespace NCANopen {

class IFunctionFileStore;

// Common base of the I/O profile handlers.
class CProfileHandler : public CCommonCanDevice
{
    Q_OBJECT

public:
    CProfileHandler() = default;
};

struct TChannelCounts
{
    TUint8 m_u8DigitalInputs = 0;
    TUint8 m_u8DigitalOutputs = 0;
    TUint8 m_u8AnalogInputs = 0;
    TUint8 m_u8AnalogOutputs = 0;
    bool m_bCiA404 = false;
    QVector<TUint16> m_aAnalogOutputTypes;
    QVector<TUint16> m_aAnalogInputTypes;
};

// A CiA 401 I/O module: channel counts and names read at bring-up, inputs forwarded to the process-signal
// dispatcher from the CANopen thread, outputs following their dispatcher entries, written by SDO in the worker of
// the device requests.
class CProfile401 : public CProfileHandler
{
    Q_OBJECT

public:
    // Channel kinds of getFunction / clearFunction (the dispatcher's entry types).
    enum EKind : int { eKind_DigitalIn = 1, eKind_DigitalOut = 2, eKind_AnalogIn = 3, eKind_AnalogOut = 4 };
    static constexpr int c_iDigitalChannels = 16;
    static constexpr int c_iAnalogChannels = 8;

    CProfile401(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex);
    ~CProfile401() override;

    // The function files of every handler; installed once by the composition root, not owned.
    static void setFunctionFileStore(IFunctionFileStore* a_poStore);
    static QString getConfigurationPath(TUint8 a_u8NodeId);

    QString getTypeName() const override;
    bool onEmergency(const tEmcyMsg& a_roEmcy) override;
    int setLocalPdoVariables() override;
    TUint16 setLocalPdoMapping(TUint16 a_u16NextIndex) override;
    bool setRemoteSdoClient() override { return true; }
    bool readConfiguration() override;
    bool verifyDevice(TUint a_u32VendorId, TUint a_u32ProductCode, TUint a_u32CiaDeviceType) override;
    bool isPdoMappingOk() override { return true; }
    void releasePdos() override { releaseCOBs(); }
    void onDeviceAdded() override {}
    void setFahrenheit(bool) override {}
    QDateTime getLoggingStartTime() override { return QDateTime(); }
    void setLoggingMode(int) override {}
    bool switchLogging(int) override { return false; }

    const TChannelCounts& getChannelCounts() const { return m_oCounts; }
    TUint16 getFeatureBits() const { return m_u16Features; }

    QByteArray getDigitalInputs() const;
    QByteArray getDigitalOutputs() const;
    void setDigitalOutput(TUint8 a_u8Channel, bool a_bOn);
    QVector<qint16> getAnalogInputs() const;
    virtual QVector<QString> getAnalogInputTexts() const;
    QVector<qint16> getAnalogOutputs() const;
    // The outputs as dispatcher values (0..20000), from what the module holds as far as the panel knows.
    QVector<qint16> getAnalogOutputValues() const;
    // The moment (device requests' session count) the outputs were last read from the module; a page that acts on
    // them asks at this moment, so the gate refuses what it builds on them once the module has been lost since.
    quint64 outputsReportedAt() const { return m_u64OutputsReportedAt; }
    virtual QVector<QString> getAnalogOutputTexts() const;
    virtual void setAnalogOutput(TUint8 a_u8Channel, qint16 a_i16Value);
    virtual QVector<QString> getAnalogInputUnits() const;
    virtual QVector<QString> getAnalogOutputUnits() const;
    virtual QString getAnalogInputType(TUint8 a_u8Channel) const;
    virtual QString getAnalogOutputType(TUint8 a_u8Channel) const;

    // Raw output value of a dispatcher value: 20000 gives 32767; invalid values and negatives give 0.
    static qint16 scaleAnalogOutput(qint16 a_i16Value);
    // The other way round, to the nearest dispatcher value.
    static qint16 analogOutputOfRaw(qint16 a_i16Raw);

    // Channel functions.
    void setFunction(NCore::EDisEnum a_eId, TUint8 a_u8Channel);
    void clearFunction(int a_iKind, TUint8 a_u8Channel);
    NCore::EDisEnum getFunction(int a_iKind, TUint8 a_u8Channel) const;
    // False when the file is missing or damaged; the bindings then stay as they are.
    bool loadConfiguration();
    // False when the file could not be written (also logged).
    bool saveConfiguration();

    void fnct_DiOu(unsigned char a_u8Channel, unsigned int a_uValue);
    void fnct_AnOu(unsigned char a_u8Channel, unsigned int a_uValue);

    // Called by the stack (CANopen thread) once per received PDO, after the whole PDO is stored.
    void refreshDigitalInputs();
    virtual void refreshAnalogInputs();

signals:
    void siDigitalInRefreshe();
    void siDigitalOutChanged();
    void siAnalogInRefreshe();
    void siAnalogOutChanged();
    // The outputs were read from the module (at its bring-up and every return), at a_u64Moment (outputsReportedAt).
    void siOutputsReported(quint64 a_u64Moment);

public slots:
    void ClearData();
    void onDispathcherChangedValue(int fct_id, uint32_t value);

protected:
    // For the derived handlers: name set, data cleared, dispatcher connected; the caller attaches the node.
    explicit CProfile401(const QString& a_oName);
    void attachNode(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex, NConfig::eDeviceType a_eType, TUint a_u32CiaType);
    // SDO read of up to 4 bytes; 0 on success.
    int readValue(TUint16 a_u16Index, TUint8 a_u8Sub, void* a_pBuffer, TUint a_uSize);
    bool readDeviceName();
    static TUint8 digitalCount(TUint8 a_u8Bytes);
    bool outputsLive() const { return getState() > eStep_Start; }
    // Stores a changed analog input as last forwarded and returns whether it changed; CANopen thread.
    bool takeAnalogChange(int a_iChannel, qint16& a_ri16Raw);
    bool storeAnalogChange(int a_iChannel, qint16 a_i16Raw);
    void forwardAnalog(int a_iChannel, qint16 a_i16Value);
    void storeAnalogOutput(TUint8 a_u8Channel, qint16 a_i16Raw);
    // An analog output's object, its raw value of a dispatcher value and back.
    virtual QPair<TUint16, TUint8> analogOutputObject(TUint8 a_u8Channel) const;
    virtual qint16 analogOutputRaw(TUint8 a_u8Channel, qint16 a_i16Value) const;
    virtual qint16 analogOutputValue(TUint8 a_u8Channel, qint16 a_i16Raw) const;

    static void digitalRefresh(void* a_pArg, TUint16 a_u16Index, TUint8 a_u8Sub);
    static void analogRefresh(void* a_pArg, TUint16 a_u16Index, TUint8 a_u8Sub);

    TChannelCounts m_oCounts;
    TUint16 m_u16Features = 0;
    QString m_oName;

    // Written by the stack in the CANopen thread and read there by the refresh callbacks only.
    TUint8 m_au8DigitalInImage[2] = {};
    qint16 m_ai16AnalogIn[c_iAnalogChannels] = {};

    // What the pages see: the values as last forwarded, and the outputs; guarded by m_oMutex.
    mutable QMutex m_oMutex;
    TUint8 m_au8DigitalInForwarded[2] = {};
    qint16 m_ai16AnalogInForwarded[c_iAnalogChannels] = {};
    TUint8 m_au8DigitalOutImage[2] = {};
    qint16 m_ai16AnalogOut[c_iAnalogChannels] = {};
    std::atomic<quint64> m_u64OutputsReportedAt{0};

    // Read by the refresh callbacks; changed in the GUI thread.
    std::atomic<int> m_aiDigitalInFunction[c_iDigitalChannels];
    int m_aiDigitalOutFunction[c_iDigitalChannels] = {};
    std::atomic<int> m_aiAnalogInFunction[c_iAnalogChannels];
    int m_aiAnalogOutFunction[c_iAnalogChannels] = {};

    struct TOutputRow
    {
        TUint8 m_u8Channel = 0;
        void (CProfile401::*m_pfnMember)(unsigned char, unsigned int) = nullptr;
    };
    TOutputRow m_aOutputRows[NCore::DIS_END];

    static const tPdoParam m_LocalPdoTab1[1];
    static const tPdoParam m_LocalPdoTab2[2];

private:
    void construct();
    // The outputs at the device's return (GUI thread; the transfers in the requests' worker).
    void takeUpOutputs();
    // The inputs as the module holds them, read by SDO in the bring-up (worker thread).
    void readInputs();
    // Forwards the bits of bound channels that differ from those forwarded last.
    void forwardDigital(const TUint8* a_pu8Image);
    // A raw analog input (full scale 32767) as the dispatcher takes it (20000).
    static qint16 analogInputValue(qint16 a_i16Raw);
    bool bindInput(std::atomic<int>* a_paFunctions, TUint8 a_u8Channel, int a_iId);
    void unbindInput(std::atomic<int>* a_paFunctions, TUint8 a_u8Channel);
    void bindOutput(int* a_paFunctions, TUint8 a_u8Channel, int a_iId,
                    void (CProfile401::*a_pfnMember)(unsigned char, unsigned int));
    void clearOutputRows(void (CProfile401::*a_pfnMember)(unsigned char, unsigned int), TUint8 a_u8Channel);

    QPointer<NCore::CDispatcher> m_poDispatcher;
    // Dispatcher values waiting for their output's transfer, by entry: the newest value of an entry goes out once,
    // so a module slower than its entry's changes is never behind by more than one transfer.
    struct TQueuedOutput
    {
        TOutputRow m_oRow;
        uint32_t m_uValue = 0;
    };
    std::mutex m_oQueuedOutputsMutex;
    QHash<int, TQueuedOutput> m_oQueuedOutputs;
    NCommon::CDeviceRequests* m_poRequests = nullptr;
    static IFunctionFileStore* s_poStore;
};

} // namespace NCANopen
} // namespace NCommunication
