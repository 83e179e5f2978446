#include "simryx3.h"

#include <cmath>

namespace NSimCanOpen {

namespace {
constexpr int g_iPDOS = 14;
constexpr int g_iPUBLISH_MS = 250;

QByteArray text(const char* a_pcText, int a_iSize)
{
    return QByteArray(a_pcText).leftJustified(a_iSize, '\0', true);
}

QByteArray le64(quint64 a_u64Value)
{
    QByteArray oData(8, '\0');
    for (int i = 0; i < 8; ++i)
        oData[i] = char(a_u64Value >> (8 * i));
    return oData;
}
} // namespace

CSimRyx3::CSimRyx3(NCan::CCanInterface_if& a_roDriver, TUint8 a_u8NodeId, TUint16 a_u16DeviceId)
    : CSimRyxController(a_roDriver, a_u8NodeId, g_iPDOS, m_iOUTPUTS, 0), m_abMisfire(m_iOUTPUTS, false)
{
    setU32(0x1018, 1, m_u32VENDOR_ID, false);
    setU32(0x1018, 2, 0x00000300, false);
    setU32(0x2FFF, 1, 1u << 24 | TUint(a_u16DeviceId) << 8 | 1, false);
    setU32(0x2FFF, 2, 1u << 13, false); // one bank
    setObject(0x2FFF, 3, le64(0x0003000200010004ull), false);
    setObject(0x2FFF, 4, le64(0x0001000000000000ull), false);
    setObject(0x2FFF, 5, le64(0x0001000200000000ull), false);
    setObject(0x2FFF, 6, text("CB-0815", 29), false);
    setObject(0x2FFF, 7, text("R3-2026-0042", 29), false);
    setObject(0x2FFF, 8, text("ARR-7712", 29), false);
    setObject(0x2FFF, 9, text("OB-4711", 29), false);
    setObject(0x2FFF, 10, le64(0x0002000100000000ull), false);
    setObject(0x2200, 4, text("Coil Q12", 40), false);
    setU32(0x2200, 32, 3, false);

    // Layout: 12 named outputs, firing every 60 degrees.
    setU8(0x2202, 1, m_iOUTPUTS, false);
    setU8(0x2200, 23, m_iOUTPUTS, false);
    setU8(0x2200, 21, 1, false);
    for (int i = 0; i < m_iOUTPUTS; ++i) {
        const TUint16 u16Entry = TUint16(0x2280 + i);
        setU8(u16Entry, 1, 0, false);
        setU8(u16Entry, 2, TUint8(i), false);
        setU16(u16Entry, 3, TUint16(i * 3000), false);
        setU16(u16Entry, 5, TUint16(i), false);
        setObject(0x222F, TUint8(i + 1), text(qPrintable(QStringLiteral("Z%1").arg(i + 1)), 5), false);
    }
    setU16(0x2230, 3, TUint16(qint16(-250)), false);
    setU16(0x2230, 4, 1500, false);
    setU16(0x2240, 3, TUint16(qint16(-100)), false);
    setU16(0x2240, 4, 1750, false);

    // Live values.
    setU16(0x2700, 8, 0, false);
    setU8(0x2700, 1, 0, false);
    setObject(0x2700, 19, le64(0x1), false);
    setObject(0x2700, 20, le64(0), false);
    for (TUint8 u8Sub : {2, 3, 4, 5, 6, 7, 25, 26, 27})
        setU16(0x2700, u8Sub, 0, false);
    setU16(0x2800, 1, 0); // the global timing adjustment, also sent with the timing values
    for (int i = 0; i < m_iOUTPUTS; ++i)
        setOutputRaw(i, 0, 0, 0, 0, 0);

    setU16(0x2F80, 1, 0, false);
    setU16(0x2F80, 2, 0, false);
    setU16(0x2F80, 3, 0);
    setObject(0x2F80, 4, QByteArray(), false);
    setU16(0x2F90, 1, 0);
    setObject(0x2F90, 2, QByteArray(), false);
    for (TUint8 u8Sub = 1; u8Sub <= 5; ++u8Sub)
        setU32(0x2F91, u8Sub, 0, false);
}

void CSimRyx3::setSpeed(TUint16 a_u16Rpm)
{
    m_dSpeed = a_u16Rpm;
    m_u16TargetSpeed = a_u16Rpm;
    setU16(0x2700, 8, a_u16Rpm, false);
}

void CSimRyx3::setActiveSchedule(TUint8 a_u8Schedule)
{
    setU8(0x2700, 1, a_u8Schedule, false);
}

void CSimRyx3::setTimingRaw(TUint8 a_u8Sub, qint16 a_i16Raw)
{
    setU16(a_u8Sub == 0 ? 0x2800 : 0x2700, a_u8Sub == 0 ? 1 : a_u8Sub, TUint16(a_i16Raw), false);
}

void CSimRyx3::setOutputRaw(int a_iOutput, TUint8 a_u8Status, TUint8 a_u8Duration, TUint8 a_u8Energy,
                            qint16 a_i16Angle, TUint8 a_u8Voltage)
{
    if (a_iOutput < 0 || a_iOutput >= m_iOUTPUTS)
        return;
    const TUint8 u8Sub = TUint8(a_iOutput + 1);
    setU8(0x2710, u8Sub, a_u8Status, false);
    setU8(0x2724, u8Sub, a_u8Duration, false);
    setU8(0x2728, u8Sub, a_u8Energy, false);
    setU16(0x2734, u8Sub, TUint16(a_i16Angle), false);
    setU8(0x272C, u8Sub, a_u8Voltage, false);
}

void CSimRyx3::setDeviceStatus(quint64 a_u64Word)
{
    setObject(0x2700, 19, le64(a_u64Word), false);
}

void CSimRyx3::setStatusFlags(quint64 a_u64Word)
{
    setObject(0x2700, 20, le64(a_u64Word), false);
}

void CSimRyx3::publish()
{
    for (int n = 0; n < g_iPDOS; ++n)
        triggerTpdo(n);
}

void CSimRyx3::rampSpeedTo(TUint16 a_u16Rpm, TUint16 a_u16RpmPerSecond)
{
    m_u16TargetSpeed = a_u16Rpm;
    m_u16Ramp = a_u16RpmPerSecond;
}

void CSimRyx3::setMisfire(int a_iOutput, bool a_bMisfire)
{
    if (a_iOutput < 0 || a_iOutput >= m_iOUTPUTS)
        return;
    m_abMisfire[a_iOutput] = a_bMisfire;
    // The history keeps a secondary open until the counters are reset.
    if (a_bMisfire)
        setMisfireHistory(0, TUint8(a_iOutput), misfireHistory(0, TUint8(a_iOutput)) | 0x04);
}

void CSimRyx3::setAlert(bool a_bAlert)
{
    setStatusFlags(a_bAlert ? 1ull << 57 : 0);
}

void CSimRyx3::advance(TUint a_uElapsedMs)
{
    m_uPhaseMs += a_uElapsedMs;
    advanceMessages(a_uElapsedMs, m_bScripted, (m_uPhaseMs / 1000) % 120 >= 80 && (m_uPhaseMs / 1000) % 120 < 90);
    if (m_bScripted) {
        if (m_uPhaseMs == a_uElapsedMs)
            rampSpeedTo(1500, 100);
        const TUint uCycleS = (m_uPhaseMs / 1000) % 120;
        setMisfire(5, uCycleS >= 40 && uCycleS < 60);
        setAlert(uCycleS >= 80 && uCycleS < 90);
    }
    if (m_u16Ramp != 0 && std::lround(m_dSpeed) != m_u16TargetSpeed) {
        const double dStep = m_u16Ramp * a_uElapsedMs / 1000.0;
        m_dSpeed = m_dSpeed < m_u16TargetSpeed ? qMin<double>(m_dSpeed + dStep, m_u16TargetSpeed)
                                               : qMax<double>(m_dSpeed - dStep, m_u16TargetSpeed);
    }
    const double dWave = std::sin(m_uPhaseMs / 3000.0);
    setU16(0x2700, 8, TUint16(std::lround(m_dSpeed + 3 * dWave)), false);
    const qint16 i16Timing = qint16(std::lround(1100 + 50 * dWave)); // about 22 degrees
    setTimingRaw(7, i16Timing);
    setTimingRaw(27, i16Timing);
    for (int i = 0; i < m_iOUTPUTS; ++i) {
        const bool bFire = m_dSpeed > 0 && !m_abMisfire[i];
        setOutputRaw(i, m_abMisfire[i] ? 0x04 : 0, bFire ? TUint8(60 + i % 3) : 0, bFire ? TUint8(30 + i % 4) : 0,
                     qint16(i16Timing - 5 * (i % 3)), bFire ? TUint8(std::lround(80 + 10 * dWave + i)) : 0);
    }
    if (a_uElapsedMs >= m_uPublishDueMs) {
        publish();
        m_uPublishDueMs = g_iPUBLISH_MS;
    } else {
        m_uPublishDueMs -= a_uElapsedMs;
    }
}

} // namespace NSimCanOpen
