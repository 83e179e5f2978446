#pragma once

#include "platform/clock.h"
#include "testroot.h"

#include <QDateTime>

#include <memory>

// The fixture of the recording tests: a fresh temporary root with the SD card's folder ("/media/mmcblk1p1")
// and a manual clock standing in for the platform clock.
namespace NTestSupport {

// Creates both and installs the clock at a_oStart; false when the card's folder cannot be made.
bool openCard(std::unique_ptr<CTestRoot>& a_rpoRoot, std::unique_ptr<NPlatform::CManualClock>& a_rpoClock,
              const QDateTime& a_oStart);
// Puts the platform clock back and removes both.
void closeCard(std::unique_ptr<CTestRoot>& a_rpoRoot, std::unique_ptr<NPlatform::CManualClock>& a_rpoClock);

} // namespace NTestSupport
