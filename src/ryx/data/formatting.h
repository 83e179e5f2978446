#pragma once

#include <QString>
#include <QtGlobal>

namespace NRYX {

// Reverses a buffer in place; turns the controllers' big-endian floats into host order.
void reverseBytes(void* a_pvBuffer, unsigned a_uLength);

// "major.minor.build.revision" of a 64-bit version word; the translated "not available" for 0.
QString formatVersion(quint64 a_u64Version);

// "a.b.c" of a 32-bit vendor/product/variant word; the middle field spans 16 bits.
QString formatShortVersion(quint32 a_u32Version);

// Operating time in microseconds as hours:minutes:seconds.milliseconds.
QString formatOperatingTime(quint64 a_u64Microseconds);

} // namespace NRYX
