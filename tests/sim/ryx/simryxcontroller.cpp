#include "simryxcontroller.h"

namespace NSimCanOpen {

namespace {
constexpr TUint16 g_au16MISFIRE_TABLES[] = {0x2714, 0x2718, 0x271C, 0x2720}; // bank B at index + 1

qint16 int16Of(const QByteArray& a_oValue)
{
    if (a_oValue.size() < 2)
        return 0;
    return qint16(TUint16(TUint8(a_oValue[0]) | TUint8(a_oValue[1]) << 8));
}
} // namespace

CSimRyxController::CSimRyxController(NCan::CCanInterface_if& a_roDriver, TUint8 a_u8NodeId, int a_iTpdos,
                                     int a_iOutputsA, int a_iOutputsB)
    : CSimSlave(a_roDriver, a_u8NodeId, a_iTpdos), m_iOutputsA(a_iOutputsA), m_iOutputsB(a_iOutputsB)
{
    for (TUint8 u8Sub = 1; u8Sub <= 7; ++u8Sub)
        setU32(0x2000, u8Sub, 0);

    setU16(0x2800, 1, 0);
    setU32(0x2800, 2, 1000);
    setU16(0x2800, 7, 0);
    setObject(0x2200, 3, QByteArray("\x11\x22\x33\x44\x55\x66\x77\x88", 8), false);
    setU16(0x2200, 5, 0, false);
    setU16(0x2200, 8, 1000, false);
    setU16(0x2200, 9, 1800, false);
    for (int iBank = 0; iBank < 2; ++iBank) {
        const int iOutputs = iBank == 0 ? a_iOutputsA : a_iOutputsB;
        for (int i = 0; i < iOutputs; ++i) {
            const TUint8 u8Sub = TUint8(i + 1);
            setU8(TUint16(0x2738 + iBank), u8Sub, 0);
            setU8(TUint16(0x2744 + iBank), u8Sub, 0);
            for (TUint16 u16Table : g_au16MISFIRE_TABLES)
                setU8(TUint16(u16Table + iBank), u8Sub, 0, false);
        }
    }
    for (TUint16 u16Schedule : {TUint16(0x2230), TUint16(0x2240)}) {
        setObject(u16Schedule, 2, QByteArray(20, '\0'), false);
        setU16(u16Schedule, 19, 50, false);
        setU16(u16Schedule, 20, 5, false);
    }
    setScheduleName(0, "Natural gas");
    setScheduleName(1, "Biogas");

    setU16(0x2700, 9, 250, false);  // 2.50 V
    setU16(0x2700, 10, 1200, false); // 12.00 mA
    setU16(0x2700, 11, 4000, false); // 40.00 %
    setU16(0x2700, 15, 240, false);  // 24.0 V
    setU32(0x2700, 28, 3600 * 1234 + 60 * 5 + 7, false);
    setU32(0x2700, 29, 4321);
    setU32(0x2700, 30, 9876, false);
    setU16(0x2700, 31, 321);
    setU32(0x2701, 1, 0x00000003, false);
    setU32(0x2701, 2, 0x33300000, false);
    setTemperatures(415, 387);
}

QVector<CSimRyxController::TTransfer> CSimRyxController::writes() const
{
    QVector<TTransfer> aWrites;
    for (const TTransfer& ro : m_aTransfers)
        if (ro.m_bWrite)
            aWrites.append(ro);
    return aWrites;
}

void CSimRyxController::setMisfireHistory(int a_iBank, TUint8 a_u8Output, TUint8 a_u8Flags)
{
    for (int i = 0; i < 4; ++i)
        setU8(TUint16(g_au16MISFIRE_TABLES[i] + a_iBank), TUint8(a_u8Output + 1), (a_u8Flags >> i) & 1, false);
}

TUint8 CSimRyxController::misfireHistory(int a_iBank, TUint8 a_u8Output) const
{
    TUint8 u8Flags = 0;
    for (int i = 0; i < 4; ++i)
        if (u32(TUint16(g_au16MISFIRE_TABLES[i] + a_iBank), TUint8(a_u8Output + 1)) != 0)
            u8Flags |= TUint8(1 << i);
    return u8Flags;
}

void CSimRyxController::setTemperatures(qint16 a_i16Controller, qint16 a_i16OutputBoard)
{
    setU16(0x2F00, 1, TUint16(a_i16Controller), false);
    setU16(0x2F00, 8, TUint16(a_i16OutputBoard), false);
}

void CSimRyxController::setScheduleName(int a_iSchedule, const QByteArray& a_oName)
{
    setObject(a_iSchedule == 0 ? 0x2230 : 0x2240, 2, a_oName.leftJustified(20, '\0', true), false);
}

void CSimRyxController::setResetPositionBase(qint16 a_i16Raw)
{
    m_i16ResetBase = a_i16Raw;
    updateResetPosition();
}

int CSimRyxController::commandCount(TUint a_u32Code) const
{
    return int(m_au32Commands.count(a_u32Code));
}

void CSimRyxController::updateResetPosition()
{
    setU16(0x2200, 5, TUint16(qint16(m_i16ResetBase + int16Of(object(0x2800, 7)))), false);
}

void CSimRyxController::beforeRead(TUint16 a_u16Index, TUint8 a_u8Sub)
{
    m_aTransfers.append(TTransfer{false, a_u16Index, a_u8Sub, QByteArray()});
}

void CSimRyxController::written(TUint16 a_u16Index, TUint8 a_u8Sub)
{
    m_aTransfers.append(TTransfer{true, a_u16Index, a_u8Sub, object(a_u16Index, a_u8Sub)});
    if (a_u16Index == 0x2000 && a_u8Sub == 2)
        runCommand(u32(0x2000, 2));
    else if (a_u16Index == 0x2800 && a_u8Sub == 7)
        updateResetPosition();
}

void CSimRyxController::runCommand(TUint a_u32Code)
{
    m_au32Commands.append(a_u32Code);
    switch (a_u32Code) {
    case 2: // self test: sub 4 stop, start, cycles, select
        if (u32(0x2000, 1) == 1) {
            const TUint uSub = u32(0x2000, 4);
            if (uSub == 0)
                m_bSelfTestRunning = false;
            else if (uSub == 1)
                m_bSelfTestRunning = true;
        }
        break;
    case 12:
        for (int iBank = 0; iBank < 2; ++iBank)
            for (int i = 0; i < (iBank == 0 ? m_iOutputsA : m_iOutputsB); ++i)
                setMisfireHistory(iBank, TUint8(i), 0);
        setU32(0x2000, 3, m_u32MisfireResetResult);
        break;
    case 16:
    case 17: { // one step of a spark setting: sub 4 schedule, sub 5 fast, sub 6 increase
        const TUint16 u16Index = u32(0x2000, 4) == 1 ? 0x2240 : 0x2230;
        const TUint8 u8Sub = a_u32Code == 16 ? 19 : 20;
        const int iStep = (u32(0x2000, 5) != 0 ? 10 : 1) * (u32(0x2000, 6) != 0 ? 1 : -1);
        setU16(u16Index, u8Sub, TUint16(qBound(0, int(u32(u16Index, u8Sub)) + iStep, 0xFFFF)), false);
        break;
    }
    default:
        break;
    }
}

} // namespace NSimCanOpen
