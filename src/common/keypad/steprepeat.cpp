/*
 * Runs the auto-repeat of held controls and keeps a list of the live repeats so that they can be
 * stopped together. The constructors enter the object in that list and the destructor takes it
 * out. A button's press starts the timer, a timeout passes through step() to evStep, and the
 * release stops the timer. stopAll() and stopWithin() walk the list and emit evInterrupted only
 * for repeats that were running.
 */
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
    : QObject(a_poButton), m_poButton(a_poButton), m_iIntervalMs(a_iIntervalMs)
{
    m_oTimer.setInterval(a_iIntervalMs);
    connect(a_poButton, &QAbstractButton::pressed, this, [this] { start(m_iIntervalMs); });
    connect(a_poButton, &QAbstractButton::released, &m_oTimer, &QTimer::stop);
    connect(&m_oTimer, &QTimer::timeout, this, &CStepRepeat::step);
    repeats().append(this);
}

CStepRepeat::CStepRepeat(QObject* a_poOwner, int a_iIntervalMs) : QObject(a_poOwner), m_iIntervalMs(a_iIntervalMs)
{
    m_oTimer.setInterval(a_iIntervalMs);
    connect(&m_oTimer, &QTimer::timeout, this, &CStepRepeat::step);
    repeats().append(this);
}

void CStepRepeat::start(int a_iFirstDelayMs)
{
    m_oTimer.start(a_iFirstDelayMs);
}

void CStepRepeat::step()
{
    // The timer starts with the first delay as its interval, and the first timeout switches it to
    // the regular one: start(600) with an interval of 200 steps after 600, 800 and 1000 ms.
    if (m_oTimer.interval() != m_iIntervalMs)
        m_oTimer.setInterval(m_iIntervalMs);
    emit evStep();
}

CStepRepeat::~CStepRepeat()
{
    repeats().removeAll(this);
}

void CStepRepeat::stop()
{
    // An idle repeat leaves its button's drawn state alone.
    if (!m_oTimer.isActive())
        return;
    m_oTimer.stop();
    // The release goes to the box, so the button would stay drawn as held.
    if (m_poButton && m_poButton->isDown())
        m_poButton->setDown(false);
}

void CStepRepeat::stopAll()
{
    // Walks a copy, so a repeat created by a slot of evInterrupted alters the shared list but not
    // this loop.
    const QList<CStepRepeat*> aRepeats = repeats();
    for (CStepRepeat* poRepeat : aRepeats) {
        if (!poRepeat->isActive())
            continue;
        poRepeat->stop();
        emit poRepeat->evInterrupted();
    }
}

void CStepRepeat::stopWithin(const QObject* a_poPage)
{
    const QList<CStepRepeat*> aRepeats = repeats();
    for (CStepRepeat* poRepeat : aRepeats) {
        if (!poRepeat->isActive())
            continue;
        const QObject* poOwner = poRepeat->parent();
        // Climbs from the owner towards the root; a_poPage itself counts as within. The climb ends
        // at null when the page is no ancestor, so a null a_poPage stops nothing.
        while (poOwner != nullptr && poOwner != a_poPage)
            poOwner = poOwner->parent();
        if (poOwner == nullptr)
            continue;
        poRepeat->stop();
        emit poRepeat->evInterrupted();
    }
}

int CStepRepeat::activeCount()
{
    int iCount = 0;
    for (const CStepRepeat* poRepeat : qAsConst(repeats()))
        iCount += poRepeat->isActive() ? 1 : 0;
    return iCount;
}

} // namespace NCommon
