#pragma once

#include "objectdictionary.h"

extern "C" {

// The panel's own dictionary builder: communication area, manufacturer area with one slot per attached
// device, and an empty device-profile area. The argument selects the storage bank: 2 the second one (two
// panel stacks in one test process), any other value the first. A null record does nothing. Returns 0.
tCopKernel ObdInitRam(tObdInitParam* a_pInit, TUint a_uArgument);

} // extern "C"

namespace NCanOpen {

constexpr TUint g_u32PanelDeviceType = 0x000F0191;
constexpr TUint g_u32PanelVendorId = 0x000004C1;
constexpr TUint g_u32PanelProductCode = 0x7011;
constexpr TUint g_u32PanelRevision = 5;
constexpr TUint16 g_u16SdoClientFirst = 0x1280;
constexpr TUint g_uSdoClientCount = 8;
constexpr TUint16 g_u16RpdoCommFirst = 0x1400;
constexpr TUint16 g_u16RpdoMapFirst = 0x1600;
constexpr TUint g_uRpdoCount = 44;
constexpr TUint g_uHbConsumerCount = 8;

} // namespace NCanOpen
