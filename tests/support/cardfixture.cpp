#include "cardfixture.h"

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
    NPlatform::setCurrentClock(nullptr);
    a_rpoClock.reset();
    a_rpoRoot.reset();
}

} // namespace NTestSupport
