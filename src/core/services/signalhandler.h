#pragma once

#include <QObject>

class QSocketNotifier;

extern "C" void SignalHandler_onSignal(int a_iSignal);

namespace NCore {

// Bridge from Unix signals to the event loop. The sigaction handler only writes the signal number into a pipe;
// the GUI thread reads it through a socket notifier and reacts there: SIGHUP emits evSignalHangup(), SIGINT and
// SIGTERM quit the application's event loops with code 0 (and at once end every outside program and refuse new ones).
class CSignalHandler : public QObject
{
    Q_OBJECT

public:
    static CSignalHandler* instance();
    static CSignalHandler* getInstance() { return instance(); }

    // A plain emitter of evSignalHangup() that installs nothing (tests); the panel uses instance().
    explicit CSignalHandler(QObject* a_poParent = nullptr);
    ~CSignalHandler() override;

    // The program's end, after the event loop: the notifier goes while its dispatcher is there. A signal that comes
    // later still only marks the pipe.
    void end();

    // The reaction to one signal (GUI thread).
    void handleSignal(int a_iSignal);

    // Async-signal-safe hand-over of a signal number to the GUI thread.
    static void post(int a_iSignal);

    // SIGINT or SIGTERM was handled. One handled before the main event loop runs (a nested loop or a
    // processEvents during start-up) cannot quit that loop, so main does not enter it.
    bool isQuitRequested() const { return m_bQuitRequested; }

signals:
    // The process received SIGHUP: device recording stops as when the SD card is removed.
    void evSignalHangup();

private slots:
    void onPipeReadable();

private:
    struct TInstall
    {
    };
    // The process-wide handler: installs the sigaction handlers and the self-pipe.
    explicit CSignalHandler(TInstall);
    // The notifier needs an event dispatcher; the first call after the application object exists makes it.
    void ensureNotifier();

    QSocketNotifier* m_poNotifier = nullptr;
    bool m_bInstalled = false;
    bool m_bQuitRequested = false;
    bool m_bEnded = false;
};

} // namespace NCore

extern NCore::CSignalHandler* singlton_SignalHandler;
