#pragma once

#include "simj1939node.h"

namespace NSim {

// A CAN I/O box at 0x40 or 0x41: group 65440 (T1, T2 in 0.1 degC, In3, In4 in uA, signed) every 100 ms and its
// identification 65441 (4 bytes) on request. 0xEEEE marks a missing temperature, 0x8888 a missing current.
class CSimCanBox : public CSimJ1939Node
{
public:
    static const TUint16 m_u16NO_TEMPERATURE = 0xEEEE;
    static const TUint16 m_u16NO_CURRENT = 0x8888;

    explicit CSimCanBox(TUint8 a_u8Address);

    void setT1Raw(TUint16 a_u16Raw) { setRaw(0, a_u16Raw); }
    void setT2Raw(TUint16 a_u16Raw) { setRaw(1, a_u16Raw); }
    void setIn3Raw(TUint16 a_u16Raw) { setRaw(2, a_u16Raw); }
    void setIn4Raw(TUint16 a_u16Raw) { setRaw(3, a_u16Raw); }
    void setIdent(TUint a_u32Ident);
    void setPeriodMs(int a_iMs);

protected:
    void onRequest(TUint a_u32Pgn, TUint8 a_u8From, NCan::CCanInterface_if& a_roBus) override;
    void onTick(NCan::CCanInterface_if& a_roBus, qint64 a_iNowMs) override;

private:
    void setRaw(int a_iIndex, TUint16 a_u16Raw);
    QByteArray m_oData;
    TUint m_u32Ident;
    int m_iPeriodMs = 100;
    qint64 m_iNext = 0;
};

} // namespace NSim
