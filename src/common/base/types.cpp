/*
 * Registers the number types by name with Qt, which needs this to copy them into queued signal
 * calls.
 */
#include "types.h"

#include <QMetaType>

namespace NCommon {

void registerBasicMetaTypes()
{
    qRegisterMetaType<TUint8>("TUint8");
    qRegisterMetaType<TUint16>("TUint16");
    qRegisterMetaType<TUint>("TUint");
    qRegisterMetaType<TInt>("TInt");
    qRegisterMetaType<TFloat32>("TFloat32");
    qRegisterMetaType<TFloat64>("TFloat64");
    // Qt looks parameters up by their spelling, so the standard names are registered too.
    qRegisterMetaType<std::uint8_t>("uint8_t");
    qRegisterMetaType<std::uint16_t>("uint16_t");
    qRegisterMetaType<std::uint32_t>("uint32_t");
    qRegisterMetaType<std::int32_t>("int32_t");
}

} // namespace NCommon
