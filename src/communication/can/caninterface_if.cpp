/*
 * Gives CAN drivers a wait that another thread can end early. wake() adds to an eventfd counter,
 * waitFor() polls that counter beside the driver's own descriptor and empties it through
 * clearWake(), so a wake-up sent while nobody waits ends the next wait. The bit-rate table and the
 * debug print of a frame live here too.
 */
#include "caninterface_if.h"

#include <QDebug>

#include <cerrno>
#include <ctime>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace NCan {

const TUint CCanInterface_if::m_BdiTableDiscrete[9] = {1000000, 800000, 500000, 250000, 125000,
                                                        100000,  50000,  20000,  10000};

CCanInterface_if::CCanInterface_if() : m_iWake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (m_iWake < 0)
        qWarning() << "NCan::CCanInterface_if: no wake-up descriptor, waits run to their time-out" << errno;
}

CCanInterface_if::~CCanInterface_if()
{
    if (m_iWake >= 0)
        ::close(m_iWake);
}

bool CCanInterface_if::waitForFrame(TUint a_uTimeoutUs)
{
    waitFor(-1, 0, a_uTimeoutUs);
    return false;
}

void CCanInterface_if::wake() const
{
    const uint64_t u64One = 1;
    if (m_iWake >= 0)
        (void)!::write(m_iWake, &u64One, sizeof(u64One));
}

short CCanInterface_if::waitFor(int a_iFd, short a_sEvents, TUint a_uTimeoutUs) const
{
    // Slot 1 is left out when there is no descriptor. ppoll skips a negative m_iWake, so without
    // an eventfd only the driver's events or the time-out end the wait.
    struct pollfd aoPoll[2] = {{m_iWake, POLLIN, 0}, {a_iFd, a_sEvents, 0}};
    // 1500000 us become 1 s and 500000000 ns; tv_nsec must stay below one second.
    const struct timespec oTimeout = {time_t(a_uTimeoutUs / 1000000), long(a_uTimeoutUs % 1000000) * 1000};
    const int iRc = ::ppoll(aoPoll, a_iFd >= 0 ? 2 : 1, &oTimeout, nullptr);
    if (iRc <= 0)
        return 0;
    if (aoPoll[0].revents & POLLIN)
        clearWake();
    return a_iFd >= 0 ? aoPoll[1].revents : short(0);
}

void CCanInterface_if::clearWake() const
{
    uint64_t u64Count = 0;
    if (m_iWake >= 0)
        (void)!::read(m_iWake, &u64Count, sizeof(u64Count));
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
    // The length field can hold up to 255, so it is capped before it indexes the eight data bytes.
    const unsigned uLen = a_roFrame.m_u8Len > 8 ? 8u : unsigned(a_roFrame.m_u8Len);
    for (unsigned u = 0; u < uLen; ++u)
        a_oDebug << ' ' << unsigned(a_roFrame.m_au8Data[u]);
    a_oDebug << Qt::dec << "}";
    return a_oDebug;
}
