#pragma once

// How the recording readers map the room they reserve for their curves before the lines fill it: on the panel's
// processor and in virtual machines a fault for each fresh small page costs more than reading the line that
// touches it.

#include <QtGlobal>

#include <algorithm>
#include <utility>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace NCommon {

// Maps the pages of [a_pBegin, a_pBegin + a_i64Bytes) in one call, before they are written: cheaper than a fault
// for each. Older kernels refuse it; the writes then fault the pages in.
inline void populatePages(const void* a_pBegin, qint64 a_i64Bytes)
{
#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_WRITE)
    // Every page the range touches; the parts of its first and last page outside it belong to the same block or
    // its neighbours, whose content mapping leaves as it is.
    constexpr quintptr uPAGE = 4096;
    const quintptr uBegin = quintptr(a_pBegin) & ~(uPAGE - 1);
    const quintptr uEnd = (quintptr(a_pBegin) + quintptr(qMax<qint64>(a_i64Bytes, 0)) + uPAGE - 1) & ~(uPAGE - 1);
    if (uEnd > uBegin)
        madvise(reinterpret_cast<void*>(uBegin), uEnd - uBegin, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(a_pBegin);
    Q_UNUSED(a_i64Bytes);
#endif
}

// Asks for large pages where whole ones fit in [a_pBegin, a_pBegin + a_i64Bytes): a curve of millions of samples
// then maps a few hundred of them instead of a page for every 512 samples. Where the system gives none, the pages
// stay small.
inline void adviseLargePages(const void* a_pBegin, qint64 a_i64Bytes)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    // Only whole large pages: one that reached past the range would map memory the curve never uses.
    constexpr quintptr uLARGE_PAGE = quintptr(1) << 21;
    const quintptr uBegin = (quintptr(a_pBegin) + uLARGE_PAGE - 1) & ~(uLARGE_PAGE - 1);
    const quintptr uEnd = (quintptr(a_pBegin) + quintptr(qMax<qint64>(a_i64Bytes, 0))) & ~(uLARGE_PAGE - 1);
    if (uEnd > uBegin)
        madvise(reinterpret_cast<void*>(uBegin), uEnd - uBegin, MADV_HUGEPAGE);
#else
    Q_UNUSED(a_pBegin);
    Q_UNUSED(a_i64Bytes);
#endif
}

// Maps the room of a read's curves, each given by its first and last byte, at once in large pages where curves lie
// next to each other (they were reserved one after the other). A curve of a many-channel file is smaller than a
// large page, and the small page its header took keeps the pages around it small: each curve would map a small page
// for every 512 samples, which costs more than reading the lines. Where the system refuses, the curves map their
// pages a step at a time.
inline void mapRoomTogether(std::vector<std::pair<quintptr, quintptr>> a_oRooms)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    // Not in the C library's header before glibc 2.37; kernels before 6.1 refuse it.
    constexpr int iMADV_COLLAPSE = 25;
    constexpr quintptr uLARGE_PAGE = quintptr(1) << 21;
    std::sort(a_oRooms.begin(), a_oRooms.end());
    // Runs of rooms less than a small page apart (the allocator's and the curves' headers lie between them).
    for (size_t i = 0; i < a_oRooms.size();) {
        const quintptr uBegin = a_oRooms[i].first;
        quintptr uEnd = a_oRooms[i].second;
        for (++i; i < a_oRooms.size() && a_oRooms[i].first >= uEnd && a_oRooms[i].first - uEnd < 4096; ++i)
            uEnd = a_oRooms[i].second;
        const quintptr uFirst = (uBegin + uLARGE_PAGE - 1) & ~(uLARGE_PAGE - 1);
        const quintptr uLast = uEnd & ~(uLARGE_PAGE - 1);
        if (uLast > uFirst && madvise(reinterpret_cast<void*>(uFirst), uLast - uFirst, MADV_HUGEPAGE) == 0)
            madvise(reinterpret_cast<void*>(uFirst), uLast - uFirst, iMADV_COLLAPSE);
    }
#else
    Q_UNUSED(a_oRooms);
#endif
}

} // namespace NCommon
