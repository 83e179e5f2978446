#pragma once

#include <QObject>
#include <QTimer>

class QEvent;

namespace NScreenSaver {

class CScreenSaverMode;

// The idle detector: watches every real (spontaneous) input event of the application; when nothing was touched
// for the idle time and nothing is held, the mode takes over the display and activated() logs the user out.
// The next touch or key gives the display back and is swallowed. GUI thread only.
class CScreenSaver : public QObject
{
    Q_OBJECT

public:
    enum EScreenSaverMode
    {
        eOFF = 0,
        ePOWER_SAVE = 1,
        eSLIDE_SHOW = 2,
        eGAME_OF_LIFE = 3
    };
    using EMode = EScreenSaverMode;

    enum EState
    {
        eSTATE_OFF = 0,
        eSTATE_ARMED = 1,
        eSTATE_ACTIVE = 2
    };

    static constexpr int m_iMIN_DELAY_MINUTES = 1;
    static constexpr int m_iMAX_DELAY_MINUTES = 99;
    static constexpr int m_iMINUTE_MS = 60000;

    explicit CScreenSaver(QObject* a_poParent = nullptr);
    ~CScreenSaver() override;

    // Idle time in minutes, clamped to 1..99.
    void setDelay(int a_iMinutes);
    // 0 off, 1 power save, 2 slide show, 3 Game of Life; anything else means off.
    void setMode(int a_iMode);

    int getMode() const { return m_eMode; }
    int getState() const { return m_eState; }
    int getIdleInterval() const { return m_oIdleTimer.interval(); }
    bool isIdleTimerActive() const { return m_oIdleTimer.isActive(); }
    int getHoldCount() const { return m_i32HoldCount; }
    CScreenSaverMode* getModeObject() const { return m_poMode; }
    // Tests run the idle time in milliseconds; the panel uses setDelay.
    void setIdleIntervalMs(int a_iMs) { m_oIdleTimer.setInterval(a_iMs); }

    static bool isUserInput(const QEvent* a_poEvent);

public slots:
    void onTimerTimeout();

signals:
    void activated();

protected:
    bool eventFilter(QObject* a_poWatched, QEvent* a_poEvent) override;

private:
    EState m_eState = eSTATE_OFF;
    EScreenSaverMode m_eMode = eOFF;
    QTimer m_oIdleTimer;
    CScreenSaverMode* m_poMode = nullptr;
    int m_i32HoldCount = 0;
};

} // namespace NScreenSaver
