/*
 * Carries CAN frames between interfaces in one process. A write goes through the bus into the ring
 * queue of each other open interface, and read_nb() takes the frames out in order. The bus holds
 * plain pointers that an interface enters in its constructor and removes in its destructor, so the
 * bus has to outlive its interfaces.
 */
#include "localcanbus.h"

#include <algorithm>

namespace NCanOpen {

void CLocalCanBus::attach(CLocalCanInterface* a_pInterface)
{
    m_apInterface.push_back(a_pInterface);
}

void CLocalCanBus::detach(CLocalCanInterface* a_pInterface)
{
    m_apInterface.erase(std::remove(m_apInterface.begin(), m_apInterface.end(), a_pInterface), m_apInterface.end());
}

inline void CLocalCanBus::deliver(const CLocalCanInterface* a_pFrom, const NCan::TCanFrame& a_roFrame)
{
    for (CLocalCanInterface* pInterface : m_apInterface) {
        if (pInterface != a_pFrom && pInterface->isOpen())
            pInterface->push(a_roFrame);
    }
}

CLocalCanInterface::CLocalCanInterface(CLocalCanBus& a_roBus) : m_roBus(a_roBus), m_u64SeenUs(a_roBus.nowUs())
{
    setNoneWaiting(true);
    m_roBus.attach(this);
}

CLocalCanInterface::~CLocalCanInterface()
{
    m_roBus.detach(this);
}

bool CLocalCanInterface::Open(NCan::EBaudrateIndex a_eBaud)
{
    m_eBaudrate = a_eBaud;
    m_bOpen = true;
    // Frames still queued from before are dropped, so reading starts empty.
    m_uHead = 0;
    m_uCount = 0;
    setNoneWaiting(true);
    return true;
}

bool CLocalCanInterface::read_nb(NCan::TCanFrame& a_roFrame)
{
    if (m_uCount == 0)
        return false;
    a_roFrame = m_aQueue[m_uHead];
    m_uHead = (m_uHead + 1) % m_uQUEUE;
    --m_uCount;
    setNoneWaiting(m_uCount == 0);
    return true;
}

bool CLocalCanInterface::Write(const NCan::TCanFrame& a_roFrame) const
{
    if (!m_bOpen || m_bWriteFails || a_roFrame.m_u8Len > 8)
        return false;
    m_roBus.deliver(this, a_roFrame);
    return true;
}

bool CLocalCanInterface::SetBaud(NCan::EBaudrateIndex a_eBaud)
{
    m_eBaudrate = a_eBaud;
    return true;
}

bool CLocalCanInterface::Restart()
{
    ++m_uRestarts;
    return true;
}

TInt CLocalCanInterface::ElapsedTicks()
{
    // Only whole ticks are consumed: after 250 us this returns 2 and moves the mark by 200 us,
    // leaving 50 us for the next call.
    const unsigned long long u64Ticks = (m_roBus.nowUs() - m_u64SeenUs) / 100u;
    m_u64SeenUs += u64Ticks * 100u;
    return TInt(u64Ticks);
}

} // namespace NCanOpen
