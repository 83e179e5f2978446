#pragma once

#include <memory>

namespace NCan {
class CVirtualCanHub;
}
namespace NNOX {
class CNOxTask;
}
namespace NSim {
class CSimJ1939Bus;
class CSimNOxSensor;
class CSimCanBox;
} // namespace NSim

namespace NTestSupport {

// Engine 1's NOx sensor (0x51) and CAN box (0x40) simulated on a virtual "can1" with the panel's J1939 device
// and the NOx task on it: the bus the NOx bus tests start from.
class CNoxBus
{
public:
    CNoxBus();
    ~CNoxBus();

    // The hub and the simulated peers with the starting values: 31.0 and 30.0 degrees C, 6 mA (375 mbar on
    // 0..3000) and 4 mA on the box, 39 ppm NOx at 4.24088 % O2 and status 0x55 from the sensor.
    bool create();
    // The task (the panel's own unless given) listens before the bus comes up, as on the panel; true once both
    // peers' data arrived.
    bool start(NNOX::CNOxTask* a_poTask = nullptr);
    void stop();

    NSim::CSimNOxSensor* sensor() const { return m_poSensor; }
    NSim::CSimCanBox* box() const { return m_poBox; }

private:
    std::unique_ptr<NCan::CVirtualCanHub> m_poHub;
    std::unique_ptr<NSim::CSimJ1939Bus> m_poSim;
    NSim::CSimNOxSensor* m_poSensor = nullptr;
    NSim::CSimCanBox* m_poBox = nullptr;
};

} // namespace NTestSupport
