#pragma once

#include "communication/CANopen/varnotek/tervamicvarnotek.h"

namespace NVarnotek {

// The device manager's momentary device as a temperature scanner, or null (logged) when it is none.
NCommunication::NCANopen::CTervamicVarnotek* momentaryScanner(const char* a_pcWho);
// The menu icons of the scanner pages (a static library's resources are registered explicitly).
void initIcons();

} // namespace NVarnotek
