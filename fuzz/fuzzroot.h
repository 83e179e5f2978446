#pragma once
// Every fuzz target runs inside a temporary platform root of its own, made by the one LLVMFuzzerInitialize of
// fuzzroot.cpp: what the code under test writes, syncs or starts stays below it, and a platform program (the
// drop-caches shell, a board tool) is looked up there, where none exists, so it never runs on the machine. The
// root is on a memory file system where there is one, so its syncs cost nothing.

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

// For a target whose input reaches Qt's JSON text parser: Qt 5.15's parser leaks the first value of a duplicated
// key when that value is an object or an array ({"a":{},"a":{}}); that is Qt's, not the code's under test. Qt has no
// frame pointers, so the suppression needs the slow unwinder to see the parser's frame (it also holds where the
// target is run without these options set).
#define QUILLORIN_FUZZ_QT_JSON_LEAK_SUPPRESSED                                                                    \
    extern "C" const char* quillorinFuzzAsanOptions() { return "fast_unwind_on_malloc=0:" QUILLORIN_FUZZ_ASAN; }  \
    extern "C" const char* __lsan_default_suppressions() { return "leak:QJsonDocument::fromJson\n"; }

// The address sanitizer's options of every target (fuzzroot.cpp), which a target may extend through
// quillorinFuzzAsanOptions. A block of a MiB and more (a reader's block, taken anew for every input) has its shadow
// cleared in place rather than mapped anew: each new mapping flushed every processor's address cache, and such a
// target spent half its time on that.
#define QUILLORIN_FUZZ_ASAN "clear_shadow_mmap_threshold=16777216"

// A target's own set-up, run once by the shared initialisation after the root is in force; optional.
extern "C" void quillorinFuzzSetUp();
// A target's own address-sanitizer options, QUILLORIN_FUZZ_ASAN among them; optional.
extern "C" const char* quillorinFuzzAsanOptions();
