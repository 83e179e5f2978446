#pragma once

#include "j1939stack.h"

#include <QObject>

namespace NJ1939User {

// EEC3 (65247), sent by the panel every 100 ms at priority 6; byte 8 carries four 2-bit dew-point fields.
// The setters may be called from any thread.
class CEec3PGN : public QObject, public NJ1939::CJ1939_TX_PGN
{
    Q_OBJECT

public:
    static const TUint m_u32PGN = 65247;

    explicit CEec3PGN(NJ1939::Cj1939Stack* a_poStack);

    void setAt1IntakeDewPoint(int a_iValue) { setField(0, a_iValue); }
    void setAt1ExhaustDewPoint(int a_iValue) { setField(2, a_iValue); }
    void setAt2IntakeDewPoint(int a_iValue) { setField(4, a_iValue); }
    void setAt2ExhaustDewPoint(int a_iValue) { setField(6, a_iValue); }
    int getAt1IntakeDewPoint() const { return field(0); }
    int getAt1ExhaustDewPoint() const { return field(2); }
    int getAt2IntakeDewPoint() const { return field(4); }
    int getAt2ExhaustDewPoint() const { return field(6); }

private:
    void setField(int a_iShift, int a_iValue);
    int field(int a_iShift) const;
    TUint8 m_au8Data[8];
};

} // namespace NJ1939User
