/*
 * Moves between off, armed and active, driven by one single-shot timer and an event filter on the
 * application. While armed, input restarts the timer, or stops it as long as something is held;
 * when it runs out, the current mode is activated. The next input event deactivates the mode and
 * arms the timer again. setMode replaces the mode object and is the only way into or out of the
 * off state.
 */
#include "screensaver.h"

#include "screensaver/screensavermodegameoflife.h"
#include "screensaver/screensavermodepowersave.h"
#include "screensaver/screensavermodeslideshow.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>

#include <algorithm>
#include <limits>

namespace NScreenSaver {

CScreenSaver::CScreenSaver(QObject* a_poParent) : QObject(a_poParent)
{
    m_oIdleTimer.setSingleShot(true);
    // Until setDelay: ten minutes rather than an idle time of nothing.
    m_oIdleTimer.setInterval(10 * m_iMINUTE_MS);
    connect(&m_oIdleTimer, &QTimer::timeout, this, &CScreenSaver::onTimerTimeout);
    // A filter on the application object sees the events of all objects in the GUI thread, so no
    // window has to report its input.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

CScreenSaver::~CScreenSaver()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void CScreenSaver::setDelay(int a_iMinutes)
{
    // Both limits fit an int: 0 becomes 1 minute or 60000 ms, and 99 minutes are 5940000 ms. Qt
    // restarts a running timer when its interval changes.
    m_oIdleTimer.setInterval(std::clamp(a_iMinutes, m_iMIN_DELAY_MINUTES, m_iMAX_DELAY_MINUTES) * m_iMINUTE_MS);
}

void CScreenSaver::setMode(int a_iMode)
{
    // Setting the same mode again neither restarts the idle time nor ends an active screen saver.
    if (a_iMode == m_eMode)
        return;
    // Switched off before the old mode is taken down, so input or a timeout arriving meanwhile
    // does nothing.
    m_eState = eSTATE_OFF;
    m_eMode = eOFF;
    m_oIdleTimer.stop();
    if (m_poMode) {
        m_poMode->deactivate();
        // Deferred, since a call from this mode may still be on the stack.
        m_poMode->deleteLater();
        m_poMode = nullptr;
    }
    switch (a_iMode) {
    case eOFF:
        return;
    case ePOWER_SAVE:
        m_poMode = new CScreenSaverModePowerSave(this);
        break;
    case eSLIDE_SHOW:
        m_poMode = new CScreenSaverModeSlideShow(this);
        break;
    case eGAME_OF_LIFE:
        m_poMode = new CScreenSaverModeGameOfLife(this);
        break;
    default:
        qDebug() << "void NScreenSaver::CScreenSaver::setMode(NScreenSaver::CScreenSaver::EScreenSaverMode)"
                 << "Unknown screen saver mode:" << a_iMode;
        // State and mode were already set to off above, and the timer is stopped.
        return;
    }
    m_eMode = static_cast<EScreenSaverMode>(a_iMode);
    m_eState = eSTATE_ARMED;
    m_oIdleTimer.start();
}

bool CScreenSaver::isUserInput(const QEvent* a_poEvent)
{
    // Only events from the window system count; those the program sends itself must not keep the
    // display awake.
    if (!a_poEvent->spontaneous())
        return false;
    switch (a_poEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::Wheel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

bool CScreenSaver::eventFilter(QObject* a_poWatched, QEvent* a_poEvent)
{
    if (!isUserInput(a_poEvent))
        return QObject::eventFilter(a_poWatched, a_poEvent);

    switch (m_eState) {
    case eSTATE_ARMED:
        switch (a_poEvent->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
            // Keeps the counter from overflowing; the timer stays stopped, as for anything held.
            if (m_i32HoldCount == std::numeric_limits<int>::max()) {
                m_oIdleTimer.stop();
                return QObject::eventFilter(a_poWatched, a_poEvent);
            }
            ++m_i32HoldCount;
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease:
            --m_i32HoldCount;
            break;
        default:
            break;
        }
        if (m_i32HoldCount <= 0) {
            // A release can come without a counted press: the press that wakes the display is
            // swallowed before it is counted, so its release brings 0 to -1. Without the reset,
            // the next press would only reach 0 and the timer would run while it is held.
            m_i32HoldCount = 0;
            m_oIdleTimer.start();
        } else {
            // Nothing starts while a finger or a key is held.
            m_oIdleTimer.stop();
        }
        return QObject::eventFilter(a_poWatched, a_poEvent);
    case eSTATE_ACTIVE:
        m_eState = eSTATE_ARMED;
        if (m_poMode)
            m_poMode->deactivate();
        m_oIdleTimer.start();
        // The wake-up touch never presses a button.
        return true;
    default:
        return QObject::eventFilter(a_poWatched, a_poEvent);
    }
}

void CScreenSaver::onTimerTimeout()
{
    // A single-shot timer is no longer active when its timeout arrives, so an active one means
    // that the idle time has been started anew.
    if (m_oIdleTimer.isActive() || m_eState != eSTATE_ARMED)
        return;
    // Set before activate, so that input handled during the call already counts as a wake-up.
    m_eState = eSTATE_ACTIVE;
    if (m_poMode) {
        m_poMode->activate();
        emit activated();
    }
}

} // namespace NScreenSaver
