#include "caninterface_if.h"

#include <QDebug>

#include <unistd.h>

namespace NCan {

const TUint CCanInterface_if::m_BdiTableDiscrete[9] = {1000000, 800000, 500000, 250000, 125000,
                                                        100000,  50000,  20000,  10000};

bool CCanInterface_if::waitForFrame(TUint a_uTimeoutUs)
{
    ::usleep(a_uTimeoutUs);
    return false;
}

} // namespace NCan

// "can{      123 3 :   1  2a   0 }": the field width, once set, stays for every later item.
QDebug operator<<(QDebug a_oDebug, const NCan::TCanFrame& a_roFrame)
{
    QDebugStateSaver oSaver(a_oDebug);
    a_oDebug.nospace();
    a_oDebug << "can{ ";
    a_oDebug << qSetFieldWidth(8) << Qt::hex << a_roFrame.m_u32Id;
    a_oDebug << qSetFieldWidth(2) << Qt::dec << unsigned(a_roFrame.m_u8Len);
    a_oDebug << ':';
    a_oDebug << Qt::hex;
    const unsigned uLen = a_roFrame.m_u8Len > 8 ? 8u : unsigned(a_roFrame.m_u8Len);
    for (unsigned u = 0; u < uLen; ++u)
        a_oDebug << ' ' << unsigned(a_roFrame.m_au8Data[u]);
    a_oDebug << Qt::dec << "}";
    return a_oDebug;
}
