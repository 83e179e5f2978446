/*
 * Plays an I/O box whose setters rewrite one 8-byte payload, which the bus thread sends cyclically
 * and on request. The setters take the node mutex, while the two callbacks run with it already
 * held and must not lock it again. Eight bytes fit a single frame, so no transport transfer is
 * started here.
 */
#include "simcanbox.h"

namespace NSim {

CSimCanBox::CSimCanBox(TUint8 a_u8Address)
    : CSimJ1939Node(a_u8Address)
    , m_oData(8, 0)
    , m_u32Ident(0x00B0C000u | a_u8Address)
{
    setRaw(0, 4500);  // 450.0 degC
    setRaw(1, 800);   // 80.0 degC
    setRaw(2, 12000); // 12 mA
    setRaw(3, 4000);  // 4 mA
}

void CSimCanBox::setRaw(int a_iIndex, TUint16 a_u16Raw)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    // Low byte first: 4500 is 0x1194 and goes out as 94 11.
    m_oData[2 * a_iIndex] = char(a_u16Raw & 0xFF);
    m_oData[2 * a_iIndex + 1] = char(a_u16Raw >> 8);
}

void CSimCanBox::setIdent(TUint a_u32Ident)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_u32Ident = a_u32Ident;
}

void CSimCanBox::setPeriodMs(int a_iMs)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    // Zero or a negative period falls back to 100 ms.
    m_iPeriodMs = a_iMs > 0 ? a_iMs : 100;
}

void CSimCanBox::onRequest(TUint a_u32Pgn, TUint8, NCan::CCanInterface_if& a_roBus)
{
    if (a_u32Pgn == 65441) {
        QByteArray oIdent(4, 0);
        // Low byte first again: 0x00B0C040 leaves as 40 C0 B0 00.
        for (int i = 0; i < 4; ++i)
            oIdent[i] = char(m_u32Ident >> (8 * i) & 0xFF);
        sendGroup(a_roBus, 65441, oIdent);
    } else if (a_u32Pgn == 65440) {
        sendGroup(a_roBus, 65440, m_oData);
    }
}

void CSimCanBox::onTick(NCan::CCanInterface_if& a_roBus, qint64 a_iNowMs)
{
    if (a_iNowMs < m_iNext)
        return;
    sendGroup(a_roBus, 65440, m_oData);
    m_iNext = a_iNowMs + m_iPeriodMs;
}

} // namespace NSim
