#pragma once

#include <cstddef>

namespace NPlatform {

// Prepares the heap for the program's start, before its first objects are made. The start writes several megabytes
// of fresh heap (the window's backing store among them), and on the panel's processor and in virtual machines a
// fault for each fresh small page costs more than the work that touches it. The heap is grown at once by
// m_uSTART_ROOM_BYTES, whose whole large pages are mapped as such where the system gives them; allocations up to
// m_uMMAP_THRESHOLD_BYTES come from the heap, and up to m_uTRIM_THRESHOLD_BYTES free at its top are kept instead of
// being returned (and faulted in again). Called once, by the program's earliest constructor; where the C library
// or the system lacks a part of it, that part is left as it is.
class CStartHeap
{
public:
    static void prepare();

    static constexpr std::size_t m_uSTART_ROOM_BYTES = std::size_t(12) << 20;
    static constexpr std::size_t m_uMMAP_THRESHOLD_BYTES = std::size_t(4) << 20;
    static constexpr std::size_t m_uTRIM_THRESHOLD_BYTES = std::size_t(32) << 20;
};

} // namespace NPlatform
