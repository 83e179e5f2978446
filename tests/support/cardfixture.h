#pragma once

#include "platform/clock.h"
#include "testroot.h"

#include <QDateTime>
#include <QString>

#include <memory>

// The fixture of the recording tests: a fresh temporary root with the SD card's folder ("/media/mmcblk1p1")
// and a manual clock standing in for the platform clock.
namespace NTestSupport {

// Creates both and installs the clock at a_oStart; false when the card's folder cannot be made.
bool openCard(std::unique_ptr<CTestRoot>& a_rpoRoot, std::unique_ptr<NPlatform::CManualClock>& a_rpoClock,
              const QDateTime& a_oStart);
// Puts the platform clock back and removes both.
void closeCard(std::unique_ptr<CTestRoot>& a_rpoRoot, std::unique_ptr<NPlatform::CManualClock>& a_rpoClock);

// A small RAM disk over a folder, so the medium can really be full or read-only; needs the right to mount.
class CSmallDisk
{
public:
    explicit CSmallDisk(const QString& a_oDir, const QByteArray& a_oSize = "64k");
    ~CSmallDisk();
    CSmallDisk(const CSmallDisk&) = delete;
    CSmallDisk& operator=(const CSmallDisk&) = delete;

    bool isMounted() const { return m_bMounted; }
    // Why the disk could not be mounted (the system's reason), for the row that needs it.
    const QString& whyNot() const { return m_oWhyNot; }
    bool setReadOnly(bool a_bReadOnly) const;
    // The card pulled: the disk unmounted and its folder removed, as the system does.
    bool pull();
    // Fills every free block, so the next write that needs a block fails.
    bool fill() const;
    bool empty() const;

private:
    QString m_oDir;
    QByteArray m_oSize;
    bool m_bMounted = false;
    QString m_oWhyNot;
};

} // namespace NTestSupport
