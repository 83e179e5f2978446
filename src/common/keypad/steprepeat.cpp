#include "steprepeat.h"

#include <QAbstractButton>
#include <QList>

namespace NCommon {

namespace {
// GUI thread only, like the buttons. Never destroyed, so a button that outlives main() can still leave it.
QList<CStepRepeat*>& repeats()
{
    static auto* s_paRepeats = new QList<CStepRepeat*>;
    return *s_paRepeats;
}
} // namespace

CStepRepeat::CStepRepeat(QAbstractButton* a_poButton, int a_iIntervalMs)
    : QObject(a_poButton), m_poButton(a_poButton)
{
    m_oTimer.setInterval(a_iIntervalMs);
    connect(a_poButton, &QAbstractButton::pressed, &m_oTimer, QOverload<>::of(&QTimer::start));
    connect(a_poButton, &QAbstractButton::released, &m_oTimer, &QTimer::stop);
    connect(&m_oTimer, &QTimer::timeout, this, &CStepRepeat::evStep);
    repeats().append(this);
}

CStepRepeat::~CStepRepeat()
{
    repeats().removeAll(this);
}

void CStepRepeat::stop()
{
    if (!m_oTimer.isActive())
        return;
    m_oTimer.stop();
    // The release goes to the box, so the button would stay drawn as held.
    if (m_poButton && m_poButton->isDown())
        m_poButton->setDown(false);
}

void CStepRepeat::stopAll()
{
    for (CStepRepeat* poRepeat : qAsConst(repeats()))
        poRepeat->stop();
}

int CStepRepeat::activeCount()
{
    int iCount = 0;
    for (const CStepRepeat* poRepeat : qAsConst(repeats()))
        iCount += poRepeat->isActive() ? 1 : 0;
    return iCount;
}

} // namespace NCommon
