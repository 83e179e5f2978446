/*
 * Puts slaves, raw interfaces and the panel's driver on one shared bus and owns them all through
 * pointers, so a reference handed out stays valid while more are added.
 */
#include "simnetwork.h"

namespace NSimCanOpen {

CSimSlave& CSimNetwork::addSlave(TUint8 a_u8NodeId, bool a_bPowerOn)
{
    m_apInterface.push_back(std::make_unique<NCanOpen::CLocalCanInterface>(m_oBus));
    m_apSlave.push_back(std::make_unique<CSimSlave>(*m_apInterface.back(), a_u8NodeId));
    if (a_bPowerOn)
        m_apSlave.back()->powerOn();
    return *m_apSlave.back();
}

NCanOpen::CLocalCanInterface& CSimNetwork::addInterface()
{
    m_apInterface.push_back(std::make_unique<NCanOpen::CLocalCanInterface>(m_oBus));
    m_apInterface.back()->Open(NCan::BAUD_250K);
    return *m_apInterface.back();
}

NCanOpen::CLocalCanInterface& CSimNetwork::panelDriver()
{
    if (!m_pPanelDriver)
        m_pPanelDriver = std::make_unique<NCanOpen::CLocalCanInterface>(m_oBus);
    return *m_pPanelDriver;
}

void CSimNetwork::runSlaves(TUint a_uMicroseconds)
{
    m_oBus.advance(a_uMicroseconds);
    for (auto& rpSlave : m_apSlave)
        rpSlave->process(a_uMicroseconds);
}

void CSimNetwork::run(TUint a_uMicroseconds, TUint a_uStepUs)
{
    // Runs whole steps only: 2500 us in steps of 1000 makes three steps, so 3000 us pass. The step
    // must not be 0, or the loop would not end.
    for (TUint uDone = 0; uDone < a_uMicroseconds; uDone += a_uStepUs) {
        runSlaves(a_uStepUs);
        if (m_pStack != nullptr)
            m_pStack->process();
    }
}

void CSimNetwork::waitHook(void* a_pNetwork, TUint a_uMicroseconds)
{
    static_cast<CSimNetwork*>(a_pNetwork)->runSlaves(a_uMicroseconds);
}

} // namespace NSimCanOpen
