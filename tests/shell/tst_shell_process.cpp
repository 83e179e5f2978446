// The panel program as the init script and the updater see it: "-v", and the Unix signals that end it or stop
// recording. Each case runs the built program as a child process in its own platform root.
#include "doorrecord.h"
#include "shelltestsupport.h"
#include "testroot.h"

#include "communication/can/virtualcanhub.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <xcb/xcb.h>

class CTestShellProcess : public QObject
{
    Q_OBJECT

private:
    // The virtual CAN bus the children join; nothing else is on it.
    static NCan::CVirtualCanHub& hub()
    {
        static NCan::CVirtualCanHub s_oHub;
        if (s_oHub.port() == 0)
            s_oHub.start(0);
        return s_oHub;
    }

    // A child panel in its own root, offscreen, on the test's CAN hub.
    struct TPanel
    {
        CTestRoot m_oRoot;
        QProcess m_oProcess;
        CDoorRecord m_oDoors;
    };

    static void prepare(TPanel& a_roPanel, const QByteArray& a_oConfiguration)
    {
        a_roPanel.m_oRoot.writeFile(QStringLiteral("/usr/local/share/quillorin/Configuration.xml"), a_oConfiguration);
        a_roPanel.m_oRoot.mkdir(QStringLiteral("/media/mmcblk1p1"));
        a_roPanel.m_oRoot.mkdir(QStringLiteral("/media/sda1"));
        a_roPanel.m_oRoot.mkdir(QStringLiteral("/tmp"));
        a_roPanel.m_oRoot.writeFile(QStringLiteral("/dev/console"), QByteArray());
        QProcessEnvironment oEnv = QProcessEnvironment::systemEnvironment();
        oEnv.insert(QStringLiteral("QUILLORIN_ROOT"), a_roPanel.m_oRoot.root());
        oEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        oEnv.insert(QStringLiteral("QUILLORIN_CAN"), hub().address());
        a_roPanel.m_oDoors.addTo(oEnv);
        a_roPanel.m_oProcess.setProcessEnvironment(oEnv);
    }

    // What the panel opened below its root or started without a door of the platform layer.
    static QStringList unmarked(const TPanel& a_roPanel)
    {
        return a_roPanel.m_oDoors.unmarked(a_roPanel.m_oRoot.root(), QFileInfo(QUILLORIN_BINARY).fileName());
    }

    // Started: the event log has the settings' start entry; a moment later the window is up.
    static bool waitStarted(TPanel& a_roPanel, int a_iTimeoutMs = 60000)
    {
        QElapsedTimer oTimer;
        oTimer.start();
        while (oTimer.elapsed() < a_iTimeoutMs) {
            if (a_roPanel.m_oProcess.state() != QProcess::Running)
                return false;
            a_roPanel.m_oProcess.waitForReadyRead(100);
            const QByteArray oLog = a_roPanel.m_oRoot.readFile(QStringLiteral("/usr/local/share/quillorin/events.log"));
            if (oLog.contains("Started 2.2.0")) {
                QTest::qWait(1500);
                return true;
            }
        }
        return false;
    }

    // Shows a panel that stands still as it stands (every thread's stack, when gdb is there, and the end of its
    // messages, a_oMessages or what it wrote since they were last read), then kills it: a rare hang leaves its
    // cause in the test log.
    static void showStalled(TPanel& a_roPanel, const char* a_pcWhat, QByteArray a_oMessages = QByteArray())
    {
        const QString oPid = QString::number(a_roPanel.m_oProcess.processId());
        QProcess oGdb;
        oGdb.setProcessChannelMode(QProcess::MergedChannels);
        oGdb.start(QStringLiteral("gdb"), {QStringLiteral("-p"), oPid, QStringLiteral("-batch"), QStringLiteral("-ex"),
                                           QStringLiteral("thread apply all bt 30")});
        if (oGdb.waitForFinished(60000))
            qWarning().noquote() << "panel" << a_pcWhat << "; its threads:\n" << QString::fromLocal8Bit(oGdb.readAll());
        a_oMessages += a_roPanel.m_oProcess.readAllStandardError();
        qWarning().noquote() << "panel's last messages:\n" << QString::fromLocal8Bit(a_oMessages.right(6000));
        a_roPanel.m_oProcess.kill();
        a_roPanel.m_oProcess.waitForFinished(5000);
    }

    // Reads the panel's messages into a_roErr until its "First frame" (false when it ended or stood still first).
    static bool waitFirstFrame(TPanel& a_roPanel, QByteArray& a_roErr)
    {
        QElapsedTimer oWaited;
        oWaited.start();
        while (!(a_roErr += a_roPanel.m_oProcess.readAllStandardError()).contains("First frame")
               && a_roPanel.m_oProcess.state() == QProcess::Running && oWaited.elapsed() < 90000)
            a_roPanel.m_oProcess.waitForReadyRead(100);
        return a_roErr.contains("First frame");
    }

    // Starts the panel and reads its messages into a_roErr until its "First frame"; false when it did not start, or
    // ended or stood still first (shown as it stands then).
    static bool startToFirstFrame(TPanel& a_roPanel, QByteArray& a_roErr)
    {
        a_roPanel.m_oProcess.start(QStringLiteral(QUILLORIN_BINARY), QStringList());
        if (!a_roPanel.m_oProcess.waitForStarted())
            return false;
        if (waitFirstFrame(a_roPanel, a_roErr))
            return true;
        showStalled(a_roPanel, "without a first frame", a_roErr);
        return false;
    }

    static void stopXServer(QProcess& a_roServer)
    {
        a_roServer.terminate();
        if (!a_roServer.waitForFinished(10000)) {
            a_roServer.kill();
            a_roServer.waitForFinished(5000);
        }
    }

    // Waits for the panel's end; one that does not end is shown as it stands.
    static bool waitEnded(TPanel& a_roPanel, int a_iTimeoutMs)
    {
        if (a_roPanel.m_oProcess.waitForFinished(a_iTimeoutMs))
            return true;
        showStalled(a_roPanel, "not ended");
        return false;
    }

    // The process ids a hanging tool wrote to a_oFile: its supervisor, itself and its child.
    static QList<pid_t> toolPids(const QString& a_oFile)
    {
        QList<pid_t> oList;
        QFile oFile(a_oFile);
        if (oFile.open(QIODevice::ReadOnly))
            for (const QByteArray& roPid : oFile.readAll().simplified().split(' '))
                if (roPid.toInt() > 0)
                    oList << pid_t(roPid.toInt());
        return oList;
    }

    // An X server of its own for a child panel; its display number in a_roDisplay (empty when there is none).
    static bool startXServer(QProcess& a_roServer, QByteArray& a_roDisplay)
    {
        const QString oXvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (oXvfb.isEmpty()
            || !QFile::exists(QLibraryInfo::location(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqxcb.so")))
            return false;
        a_roServer.start(oXvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                 QStringLiteral("0"), QStringLiteral("800x480x24"), QStringLiteral("-nolisten"),
                                 QStringLiteral("tcp")});
        if (!a_roServer.waitForStarted())
            return false;
        QElapsedTimer oTimer;
        oTimer.start();
        while (!a_roDisplay.contains('\n') && oTimer.elapsed() < 20000) {
            a_roServer.waitForReadyRead(100);
            a_roDisplay += a_roServer.readAllStandardOutput();
        }
        a_roDisplay = a_roDisplay.trimmed();
        return !a_roDisplay.isEmpty();
    }

    // The top-level windows on a display of the test's own, as the server holds them: every child of the root
    // window is the panel's, mapped or not, and none is looked for by a notice or a property.
    class CWindowCloser
    {
    public:
        explicit CWindowCloser(const QByteArray& a_oDisplay) : m_poConnection(xcb_connect(":" + a_oDisplay, nullptr))
        {
            if (!xcb_connection_has_error(m_poConnection))
                m_uRoot = xcb_setup_roots_iterator(xcb_get_setup(m_poConnection)).data->root;
        }
        ~CWindowCloser() { xcb_disconnect(m_poConnection); }
        CWindowCloser(const CWindowCloser&) = delete;
        CWindowCloser& operator=(const CWindowCloser&) = delete;

        bool isConnected() const { return m_uRoot != 0; }

        // Asks every top-level window there now to close, as a window manager's close button does
        // (WM_DELETE_WINDOW); how many were asked.
        int closeAll()
        {
            // Errors of windows gone meanwhile are of no interest.
            while (xcb_generic_event_t* poEvent = xcb_poll_for_event(m_poConnection))
                std::free(poEvent);
            xcb_query_tree_reply_t* poTree =
                xcb_query_tree_reply(m_poConnection, xcb_query_tree(m_poConnection, m_uRoot), nullptr);
            if (poTree == nullptr)
                return 0;
            const xcb_atom_t uProtocols = atom("WM_PROTOCOLS");
            const xcb_atom_t uDelete = atom("WM_DELETE_WINDOW");
            const xcb_window_t* puWindows = xcb_query_tree_children(poTree);
            const int iCount = xcb_query_tree_children_length(poTree);
            for (int i = 0; i < iCount; ++i) {
                xcb_client_message_event_t oClose{};
                oClose.response_type = XCB_CLIENT_MESSAGE;
                oClose.format = 32;
                oClose.window = puWindows[i];
                oClose.type = uProtocols;
                oClose.data.data32[0] = uDelete;
                oClose.data.data32[1] = XCB_CURRENT_TIME;
                xcb_send_event(m_poConnection, 0, puWindows[i], XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char*>(&oClose));
            }
            std::free(poTree);
            xcb_flush(m_poConnection);
            return iCount;
        }

    private:
        xcb_atom_t atom(const char* a_pcName)
        {
            xcb_intern_atom_reply_t* poReply = xcb_intern_atom_reply(
                m_poConnection, xcb_intern_atom(m_poConnection, 0, uint16_t(std::strlen(a_pcName)), a_pcName), nullptr);
            const xcb_atom_t uAtom = poReply ? poReply->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(poReply);
            return uAtom;
        }

        xcb_connection_t* m_poConnection;
        xcb_window_t m_uRoot = 0;
    };

private slots:
    void version_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("alone") << QStringList{QStringLiteral("-v")};
        QTest::newRow("among others") << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                                     QStringLiteral("-v")};
    }

    void version()
    {
        QFETCH(QStringList, arguments);
        TPanel oPanel;
        prepare(oPanel, shellConfiguration({{QStringLiteral("CiA401"), 20}}));
        oPanel.m_oProcess.start(QStringLiteral(QUILLORIN_BINARY), arguments);
        QVERIFY(waitEnded(oPanel, 30000));
        QCOMPARE(oPanel.m_oProcess.exitStatus(), QProcess::NormalExit);
        QCOMPARE(oPanel.m_oProcess.exitCode(), 0);
        QCOMPARE(oPanel.m_oProcess.readAllStandardOutput(), QByteArray("2.2.0\n"));
        // Nothing was started: no event log, no window.
        QVERIFY(!QFile::exists(oPanel.m_oRoot.path(QStringLiteral("/usr/local/share/quillorin/events.log"))));
    }

    // SIGINT and SIGTERM end the event loop with 0; "-V" and "--v" are no version request and start the panel.
    void quitSignals_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QByteArray>("caught");
        QTest::newRow("SIGTERM") << int(SIGTERM) << QString() << QByteArray("CSignalHandler: QLX catched termination");
        QTest::newRow("SIGINT") << int(SIGINT) << QString() << QByteArray("CSignalHandler: QLX catched interrupt");
        QTest::newRow("upper-case -V") << int(SIGTERM) << QStringLiteral("-V")
                                       << QByteArray("CSignalHandler: QLX catched termination");
        QTest::newRow("--v") << int(SIGTERM) << QStringLiteral("--v")
                             << QByteArray("CSignalHandler: QLX catched termination");
    }

    void quitSignals()
    {
        QFETCH(int, signal);
        QFETCH(QString, argument);
        QFETCH(QByteArray, caught);
        TPanel oPanel;
        prepare(oPanel, shellConfiguration({{QStringLiteral("CiA401"), 20}, {QStringLiteral("Brisol16"), 40}}));
        oPanel.m_oProcess.start(QStringLiteral(QUILLORIN_BINARY),
                                argument.isEmpty() ? QStringList() : QStringList{argument});
        QVERIFY(oPanel.m_oProcess.waitForStarted());
        QVERIFY(waitStarted(oPanel));
        ::kill(pid_t(oPanel.m_oProcess.processId()), signal);
        QVERIFY(waitEnded(oPanel, 30000));
        const QByteArray oOut = oPanel.m_oProcess.readAllStandardOutput();
        const QByteArray oErr = oPanel.m_oProcess.readAllStandardError();
        QCOMPARE(oPanel.m_oProcess.exitStatus(), QProcess::NormalExit);
        QCOMPARE(oPanel.m_oProcess.exitCode(), 0);
        QVERIFY2(oOut.contains(caught), oOut.constData());
        QVERIFY2(!oOut.startsWith("2.2.0"), oOut.constData());
        QVERIFY2(oErr.contains("main()  Application end 0"), oErr.right(2000).constData());

        // The start order as the message log shows it: the start mark, the configured system, the end.
        const int iMain = oErr.indexOf("--------------------------------------  MAIN  ----");
        const int iInit = oErr.indexOf("void NConfig::CSystemConfiguration::Init()");
        const int iEnd = oErr.indexOf("Config End");
        const int iQuit = oErr.indexOf("main()  Application end");
        QVERIFY(iMain >= 0);
        QVERIFY(iMain < iInit && iInit < iEnd && iEnd < iQuit);
        // And the event log: the start entry of the panel before anything else.
        const QList<QByteArray> oLines =
            oPanel.m_oRoot.readFile(QStringLiteral("/usr/local/share/quillorin/events.log")).split('\n');
        QVERIFY(!oLines.isEmpty());
        QVERIFY2(oLines.first().endsWith("HMI\t66\tStarted 2.2.0"), oLines.first().constData());
        const QStringList oUnmarked = unmarked(oPanel);
        QVERIFY2(oUnmarked.isEmpty(), qPrintable("opened or started without a door:\n" + oUnmarked.join('\n')));
    }

    // A start after an unclean end, without a card: its entries (the start, the unclean end, the logbooks that
    // cannot be written) are all in the panel's language, also those made before the configured system starts.
    void startEntriesInThePanelsLanguage_data()
    {
        QTest::addColumn<int>("country");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("German") << 49
                                << QStringList{QStringLiteral("2.2.0 gestartet"),
                                               QStringLiteral("Der vorige Lauf endete nicht geordnet."),
                                               QStringLiteral("Logbuch 1 kann nicht geschrieben werden"),
                                               QStringLiteral("Logbuch 2 kann nicht geschrieben werden")};
        QTest::newRow("Polish") << 48
                                << QStringList{QStringLiteral("Uruchomiono 2.2.0"),
                                               QStringLiteral("Poprzednie uruchomienie nie zakończyło się"),
                                               QStringLiteral("Nie można zapisać dziennika 1"),
                                               QStringLiteral("Nie można zapisać dziennika 2")};
    }

    void startEntriesInThePanelsLanguage()
    {
        QFETCH(int, country);
        QFETCH(QStringList, entries);
        TPanel oPanel;
        prepare(oPanel, shellConfiguration({}).replace("<CountryCode>44</CountryCode>",
                                                       "<CountryCode>" + QByteArray::number(country) + "</CountryCode>"));
        QVERIFY(QDir(oPanel.m_oRoot.path(QStringLiteral("/media/mmcblk1p1"))).removeRecursively());
        QVERIFY(oPanel.m_oRoot.writeFile(QStringLiteral("/usr/local/share/quillorin/run.mark"), "2026-01-05T08:00:00\n"));
        const auto fnLog = [&oPanel]() {
            return QString::fromUtf8(oPanel.m_oRoot.readFile(QStringLiteral("/usr/local/share/quillorin/events.log")));
        };
        // Each entry in the panel's language or in English.
        const QStringList oEnglish{QStringLiteral("Started 2.2.0"), QStringLiteral("The previous run did not end in order."),
                                   QStringLiteral("Logbook 1 cannot be written"),
                                   QStringLiteral("Logbook 2 cannot be written")};
        const auto fnAllMade = [&]() {
            const QString oLog = fnLog();
            for (int i = 0; i < entries.size(); ++i)
                if (!oLog.contains(entries.at(i)) && !oLog.contains(oEnglish.at(i)))
                    return false;
            return true;
        };
        oPanel.m_oProcess.start(QStringLiteral(QUILLORIN_BINARY), QStringList());
        QVERIFY(oPanel.m_oProcess.waitForStarted());
        QElapsedTimer oWaited;
        oWaited.start();
        while (!fnAllMade() && oPanel.m_oProcess.state() == QProcess::Running && oWaited.elapsed() < 60000)
            oPanel.m_oProcess.waitForReadyRead(100);
        ::kill(pid_t(oPanel.m_oProcess.processId()), SIGTERM);
        QVERIFY(waitEnded(oPanel, 30000));
        const QString oLog = fnLog();
        for (const QString& roEntry : entries)
            QVERIFY2(oLog.contains(roEntry), qPrintable(roEntry + QStringLiteral(" not in:\n") + oLog));
        for (const QString& roEnglish : oEnglish)
            QVERIFY2(!oLog.contains(roEnglish), qPrintable(oLog));
        QVERIFY2(!oLog.contains(QLatin1String("no SD card")), qPrintable(oLog));
    }

    // A board tool that hangs (and has started a child): the start does not wait for it, and the panel's end ends
    // the tool, its child and the supervisor it runs under, whether SIGTERM comes while the panel still starts (an
    // end that can be over before the run looks at it again; runs at several moments of the start) or once the first
    // screen is up, and also when the panel is killed and ends by no path of its own.
    void hangingBoardTool_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("firstFrame");
        QTest::addColumn<int>("runs");
        QTest::newRow("SIGTERM while the panel starts") << int(SIGTERM) << false << 10;
        QTest::newRow("SIGTERM after the first frame") << int(SIGTERM) << true << 1;
        QTest::newRow("SIGKILL") << int(SIGKILL) << false << 1;
    }

    void hangingBoardTool()
    {
        QFETCH(int, signal);
        QFETCH(bool, firstFrame);
        QFETCH(int, runs);
        for (int iRun = 0; iRun < runs; ++iRun) {
            TPanel oPanel;
            // No device and no bus to end: an end that is over soon after the signal.
            prepare(oPanel, shellConfiguration({}));
            QProcessEnvironment oEnv = oPanel.m_oProcess.processEnvironment();
            oEnv.insert(QStringLiteral("QUILLORIN_CAN"), QStringLiteral("tcp://127.0.0.1:1"));
            oPanel.m_oProcess.setProcessEnvironment(oEnv);
            const QString oPids = oPanel.m_oRoot.path(QStringLiteral("/tmp/eeprom.pids"));
            // The supervisor, the tool and its child, once all of them run.
            QVERIFY(oPanel.m_oRoot.addTool(QStringLiteral("/usr/bin/gfeeprom"),
                                           "sleep 300 &\necho $PPID $$ $! >> '" + QFile::encodeName(oPids)
                                               + "'\nwait\n"));
            QElapsedTimer oTimer;
            oTimer.start();
            oPanel.m_oProcess.start(QStringLiteral(QUILLORIN_BINARY), QStringList());
            QVERIFY(oPanel.m_oProcess.waitForStarted());
            if (firstFrame) {
                // Far below the tool's time-out, let alone several of them.
                QVERIFY(waitStarted(oPanel, 25000));
                QVERIFY2(oTimer.elapsed() < 25000, QByteArray::number(oTimer.elapsed()));
            }
            QTRY_VERIFY_WITH_TIMEOUT(toolPids(oPids).size() >= 3, 20000);
            if (firstFrame) {
                // The first screen is up while the tool still hangs.
                QByteArray oErr;
                QTRY_VERIFY_WITH_TIMEOUT((oErr += oPanel.m_oProcess.readAllStandardError()).contains("First frame"),
                                         20000);
            } else {
                // Between 0.6 s and 2 s after the start, wherever the start stands then.
                QTest::qWait(int(qMax<qint64>(0, 600 + iRun * 150 - oTimer.elapsed())));
            }

            ::kill(pid_t(oPanel.m_oProcess.processId()), signal);
            QVERIFY(waitEnded(oPanel, 20000));
            if (signal == SIGTERM) {
                QCOMPARE(oPanel.m_oProcess.exitStatus(), QProcess::NormalExit);
                QVERIFY2(oPanel.m_oProcess.exitCode() == 0,
                         oPanel.m_oProcess.readAllStandardError().right(3000).constData());
            }
            const QList<pid_t> oRun = toolPids(oPids);
            bool bAllGone = false;
            for (int i = 0; i < 50 && !bAllGone; ++i) {
                bAllGone = std::none_of(oRun.begin(), oRun.end(), isLiveProcess);
                if (!bAllGone)
                    QTest::qWait(100);
            }
            // Whatever is left of a failed run goes now, so no test leaves a process behind.
            for (pid_t iPid : oRun)
                if (isLiveProcess(iPid))
                    ::kill(iPid, SIGKILL);
            QVERIFY2(bAllGone, qPrintable(QStringLiteral("run %1 of %2").arg(iRun + 1).arg(runs)));
        }
    }

    // The ordered end without a signal (the window closed, as by a window manager's close button) while the board
    // tool hangs with a child: the panel's end waits for the run, so once it has ended, the tool, its child and the
    // supervisor it runs under are gone, and the end is a normal one.
    void hangingBoardToolAtTheOrderedEnd()
    {
        QProcess oServer;
        QByteArray oDisplay;
        if (!startXServer(oServer, oDisplay))
            QSKIP("no X server or X11 platform plugin");
        // The display is the test's own: every window on it is the panel's.
        CWindowCloser oWindows(oDisplay);
        QVERIFY(oWindows.isConnected());
        TPanel oPanel;
        prepare(oPanel, shellConfiguration({}));
        QProcessEnvironment oEnv = oPanel.m_oProcess.processEnvironment();
        oEnv.insert(QStringLiteral("QUILLORIN_CAN"), QStringLiteral("tcp://127.0.0.1:1"));
        oEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        oEnv.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(oDisplay));
        oPanel.m_oProcess.setProcessEnvironment(oEnv);
        const QString oPids = oPanel.m_oRoot.path(QStringLiteral("/tmp/eeprom.pids"));
        QVERIFY(oPanel.m_oRoot.addTool(QStringLiteral("/usr/bin/gfeeprom"),
                                       "sleep 300 &\necho $PPID $$ $! >> '" + QFile::encodeName(oPids) + "'\nwait\n"));
        QByteArray oErr;
        QVERIFY2(startToFirstFrame(oPanel, oErr), "no first frame");
        QTRY_VERIFY_WITH_TIMEOUT(toolPids(oPids).size() >= 3, 20000);
        const QList<pid_t> oRun = toolPids(oPids);

        // Asked again until the panel has ended: there is no moment by which its window must have been found.
        QElapsedTimer oAsking;
        oAsking.start();
        int iAsked = 0;
        bool bEnded = false;
        while (!bEnded && oAsking.elapsed() < 30000) {
            iAsked = qMax(iAsked, oWindows.closeAll());
            bEnded = oPanel.m_oProcess.waitForFinished(250);
        }
        if (!bEnded)
            bEnded = waitEnded(oPanel, 20000);
        // As the panel's end left it: nothing of the run waits for the supervisor's own end.
        QStringList oLeft;
        for (const pid_t iPid : oRun)
            if (isLiveProcess(iPid))
                oLeft << QString::number(iPid);
        for (pid_t iPid : oRun)
            if (isLiveProcess(iPid))
                ::kill(iPid, SIGKILL);
        oServer.terminate();
        oServer.waitForFinished(10000);
        QVERIFY2(bEnded, qPrintable(QStringLiteral("windows asked to close: %1").arg(iAsked)));
        oErr += oPanel.m_oProcess.readAllStandardError();
        QVERIFY2(!oPanel.m_oProcess.readAllStandardOutput().contains("CSignalHandler: QLX catched"), "ended by a signal");
        QCOMPARE(oPanel.m_oProcess.exitStatus(), QProcess::NormalExit);
        QVERIFY2(oPanel.m_oProcess.exitCode() == 0, oErr.right(3000).constData());
        QVERIFY2(oErr.contains("main()  Application end 0"), oErr.right(3000).constData());
        QVERIFY2(oLeft.isEmpty(), qPrintable(QStringLiteral("still running: ") + oLeft.join(QLatin1Char(' '))));
    }

    // The vendor ids are read while the display is being opened: with an X server that takes the connection but
    // never answers, the EEPROM tool has run for them before the settings service starts. The serial number waits
    // for the first frame, which does not come here.
    void vendorIdsReadWhileTheDisplayOpens()
    {
        if (!QFile::exists(QLibraryInfo::location(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqxcb.so")))
            QSKIP("no X11 platform plugin");
        // The X library tries the abstract socket of the display first; a free display number is taken.
        const int iSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(iSocket >= 0);
        int iDisplay = 0;
        bool bBound = false;
        for (iDisplay = 700 + int(::getpid() % 200); iDisplay < 1000 && !bBound; ++iDisplay) {
            const QByteArray oName = "/tmp/.X11-unix/X" + QByteArray::number(iDisplay);
            sockaddr_un oAddress{};
            oAddress.sun_family = AF_UNIX;
            std::memcpy(oAddress.sun_path + 1, oName.constData(), size_t(oName.size()));
            bBound = ::bind(iSocket, reinterpret_cast<sockaddr*>(&oAddress),
                            socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(oName.size())))
                     == 0;
        }
        --iDisplay;
        QVERIFY(bBound);
        QCOMPARE(::listen(iSocket, 4), 0);

        TPanel oPanel;
        prepare(oPanel, shellConfiguration({{QStringLiteral("CiA401"), 20}}));
        const QString oRuns = oPanel.m_oRoot.path(QStringLiteral("/tmp/eeprom.runs"));
        QVERIFY(oPanel.m_oRoot.addTool(QStringLiteral("/usr/bin/gfeeprom"),
                                       "echo \"$*\" >> '" + QFile::encodeName(oRuns)
                                           + "'\necho \"|EEPROM bus0 A0|serial number: '000104711' |hw rev: '3'|\"\n"));
        QProcessEnvironment oEnv = oPanel.m_oProcess.processEnvironment();
        oEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        oEnv.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(iDisplay));
        oPanel.m_oProcess.setProcessEnvironment(oEnv);
        oPanel.m_oProcess.start(QStringLiteral(QUILLORIN_BINARY), QStringList());
        QVERIFY(oPanel.m_oProcess.waitForStarted());
        const auto fnRuns = [&oPanel]() {
            return oPanel.m_oRoot.readFile(QStringLiteral("/tmp/eeprom.runs")).split('\n');
        };
        QTRY_VERIFY_WITH_TIMEOUT(fnRuns().size() >= 2, 20000);
        QTest::qWait(500);
        const QByteArray oErr = oPanel.m_oProcess.readAllStandardError();
        const bool bRunning = oPanel.m_oProcess.state() == QProcess::Running;
        oPanel.m_oProcess.kill();
        oPanel.m_oProcess.waitForFinished(10000);
        ::close(iSocket);
        const QList<QByteArray> oRunList = fnRuns();
        QVERIFY(bRunning);
        QCOMPARE(oRunList.size(), 2);
        QVERIFY2(oRunList.at(0).startsWith("--show -d /dev/gfeeprom/bus0eepromA0 -ea 53 -df"), oRunList.at(0).constData());
        QVERIFY2(!oErr.contains("void NConfig::CSystemConfiguration::Init()"), oErr.constData());
    }

    // On a real X server the first frame comes without the display's OpenGL integration (and with it the GL
    // driver): the panel's windows are plain raster windows, and only help, opened later, draws with OpenGL.
    void firstFrameWithoutOpenGL()
    {
        QProcess oServer;
        QByteArray oDisplay;
        if (!startXServer(oServer, oDisplay))
            QSKIP("no X server or X11 platform plugin");

        TPanel oPanel;
        prepare(oPanel, shellConfiguration({{QStringLiteral("CiA401"), 20}}));
        QProcessEnvironment oEnv = oPanel.m_oProcess.processEnvironment();
        oEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        oEnv.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(oDisplay));
        oPanel.m_oProcess.setProcessEnvironment(oEnv);
        oPanel.m_oProcess.start(QStringLiteral(QUILLORIN_BINARY), QStringList());
        QVERIFY(oPanel.m_oProcess.waitForStarted());
        QByteArray oErr;
        if (!waitFirstFrame(oPanel, oErr)) {
            qWarning().noquote() << "X server's messages:\n" << QString::fromLocal8Bit(oServer.readAllStandardError());
            showStalled(oPanel, "without a first frame", oErr);
            stopXServer(oServer);
            QFAIL("no first frame");
        }
        QFile oMaps(QStringLiteral("/proc/%1/maps").arg(oPanel.m_oProcess.processId()));
        QVERIFY(oMaps.open(QIODevice::ReadOnly));
        const QByteArray oMapped = oMaps.readAll();
        ::kill(pid_t(oPanel.m_oProcess.processId()), SIGTERM);
        const bool bEnded = waitEnded(oPanel, 20000);
        stopXServer(oServer);
        // On the X server indeed, with no OpenGL integration loaded.
        QVERIFY(oMapped.contains("platforms/libqxcb.so"));
        QByteArrayList oGl;
        for (const QByteArray& roLine : oMapped.split('\n'))
            if (roLine.contains("xcbglintegrations/"))
                oGl << roLine;
        QVERIFY2(oGl.isEmpty(), oGl.join('\n').constData());
        QVERIFY(bEnded);
    }

    // On an X11 display Qt's accessibility bridge asks for the session bus at the first text. The panel talks to the
    // bus that is there, the one it was given or the user's standard bus, and never has one started: without a bus
    // no program is started for it (the bus library would run "dbus-launch" from a forked child of the panel).
    void sessionBusOnlyWhenThere_data()
    {
        QTest::addColumn<QString>("given"); // DBUS_SESSION_BUS_ADDRESS; null: not set
        QTest::addColumn<bool>("standardBus"); // a bus listens at $XDG_RUNTIME_DIR/bus
        QTest::newRow("no bus") << QString() << false;
        QTest::newRow("only a bus to start given") << QStringLiteral("autolaunch:") << false;
        QTest::newRow("standard bus") << QString() << true;
    }
    void sessionBusOnlyWhenThere()
    {
        QFETCH(QString, given);
        QFETCH(bool, standardBus);
        const QString oDaemonProgram = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        const QString oSendProgram = QStandardPaths::findExecutable(QStringLiteral("dbus-send"));
        if (standardBus && (oDaemonProgram.isEmpty() || oSendProgram.isEmpty()))
            QSKIP("no bus daemon");
        QProcess oServer;
        QByteArray oDisplay;
        if (!startXServer(oServer, oDisplay))
            QSKIP("no X server or X11 platform plugin");
        QTemporaryDir oRuntime;
        QVERIFY(oRuntime.isValid());
        const QString oBusAddress = QStringLiteral("unix:path=") + oRuntime.filePath(QStringLiteral("bus"));
        QProcess oDaemon;
        if (standardBus) {
            oDaemon.start(oDaemonProgram, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                           QStringLiteral("--address=") + oBusAddress});
            QVERIFY(oDaemon.waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(oRuntime.filePath(QStringLiteral("bus"))), 20000);
        }

        TPanel oPanel;
        prepare(oPanel, shellConfiguration({{QStringLiteral("CiA401"), 20}}));
        QProcessEnvironment oEnv = oPanel.m_oProcess.processEnvironment();
        oEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        oEnv.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(oDisplay));
        oEnv.insert(QStringLiteral("XDG_RUNTIME_DIR"), oRuntime.path());
        oEnv.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        if (!given.isNull())
            oEnv.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), given);
        oPanel.m_oProcess.setProcessEnvironment(oEnv);
        QByteArray oErr;
        const bool bStarted = startToFirstFrame(oPanel, oErr);
        // Who is on the bus, by process: the panel among them once its bridge asked.
        QStringList oOnTheBus;
        if (bStarted && standardBus) {
            const QString oPanelPid = QString::number(oPanel.m_oProcess.processId());
            const auto fnAsk = [&](const QStringList& a_oCall) {
                QProcess oSend;
                oSend.start(oSendProgram, QStringList{QStringLiteral("--bus=") + oBusAddress,
                                                      QStringLiteral("--print-reply"),
                                                      QStringLiteral("--dest=org.freedesktop.DBus"),
                                                      QStringLiteral("/org/freedesktop/DBus")}
                                              + a_oCall);
                oSend.waitForFinished(10000);
                return QString::fromLatin1(oSend.readAllStandardOutput());
            };
            const auto fnPanelOnTheBus = [&]() {
                const QRegularExpression oUnique(QStringLiteral("\"(:[0-9.]+)\""));
                auto oMatch = oUnique.globalMatch(fnAsk({QStringLiteral("org.freedesktop.DBus.ListNames")}));
                oOnTheBus.clear();
                while (oMatch.hasNext()) {
                    const QString oPid = fnAsk({QStringLiteral("org.freedesktop.DBus.GetConnectionUnixProcessID"),
                                                QStringLiteral("string:") + oMatch.next().captured(1)});
                    oOnTheBus << oPid.section(QLatin1String("uint32"), 1).trimmed();
                }
                return oOnTheBus.contains(oPanelPid);
            };
            QTRY_VERIFY2_WITH_TIMEOUT(fnPanelOnTheBus(), qPrintable(oOnTheBus.join(' ')), 20000);
        }
        if (bStarted) {
            ::kill(pid_t(oPanel.m_oProcess.processId()), SIGTERM);
            QVERIFY(waitEnded(oPanel, 30000));
        }
        stopXServer(oServer);
        if (standardBus) {
            oDaemon.terminate();
            oDaemon.waitForFinished(10000);
        }
        QVERIFY2(bStarted, "no first frame");
        const QStringList oUnmarked = unmarked(oPanel);
        QVERIFY2(oUnmarked.isEmpty(), qPrintable("opened or started without a door:\n" + oUnmarked.join('\n')));
    }

    // Qwt and the chart pages are no part of the start: the program needs neither, and once the first frame is out
    // it loads their module beside it.
    void chartPagesAfterTheFirstFrame()
    {
        QProcess oReadelf;
        oReadelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(QUILLORIN_BINARY)});
        QVERIFY(oReadelf.waitForFinished(30000));
        const QByteArray oDynamic = oReadelf.readAllStandardOutput();
        QVERIFY2(oDynamic.contains("libQt5Widgets") && !oDynamic.contains("qwt"), oDynamic.constData());

        TPanel oPanel;
        prepare(oPanel, shellConfiguration({{QStringLiteral("CiA401"), 20}}));
        QByteArray oErr;
        QVERIFY2(startToFirstFrame(oPanel, oErr), "no first frame");
        const QString oMapsPath = QStringLiteral("/proc/%1/maps").arg(oPanel.m_oProcess.processId());
        const auto mapped = [&oMapsPath]() {
            QFile oMaps(oMapsPath);
            return oMaps.open(QIODevice::ReadOnly) ? oMaps.readAll() : QByteArray();
        };
        // The loader maps the module before the libraries it needs: both are waited for.
        QTRY_VERIFY_WITH_TIMEOUT(mapped().contains("/quillorin-pages.so") && mapped().contains("libqwt"), 20000);
        ::kill(pid_t(oPanel.m_oProcess.processId()), SIGTERM);
        QVERIFY(waitEnded(oPanel, 20000));
        QVERIFY2(!(oErr + oPanel.m_oProcess.readAllStandardError()).contains("module not loaded"), oErr.constData());
        const QStringList oUnmarked = unmarked(oPanel);
        QVERIFY2(oUnmarked.isEmpty(), qPrintable(oUnmarked.join(QLatin1Char('\n'))));
    }

    // The font settings are read once at the start: the pictures rendered beside the GUI thread (the start menu's
    // hold text) wait for their load instead of loading them a second time beside it, under the font database's
    // lock that the first text waits for.
    void fontSettingsReadOnce()
    {
        TPanel oPanel;
        prepare(oPanel, shellConfiguration({{QStringLiteral("CiA401"), 20}, {QStringLiteral("CiA404"), 21},
                                            {QStringLiteral("NOx"), 1}}));
        QByteArray oErr;
        QVERIFY2(startToFirstFrame(oPanel, oErr), "no first frame");
        ::kill(pid_t(oPanel.m_oProcess.processId()), SIGTERM);
        QVERIFY(waitEnded(oPanel, 20000));
        const QString oProgram = QFileInfo(QStringLiteral(QUILLORIN_BINARY)).fileName();
        QStringList oReads;
        for (const QString& roLine : oPanel.m_oDoors.lines()) {
            const QStringList oFields = roLine.split(QLatin1Char('\t'));
            if (oFields.size() > 5 && oFields.at(1) == oProgram && oFields.at(5).endsWith(QLatin1String("/fonts.conf")))
                oReads << roLine;
        }
        QVERIFY2(oReads.size() == 1, qPrintable(oReads.join(QLatin1Char('\n'))));
    }

    // SIGHUP stops recording as a removed SD card does and the program goes on; a second SIGHUP only repeats
    // the card state; SIGTERM during the removal notice still ends the program.
    void hangup()
    {
        TPanel oPanel;
        prepare(oPanel, shellConfiguration({{QStringLiteral("CiA401"), 20, true}}));
        oPanel.m_oProcess.start(QStringLiteral(QUILLORIN_BINARY), QStringList());
        QVERIFY(oPanel.m_oProcess.waitForStarted());
        QVERIFY(waitStarted(oPanel));
        ::kill(pid_t(oPanel.m_oProcess.processId()), SIGHUP);
        QTest::qWait(1500);
        QCOMPARE(oPanel.m_oProcess.state(), QProcess::Running);
        ::kill(pid_t(oPanel.m_oProcess.processId()), SIGHUP);
        QTest::qWait(1000);
        QCOMPARE(oPanel.m_oProcess.state(), QProcess::Running);
        ::kill(pid_t(oPanel.m_oProcess.processId()), SIGTERM);
        QVERIFY(waitEnded(oPanel, 30000));
        const QByteArray oOut = oPanel.m_oProcess.readAllStandardOutput();
        const QByteArray oErr = oPanel.m_oProcess.readAllStandardError();
        QCOMPARE(oOut.count("CSignalHandler: QLX catched hangup"), 2);
        QCOMPARE(oPanel.m_oProcess.exitCode(), 0);
        QVERIFY2(oErr.contains("main()  Application end 0"), oErr.right(2000).constData());
    }

    // A signal in the first moments, while the program still builds its application and starts the services:
    // SIGTERM and SIGINT end it through its normal path, SIGHUP leaves it running.
    void earlySignals_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QByteArray>("caught");
        QTest::newRow("SIGTERM") << int(SIGTERM) << QByteArray("CSignalHandler: QLX catched termination");
        QTest::newRow("SIGINT") << int(SIGINT) << QByteArray("CSignalHandler: QLX catched interrupt");
        QTest::newRow("SIGHUP") << int(SIGHUP) << QByteArray("CSignalHandler: QLX catched hangup");
    }

    void earlySignals()
    {
        QFETCH(int, signal);
        QFETCH(QByteArray, caught);
        TPanel oPanel;
        prepare(oPanel, shellConfiguration({{QStringLiteral("CiA401"), 20, true}}));
        oPanel.m_oProcess.setProcessChannelMode(QProcess::MergedChannels);
        oPanel.m_oProcess.start(QStringLiteral(QUILLORIN_BINARY), QStringList());
        QVERIFY(oPanel.m_oProcess.waitForStarted());
        // The start mark is the program's first output; the signal follows it at once.
        QByteArray oOut;
        while (!oOut.contains("  MAIN  ----")) {
            QVERIFY2(oPanel.m_oProcess.waitForReadyRead(60000), oOut.constData());
            oOut += oPanel.m_oProcess.readAll();
        }
        ::kill(pid_t(oPanel.m_oProcess.processId()), signal);
        if (signal == SIGHUP) {
            QVERIFY(waitStarted(oPanel));
            QCOMPARE(oPanel.m_oProcess.state(), QProcess::Running);
            ::kill(pid_t(oPanel.m_oProcess.processId()), SIGTERM);
        }
        QVERIFY(waitEnded(oPanel, 60000));
        oOut += oPanel.m_oProcess.readAll();
        QCOMPARE(oPanel.m_oProcess.exitStatus(), QProcess::NormalExit);
        QCOMPARE(oPanel.m_oProcess.exitCode(), 0);
        QVERIFY2(oOut.contains(caught), oOut.right(3000).constData());
        QVERIFY2(oOut.contains("main()  Application end 0"), oOut.right(3000).constData());
    }

    // The start with a damaged settings file that start-up also repairs: the fault is in the event log, the
    // user's file is kept as "Configuration.xml.bad", and the repaired file holds what was read before the fault.
    // A repair save that fails is in the event log too.
    void configurationAtStart_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<bool>("saveFails");
        QTest::newRow("repeated attribute in the second device") << true << false;
        QTest::newRow("repair save fails") << false << true;
    }

    void configurationAtStart()
    {
        QFETCH(bool, damaged);
        QFETCH(bool, saveFails);
        const QString oConfig = QStringLiteral("/usr/local/share/quillorin/Configuration.xml");
        // Bit-rate index 0 is repaired at start; older versions wrote an attribute twice.
        QByteArray oFile = shellConfiguration({{QStringLiteral("CiA401"), 20}, {QStringLiteral("Brisol16"), 41},
                                               {QStringLiteral("CiA404"), 50}, {QStringLiteral("CiA404"), 51}});
        oFile.replace("<BaudRate>3</BaudRate>", "<BaudRate>0</BaudRate>");
        oFile.replace("<HourCounter Enable=\"false\"/>", "<BaudRate>0</BaudRate>\n    <HourCounter Enable=\"false\"/>");
        if (damaged)
            oFile.replace("CanId=\"41\"", "CanId=\"41\" CanId=\"41\"");
        TPanel oPanel;
        prepare(oPanel, oFile);
        if (saveFails)
            QVERIFY(oPanel.m_oRoot.mkdir(oConfig + QStringLiteral(".tmp")));
        oPanel.m_oProcess.start(QStringLiteral(QUILLORIN_BINARY), QStringList());
        QVERIFY(oPanel.m_oProcess.waitForStarted());
        QVERIFY(waitStarted(oPanel));
        ::kill(pid_t(oPanel.m_oProcess.processId()), SIGTERM);
        QVERIFY(waitEnded(oPanel, 30000));
        QCOMPARE(oPanel.m_oProcess.exitCode(), 0);

        const QByteArray oLog = oPanel.m_oRoot.readFile(QStringLiteral("/usr/local/share/quillorin/events.log"));
        QCOMPARE(oLog.contains("\tSomething wrong with configuration file."), damaged);
        QCOMPARE(oLog.contains("\tThe configuration could not be saved."), saveFails);
        const QByteArray oNow = oPanel.m_oRoot.readFile(oConfig);
        if (saveFails) {
            QCOMPARE(oNow, oFile);
            return;
        }
        QCOMPARE(oPanel.m_oRoot.readFile(oConfig + QStringLiteral(".bad")), oFile);
        QVERIFY2(oNow.contains("<BaudRate>3</BaudRate>"), oNow.constData());
        QVERIFY2(oNow.contains("<Device Name=\"CiA401\" CanId=\"20\"/>"), oNow.constData());
    }

    // A FIFO in place of a file the start reads (the event log; the PIN files, which the start's repair of the
    // settings asks whether the PINs were changed): the panel starts all the same and SIGTERM ends it.
    void fifoInPlaceAtStart_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("events.log") << "/usr/local/share/quillorin/events.log";
        QTest::newRow("secure/keys") << "/usr/local/share/quillorin/secure/keys";
        QTest::newRow("secure/defaultpin") << "/usr/local/share/quillorin/secure/defaultpin";
    }

    void fifoInPlaceAtStart()
    {
        QFETCH(QString, file);
        QByteArray oFile = shellConfiguration({{QStringLiteral("CiA401"), 20}});
        oFile.replace("<BaudRate>3</BaudRate>", "<BaudRate>0</BaudRate>"); // repaired at start
        TPanel oPanel;
        prepare(oPanel, oFile);
        QVERIFY(oPanel.m_oRoot.mkdir(QStringLiteral("/usr/local/share/quillorin/secure")));
        // The default PIN is asked for only when there are PINs to compare with it.
        if (file.endsWith("defaultpin"))
            QVERIFY(oPanel.m_oRoot.writeFile(QStringLiteral("/usr/local/share/quillorin/secure/keys"),
                                             QByteArray(32, 'a') + '\n'));
        const QString oFifo = oPanel.m_oRoot.path(file);
        QCOMPARE(::mkfifo(QFile::encodeName(oFifo).constData(), 0600), 0);
        oPanel.m_oProcess.setProcessChannelMode(QProcess::MergedChannels);
        oPanel.m_oProcess.start(QStringLiteral(QUILLORIN_BINARY), QStringList());
        QVERIFY(oPanel.m_oProcess.waitForStarted());
        // The event log is looked at only once no FIFO stands there any more: the test's own read would hang.
        const QByteArray oLog = QFile::encodeName(oPanel.m_oRoot.path(QStringLiteral("/usr/local/share/quillorin/events.log")));
        QElapsedTimer oTimer;
        oTimer.start();
        struct stat oStat {};
        while (oTimer.elapsed() < 60000 && oPanel.m_oProcess.state() == QProcess::Running
               && (::lstat(oLog.constData(), &oStat) != 0 || S_ISFIFO(oStat.st_mode)))
            oPanel.m_oProcess.waitForReadyRead(100);
        const bool bStarted = !S_ISFIFO(oStat.st_mode) && waitStarted(oPanel);
        ::kill(pid_t(oPanel.m_oProcess.processId()), SIGTERM);
        const bool bEnded = oPanel.m_oProcess.waitForFinished(30000);
        if (!bEnded) {
            oPanel.m_oProcess.kill();
            oPanel.m_oProcess.waitForFinished(5000);
        }
        const QByteArray oOut = oPanel.m_oProcess.readAll();
        QVERIFY2(bStarted, oOut.right(3000).constData());
        QVERIFY2(bEnded, oOut.right(3000).constData());
        QVERIFY2(oPanel.m_oProcess.exitCode() == 0, oOut.right(3000).constData());
    }
};

QTEST_GUILESS_MAIN(CTestShellProcess)
#include "tst_shell_process.moc"
