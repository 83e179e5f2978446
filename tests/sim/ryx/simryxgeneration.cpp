#include "simryxgeneration.h"

#include <cmath>

namespace NSimCanOpen {

namespace {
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

// The 100 series leaves 0x1807 and 0x180A unused, so its last transmit PDO is 0x180B.
int transmitPdosOf(CSimRyxGeneration::EGeneration a_eGeneration)
{
    switch (a_eGeneration) {
    case CSimRyxGeneration::eGeneration4: return 17;
    case CSimRyxGeneration::eGeneration5: return 23;
    default: return 12;
    }
}

int perBankOf(CSimRyxGeneration::EGeneration a_eGeneration)
{
    return a_eGeneration == CSimRyxGeneration::eGeneration5 ? 12 : 8;
}

int banksOf(CSimRyxGeneration::EGeneration a_eGeneration)
{
    return a_eGeneration == CSimRyxGeneration::eGeneration100 ? 1 : 2;
}

TUint16 defaultDeviceId(CSimRyxGeneration::EGeneration a_eGeneration)
{
    switch (a_eGeneration) {
    case CSimRyxGeneration::eGeneration4: return 5;
    case CSimRyxGeneration::eGeneration5: return 9;
    default: return 13;
    }
}
} // namespace

CSimRyxGeneration::CSimRyxGeneration(NCan::CCanInterface_if& a_roDriver, TUint8 a_u8NodeId,
                                     EGeneration a_eGeneration, TUint16 a_u16DeviceId)
    : CSimRyxController(a_roDriver, a_u8NodeId, transmitPdosOf(a_eGeneration), perBankOf(a_eGeneration),
                        banksOf(a_eGeneration) == 2 ? perBankOf(a_eGeneration) : 0),
      m_eGeneration(a_eGeneration)
{
    const TUint16 u16DeviceId = a_u16DeviceId != 0 ? a_u16DeviceId : defaultDeviceId(a_eGeneration);
    const int iBanks = banks();
    const int iPerBank = outputsPerBank();
    const int iOutputs = iBanks * iPerBank;
    m_abMisfire = QVector<bool>(iOutputs, false);

    setU32(0x1018, 1, m_u32VENDOR_ID, false);
    setU32(0x1018, 2, 0x00000400u + u16DeviceId, false);
    setU32(0x2FFF, 1, 1u << 24 | TUint(u16DeviceId) << 8 | 1, false);
    setU32(0x2FFF, 2, TUint(iBanks == 2 ? 2 : 1) << 13, false);
    setObject(0x2FFF, 3, le64(0x0004000100020000ull), false);
    setObject(0x2FFF, 4, le64(0x0001000000000000ull), false);
    setObject(0x2FFF, 5, le64(0x0002000000000000ull), false);
    setObject(0x2FFF, 6, text("CB-2210", 29), false);
    setObject(0x2FFF, 7, text(qPrintable(QStringLiteral("RX%1-2026-0107").arg(u16DeviceId)), 29), false);
    setObject(0x2FFF, 8, text("ARR-8810", 29), false);
    setObject(0x2FFF, 9, text("OB-5120", 29), false);
    setObject(0x2FFF, 10, le64(0x0002000200000000ull), false);
    setObject(0x2200, 4, text("Coil Q16", 40), false);
    setU32(0x2200, 32, 3, false);

    // Layout: named outputs, alternating between the banks, evenly spread over 720 degrees.
    setU8(0x2202, 1, TUint8(iPerBank), false);
    setU8(0x2202, 2, TUint8(iBanks == 2 ? iPerBank : 0), false);
    setU8(0x2200, 23, TUint8(iOutputs), false);
    setU8(0x2200, 21, 1, false);
    const int iStepRaw = 720 * 50 / iOutputs;
    for (int i = 0; i < iOutputs; ++i) {
        const TUint16 u16Entry = TUint16(0x2280 + i);
        setU8(u16Entry, 1, TUint8(i % iBanks), false);
        setU8(u16Entry, 2, TUint8(i / iBanks), false);
        setU16(u16Entry, 3, TUint16(i * iStepRaw), false);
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
    setDeviceStatus(0x1);
    setStatusFlags(0);
    for (TUint8 u8Sub : {2, 3, 4, 5, 6, 7, 25, 26, 27})
        setU16(0x2700, u8Sub, 0, false);
    setU16(0x2800, 1, 0); // the global timing adjustment, also sent with the timing values
    for (int iBank = 0; iBank < iBanks; ++iBank)
        for (int i = 0; i < iPerBank; ++i)
            setOutputRaw(iBank, i, 0, 0, 0, 0, 0);

    setU16(0x2F80, 1, 0, false);
    setU16(0x2F80, 2, 0, false);
    setU16(0x2F80, 3, 0);
    setObject(0x2F80, 4, QByteArray(), false);
    setU16(0x2F90, 1, 0);
    setObject(0x2F90, 2, QByteArray(), false);
    for (TUint8 u8Sub = 1; u8Sub <= 6; ++u8Sub)
        setU32(0x2F91, u8Sub, 0, false);
}

void CSimRyxGeneration::setSpeed(TUint16 a_u16Rpm)
{
    m_dSpeed = a_u16Rpm;
    m_u16TargetSpeed = a_u16Rpm;
    setU16(0x2700, 8, a_u16Rpm, false);
}

void CSimRyxGeneration::setActiveSchedule(TUint8 a_u8Schedule)
{
    setU8(0x2700, 1, a_u8Schedule, false);
}

void CSimRyxGeneration::setTimingRaw(TUint8 a_u8Sub, qint16 a_i16Raw)
{
    if (a_u8Sub == 0)
        setU16(0x2800, 1, TUint16(a_i16Raw));
    else
        setU16(0x2700, a_u8Sub, TUint16(a_i16Raw), false);
}

void CSimRyxGeneration::setOutputRaw(int a_iBank, int a_iOutput, TUint8 a_u8Status, TUint8 a_u8Duration,
                                     TUint8 a_u8Energy, qint16 a_i16Angle, TUint8 a_u8Voltage)
{
    if (a_iBank < 0 || a_iBank >= banks() || a_iOutput < 0 || a_iOutput >= outputsPerBank())
        return;
    // Each bank has its own objects, one number apart.
    const TUint16 u16Bank = TUint16(a_iBank);
    const TUint8 u8Sub = TUint8(a_iOutput + 1);
    setU8(TUint16(0x2710 + u16Bank), u8Sub, a_u8Status, false);
    setU8(TUint16(0x2724 + u16Bank), u8Sub, a_u8Duration, false);
    setU8(TUint16(0x2728 + u16Bank), u8Sub, a_u8Energy, false);
    if (m_eGeneration == eGeneration100) {
        setU16(0x2730, u8Sub, TUint16(a_i16Angle), false);
    } else {
        setU16(TUint16(0x2734 + u16Bank), u8Sub, TUint16(a_i16Angle), false);
        setU8(TUint16(0x272C + u16Bank), u8Sub, a_u8Voltage, false);
    }
}

void CSimRyxGeneration::setDeviceStatus(quint64 a_u64Word)
{
    if (m_eGeneration == eGeneration100)
        setU32(0x2701, 1, TUint(a_u64Word), false);
    else
        setObject(0x2700, 19, le64(a_u64Word), false);
}

void CSimRyxGeneration::setStatusFlags(quint64 a_u64Word)
{
    if (m_eGeneration == eGeneration100)
        setU32(0x2701, 2, TUint(a_u64Word), false);
    else
        setObject(0x2700, 20, le64(a_u64Word), false);
}

void CSimRyxGeneration::publish()
{
    for (int n = 0; n < transmitPdosOf(m_eGeneration); ++n)
        triggerTpdo(n);
}

void CSimRyxGeneration::rampSpeedTo(TUint16 a_u16Rpm, TUint16 a_u16RpmPerSecond)
{
    m_u16TargetSpeed = a_u16Rpm;
    m_u16Ramp = a_u16RpmPerSecond;
}

void CSimRyxGeneration::setMisfire(int a_iBank, int a_iOutput, bool a_bMisfire)
{
    const int iIndex = a_iBank * outputsPerBank() + a_iOutput;
    if (a_iBank < 0 || a_iOutput < 0 || a_iOutput >= outputsPerBank() || iIndex >= m_abMisfire.size())
        return;
    m_abMisfire[iIndex] = a_bMisfire;
    // The history keeps a secondary open until the counters are reset.
    if (a_bMisfire)
        setMisfireHistory(a_iBank, TUint8(a_iOutput), misfireHistory(a_iBank, TUint8(a_iOutput)) | 0x04);
}

void CSimRyxGeneration::setAlert(bool a_bAlert)
{
    // The 100 series has no alert; its warning is any of bits 0 to 5 of the second status word.
    if (m_eGeneration == eGeneration100)
        setStatusFlags(a_bAlert ? 1u << 3 : 0);
    else
        setStatusFlags(a_bAlert ? 1ull << 57 : 0);
}

void CSimRyxGeneration::advance(TUint a_uElapsedMs)
{
    m_uPhaseMs += a_uElapsedMs;
    advanceMessages(a_uElapsedMs, m_bScripted, (m_uPhaseMs / 1000) % 120 >= 80 && (m_uPhaseMs / 1000) % 120 < 90);
    if (m_bScripted) {
        if (m_uPhaseMs == a_uElapsedMs)
            rampSpeedTo(1500, 100);
        const TUint uCycleS = (m_uPhaseMs / 1000) % 120;
        setMisfire(banks() - 1, 2, uCycleS >= 40 && uCycleS < 60);
        setAlert(uCycleS >= 80 && uCycleS < 90);
    }
    if (m_u16Ramp != 0 && std::lround(m_dSpeed) != m_u16TargetSpeed) {
        const double dStep = m_u16Ramp * a_uElapsedMs / 1000.0;
        m_dSpeed = m_dSpeed < m_u16TargetSpeed ? qMin<double>(m_dSpeed + dStep, m_u16TargetSpeed)
                                               : qMax<double>(m_dSpeed - dStep, m_u16TargetSpeed);
    }
    const double dWave = std::sin(m_uPhaseMs / 3000.0);
    setU16(0x2700, 8, TUint16(std::lround(m_dSpeed + 3 * dWave)), false);
    const qint16 i16Timing = qint16(std::lround(1150 + 40 * dWave)); // about 23 degrees
    setTimingRaw(7, i16Timing);
    setTimingRaw(27, i16Timing);
    for (int iBank = 0; iBank < banks(); ++iBank) {
        for (int i = 0; i < outputsPerBank(); ++i) {
            const bool bMisfire = m_abMisfire[iBank * outputsPerBank() + i];
            const bool bFire = m_dSpeed > 0 && !bMisfire;
            setOutputRaw(iBank, i, bMisfire ? 0x04 : 0, bFire ? TUint8(58 + (i + iBank) % 4) : 0,
                         bFire ? TUint8(32 + i % 3 + iBank) : 0, qint16(i16Timing - 5 * ((i + iBank) % 3)),
                         bFire ? TUint8(std::lround(78 + 10 * dWave + i + 2 * iBank)) : 0);
        }
    }
    if (a_uElapsedMs >= m_uPublishDueMs) {
        publish();
        m_uPublishDueMs = g_iPUBLISH_MS;
    } else {
        m_uPublishDueMs -= a_uElapsedMs;
    }
}

} // namespace NSimCanOpen
