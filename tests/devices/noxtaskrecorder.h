#pragma once

#include "communication/noxmonitor.h"

namespace NNOX {

extern int g_iNOxActivations;

// The NOx monitor as the device manager sees it: counts the activations.
class CNOxTaskRecorder : public NCommunication::INOxMonitor
{
public:
    static CNOxTaskRecorder* getInstance();
    bool Activate() override;
};

} // namespace NNOX
