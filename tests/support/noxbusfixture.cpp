/*
 * Puts the global J1939_Device_1 on a virtual CAN hub with a simulated sensor and box. create()
 * must succeed before start(), which needs its hub and simulated bus.
 */
#include "noxbusfixture.h"

#include "communication/J1939/j1939device.h"
#include "nox/noxtask.h"
#include "simcanbox.h"
#include "simj1939bus.h"
#include "simnoxsensor.h"
#include "virtualcanhub.h"
#include "virtualcaninterface.h"

#include <QtTest>

namespace NTestSupport {

CNoxBus::CNoxBus() = default;

CNoxBus::~CNoxBus()
{
    stop();
}

bool CNoxBus::create()
{
    m_poHub = std::make_unique<NCan::CVirtualCanHub>();
    if (!m_poHub->start())
        return false;
    m_poSim = std::make_unique<NSim::CSimJ1939Bus>(m_poHub->address());
    m_poSensor = &m_poSim->add<NSim::CSimNOxSensor>(0x51);
    m_poBox = &m_poSim->add<NSim::CSimCanBox>(0x40);
    m_poBox->setT1Raw(3100);
    m_poBox->setT2Raw(3000);
    m_poBox->setIn3Raw(6000);
    m_poBox->setIn4Raw(4000);
    m_poSensor->setNOx(39);
    m_poSensor->setO2(4.24088);
    m_poSensor->setStatusByte(0x55);
    return true;
}

bool CNoxBus::start(NNOX::CNOxTask* a_poTask)
{
    // A null task selects the shared instance.
    if (!(a_poTask != nullptr ? a_poTask : NNOX::CNOxTask::getInstance())->Init())
        return false;
    J1939_Device_1.setCanInterface(std::make_unique<NCan::CVirtualCanInterface>("can1", m_poHub->address(), true));
    if (!J1939_Device_1.Start() || !m_poSim->start())
        return false;
    // Runs the event loop until data from both nodes is current, and returns false if either is
    // still timed out after 10 s.
    return QTest::qWaitFor(
        [] { return !J1939_Device_1.m_oNOx1Data1.isTimedOut() && !J1939_Device_1.m_oBox1Data.isTimedOut(); }, 10000);
}

void CNoxBus::stop()
{
    // Makes a repeated stop() harmless, as when the destructor follows an explicit call.
    if (m_poSim == nullptr)
        return;
    // The global device outlives this object, so it stops before its hub goes.
    J1939_Device_1.Stop();
    m_poSensor = nullptr;
    m_poBox = nullptr;
    m_poSim.reset();
    m_poHub.reset();
}

} // namespace NTestSupport
