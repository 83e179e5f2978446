#pragma once

#include "communication/CANopen/commoncandevice.h"
#include "ryxtypes.h"

#include <QByteArray>
#include <QString>

namespace NCommunication {
namespace NCANopen {

// One ignition controller of any generation. Consumers get it from the device manager by a checked cast.
// The live-value signals come from the CANopen thread; connect them queued (automatic connections are).
class IRyxCommunicationHandler : public CCommonCanDevice
{
    Q_OBJECT

public:
    IRyxCommunicationHandler() = default;
    ~IRyxCommunicationHandler() override = default;

    TUint getFeatureFlags() const { return m_u32FeatureFlags; }

    virtual TDeviceStatus getDeviceStatus() = 0;
    virtual TStatusFlags getStatusFlags() = 0;
    virtual bool readOutputConfiguration(TOutputConfiguration& a_roConfiguration) = 0;
    virtual QString getOutputName(int a_iIndex) = 0;
    virtual QString getOutputLabel(int a_iIndex) = 0;
    virtual QString getDefaultOutputName(int a_iIndex) = 0;
    virtual bool readCoilDataVersion(TUint& a_ruVersion) = 0;
    virtual bool readConfigurationValue3(TUint8* a_pu8Buffer) = 0;
    virtual bool readCoilDataName(QString& a_roName) = 0;
    virtual bool readMinimalTiming(TFloat32& a_rf32Timing) = 0;
    virtual bool readMaximalTiming(TFloat32& a_rf32Timing) = 0;
    virtual bool readIdentification(TIdentification& a_roIdentification) = 0;
    virtual TBankOutputFlags getIgnitionOutputFlags() = 0;
    virtual TLiveValues getLiveValues() = 0;
    virtual TUint readMessageLogRange() = 0;
    virtual QByteArray readMessageLogEntry(TUint16 a_u16Index) = 0;
    virtual QByteArray readStatusMessage(TUint16 a_u16Number) = 0;
    virtual QVector<TUint> readStatusCodes() = 0;

signals:
    void evUpdateActiveSchedule(ESchedule eActiveSchedule);
    void evUpdateBaseTiming(TFloat32 a_f64BaseTiming);
    void evUpdateGlobalTimingPoint(TFloat32 a_f64GlobalTimingPoint);
    void evUpdateSpeedCurveTiming(TFloat32 a_f64SpeedCurveTiming);
    void evUpdateAnalogVoltageTiming(TFloat32 a_f64AnalogVoltageTiming);
    void evUpdateAnalogCurrentTiming(TFloat32 a_f64AnalogCurrentTiming);
    void evUpdatePotentiometerTiming(TFloat32 a_f64PotentiometerTiming);
    void evUpdateTimingCorrection(TFloat32 a_f64TimingCorrection);
    void evUpdateMinimalTiming(TFloat32 a_f64MinTiming);
    void evUpdateMaximalTiming(TFloat32 a_f64MaxTiming);
    void evUpdateAverageTiming(TFloat32 a_f64AvgTiming);
    void evUpdateSpeed(TUint16 a_u16Speed);
    void evUpdateStatusFlags(TStatusFlags a_tStatus);
    void evUpdateDeviceStatus(TDeviceStatus a_tStatus);
    // Vectors travel as copies: the handler refills its own on the next process data.
    void evUpdateIgnitionOutputsA(QVector<TOutputFlags> a_oIgnitionOutputsA);
    void evUpdateIgnitionOutputsB(QVector<TOutputFlags> a_oIgnitionOutputsB);
    void evUpdateSparkDurationsA(QVector<TUint16> a_oSparkDurationsA);
    void evUpdateSparkDurationsB(QVector<TUint16> a_oSparkDurationsB);
    void evUpdateFiringAnglesA(QVector<TFloat32> a_oFiringAngleA);
    void evUpdateFiringAnglesB(QVector<TFloat32> a_oFiringAngleB);
    void evUpdateEnergyOutputA(QVector<TUint16> a_oEnergyOutputA);
    void evUpdateEnergyOutputB(QVector<TUint16> a_oEnergyOutputB);
    void evUpdateSecondaryVoltagesA(QVector<TFloat32> a_oVoltageA);
    void evUpdateSecondaryVoltagesB(QVector<TFloat32> a_oVoltageB);

protected:
    TUint m_u32FeatureFlags = 0x1FF;
};

} // namespace NCANopen
} // namespace NCommunication
