#pragma once

#include "simryxcontroller.h"

#include <QList>

namespace NSimCanOpen {

// A third-generation ignition controller: one bank of 12 named outputs, identity in 0x1018 and 0x2FFF, the
// output layout in 0x2202 / 0x2200 / 0x2280+i / 0x222F, live values in 0x2700, 0x2800 and the per-output
// arrays, which its 14 transmit PDOs carry once the panel has configured them, and a message-log ring and
// status messages readable over SDO; settings, commands and readings as every controller has them.
class CSimRyx3 : public CSimRyxController
{
public:
    static constexpr int m_iOUTPUTS = 12;
    static constexpr TUint m_u32VENDOR_ID = 0x000004C1;

    // a_u16DeviceId: bits 8-23 of 0x2FFF sub 1 (7 RYX3, 10 RYX3+).
    CSimRyx3(NCan::CCanInterface_if& a_roDriver, TUint8 a_u8NodeId, TUint16 a_u16DeviceId = 7);

    // Identity faults.
    void setVendorId(TUint a_u32VendorId) { setU32(0x1018, 1, a_u32VendorId, false); }
    void setDeviceIdWord(TUint a_u32Word) { setU32(0x2FFF, 1, a_u32Word, false); }

    // Live values (raw, as the controller holds them). They go out with the next publish().
    void setSpeed(TUint16 a_u16Rpm);
    void setActiveSchedule(TUint8 a_u8Schedule);
    void setTimingRaw(TUint8 a_u8Sub, qint16 a_i16Raw); // 0x2700 sub 2..7, 25..27
    void setOutputRaw(int a_iOutput, TUint8 a_u8Status, TUint8 a_u8Duration, TUint8 a_u8Energy, qint16 a_i16Angle,
                      TUint8 a_u8Voltage);
    void setDeviceStatus(quint64 a_u64Word);
    void setStatusFlags(quint64 a_u64Word);
    // Sends every configured transmit PDO now, as the controller does at its inhibit rate.
    void publish();

    // Scripted behaviour for the demo: a speed ramp towards a target, a misfiring output (secondary open,
    // no energy), a status alert; advance() moves the simulation on by the elapsed time.
    void rampSpeedTo(TUint16 a_u16Rpm, TUint16 a_u16RpmPerSecond);
    void setMisfire(int a_iOutput, bool a_bMisfire);
    void setAlert(bool a_bAlert);
    void advance(TUint a_uElapsedMs);
    // The demo's script, run by advance(): up to 1500 rpm, then every two minutes a misfire on output 6 for
    // 20 s and a status alert for 10 s.
    void setScripted(bool a_bScripted) { m_bScripted = a_bScripted; }

private:
    double m_dSpeed = 0.0;
    TUint16 m_u16TargetSpeed = 0;
    TUint16 m_u16Ramp = 0;
    QVector<bool> m_abMisfire;
    TUint m_uPublishDueMs = 0;
    TUint m_uPhaseMs = 0;
    bool m_bScripted = false;
};

} // namespace NSimCanOpen
