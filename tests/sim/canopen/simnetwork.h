#pragma once

#include "copstack.h"
#include "localcanbus.h"
#include "simslave.h"

#include <memory>
#include <vector>

namespace NSimCanOpen {

// An in-process bus with simulated time, its slaves and optionally the panel's stack: run() advances the
// clock in steps, lets each slave work, then runs the stack's process step.
class CSimNetwork
{
public:
    CSimNetwork() = default;

    NCanOpen::CLocalCanBus& bus() { return m_oBus; }
    CSimSlave& addSlave(TUint8 a_u8NodeId, bool a_bPowerOn = true);
    // A raw interface on the bus (opened), to watch or inject frames.
    NCanOpen::CLocalCanInterface& addInterface();
    // The panel's driver (not opened: the stack opens it).
    NCanOpen::CLocalCanInterface& panelDriver();

    void setStack(NCanOpen::CCopStack* a_pStack) { m_pStack = a_pStack; }
    void run(TUint a_uMicroseconds, TUint a_uStepUs = 1000);
    // Time passes for the slaves only (the stack runs its own process step); fits tWaitHook.
    void runSlaves(TUint a_uMicroseconds);
    static void waitHook(void* a_pNetwork, TUint a_uMicroseconds);

private:
    NCanOpen::CLocalCanBus m_oBus;
    std::unique_ptr<NCanOpen::CLocalCanInterface> m_pPanelDriver;
    std::vector<std::unique_ptr<NCanOpen::CLocalCanInterface>> m_apInterface;
    std::vector<std::unique_ptr<CSimSlave>> m_apSlave;
    NCanOpen::CCopStack* m_pStack = nullptr;
};

} // namespace NSimCanOpen
