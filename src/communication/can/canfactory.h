#pragma once

#include "caninterface_if.h"

#include <QString>

#include <memory>

namespace NCan {

// The frame interface for one bus ("can0", "can1"), not yet opened: the SocketCAN socket when that interface
// exists and QUILLORIN_CAN is not set, else the virtual bus (hub from QUILLORIN_CAN or the default).
// a_bExtendedFrames: frames go out with 29-bit identifiers (J1939) or 11-bit ones (CANopen).
std::unique_ptr<CCanInterface_if> createCanInterface(const QString& a_oName, bool a_bExtendedFrames);

} // namespace NCan
