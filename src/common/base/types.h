#pragma once

#include <cstdint>

// The fixed-width number types used throughout the panel.
using TUint8 = std::uint8_t;
using TUint16 = std::uint16_t;
using TUint = std::uint32_t;
using TInt = std::int32_t;
using TFloat32 = float;
using TFloat64 = double;

namespace NCommon {
// Registers the fixed-width typedefs as Qt meta types (they cross threads in queued signals).
void registerBasicMetaTypes();
} // namespace NCommon
