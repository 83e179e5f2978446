#pragma once

#include "node.h"

#include <QDateTime>

namespace NCommunication {
namespace NCANopen {

// The operations the device manager, the settings service and the recording code call on every CANopen device.
class IManagedCanDevice : public CNode
{
    Q_OBJECT

public:
    IManagedCanDevice() = default;
    ~IManagedCanDevice() override = default;

    virtual bool isPdoMappingOk() = 0;
    virtual void releasePdos() = 0;
    virtual void onDeviceAdded() = 0;
    virtual void setFahrenheit(bool a_bFahrenheit) = 0;
    virtual QDateTime getLoggingStartTime() = 0;
    virtual void setLoggingMode(int a_iMode) = 0;
    virtual void setOptions(const QString& a_oOptions) { Q_UNUSED(a_oOptions) }
};

} // namespace NCANopen
} // namespace NCommunication
