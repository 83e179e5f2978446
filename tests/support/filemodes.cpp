/*
 * Takes the power to pass over file modes from the calling thread for the life of an object. The
 * constructor saves the effective capability words and clears three bits; the destructor writes
 * the saved words back, only after a successful drop.
 */
#include "filemodes.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Capabilities are a thread's own: the raw calls change the calling thread only, as intended here.
bool readCaps(__user_cap_data_struct (&a_raData)[2])
{
    __user_cap_header_struct oHeader{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &oHeader, a_raData) == 0;
}

bool writeCaps(__user_cap_data_struct (&a_raData)[2])
{
    __user_cap_header_struct oHeader{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &oHeader, a_raData) == 0;
}

constexpr std::uint32_t g_u32MODE_CAPS =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

} // namespace

CFileModesBind::CFileModesBind(bool a_bActive)
{
    if (!a_bActive)
        return;
    __user_cap_data_struct aData[2] = {};
    if (!readCaps(aData)) {
        m_bHolds = false;
        return;
    }
    m_au32Effective[0] = aData[0].effective;
    m_au32Effective[1] = aData[1].effective;
    // With none of the three in effect the modes bind already, so m_bHolds stays true.
    if ((aData[0].effective & g_u32MODE_CAPS) == 0)
        return;
    // The permitted set is left as it is: without it the destructor could not raise the bits
    // again.
    aData[0].effective &= ~g_u32MODE_CAPS;
    m_bDropped = writeCaps(aData);
    m_bHolds = m_bDropped;
}

CFileModesBind::~CFileModesBind()
{
    if (!m_bDropped)
        return;
    __user_cap_data_struct aData[2] = {};
    if (!readCaps(aData))
        return;
    aData[0].effective = m_au32Effective[0];
    aData[1].effective = m_au32Effective[1];
    writeCaps(aData);
}
