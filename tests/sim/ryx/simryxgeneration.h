#pragma once

#include "simryxcontroller.h"

#include <QVector>

namespace NSimCanOpen {

// An ignition controller of the fourth or fifth generation (two banks of 8 or 12 named outputs) or of the
// 100 series (one bank of 8, two 32-bit status words, firing angles in 0x2730, no secondary voltages):
// identity in 0x1018 and 0x2FFF, the output layout, live values in 0x2700 / 0x2701 / 0x2800 and the
// per-output arrays of each bank, which its transmit PDOs carry once the panel has configured them; settings,
// commands and readings as every controller has them.
class CSimRyxGeneration : public CSimRyxController
{
public:
    enum EGeneration { eGeneration4, eGeneration5, eGeneration100 };
    static constexpr TUint m_u32VENDOR_ID = 0x000004C1;

    // a_u16DeviceId: bits 8-23 of 0x2FFF sub 1; 0 takes the generation's first model (5 RYX4, 9 RYX5,
    // 13 RYX100).
    CSimRyxGeneration(NCan::CCanInterface_if& a_roDriver, TUint8 a_u8NodeId, EGeneration a_eGeneration,
                      TUint16 a_u16DeviceId = 0);

    EGeneration generation() const { return m_eGeneration; }
    int banks() const { return m_eGeneration == eGeneration100 ? 1 : 2; }
    int outputsPerBank() const { return m_eGeneration == eGeneration5 ? 12 : 8; }

    // Identity faults.
    void setVendorId(TUint a_u32VendorId) { setU32(0x1018, 1, a_u32VendorId, false); }
    void setDeviceIdWord(TUint a_u32Word) { setU32(0x2FFF, 1, a_u32Word, false); }

    // Live values (raw, as the controller holds them). They go out with the next publish().
    void setSpeed(TUint16 a_u16Rpm);
    void setActiveSchedule(TUint8 a_u8Schedule);
    void setTimingRaw(TUint8 a_u8Sub, qint16 a_i16Raw); // 0x2700 sub 2..7, 25..27; sub 0 is 0x2800 sub 1
    // a_iBank 0 A, 1 B; a_iOutput from 0. The 100 series has no secondary voltage.
    void setOutputRaw(int a_iBank, int a_iOutput, TUint8 a_u8Status, TUint8 a_u8Duration, TUint8 a_u8Energy,
                      qint16 a_i16Angle, TUint8 a_u8Voltage);
    // The 64-bit words of generations 4 and 5; the 100 series takes the low 32 bits as its first and second
    // status word.
    void setDeviceStatus(quint64 a_u64Word);
    void setStatusFlags(quint64 a_u64Word);
    // Sends every configured transmit PDO now, as the controller does at its inhibit rate.
    void publish();

    // The demo's script, run by advance(): up to 1500 rpm, then every two minutes a misfire on the third
    // output of bank B (bank A on the 100 series) for 20 s and a status alert (warning) for 10 s.
    void setScripted(bool a_bScripted) { m_bScripted = a_bScripted; }
    void rampSpeedTo(TUint16 a_u16Rpm, TUint16 a_u16RpmPerSecond);
    void setMisfire(int a_iBank, int a_iOutput, bool a_bMisfire);
    void setAlert(bool a_bAlert);
    void advance(TUint a_uElapsedMs);

private:
    EGeneration m_eGeneration;
    double m_dSpeed = 0.0;
    TUint16 m_u16TargetSpeed = 0;
    TUint16 m_u16Ramp = 0;
    QVector<bool> m_abMisfire;
    TUint m_uPublishDueMs = 0;
    TUint m_uPhaseMs = 0;
    bool m_bScripted = false;
};

} // namespace NSimCanOpen
