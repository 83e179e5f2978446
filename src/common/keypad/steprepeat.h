#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QAbstractButton;

namespace NCommon {

// Auto-repeat of a held step button: steps every interval from pressed() until released(). A message box or
// dialog swallows the release of the finger that is still on the button, so every repeat stops (and lets its
// button up) before one opens; the message boxes and dialogs of the widget kit call stopAll() first thing. A touch
// widget that is no button (a list held near its edge) starts and stops its repeat itself.
class CStepRepeat : public QObject
{
    Q_OBJECT

public:
    // Owned by the button.
    CStepRepeat(QAbstractButton* a_poButton, int a_iIntervalMs);
    // Owned by the widget, which calls start() and stop().
    CStepRepeat(QObject* a_poOwner, int a_iIntervalMs);
    ~CStepRepeat() override;

    // The first step after a_iFirstDelayMs, the others every interval.
    void start(int a_iFirstDelayMs);

    bool isActive() const { return m_oTimer.isActive(); }
    static void stopAll();
    // Stops the repeats of the buttons and widgets within a_poPage: its device was lost, and a held step must not
    // go on behind the sign.
    static void stopWithin(const QObject* a_poPage);
    // Repeats running now (tests).
    static int activeCount();

signals:
    void evStep();
    // stopAll() ended the repeat: the finger's release goes elsewhere.
    void evInterrupted();

public slots:
    void stop();

private:
    void step();

    QPointer<QAbstractButton> m_poButton;
    QTimer m_oTimer;
    int m_iIntervalMs;
};

} // namespace NCommon
