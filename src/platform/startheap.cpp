#include "startheap.h"

#include <cstdint>
#include <cstdlib>

// A sanitizer's allocator stands in for the C library's: its heap is left to it.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define QUILLORIN_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUILLORIN_SANITIZED 1
#endif
#if defined(__GLIBC__) && !defined(QUILLORIN_SANITIZED)
#define QUILLORIN_START_HEAP 1
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace NPlatform {

#if defined(QUILLORIN_START_HEAP)
namespace {
// The block before the first large page, kept for the life of the process.
void* volatile g_pBeforeLargePages = nullptr;
} // namespace
#endif

void CStartHeap::prepare()
{
#if defined(QUILLORIN_START_HEAP)
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(m_uTRIM_THRESHOLD_BYTES));
#if defined(MADV_HUGEPAGE)
    // One block of the whole room grows the heap; the allocator writes only its header and the free top's header
    // behind it, so the large pages between them are untouched when the advice is given. Freed, the block is the
    // heap's free top. A block that is kept, and never written, then takes the top up to the first large page, so
    // the start's allocations begin there instead of in the small pages before it.
    constexpr std::uintptr_t uLARGE_PAGE = std::uintptr_t(1) << 21;
    constexpr std::uintptr_t uHEADER = 2 * sizeof(std::size_t);
    // Where the allocator cannot take so large a block from the heap (a 32-bit system's limit is lower), the room
    // is not made.
    void* volatile pRoom = nullptr;
    if (mallopt(M_MMAP_THRESHOLD, static_cast<int>(m_uSTART_ROOM_BYTES + uLARGE_PAGE)) == 1)
        pRoom = std::malloc(m_uSTART_ROOM_BYTES);
    if (pRoom) {
        const auto uRoom = reinterpret_cast<std::uintptr_t>(static_cast<void*>(pRoom));
        const std::uintptr_t uFirst = (uRoom + uHEADER + uLARGE_PAGE - 1) & ~(uLARGE_PAGE - 1);
        const std::uintptr_t uLast = (uRoom + m_uSTART_ROOM_BYTES) & ~(uLARGE_PAGE - 1);
        if (uLast > uFirst)
            madvise(reinterpret_cast<void*>(uFirst), uLast - uFirst, MADV_HUGEPAGE);
        std::free(pRoom);
        g_pBeforeLargePages = std::malloc(uFirst - uRoom - uHEADER);
    }
#endif
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(m_uMMAP_THRESHOLD_BYTES));
#endif
}

} // namespace NPlatform
