#pragma once

#include "communication/CANopen/commoncandevice.h"

#include <QMutex>
#include <QString>
#include <QVector>

#include <atomic>
#include <memory>

namespace NCommunication {
namespace NLogger {
class CBrisolLogger;
}
namespace NCANopen {

// The panel's warning and error outputs as a knock controller requests them; the device manager installs the
// digital-output handler here. Called from the CANopen thread and the GUI thread.
class IKnockOutputs
{
public:
    virtual ~IKnockOutputs() = default;
    virtual void setWarning(const void* a_poRequester) = 0;
    virtual void resetWarning(const void* a_poRequester) = 0;
    virtual void setError(const void* a_poRequester) = 0;
    virtual void resetError(const void* a_poRequester) = 0;
};

// CANopen handler of a knock (detonation) controller: receives its process data by PDO, scales it to percent
// and publishes it, turns status edges into event-log entries and output requests, keeps the device's options
// and starts and stops its recording.
class CBrisolCommunicationHandler : public CCommonCanDevice
{
    Q_OBJECT

public:
    static constexpr int m_iSENSORS = 20;
    static constexpr TUint m_u32KNOCK_VENDOR_ID = 0x0000029C;

    // Status byte; bit 7 never comes from the controller.
    using TStatus = TUint8;
    enum EStatusBit : TUint8
    {
        eSTATUS_KNOCKING = 0x01,
        eSTATUS_TRIP = 0x02,
        eSTATUS_LOAD_REDUCTION = 0x04,
        eSTATUS_LOW_RPM = 0x08,
        eSTATUS_NO_SYNC_PULSE = 0x10,
        eSTATUS_SPURIOUS_PULSE = 0x20,
        eSTATUS_EEPROM_FAULT = 0x40
    };

    struct TProcessValues
    {
        double knockingIntensity[m_iSENSORS];
        TUint usedSensors;
        TUint badSensors;
        TFloat32 reductionLimit;
        TFloat32 stopLimit;
        TFloat32 analogOutput;
    };

    struct TDeviceTypeInfo
    {
        QString firmwareVersion;
        QString hardwareVersion;
        QString typeText;
        QString nodeIdText;
        int sensorCount = 0;
        // The controller answered; the texts of an unanswered read name the failure.
        bool read = false;
    };

    static const tPdoParam m_LocalPdoTab[4];
    static const tPdoParam m_RemotePdoTab[4];

    static void setOutputs(IKnockOutputs* a_poOutputs) { m_poOutputs = a_poOutputs; }

    CBrisolCommunicationHandler(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex, NConfig::eDeviceType a_eType);
    ~CBrisolCommunicationHandler() override;

    // Device operations.
    QString getTypeName() const override { return m_oTypeName; }
    bool onEmergency(const tEmcyMsg&) override { return true; }
    int setLocalPdoVariables() override;
    TUint16 setLocalPdoMapping(TUint16 a_u16NextIndex) override;
    bool setRemoteSdoClient() override;
    bool readConfiguration() override { return true; }
    bool verifyDevice(TUint a_u32VendorId, TUint a_u32ProductCode, TUint a_u32CiaDeviceType) override;
    bool isPdoMappingOk() override { return m_bPdoMappingOk; }
    void releasePdos() override { releaseCOBs(); }
    void onDeviceAdded() override {}
    void setFahrenheit(bool) override {}
    void setOptions(const QString& a_oOptions) override;
    bool switchLogging(int a_iMode) override;

    // Copies for the pages; safe from any thread.
    TProcessValues getProcessValues() const;
    TStatus getStatus() const;
    QVector<int> getSensorOrder() const;
    void setSensorOrder(const QVector<int>& a_roOrder);
    bool isTripInversion() const;
    void setTripInversion(bool a_bOn);
    bool isErrorOutput() const;
    void setErrorOutput(bool a_bOn);
    bool isWarningOutput() const;
    void setWarningOutput(bool a_bOn);
    // Reads 0x5F95 by SDO, up to 600 ms: the pages ask it through the device requests.
    TDeviceTypeInfo getDeviceTypeText();
    static TDeviceTypeInfo decodeDeviceType(int a_iSdoResult, TUint a_u32Value);

    // Recording kind of a device type: 14 -> 2, 15 -> 3, 21 -> 11, else 12.
    static int recordingKind(int a_iDeviceType);
    // Sensors a device type delivers: 16 for type 14, else 20.
    static int sensorCount(int a_iDeviceType) { return a_iDeviceType == NConfig::eDeviceType_Brisol16 ? 16 : 20; }
    NLogger::CBrisolLogger* logger() const;

    // Test data without a controller, one step per call; deliberately not a slot.
    void onSimulation();

    // Process-data decoders, run in the CANopen thread; each takes the handler and returns 0.
    static int CbKnockingValuesRefreshed(void* a_pHandler);
    static int CbStatusRefreshed(void* a_pHandler);
    static int CbAnalogOutputRefreshed(void* a_pHandler);
    static int CbReductionLimitRefreshed(void* a_pHandler);
    static int CbStopLimitRefreshed(void* a_pHandler);
    static int CbUsedSensorsRefreshed(void* a_pHandler);
    static int CbBadSensorsRefreshed(void* a_pHandler);

signals:
    // Each emission carries its own copy of the 20 intensities in percent.
    void evKnockingValuesRefreshed(QVector<double> a_af64KnockingValues);
    void evStatusRefreshed(NCommunication::NCANopen::CBrisolCommunicationHandler::TStatus a_tStatus);
    void evAnalogOutputRefreshed(TFloat32 a_f32Output);
    void evReductionLimitRefreshed(TFloat32 a_f32Limit);
    void evStopLimitRefreshed(TFloat32 a_f32Limit);
    void evUsedSensorsRefreshed(uint32_t a_u32Sensors);
    void evBadSensorsRefreshed(uint32_t a_u32Sensors);

protected:
    TUint m_u32ExpectedVendorId = m_u32KNOCK_VENDOR_ID;
    TUint m_u32ExpectedProductCode = 0;
    QString m_oTypeName;

private:
    // What the stack writes from received PDOs.
    struct TRaw
    {
        TUint8 m_au8Intensity[m_iSENSORS];
        TUint8 m_u8Status;
        TUint8 m_u8AnalogOutput;
        TUint8 m_u8ReductionLimit;
        TUint8 m_u8StopLimit;
        TUint16 m_u16UsedSensors;
        TUint8 m_u8UsedSensorsHigh;
        TUint16 m_u16BadSensors;
        TUint8 m_u8BadSensorsHigh;
    };

    static void onVariable(void* a_pArg, TUint16 a_u16Index, TUint8 a_u8SubIndex);
    TUint decodeMask(TUint16 a_u16Raw, TUint8 a_u8High) const;
    TFloat32 percentOf(TUint8 a_u8Raw) const { return TFloat32(a_u8Raw / 255.0 * 100.0); }
    // Stores one decoded value under the lock, then tells the pages outside it.
    template <typename T, typename S>
    void publish(T TProcessValues::*a_pField, T a_tValue, void (CBrisolCommunicationHandler::*a_pSignal)(S))
    {
        {
            QMutexLocker oLock(&m_oMutex);
            m_oValues.*a_pField = a_tValue;
        }
        emit(this->*a_pSignal)(a_tValue);
    }
    // A refusal leaves its reason (folder or file and cause) in a_roFailure.
    bool startLogger(QString& a_roFailure);
    void stopLogger(bool a_bKeepLines);
    static IKnockOutputs* outputs() { return m_poOutputs; }

    TRaw m_oRaw;
    mutable QMutex m_oMutex;
    TProcessValues m_oValues;
    TStatus m_tStatus = 0;
    QVector<int> m_aiSensorOrder;
    std::atomic<bool> m_bTripInversion{false};
    std::atomic<bool> m_bErrorOutput{false};
    std::atomic<bool> m_bWarningOutput{false};
    // Orders the status decoder's output requests with the option setters' withdrawals.
    QMutex m_oOutputMutex;
    bool m_bPdoMappingOk = true;

    static inline IKnockOutputs* m_poOutputs = nullptr;
};

// 16 sensors, type 14.
class CBrisol16 : public CBrisolCommunicationHandler
{
    Q_OBJECT
public:
    CBrisol16(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex);
};

// 20 sensors, type 15.
class CBrisol20 : public CBrisolCommunicationHandler
{
    Q_OBJECT
public:
    CBrisol20(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex);
};

// The maker's own knock detector, type 21.
class CBrisolKDX : public CBrisolCommunicationHandler
{
    Q_OBJECT
public:
    CBrisolKDX(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex);
    bool verifyDevice(TUint a_u32VendorId, TUint a_u32ProductCode, TUint a_u32CiaDeviceType) override;
};

} // namespace NCANopen
} // namespace NCommunication

