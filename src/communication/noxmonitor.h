#pragma once

namespace NCommunication {

// The NOx monitor as the device manager sees it. The monitor sits above the device layer, so main installs it
// with CDeviceManager::setNOxMonitor.
class INOxMonitor
{
public:
    virtual ~INOxMonitor() = default;

    // The internal NOx device was added.
    virtual bool Activate() = 0;
};

} // namespace NCommunication
