#pragma once

#include "common/base/types.h"

#include <QMetaType>
#include <QVector>

#include <array>

namespace NCommunication {
namespace NCANopen {

// Status flags of an ignition controller: bit 2 warning pending, bit 3 alert pending; bits 14 and 15 stay 0.
typedef TUint16 TStatusFlags;
// Bits 0 to 10 of the controller's device status word: bit 2 configuration not settled, bit 3 self test,
// bit 9 operational error, bit 10 system error.
typedef TUint16 TDeviceStatus;
// Per output: primary open 0x01, primary short 0x02, secondary open 0x04, secondary short 0x08.
typedef TUint8 TOutputFlags;

enum ESchedule : TUint { eSchedule_A = 0, eSchedule_B = 1 };

enum EOutputStatus : TUint8 {
    eOutput_PrimaryOpen = 0x01,
    eOutput_PrimaryShort = 0x02,
    eOutput_SecondaryOpen = 0x04,
    eOutput_SecondaryShort = 0x08
};

// A 5-byte output name, NUL-terminated when shorter.
typedef std::array<char, 5> TOutputName;

struct TOutputConfiguration
{
    TUint8 m_u8Valid = 0;        // 1 read from the controller, 0 the generation's default
    TUint8 m_u8NamedOutputs = 0;
    TUint8 m_u8OutputCount = 0;
    TUint8 m_u8BankMode = 0;     // 1 one bank, 2 two banks
    TUint8 m_u8OutputsA = 0;
    TUint8 m_u8OutputsB = 0;
    QVector<TUint16> m_au16NameIndexA;
    QVector<TUint16> m_au16NameIndexB;
    QVector<TOutputName> m_aoNames;
    QVector<TUint8> m_au8OutputA;
    QVector<TUint8> m_au8OutputB;
    QVector<TFloat32> m_af32AngleA;
    QVector<TFloat32> m_af32AngleB;
};

struct TOutputPosition
{
    int m_iBank = -1; // 0 A, 1 B, -1 not found
    int m_iPosition = 0;
};

struct TBankOutputFlags
{
    QVector<TOutputFlags> m_aFlagsA;
    QVector<TOutputFlags> m_aFlagsB;
};

struct TSpeedRange
{
    TUint16 m_u16Speed8 = 0;
    TUint16 m_u16Speed9 = 0;
};

struct TIdentification
{
    TUint m_u32DeviceId = 0;
    TUint m_u32HardwareConfiguration = 0;
    quint64 m_u64FirmwareVersion = 0;
    quint64 m_u64BootloaderVersion = 0;
    char m_acSerialNumber[29] = {};
    char m_acArrangementNumber[29] = {};
    quint64 m_u64ControllerHardwareVersion = 0;
    char m_acControllerSerialNumber[29] = {};
    char m_acOutputBoardSerialNumber[29] = {};
    quint64 m_u64OutputBoardHardwareVersion = 0;
};

struct TDiagnosisValues
{
    float m_fControllerTemperature = 0.0f;
    float m_fOutputBoardTemperature = 0.0f;
    float m_fSupplyVoltage = 0.0f;
};

struct TOperatingHours
{
    TUint m_u32ControllerSeconds = 0;
    TUint m_u32EngineHours = 0;
    TUint m_u32EngineTotalHours = 0;
    TUint16 m_u16SparkPlugHours = 0;
};

struct TBankValues
{
    QVector<TUint16> m_au16Energies;
    QVector<TFloat32> m_af32FiringAngles;
    QVector<TUint16> m_au16SparkDurations;
    QVector<TFloat32> m_af32Voltages;
};

struct TLiveValues
{
    TUint16 m_u16Speed = 0;
    ESchedule m_eSchedule = eSchedule_A;
    TDeviceStatus m_tDeviceStatus = 0;
    TFloat32 m_f32GlobalTimingPoint = 0.0f;
    TFloat32 m_f32BaseTiming = 0.0f;
    TFloat32 m_f32SpeedCurveTiming = 0.0f;
    TFloat32 m_f32AnalogVoltageTiming = 0.0f;
    TFloat32 m_f32AnalogCurrentTiming = 0.0f;
    TFloat32 m_f32PotentiometerTiming = 0.0f;
    TFloat32 m_f32TimingCorrection = 0.0f;
    TFloat32 m_f32MinimalTiming = 0.0f;
    TFloat32 m_f32MaximalTiming = 0.0f;
    TFloat32 m_f32AverageTiming = 0.0f;
    TBankValues m_oBankA;
    TBankValues m_oBankB;
};

} // namespace NCANopen
} // namespace NCommunication

Q_DECLARE_METATYPE(NCommunication::NCANopen::ESchedule)
Q_DECLARE_METATYPE(NCommunication::NCANopen::EOutputStatus)
