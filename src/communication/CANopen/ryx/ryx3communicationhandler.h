#pragma once

#include "ryxcommonhandler.h"

namespace NCommunication {
namespace NCANopen {

// Third-generation controllers: one bank of 12 outputs, 14 transmit PDOs.
class CRyx3CommunicationHandler : public CRyxCommonHandler
{
    Q_OBJECT

public:
    static constexpr int m_iOUTPUTS = 12;
    static constexpr unsigned int m_uPDO_ROWS = 14;
    static const tPdoParam m_LocalPdoTab[m_uPDO_ROWS];
    static const tPdoParam m_RemotePdoTab[m_uPDO_ROWS];

    CRyx3CommunicationHandler(NConfig::eDeviceType a_eModel, TUint a_u32ExpectedDeviceId, TUint8 a_u8NodeId,
                              TUint16 a_u16ObdIndex);
    ~CRyx3CommunicationHandler() override;

    bool onEmergency(const tEmcyMsg&) override { return true; }
    int setLocalPdoVariables() override;
    TUint16 setLocalPdoMapping(TUint16 a_u16NextIndex) override;
    bool setRemoteSdoClient() override;
    bool readConfiguration() override;

    bool readMinimalTiming(TFloat32& a_rf32Timing) override;
    bool readMaximalTiming(TFloat32& a_rf32Timing) override;
    TLiveValues getLiveValues() override;
    void setDefaultOutputConfiguration(TOutputConfiguration& a_roConfiguration) override;
    void limitOutputConfiguration() override;

    // Process-data callbacks, run in the CANopen thread; each takes the handler and returns 0.
    static int callbackSpeed(void* a_pHandler);
    static int callbackActiveSchedule(void* a_pHandler);
    static int callbackDeviceStatus(void* a_pHandler);
    static int callbackStatusFlags(void* a_pHandler);
    static int callbackGlobalTimingPoint(void* a_pHandler);
    static int callbackBaseTiming(void* a_pHandler);
    static int callbackSpeedCurveTiming(void* a_pHandler);
    static int callbackAnalogVoltageTiming(void* a_pHandler);
    static int callbackAnalogCurrentTiming(void* a_pHandler);
    static int callbackPotentiometerTiming(void* a_pHandler);
    static int callbackTimingCorrection(void* a_pHandler);
    static int callbackMinimalTiming(void* a_pHandler);
    static int callbackMaximalTiming(void* a_pHandler);
    static int callbackAverageTiming(void* a_pHandler);
    static int callbackOutputFlags(void* a_pHandler);
    static int callbackSparkDurations(void* a_pHandler);
    static int callbackEnergyOutputs(void* a_pHandler);
    static int callbackFiringAngles(void* a_pHandler);
    static int callbackSecondaryVoltages(void* a_pHandler);

private:
    // What the stack writes from received PDOs, field by field as the panel's dictionary declares them.
    struct TRawImage
    {
        TUint16 m_u16Speed;
        TUint8 m_u8ActiveSchedule;
        quint64 m_u64DeviceStatus;
        quint64 m_u64StatusFlags;
        qint16 m_ai16Timing[10]; // global, base, speed curve, analog voltage, analog current, potentiometer,
                                 // correction, minimal, maximal, average
        TUint8 m_au8OutputStatus[m_iOUTPUTS];
        TUint8 m_au8SparkDuration[m_iOUTPUTS];
        TUint8 m_au8SparkEnergy[m_iOUTPUTS];
        qint16 m_ai16FiringAngle[m_iOUTPUTS];
        TUint8 m_au8Voltage[m_iOUTPUTS];
    };

    static void onVariable(void* a_pArg, TUint16 a_u16Index, TUint8 a_u8SubIndex);
    static int emitTiming(void* a_pHandler, int a_iTiming);
    bool readScheduleTiming(TUint8 a_u8Sub, TFloat32& a_rf32Timing);

    TRawImage m_oRaw;
};

} // namespace NCANopen
} // namespace NCommunication
