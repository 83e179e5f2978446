#pragma once

#include "caninterface_if.h"

#include <QString>

#include <memory>

namespace NCan {

// The frame interface for one bus ("can0", "can1"), not yet opened: the virtual bus when QUILLORIN_CAN names a hub
// or a platform root is set (a development run; the default hub then), else the SocketCAN socket, whose open
// fails on an interface that is missing or cannot be brought up.
// a_bExtendedFrames: frames go out with 29-bit identifiers (J1939) or 11-bit ones (CANopen).
std::unique_ptr<CCanInterface_if> createCanInterface(const QString& a_oName, bool a_bExtendedFrames);

} // namespace NCan
