#pragma once

// How long the GUI thread's event loop was kept from running: a 1 ms timer on it notes the largest gap between its
// ticks while the loop runs for a while (or until a condition holds).

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace NBench {

// The 1 ms timer and the largest gap between its ticks since it was made.
class CGapProbe
{
public:
    CGapProbe()
    {
        m_oProbe.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_oProbe, &QTimer::timeout, [this] {
            m_iLongestNs = std::max(m_iLongestNs, m_oSinceTick.nsecsElapsed());
            m_oSinceTick.restart();
        });
        m_oSinceTick.start();
        m_oProbe.start(1);
    }
    double longestMs() const { return double(m_iLongestNs) / 1e6; }

private:
    QElapsedTimer m_oSinceTick;
    qint64 m_iLongestNs = 0;
    QTimer m_oProbe;
};

// Lets the event loop run in steps of 10 ms for a_iForMs, or until a_oUntil holds.
inline void runEventLoop(int a_iForMs, const std::function<bool()>& a_oUntil = nullptr)
{
    QElapsedTimer oTimer;
    oTimer.start();
    while (oTimer.elapsed() < a_iForMs && !(a_oUntil && a_oUntil())) {
        QEventLoop oLoop;
        QTimer::singleShot(10, &oLoop, &QEventLoop::quit);
        oLoop.exec();
    }
}

// The longest gap in ms: the longest single block of the thread, plus up to one tick.
inline double longestEventLoopBlockMs(int a_iForMs, const std::function<bool()>& a_oUntil = nullptr)
{
    CGapProbe oProbe;
    runEventLoop(a_iForMs, a_oUntil);
    return oProbe.longestMs();
}

// The longest stretch in ms the event loop was kept from running while a_oWork ran and for a_iAfterMs
// afterwards (the answers a_oWork asked for arriving meanwhile).
inline double longestStretchMs(const std::function<void()>& a_oWork, int a_iAfterMs)
{
    CGapProbe oProbe;
    a_oWork();
    runEventLoop(a_iAfterMs);
    return oProbe.longestMs();
}

} // namespace NBench
