#pragma once

// How long the GUI thread's event loop was kept from running: a 1 ms timer on it notes the largest gap between its
// ticks while the loop runs for a while (or until a condition holds).

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace NBench {

// The longest gap in ms: the longest single block of the thread, plus up to one tick.
inline double longestEventLoopBlockMs(int a_iForMs, const std::function<bool()>& a_oUntil = nullptr)
{
    QElapsedTimer oSinceTick;
    qint64 iLongestNs = 0;
    QTimer oProbe;
    oProbe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&oProbe, &QTimer::timeout, [&] {
        iLongestNs = std::max(iLongestNs, oSinceTick.nsecsElapsed());
        oSinceTick.restart();
    });
    oSinceTick.start();
    oProbe.start(1);
    QElapsedTimer oTimer;
    oTimer.start();
    while (oTimer.elapsed() < a_iForMs && !(a_oUntil && a_oUntil())) {
        QEventLoop oLoop;
        QTimer::singleShot(10, &oLoop, &QEventLoop::quit);
        oLoop.exec();
    }
    return double(iLongestNs) / 1e6;
}

// The longest stretch in ms the event loop was kept from running while a_oWork ran and for a_iAfterMs
// afterwards (the answers a_oWork asked for arriving meanwhile).
inline double longestStretchMs(const std::function<void()>& a_oWork, int a_iAfterMs)
{
    QElapsedTimer oSinceTick;
    qint64 iLongestNs = 0;
    QTimer oProbe;
    oProbe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&oProbe, &QTimer::timeout, [&] {
        iLongestNs = std::max(iLongestNs, oSinceTick.nsecsElapsed());
        oSinceTick.restart();
    });
    oProbe.start(1);
    oSinceTick.start();
    a_oWork();
    QElapsedTimer oAfter;
    oAfter.start();
    while (oAfter.elapsed() < a_iAfterMs) {
        QEventLoop oWait;
        QTimer::singleShot(10, &oWait, &QEventLoop::quit);
        oWait.exec();
    }
    return double(iLongestNs) / 1e6;
}

} // namespace NBench
