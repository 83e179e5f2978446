/*
 * Gives a test a throwaway card folder with a manual clock, and a tmpfs that can be filled, made
 * read-only or pulled through real system calls. openCard and closeCard bracket a test and share
 * the current clock. CSmallDisk remembers whether it is mounted, so a disk already pulled is not
 * unmounted again by the destructor.
 */
#include "cardfixture.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace NTestSupport {

bool openCard(std::unique_ptr<CTestRoot>& a_rpoRoot, std::unique_ptr<NPlatform::CManualClock>& a_rpoClock,
              const QDateTime& a_oStart)
{
    a_rpoRoot.reset(new CTestRoot);
    a_rpoClock.reset(new NPlatform::CManualClock(a_oStart));
    NPlatform::setCurrentClock(a_rpoClock.get());
    return a_rpoRoot->mkdir(QStringLiteral("/media/mmcblk1p1"));
}

void closeCard(std::unique_ptr<CTestRoot>& a_rpoRoot, std::unique_ptr<NPlatform::CManualClock>& a_rpoClock)
{
    // The clock is uninstalled before it is destroyed, or the current clock would point at freed
    // memory.
    NPlatform::setCurrentClock(nullptr);
    a_rpoClock.reset();
    a_rpoRoot.reset();
}

CSmallDisk::CSmallDisk(const QString& a_oDir, const QByteArray& a_oSize) : m_oDir(a_oDir), m_oSize("size=" + a_oSize)
{
    m_bMounted = ::mount("tmpfs", QFile::encodeName(a_oDir).constData(), "tmpfs", 0, m_oSize.constData()) == 0;
    if (!m_bMounted)
        m_oWhyNot = QStringLiteral("a small RAM disk cannot be mounted here: ") + QString::fromLocal8Bit(std::strerror(errno));
}

CSmallDisk::~CSmallDisk()
{
    if (m_bMounted)
        ::umount2(QFile::encodeName(m_oDir).constData(), MNT_DETACH);
}

bool CSmallDisk::pull()
{
    // MNT_DETACH takes the disk away even while files on it are open.
    if (!m_bMounted || ::umount2(QFile::encodeName(m_oDir).constData(), MNT_DETACH) != 0)
        return false;
    // Cleared before rmdir, so the destructor won't unmount again even if removing the folder
    // fails.
    m_bMounted = false;
    return ::rmdir(QFile::encodeName(m_oDir).constData()) == 0;
}

bool CSmallDisk::setReadOnly(bool a_bReadOnly) const
{
    const unsigned long uFlags = MS_REMOUNT | (a_bReadOnly ? MS_RDONLY : 0);
    return ::mount(nullptr, QFile::encodeName(m_oDir).constData(), nullptr, uFlags, m_oSize.constData()) == 0;
}

bool CSmallDisk::fill() const
{
    const int iFd = ::open(QFile::encodeName(m_oDir + QStringLiteral("/filler")).constData(), O_WRONLY | O_CREAT, 0644);
    if (iFd < 0)
        return false;
    const QByteArray oBlock(4096, 'f');
    while (::write(iFd, oBlock.constData(), size_t(oBlock.size())) > 0) {
    }
    // Only ENOSPC counts as full, and errno is read before close can change it. A 64k disk takes
    // at most 16 of these 4096-byte blocks.
    const bool bFull = errno == ENOSPC;
    ::close(iFd);
    return bFull;
}

bool CSmallDisk::empty() const
{
    return QFile::remove(m_oDir + QStringLiteral("/filler"));
}

} // namespace NTestSupport
