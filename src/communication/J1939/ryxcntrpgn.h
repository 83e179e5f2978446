#pragma once

// Parameter groups of the CAN I/O boxes (received). Getters copy under the data lock; signals come from the
// J1939 thread.

#include "j1939stack.h"

#include <QObject>

namespace NJ1939User {

// Box values (65440), 8 bytes, supervised: two temperatures and two current inputs.
class CRyxCntrDataPGN : public QObject, public NJ1939::CJ1939_RX_PGN
{
    Q_OBJECT

public:
    static const TUint16 m_u16NO_TEMPERATURE = 0xEEEE;
    static const TUint16 m_u16NO_CURRENT = 0x8888;

    CRyxCntrDataPGN(NJ1939::Cj1939Stack* a_poStack, TUint a_u32Pgn, TUint8 a_u8Source, TUint16 a_u16TimeoutMs);

    // degrees Celsius (raw / 10), NaN for 0xEEEE
    double getT1() const;
    double getT2() const;
    // mA (raw / 1000), NaN for 0x8888
    double getIn3() const;
    double getIn4() const;

    void ReceiveIndication() override;
    void TimeoutIndication() override;

signals:
    void ev_DataReceived();
    void ev_TimeOut();

private:
    void setDefaults();
    double scaled(int a_iOffset, TUint16 a_u16Missing, double a_dDivisor) const;
    TUint8 m_au8Data[8];
};

// Box identification (65441), 4 bytes, 0xFFFFFFFF until received.
class CRyxCntrIdentPGN : public QObject, public NJ1939::CJ1939_RX_PGN
{
    Q_OBJECT

public:
    CRyxCntrIdentPGN(NJ1939::Cj1939Stack* a_poStack, TUint a_u32Pgn, TUint8 a_u8Source);

    TUint getIdent() const;

    void ReceiveIndication() override;
    void TimeoutIndication() override;

signals:
    void ev_DataReceived();
    void ev_TimeOut();

private:
    TUint8 m_au8Data[4];
};

} // namespace NJ1939User
