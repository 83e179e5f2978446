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

    // Operations in slot order. bool results are true on success; int results are SDO codes (0 success).
    // Every operation that talks to the controller blocks the caller for its transfers.
    virtual TDeviceStatus getDeviceStatus() = 0;
    virtual bool sendCommand21() = 0;
    virtual bool sendCommand2() = 0;
    virtual TStatusFlags getStatusFlags() = 0;
    virtual bool readOutputConfiguration(TOutputConfiguration& a_roConfiguration) = 0;
    virtual QString getOutputName(int a_iIndex) = 0;
    virtual QString getOutputLabel(int a_iIndex) = 0;
    virtual QString getDefaultOutputName(int a_iIndex) = 0;
    virtual bool readSpeedRange(TSpeedRange& a_roRange) = 0;
    virtual bool readCoilDataVersion(TUint& a_ruVersion) = 0;
    virtual bool readConfigurationValue3(TUint8* a_pu8Buffer) = 0;
    virtual bool readCoilDataName(QString& a_roName) = 0;
    virtual bool readMinimalTiming(TFloat32& a_rf32Timing) = 0;
    virtual bool readMaximalTiming(TFloat32& a_rf32Timing) = 0;
    virtual bool readAnalogVoltageInput(TFloat32& a_rf32Voltage) = 0;
    virtual bool readAnalogCurrentInput(TFloat32& a_rf32Current) = 0;
    virtual bool readPickupInfo(TUint& a_ruInfo) = 0;
    virtual bool readPickupStatus(TUint& a_ruStatus) = 0;
    virtual bool readPotentiometerInput(TFloat32& a_rf32Percent) = 0;
    virtual bool readIdentification(TIdentification& a_roIdentification) = 0;
    virtual bool readDiagnosisValues(TDiagnosisValues& a_roValues) = 0;
    virtual bool readOperatingHours(TOperatingHours& a_roHours) = 0;
    virtual bool readTimingLimits(TFloat32& a_rf32Minimum, TFloat32& a_rf32Maximum) = 0;
    virtual bool writeSparkPlugHours(TUint16 a_u16Hours) = 0;
    virtual bool writeEngineHours(TUint a_u32Hours) = 0;
    virtual bool readMisfireFlags(TBankOutputFlags& a_roFlags) = 0;
    virtual TBankOutputFlags getIgnitionOutputFlags() = 0;
    virtual bool resetMisfireCounters() = 0;
    // A name the controller leaves empty is the schedule's letter; a_roName is untouched when the read fails.
    virtual bool readScheduleNameA(QString& a_roName) = 0;
    virtual bool readScheduleNameB(QString& a_roName) = 0;
    virtual TLiveValues getLiveValues() = 0;
    virtual bool readGlobalTimingAdjustment(TFloat32& a_rf32Degrees) = 0;
    virtual bool writeGlobalTimingAdjustment(TFloat32 a_f32Degrees) = 0;
    virtual bool readIndividualOffset(int a_iBank, int a_iPosition, double& a_rdDegrees) = 0;
    virtual bool writeIndividualOffset(int a_iBank, int a_iPosition, double a_dDegrees) = 0;
    virtual TFloat32 readResetPosition() = 0;
    virtual int writeResetPosition(TFloat32 a_f32Target) = 0;
    virtual bool readVoltageCalibration(int a_iBank, int a_iPosition, double& a_rdValue) = 0;
    virtual bool writeVoltageCalibration(int a_iBank, int a_iPosition, double a_dValue) = 0;
    virtual bool readSelfTestPeriod(TUint& a_ruPeriod) = 0;
    virtual bool writeSelfTestPeriod(TUint a_u32Period) = 0;
    virtual bool runSelfTest(bool a_bStart, TUint8 a_u8Output, TUint a_u32Cycles) = 0; // output 255: all
    virtual bool selectSelfTestOutput(TUint8 a_u8Output) = 0;                         // output 255: all
    virtual bool setSelfTestCycles(TUint a_u32Cycles) = 0;
    virtual TUint16 readScheduleADuration() = 0;
    virtual int stepScheduleADuration(bool a_bIncrease, bool a_bFast) = 0;
    virtual TUint16 readScheduleBDuration() = 0;
    virtual int stepScheduleBDuration(bool a_bIncrease, bool a_bFast) = 0;
    virtual TUint16 readScheduleAIntensity() = 0;
    virtual int stepScheduleAIntensity(bool a_bIncrease, bool a_bFast) = 0;
    virtual TUint16 readScheduleBIntensity() = 0;
    virtual int stepScheduleBIntensity(bool a_bIncrease, bool a_bFast) = 0;
    // The oldest entry's index in the high half, the end index in the low half.
    virtual bool readMessageLogRange(TUint& a_ruRange) = 0;
    virtual QByteArray readMessageLogEntry(TUint16 a_u16Index) = 0;
    virtual QByteArray readStatusMessage(TUint16 a_u16Number) = 0;
    virtual QVector<TUint> readStatusCodes() = 0;

    // The speed range packed as the gauge code keeps it: sub 8 in the low half, sub 9 in the high half.
    bool readSpeedLimits(TUint& a_ruLimits)
    {
        TSpeedRange oRange;
        const bool bOk = readSpeedRange(oRange);
        a_ruLimits = TUint(oRange.m_u16Speed9) << 16 | oRange.m_u16Speed8;
        return bOk;
    }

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
