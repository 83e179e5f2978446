#pragma once
// Every fuzz target runs inside a temporary platform root of its own, made by the one LLVMFuzzerInitialize of
// fuzzroot.cpp: what the code under test writes, syncs or starts stays below it, and a platform program (the
// drop-caches shell, a board tool) is looked up there, where none exists, so it never runs on the machine.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace NFuzz {

// The input as bytes.
QByteArray bytes(const std::uint8_t* a_pu8Data, std::size_t a_uSize);

// Writes a_oData as the file at a_oPlatformPath ("/usr/local/share/quillorin/x.json") below the root, its folder
// made first; the real path.
QString place(const QString& a_oPlatformPath, const QByteArray& a_oData);

} // namespace NFuzz

// A target's own set-up, run once by the shared initialisation after the root is in force; optional.
extern "C" void quillorinFuzzSetUp();
