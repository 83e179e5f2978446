#pragma once

#include <QObject>
#include <QTimer>

namespace NAccess {

// The login timer: when no protected action restarted it for six minutes, the access level falls back.
class CGlobalTimer : public QObject
{
    Q_OBJECT

public:
    static constexpr int m_iLOGIN_TIMEOUT_MS = 360000;

    static CGlobalTimer* getInstance();

    bool isActive() const { return m_oTimer.isActive(); }
    int interval() const { return m_oTimer.interval(); }
    // The panel keeps 360000 ms; tests shorten it.
    void setInterval(int a_iMs);

public slots:
    // Counts the full login timeout again from now, whether or not the timer was running.
    void resetGlobalTimer();
    void stopGlobalTimer();
    void stop() { stopGlobalTimer(); }

signals:
    void evLoginTimeout();

private:
    CGlobalTimer();

    QTimer m_oTimer;
};

} // namespace NAccess
