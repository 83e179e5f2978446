#pragma once

#include <cstdint>

// While it lives, the calling thread is without the capabilities that pass over file modes (CAP_DAC_OVERRIDE,
// CAP_DAC_READ_SEARCH, CAP_FOWNER: root's, and CI runs as root), so the modes bind it as they bind the panel's own
// user; threads it starts meanwhile are bound as well. Threads that ran before are not.
class CFileModesBind
{
public:
    // a_bActive false: nothing is dropped (a row that needs no binding).
    explicit CFileModesBind(bool a_bActive = true);
    ~CFileModesBind();
    CFileModesBind(const CFileModesBind&) = delete;
    CFileModesBind& operator=(const CFileModesBind&) = delete;

    // False where the capabilities are held and could not be dropped: the modes do not bind this thread.
    bool holds() const { return m_bHolds; }

private:
    bool m_bDropped = false;
    bool m_bHolds = true;
    std::uint32_t m_au32Effective[2] = {0, 0};
};
