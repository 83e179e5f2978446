#include "signalhandler.h"

#include "platform/commandrunner.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

NCore::CSignalHandler* singlton_SignalHandler = nullptr;

namespace {
// Read end [0] and write end [1] of the self-pipe; -1 while closed. Atomics, because the handler reads them.
std::atomic<int> g_aiPipe[2] = {{-1}, {-1}};
} // namespace

extern "C" void SignalHandler_onSignal(int a_iSignal)
{
    // Here and not in the GUI thread: the GUI thread may be the one waiting for the command. The runner kills the
    // running command's process group and refuses new ones, so the end cannot wait on an outside program.
    if (a_iSignal == SIGTERM || a_iSignal == SIGINT)
        NPlatform::CCommandRunner::terminateAll();
    NCore::CSignalHandler::post(a_iSignal);
}

namespace NCore {

void CSignalHandler::post(int a_iSignal)
{
    const int iSavedErrno = errno;
    const int iFd = g_aiPipe[1].load();
    if (iFd >= 0) {
        const unsigned char ucSignal = static_cast<unsigned char>(a_iSignal);
        [[maybe_unused]] const ssize_t iWritten = ::write(iFd, &ucSignal, 1);
    }
    errno = iSavedErrno;
}

CSignalHandler::CSignalHandler(QObject* a_poParent) : QObject(a_poParent)
{
}

CSignalHandler::CSignalHandler(TInstall) : QObject(nullptr), m_bInstalled(true)
{
    int aiPipe[2];
    if (::pipe2(aiPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        g_aiPipe[0] = aiPipe[0];
        g_aiPipe[1] = aiPipe[1];
    } else {
        std::perror("CSignalHandler: pipe failed");
    }

    sigset_t oSet;
    sigemptyset(&oSet);
    if (sigaddset(&oSet, SIGTERM) != 0)
        std::fputs("sigaddset on term failed\n", stderr);
    if (sigaddset(&oSet, SIGINT) != 0)
        std::fputs("sigaddset on interrupt failed\n", stderr);
    if (sigaddset(&oSet, SIGHUP) != 0)
        std::fputs("sigaddset on hangup failed\n", stderr);

    struct sigaction oAction = {};
    oAction.sa_handler = SignalHandler_onSignal;
    oAction.sa_mask = oSet;
    oAction.sa_flags = SA_RESTART;
    if (sigaction(SIGHUP, &oAction, nullptr) != 0)
        std::fputs("sigaction failed on SIGHUP\n", stderr);
    if (sigaction(SIGTERM, &oAction, nullptr) != 0)
        std::fputs("sigaction failed on SIGTERM\n", stderr);
    if (sigaction(SIGINT, &oAction, nullptr) != 0)
        std::fputs("sigaction failed on SIGINT\n", stderr);

    ensureNotifier();
}

CSignalHandler::~CSignalHandler()
{
    if (!m_bInstalled) {
        if (singlton_SignalHandler == this)
            singlton_SignalHandler = nullptr;
        return;
    }
    // Signals that arrive from now on are dropped by the handler instead of reaching a destroyed object.
    const int iWrite = g_aiPipe[1].exchange(-1);
    const int iRead = g_aiPipe[0].exchange(-1);
    end();
    if (iWrite >= 0)
        ::close(iWrite);
    if (iRead >= 0)
        ::close(iRead);
    disconnect();
    if (singlton_SignalHandler == this)
        singlton_SignalHandler = nullptr;
    // Runs at process exit, after Qt's message handling may be gone.
}

void CSignalHandler::end()
{
    m_bEnded = true;
    delete m_poNotifier;
    m_poNotifier = nullptr;
}

CSignalHandler* CSignalHandler::instance()
{
    static CSignalHandler s_oInstance{TInstall()};
    [[maybe_unused]] static const bool s_bPublished = (singlton_SignalHandler = &s_oInstance, true);
    s_oInstance.ensureNotifier();
    return &s_oInstance;
}

void CSignalHandler::ensureNotifier()
{
    if (!m_bInstalled || m_bEnded || m_poNotifier || g_aiPipe[0].load() < 0 || !QCoreApplication::instance())
        return;
    m_poNotifier = new QSocketNotifier(g_aiPipe[0].load(), QSocketNotifier::Read, this);
    connect(m_poNotifier, &QSocketNotifier::activated, this, &CSignalHandler::onPipeReadable);
    // Signals that came before the event loop existed are still in the pipe and are handled now.
}

void CSignalHandler::onPipeReadable()
{
    const int iFd = g_aiPipe[0].load();
    if (iFd < 0)
        return;
    unsigned char aucBuffer[16];
    for (;;) {
        const ssize_t iRead = ::read(iFd, aucBuffer, sizeof aucBuffer);
        if (iRead <= 0)
            break;
        for (ssize_t i = 0; i < iRead; ++i)
            handleSignal(aucBuffer[i]);
    }
}

void CSignalHandler::handleSignal(int a_iSignal)
{
    std::fputs("CSignalHandler: QLX catched ", stdout);
    switch (a_iSignal) {
    case SIGHUP:
        std::fputs("hangup\n", stdout);
        std::fflush(stdout);
        emit evSignalHangup();
        break;
    case SIGINT:
        std::fputs("interrupt\n", stdout);
        std::fflush(stdout);
        m_bQuitRequested = true;
        QCoreApplication::exit(0);
        break;
    case SIGTERM:
        std::fputs("termination\n", stdout);
        std::fflush(stdout);
        m_bQuitRequested = true;
        QCoreApplication::exit(0);
        break;
    default:
        std::printf("signal : %d\n", a_iSignal);
        std::fflush(stdout);
        break;
    }
}

} // namespace NCore
