#include "clock.h"
#include "system_santino.h"
#include "testroot.h"
#include "updatecollector.h"
#include "updatertestsupport.h"
#include "worker.h"

#include "commandrunner.h"
#include "durablefile.h"
#include "installjournal.h"
#include "paths.h"
#include "storedfile.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <thread>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString g_Stick = "/media/sda1";

// A board on which the stick's package is replaced right after its signature was checked.
class CSwappingSystem : public CSystem_Santino
{
public:
    CSwappingSystem(const TBoardOptions& a_Options, QString a_StickFile, QString a_Replacement)
        : CSystem_Santino(a_Options), m_StickFile(std::move(a_StickFile)), m_Replacement(std::move(a_Replacement))
    {
    }
    bool verifySignature(const QFileInfo& a_Package, QString& a_Error) override
    {
        const bool bOk = CSystem_Santino::verifySignature(a_Package, a_Error);
        QFile::remove(m_StickFile);
        QFile::copy(m_Replacement, m_StickFile);
        return bOk;
    }

private:
    QString m_StickFile;
    QString m_Replacement;
};

QByteArray randomBytes(int a_Size)
{
    QByteArray oBytes(a_Size, Qt::Uninitialized);
    QRandomGenerator oRandom(20);
    for (char& c : oBytes)
        c = char(oRandom.bounded(256));
    return oBytes;
}

// A board on which the signature check first runs a command that does not end by itself.
class CHangingSystem : public CSystem_Santino
{
public:
    using CSystem_Santino::CSystem_Santino;
    bool verifySignature(const QFileInfo& a_Package, QString& a_Error) override
    {
        NPlatform::CCommandRunner::run("/usr/bin/hang", {}, 600000);
        return CSystem_Santino::verifySignature(a_Package, a_Error);
    }
};

// A small tmpfs at a folder, holding a_Files and filled to the brim (or only mounted). It is mounted in a mount
// namespace of the test's thread alone (the thread that installs), so nothing outside the test sees it.
class CFullMedium
{
public:
    enum EFill { Full, Mounted };
    // The calling thread gets a mount namespace of its own; false where it may not (no right to mount).
    static bool ownNamespace()
    {
        return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }
    CFullMedium(const QString& a_Folder, const QMap<QString, QByteArray>& a_Files, EFill a_Fill = Full)
    {
        if (!ownNamespace() || ::mount("tmpfs", QFile::encodeName(a_Folder).constData(), "tmpfs", 0, "size=256k") != 0)
            return;
        m_Folder = a_Folder;
        for (auto it = a_Files.cbegin(); it != a_Files.cend(); ++it) {
            QFile oFile(a_Folder + "/" + it.key());
            if (!oFile.open(QIODevice::WriteOnly) || oFile.write(it.value()) != it.value().size())
                return;
        }
        if (a_Fill == Mounted) {
            m_Full = true;
            return;
        }
        QFile oFiller(filler());
        if (!oFiller.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray oBlock(4096, 'f');
        while (oFiller.write(oBlock) == oBlock.size()) {
        }
        m_Full = true;
    }
    ~CFullMedium()
    {
        if (!m_Folder.isEmpty())
            ::umount2(QFile::encodeName(m_Folder).constData(), MNT_DETACH);
    }
    bool isValid() const { return m_Full; }
    QString filler() const { return m_Folder + "/filler"; }

private:
    QString m_Folder;
    bool m_Full = false;
};

// The names in a folder below the root, hidden ones too.
QStringList entriesOf(const CTestRoot& a_Root, const QString& a_Folder)
{
    return QDir(a_Root.path(a_Folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                 QDir::Name);
}

// A built program of the panel run below a_Root until a_Until is seen on its standard error (or it ends), then
// ended by SIGTERM; its standard error.
QByteArray runUntil(const CTestRoot& a_Root, const QString& a_Program, const QStringList& a_Arguments,
                    const QByteArray& a_Until)
{
    QProcess oProcess;
    QProcessEnvironment oEnvironment = QProcessEnvironment::systemEnvironment();
    oEnvironment.insert("QUILLORIN_ROOT", a_Root.root());
    oEnvironment.insert("QT_QPA_PLATFORM", "offscreen");
    oProcess.setProcessEnvironment(oEnvironment);
    oProcess.setProcessChannelMode(QProcess::SeparateChannels);
    oProcess.start(a_Program, a_Arguments);
    QByteArray oErr;
    if (!oProcess.waitForStarted(10000))
        return oErr;
    QElapsedTimer oTimer;
    oTimer.start();
    while (oProcess.state() == QProcess::Running && !oErr.contains(a_Until) && oTimer.elapsed() < 90000) {
        oProcess.waitForReadyRead(100);
        oErr += oProcess.readAllStandardError();
    }
    if (oProcess.state() == QProcess::Running)
        ::kill(pid_t(oProcess.processId()), SIGTERM);
    if (!oProcess.waitForFinished(30000)) {
        oProcess.kill();
        oProcess.waitForFinished();
    }
    return oErr + oProcess.readAllStandardError();
}

// The stick's packages installed below a test root by a child process (installUntilKilled), watched through the
// file system. In step, child and test share one processor, the child at the lowest priority, so that the test,
// woken by an event, acts before the child takes its next step.
class CInstallChild
{
public:
    enum EPace { InStep, Free };
    CInstallChild(const CTestRoot& a_Root, const QString& a_Folder, EPace a_Pace = InStep)
        : m_Watch(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK))
    {
        if (m_Watch < 0
            || ::inotify_add_watch(m_Watch, QFile::encodeName(a_Root.path(a_Folder)).constData(), IN_MOVED_TO | IN_DELETE)
                   < 0)
            return;
        cpu_set_t oAll;
        if (::sched_getaffinity(0, sizeof oAll, &oAll) != 0)
            return;
        cpu_set_t oOne;
        CPU_ZERO(&oOne);
        CPU_SET(::sched_getcpu(), &oOne);
        if (a_Pace == InStep && ::sched_setaffinity(0, sizeof oOne, &oOne) != 0)
            return;
        QProcessEnvironment oEnvironment = QProcessEnvironment::systemEnvironment();
        oEnvironment.insert("QUILLORIN_INSTALL_CHILD_ROOT", a_Root.root());
        m_Process.setProcessEnvironment(oEnvironment);
        m_Process.start(QCoreApplication::applicationFilePath(), {"installUntilKilled"});
        const bool bStarted = m_Process.waitForStarted();
        ::sched_setaffinity(0, sizeof oAll, &oAll);
        if (bStarted && a_Pace == InStep)
            ::setpriority(PRIO_PROCESS, id_t(m_Process.processId()), 19);
    }
    ~CInstallChild()
    {
        if (m_Process.state() != QProcess::NotRunning) {
            ::kill(pid_t(m_Process.processId()), SIGKILL);
            m_Process.waitForFinished();
        }
        if (m_Watch >= 0)
            ::close(m_Watch);
    }
    bool isRunning() const { return m_Process.state() == QProcess::Running; }
    pid_t pid() const { return pid_t(m_Process.processId()); }
    // Waits until a_Placed files "p..." were moved in (placing) or a_Dropped kept ones removed (after the commit
    // point); false when the child ended before.
    bool waitFor(int a_Placed, int a_Dropped)
    {
        QElapsedTimer oTimer;
        oTimer.start();
        while (m_Placed < a_Placed && m_Dropped < a_Dropped && oTimer.elapsed() < 120000 && isRunning()) {
            pollfd oPoll = {m_Watch, POLLIN, 0};
            if (::poll(&oPoll, 1, 100) <= 0)
                continue;
            alignas(inotify_event) char aBuffer[64 * 1024];
            const ssize_t iRead = ::read(m_Watch, aBuffer, sizeof aBuffer);
            for (ssize_t i = 0; i < iRead;) {
                const auto* pEvent = reinterpret_cast<const inotify_event*>(aBuffer + i);
                const QByteArray oName(pEvent->len ? pEvent->name : "");
                if ((pEvent->mask & IN_MOVED_TO) && oName.startsWith('p'))
                    ++m_Placed;
                if ((pEvent->mask & IN_DELETE) && oName.endsWith(".tastrovin-old"))
                    ++m_Dropped;
                i += ssize_t(sizeof(inotify_event) + pEvent->len);
            }
        }
        return isRunning() && (m_Placed >= a_Placed || m_Dropped >= a_Dropped);
    }
    QProcess m_Process;

private:
    int m_Watch = -1;
    int m_Placed = 0;
    int m_Dropped = 0;
};

// One panel below a test root, with the fake tools, the public key and the engine.
struct TPanel
{
    explicit TPanel(CPackageFactory& a_Factory) : m_Factory(a_Factory)
    {
        addFakeBoardTools(m_Root);
        m_Root.mkdir("/usr/local/share/quillorin");
        a_Factory.installPublicKey(m_Root);
        m_System = std::make_unique<CSystem_Santino>(testBoardOptions());
        m_Worker = std::make_unique<CWorker>(*m_System);
        m_Collector = std::make_unique<CUpdateCollector>(6, *m_System);
    }

    QString stick(const QString& a_File) const { return m_Root.path(g_Stick + "/" + a_File); }
    bool build(const QString& a_File, const QMap<QString, QByteArray>& a_Files, const QStringList& a_TarExtra = {},
               const QString& a_Key = QString())
    {
        return m_Factory.build(stick(a_File), a_Files, a_TarExtra, a_Key);
    }
    int scanAndInstall(QStringList* a_Messages = nullptr)
    {
        m_Collector->Scan(g_Stick);
        m_Packages = m_Collector->m_Packages;
        return install(a_Messages);
    }
    int install(QStringList* a_Messages = nullptr)
    {
        QSignalSpy oSpy(m_Worker.get(), &CWorker::message);
        const int iResult = m_Worker->Install(m_Packages);
        if (a_Messages)
            for (const QList<QVariant>& oArguments : oSpy)
                *a_Messages << oArguments.at(0).toString();
        return iResult;
    }
    QStringList logLines() const
    {
        return QString::fromUtf8(m_Root.readFile("/usr/local/share/quillorin/update.log")).split('\n', Qt::SkipEmptyParts);
    }

    CPackageFactory& m_Factory;
    CTestRoot m_Root;
    std::unique_ptr<CSystem_Santino> m_System;
    std::unique_ptr<CWorker> m_Worker;
    std::unique_ptr<CUpdateCollector> m_Collector;
    TPackageList m_Packages;
};

// The help folder of a_Files pages, version 1.1.0, and on the stick the package of version 1.2.0 that replaces
// every page, adds pages in folders of its own and deletes "old.txt".
const QString g_Help = "/usr/local/share/quillorin/help";
bool buildHelpUpdate(TPanel& a_Panel, int a_Files)
{
    QMap<QString, QByteArray> oFiles = {{"UPDATE.CONF", ("DELETE=" + g_Help + "/old.txt\n").toUtf8()},
                                        {g_Help.mid(1) + "/version.txt", "version=1.2.0\n"},
                                        {g_Help.mid(1) + "/sub/deeper/page.html", "new page"}};
    for (int i = 0; i < a_Files; ++i) {
        const QString oName = QString("/p%1.html").arg(i, 3, 10, QLatin1Char('0'));
        if (!a_Panel.m_Root.writeFile(g_Help + oName, "old " + QByteArray::number(i)))
            return false;
        oFiles.insert(g_Help.mid(1) + oName, "new " + QByteArray::number(i));
    }
    return a_Panel.m_Root.writeFile(g_Help + "/version.txt", "version=1.1.0\n")
           && a_Panel.m_Root.writeFile(g_Help + "/old.txt", "old")
           && a_Panel.build("doc-1.2.0-rocko-7.3-0.tar.bz2", oFiles);
}
int newHelpPages(const CTestRoot& a_Root, int a_Files)
{
    int iNew = 0;
    for (int i = 0; i < a_Files; ++i)
        iNew += a_Root.readFile(g_Help + QString("/p%1.html").arg(i, 3, 10, QLatin1Char('0'))).startsWith("new");
    return iNew;
}
// The hidden names in the help folder and the panel's folder.
QStringList hiddenNames(const CTestRoot& a_Root)
{
    QStringList oHidden;
    for (const QString& oFolder : {g_Help, QString("/usr/local/share/quillorin")})
        for (const QString& oName : entriesOf(a_Root, oFolder))
            if (oName.startsWith('.'))
                oHidden << oFolder + "/" + oName;
    return oHidden;
}
} // namespace

class TstUpdaterInstall : public QObject
{
    Q_OBJECT

    std::unique_ptr<CPackageFactory> m_Factory;
    NPlatform::CManualClock m_Clock{QDateTime(QDate(2024, 3, 1), QTime(10, 15, 30), Qt::UTC)};

private slots:
    void initTestCase()
    {
        m_Factory = std::make_unique<CPackageFactory>();
        QVERIFY2(m_Factory->isValid(), qPrintable(m_Factory->error()));
        NPlatform::setCurrentClock(&m_Clock);
    }
    void cleanupTestCase() { NPlatform::setCurrentClock(nullptr); }

    // Tree layout: everything lands below "/", links are made again, hidden and strange names stay behind.
    void treeLayout()
    {
        TPanel oPanel(*m_Factory);
        oPanel.m_Root.writeFile("/usr/local/share/quillorin/help/old/page.html", "old");
        oPanel.m_Root.writeFile("/usr/local/share/quillorin/help/index.html", "previous");
        QVERIFY(oPanel.build("doc-1.2.0-rocko-7.3-0.tar.bz2",
                             {{"UPDATE.CONF", "; help files\n;DELETE=/usr\nBSP=rocko-7.3-0\n"
                                              "DELETE = \"/usr/local/share/quillorin/help/old  /usr/local/share/quillorin/help/gone usr/rel /usr/../..\"\n"},
                              {"usr/local/share/quillorin/help/index.html", "help"},
                              {"usr/local/share/quillorin/help/version.txt", "version=1.2.0\n"},
                              {"usr/local/share/quillorin/help/.hidden", "h"},
                              {".hiddendir/x", "x"},
                              {"usr/local/share/quillorin/help/\xe2\x82\xac.html", "euro"},
                              {"usr/lib/libx.so.1", "lib"},
                              {"usr/lib/libx.so", "->libx.so.1"},
                              {"usr/share/helplink", "->../local/share/quillorin/help"}}));
        QStringList oMessages;
        QCOMPARE(oPanel.scanAndInstall(&oMessages), int(CWorker::ResultDone));

        const TPackage& oPackage = oPanel.m_Packages.first();
        QCOMPARE(oPackage.m_Name, QString("doc"));
        QCOMPARE(oPackage.m_Priority, 1);
        QCOMPARE(oPackage.m_Version.ToString(), QString("1.2.0"));
        QCOMPARE(oPackage.m_BSP, QString("rocko-7.3-0"));
        QCOMPARE(oPackage.m_Status, 0);
        QVERIFY(!oPackage.m_Selected); // installed

        const CTestRoot& oRoot = oPanel.m_Root;
        QCOMPARE(oRoot.readFile("/usr/local/share/quillorin/help/index.html"), QByteArray("help"));
        QVERIFY(!QFileInfo::exists(oRoot.path("/usr/local/share/quillorin/help/old")));
        QVERIFY(QFileInfo::exists(oRoot.path("/UPDATE.CONF")));
        QVERIFY(!QFileInfo::exists(oRoot.path("/usr/local/share/quillorin/help/.hidden")));
        QVERIFY(!QFileInfo::exists(oRoot.path("/.hiddendir")));
        QVERIFY(!QFileInfo::exists(oRoot.path("/usr/local/share/quillorin/help/\xe2\x82\xac.html")));
        QCOMPARE(QFileInfo(oRoot.path("/usr/lib/libx.so")).symLinkTarget(), oRoot.path("/usr/lib/libx.so.1"));
        const QFileInfo oDirLink(oRoot.path("/usr/share/helplink"));
        QVERIFY(oDirLink.isSymLink());
        QCOMPARE(oDirLink.symLinkTarget(), oRoot.path("/usr/local/share/quillorin/help"));
        QCOMPARE(oPanel.m_Worker->m_LinksMade, 2u);
        QCOMPARE(oPanel.m_Worker->m_SpuriousNames, 1u);
        QCOMPARE(oPanel.m_Worker->m_Errors, 0u);

        QCOMPARE(oMessages.first(), QString("Verify key from doc"));
        QVERIFY(oMessages.contains("Unpacking... This can take some minutes."));
        QVERIFY(oMessages.contains("Delete /usr/local/share/quillorin/help/old"));
        QVERIFY(oMessages.contains("Delete error at /usr/local/share/quillorin/help/gone"));
        QVERIFY(oMessages.contains("Delete error at usr/rel"));
        QVERIFY(oMessages.contains("Delete error at /usr/../.."));
        QVERIFY(oMessages.contains("/usr/local/share/quillorin/help/index.html"));
        QVERIFY(oMessages.contains("/usr/local/share/quillorin")); // folder at depth 4
        QCOMPARE(oMessages.last(), QString("Ready. 1 spurious names skipped."));
        QCOMPARE(oPanel.logLines(), QStringList({"2024-03-01T10:15:30ZZ doc-1.2.0-rocko-7.3-0.tar.bz2"}));
    }

    void flatLayout_data()
    {
        QTest::addColumn<QByteArray>("conf");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("installed"); // or, for a failed package, as they were
        QTest::addColumn<QString>("lastMessage");
        QTest::newRow("two destinations")
            << QByteArray("DEST_FILE1=/usr/local/bin\nDEST_FILE2=/usr/local/share/quillorin\nFILE_LIST=quillorin a.conf\n")
            << 3 << QStringList({"/usr/local/bin/quillorin", "/usr/local/share/quillorin/a.conf"}) << "Ready";
        QTest::newRow("missing destination is /")
            << QByteArray("DEST_FILE1=/usr/local/bin\nFILE_LIST=quillorin a.conf\n") << 3
            << QStringList({"/usr/local/bin/quillorin", "/a.conf"}) << "Ready";
        // A copy error fails the package: no reboot, the user sees it, and what was copied is taken back.
        QTest::newRow("empty entry")
            << QByteArray("DEST_FILE1=/usr/local/bin\nDEST_FILE2=/x\nDEST_FILE3=/y\nFILE_LIST=quillorin  a.conf\n") << 10
            << QStringList({"/usr/local/bin/quillorin", "/y/a.conf"}) << "Install error: 1 files could not be copied.";
        // Where nothing stood, the take-back removes the file placed last.
        QTest::newRow("same file twice, then a missing one")
            << QByteArray("DEST_FILE1=/opt/new\nDEST_FILE2=/opt/new\nDEST_FILE3=/opt/new\nFILE_LIST=a.conf a.conf nothing\n")
            << 10 << QStringList({"/opt/new/a.conf"}) << "Install error: 1 files could not be copied.";
        QTest::newRow("missing file")
            << QByteArray("DEST_FILE1=/usr/local/bin\nFILE_LIST=quillorin nothing\n") << 10
            << QStringList({"/usr/local/bin/quillorin"}) << "Install error: 1 files could not be copied.";
        QTest::newRow("destination climbing out")
            << QByteArray("DEST_FILE1=/usr/../../../x\nFILE_LIST=quillorin\n") << 10 << QStringList()
            << "Install error: 1 files could not be copied.";
        // Destinations and entries are taken in their clean form; ".." is refused before anything is cleaned.
        QTest::newRow("destination ending in /")
            << QByteArray("DEST_FILE1=/usr/local/share/quillorin/help/\nDEST_FILE2=/usr/local/bin/\nFILE_LIST=a.conf quillorin\n")
            << 3 << QStringList({"/usr/local/share/quillorin/help/a.conf", "/usr/local/bin/quillorin"}) << "Ready";
        QTest::newRow("destination / and unclean names")
            << QByteArray("DEST_FILE1=/\nDEST_FILE2=//usr//local/./bin/.\nFILE_LIST=./a.conf quillorin/\n") << 3
            << QStringList({"/a.conf", "/usr/local/bin/quillorin"}) << "Ready";
        QTest::newRow("entry climbing back in")
            << QByteArray("DEST_FILE1=/usr/local/bin\nFILE_LIST=x/../quillorin\n") << 10
            << QStringList({"/usr/local/bin/quillorin"}) << "Install error: 1 files could not be copied.";
        QTest::newRow("entry naming its folder")
            << QByteArray("DEST_FILE1=/usr/local/bin\nDEST_FILE2=/usr/local/bin\nFILE_LIST=quillorin ./\n") << 10
            << QStringList({"/usr/local/bin/quillorin"}) << "Install error: 1 files could not be copied.";
    }
    void flatLayout()
    {
        TPanel oPanel(*m_Factory);
        QFETCH(QByteArray, conf);
        QFETCH(int, result);
        QFETCH(QStringList, installed);
        QVERIFY(oPanel.build("bin-2.2.3-rocko-7.3-0.tar.bz2",
                             {{"UPDATE.CONF", conf}, {"quillorin", "program"}, {"a.conf", "conf"}}));
        QStringList oMessages;
        if (result == 10)
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Install error"));
        QCOMPARE(oPanel.scanAndInstall(&oMessages), result);
        const QMap<QString, QByteArray> oContent = {{"quillorin", "program"}, {"a.conf", "conf"}};
        for (const QString& oPath : installed)
            QVERIFY2((oPanel.m_Root.readFile(oPath) == oContent.value(QFileInfo(oPath).fileName())) == (result != 10),
                     qPrintable(oPath));
        QVERIFY(!QFileInfo::exists(oPanel.m_Root.path("/UPDATE.CONF")));
        QTEST(oMessages.last(), "lastMessage");
        QCOMPARE(oPanel.m_Packages.first().m_Selected, result == 10); // a failed package stays selected
        QVERIFY(!recordedCalls(oPanel.m_Root).contains("/sbin/reboot"));
    }

    // The medium fills up during the copy: every installed file stays as it was (also what DELETE named), nothing of
    // the package stays (nor the folders it made), and once there is room the same package installs whole and leaves nothing of the old files
    // behind.
    void failedCopyKeepsInstalledFiles_data()
    {
        QTest::addColumn<bool>("tree");
        QTest::addColumn<bool>("tmpfs");
        if (CFullMedium::ownNamespace()) {
            QTest::newRow("flat layout, full tmpfs") << false << true;
            QTest::newRow("tree layout, full tmpfs") << true << true;
        }
        QTest::newRow("flat layout, full medium") << false << false;
    }
    void failedCopyKeepsInstalledFiles()
    {
        QFETCH(bool, tree);
        QFETCH(bool, tmpfs);
        TPanel oPanel(*m_Factory);
        const CTestRoot& oRoot = oPanel.m_Root;
        const QString oHelp = "/usr/local/share/quillorin/help";
        const QString oFull = "/usr/local/share/quillorin/full";
        const QByteArray oOldVersion = "version=1.1.0\n";
        const QByteArray oNewVersion = randomBytes(64 << 10);
        QVERIFY(oRoot.writeFile(oHelp + "/index.html", "old index"));
        QVERIFY(oRoot.writeFile(oHelp + "/pages/old.html", "old page"));
        QVERIFY(oRoot.mkdir(oFull));
        const QByteArray oDelete = ("DELETE=" + oHelp + "/pages\n").toUtf8();
        QMap<QString, QByteArray> oFiles;
        if (tree) {
            // The folder DELETE empties is filled anew by the package.
            oFiles = {{"UPDATE.CONF", oDelete},
                      {oHelp.mid(1) + "/pages/new.html", "new page"},
                      {oHelp.mid(1) + "/sub/deeper/page.html", "page in folders of its own"},
                      {oHelp.mid(1) + "/index.html", "new index"},
                      {oHelp.mid(1) + "/added.html", "added"},
                      {oHelp.mid(1) + "/latest", "->index.html"},
                      {oFull.mid(1) + "/version.txt", oNewVersion}};
        } else {
            oFiles = {{"UPDATE.CONF", oDelete + ("DEST_FILE1=" + oHelp + "\nDEST_FILE2=" + oHelp + "/sub/deeper\nDEST_FILE3=" + oFull
                                                 + "\nFILE_LIST=index.html added.html version.txt\n").toUtf8()},
                      {"index.html", "new index"},
                      {"added.html", "added"},
                      {"version.txt", oNewVersion}};
        }
        QVERIFY(oPanel.build("doc-1.2.0-rocko-7.3-0.tar.bz2", oFiles));

        std::unique_ptr<CFullMedium> oMedium;
        if (tmpfs) {
            oMedium = std::make_unique<CFullMedium>(oRoot.path(oFull), QMap<QString, QByteArray>{{"version.txt", oOldVersion}});
            QVERIFY(oMedium->isValid());
        } else {
            QVERIFY(oRoot.writeFile(oFull + "/version.txt", oOldVersion));
            NPlatform::CMediumFaults::set(oRoot.path(oFull), ENOSPC);
        }
        const auto entries = [&oRoot](const QString& a_Folder) {
            QStringList oNames = QDir(oRoot.path(a_Folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                                      | QDir::NoDotAndDotDot, QDir::Name);
            oNames.removeAll("filler");
            return oNames;
        };

        QStringList oMessages;
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Install error"));
        const int iResult = oPanel.scanAndInstall(&oMessages);
        NPlatform::CMediumFaults::clear();
        QCOMPARE(iResult, int(CWorker::ResultError));
        QCOMPARE(oMessages.last(), QString("Install error: 1 files could not be copied."));
        QCOMPARE(oRoot.readFile(oFull + "/version.txt"), oOldVersion);
        QCOMPARE(oRoot.readFile(oHelp + "/index.html"), QByteArray("old index"));
        QCOMPARE(entries(oHelp), QStringList({"index.html", "pages"}));
        QCOMPARE(entries(oHelp + "/pages"), QStringList({"old.html"}));
        QCOMPARE(oRoot.readFile(oHelp + "/pages/old.html"), QByteArray("old page"));
        QCOMPARE(entries(oFull), QStringList({"version.txt"}));
        QVERIFY(oPanel.m_Packages.first().m_Selected);

        if (oMedium)
            QVERIFY(QFile::remove(oMedium->filler()));
        QCOMPARE(oPanel.install(&oMessages), int(CWorker::ResultDone));
        QCOMPARE(oRoot.readFile(oFull + "/version.txt"), oNewVersion);
        QCOMPARE(oRoot.readFile(oHelp + "/index.html"), QByteArray("new index"));
        QCOMPARE(entries(oHelp), tree ? QStringList({"added.html", "index.html", "latest", "pages", "sub"})
                                      : QStringList({"index.html", "sub"}));
        QCOMPARE(entries(oHelp + "/sub/deeper"), tree ? QStringList({"page.html"}) : QStringList({"added.html"}));
        QCOMPARE(entries(oHelp + "/pages"), tree ? QStringList({"new.html"}) : QStringList());
        QCOMPARE(entries(oFull), QStringList({"version.txt"}));
    }

    // Child of killedDuringInstall: installs the stick's packages below QUILLORIN_INSTALL_CHILD_ROOT as the updater
    // does, until it is killed.
    void installUntilKilled()
    {
        const QString oRoot = qEnvironmentVariable("QUILLORIN_INSTALL_CHILD_ROOT");
        if (oRoot.isEmpty())
            QSKIP("runs only as the child of killedDuringInstall");
        NPlatform::CPaths::setRoot(oRoot);
        CSystem_Santino oSystem(testBoardOptions());
        CUpdateCollector oCollector(6, oSystem);
        CWorker oWorker(oSystem);
        QCOMPARE(oCollector.Scan(g_Stick), 1);
        TPackageList oPackages = oCollector.m_Packages;
        const int iResult = oWorker.Install(oPackages);
        std::printf("installed %d\n", iResult);
        std::fflush(stdout);
        ::_exit(0);
    }

    // kill -9 in the middle of an install of 600 files (while the files are placed, or after all were placed while
    // the previous ones are dropped): the next run, of the updater or the panel's start, takes the install back or
    // finishes it before anything else, so the files are all old or all new and the version shown as installed is
    // that of what is there.
    void killedDuringInstall_data()
    {
        QTest::addColumn<QString>("cut");
        QTest::addColumn<QString>("next");
        QTest::newRow("placing files, updater next") << "placing" << "updater";
        QTest::newRow("placing files, panel next") << "placing" << "panel";
        QTest::newRow("dropping the old ones, updater next") << "dropping" << "updater";
        QTest::newRow("dropping the old ones, panel next") << "dropping" << "panel";
    }
    void killedDuringInstall()
    {
        QFETCH(QString, cut);
        QFETCH(QString, next);
        TPanel oPanel(*m_Factory);
        const CTestRoot& oRoot = oPanel.m_Root;
        const int iFiles = 600;
        QVERIFY(buildHelpUpdate(oPanel, iFiles));

        // The child is killed on the spot once the install has gone far enough, as the file system tells.
        CInstallChild oChild(oRoot, g_Help);
        QVERIFY(oChild.isRunning());
        QVERIFY(oChild.waitFor(cut == "placing" ? iFiles / 2 : INT_MAX, cut == "placing" ? INT_MAX : iFiles / 6));
        ::kill(oChild.pid(), SIGKILL);
        QVERIFY(oChild.m_Process.waitForFinished());
        QVERIFY2(oChild.m_Process.exitStatus() == QProcess::CrashExit, oChild.m_Process.readAllStandardOutput().constData());
        // Cut in the middle: some files new, some old (placing), or every file new and old ones kept (dropping).
        const int iNewAtCut = newHelpPages(oRoot, iFiles);
        if (cut == "placing")
            QVERIFY2(iNewAtCut >= iFiles / 2 && iNewAtCut < iFiles, qPrintable(QString::number(iNewAtCut)));
        else
            QCOMPARE(iNewAtCut, iFiles);
        const int iKeptAtCut = int(entriesOf(oRoot, g_Help).filter(QRegularExpression("^\\..*\\.tastrovin-old$")).size());
        QVERIFY2(iKeptAtCut > 0 && iKeptAtCut < iFiles + 1, qPrintable(QString::number(iKeptAtCut)));
        QVERIFY(QFileInfo::exists(oRoot.path(g_Help + "/sub/deeper/page.html")));
        qInfo().noquote() << "cut with" << iNewAtCut << "new files and" << iKeptAtCut << "previous ones kept";

        const QByteArray oErr =
            next == "updater" ? runUntil(oRoot, TASTROVIN_PROGRAM, {g_Stick}, "Window shown")
                              : runUntil(oRoot, QUILLORIN_BINARY, {}, "First frame");
        const bool bTakenBack = cut == "placing";
        QVERIFY2(newHelpPages(oRoot, iFiles) == (bTakenBack ? 0 : iFiles),
                 qPrintable(QString::number(newHelpPages(oRoot, iFiles)) + "\n" + oErr.right(3000)));
        QCOMPARE(oRoot.readFile(g_Help + "/version.txt"), QByteArray(bTakenBack ? "version=1.1.0\n" : "version=1.2.0\n"));
        QCOMPARE(QFileInfo::exists(oRoot.path(g_Help + "/old.txt")), bTakenBack);
        // Taken back, the tree is as it was: the folders the install made are gone too.
        QCOMPARE(QFileInfo::exists(oRoot.path(g_Help + "/sub")), !bTakenBack);
        QCOMPARE(hiddenNames(oRoot), QStringList());

        // The version shown is that of what is installed: a package taken back is offered again.
        oPanel.m_Collector->Scan(g_Stick);
        const TPackage& oPackage = oPanel.m_Collector->m_Packages.first();
        QCOMPARE(oPackage.m_Current.ToString(), QString(bTakenBack ? "1.1.0" : "1.2.0"));
        QCOMPARE(oPackage.m_Selected, bTakenBack);
        if (bTakenBack) {
            oPanel.m_Packages = oPanel.m_Collector->m_Packages;
            QCOMPARE(oPanel.install(), int(CWorker::ResultDone));
            QCOMPARE(newHelpPages(oRoot, iFiles), iFiles);
            QVERIFY(!QFileInfo::exists(oRoot.path(g_Help + "/old.txt")));
        }
    }

    // One install at a time: a second updater, or the panel started, beside an install that is paused between two
    // files leaves it alone (says so, settles nothing, installs nothing), and the install then ends whole.
    void installRunningElsewhere_data()
    {
        QTest::addColumn<QString>("beside");
        QTest::newRow("updater beside") << "updater";
        QTest::newRow("panel beside") << "panel";
    }
    void installRunningElsewhere()
    {
        QFETCH(QString, beside);
        TPanel oPanel(*m_Factory);
        const CTestRoot& oRoot = oPanel.m_Root;
        const int iFiles = 600;
        QVERIFY(buildHelpUpdate(oPanel, iFiles));
        QVERIFY(oRoot.mkdir("/media/empty"));

        // Paused wherever it is once half the pages are placed: anywhere before the last one will do.
        CInstallChild oChild(oRoot, g_Help, CInstallChild::Free);
        QVERIFY(oChild.isRunning());
        QVERIFY(oChild.waitFor(iFiles / 2, INT_MAX));
        QCOMPARE(::kill(oChild.pid(), SIGSTOP), 0);
        const int iNewAtPause = newHelpPages(oRoot, iFiles);
        const QStringList oHiddenAtPause = hiddenNames(oRoot);
        QVERIFY(iNewAtPause >= iFiles / 2 && iNewAtPause < iFiles);

        const QByteArray oErr = beside == "updater"
                                    ? runUntil(oRoot, TASTROVIN_PROGRAM, {"/media/empty"}, "Window shown")
                                    : runUntil(oRoot, QUILLORIN_BINARY, {}, "First frame");
        QVERIFY2(oErr.contains("An installation is running in another program: it is left alone"),
                 oErr.right(3000).constData());
        QVERIFY2(!oErr.contains("An interrupted installation"), oErr.right(3000).constData());
        QCOMPARE(newHelpPages(oRoot, iFiles), iNewAtPause);
        QCOMPARE(hiddenNames(oRoot), oHiddenAtPause);
        if (beside == "updater") {
            // The screen says so, and nothing of the package's second copy is unpacked over the first one's.
            QStringList oMessages;
            QTest::ignoreMessage(QtCriticalMsg, "Another installation is running: nothing was installed.");
            QCOMPARE(oPanel.scanAndInstall(&oMessages), int(CWorker::ResultError));
            QCOMPARE(oMessages, QStringList({"Another installation is running: nothing was installed."}));
            QCOMPARE(newHelpPages(oRoot, iFiles), iNewAtPause);
        }

        QCOMPARE(::kill(oChild.pid(), SIGCONT), 0);
        QVERIFY(oChild.m_Process.waitForFinished(120000));
        QVERIFY2(oChild.m_Process.readAllStandardOutput().contains("installed 1"), oChild.m_Process.readAllStandardError().right(3000).constData());
        QCOMPARE(newHelpPages(oRoot, iFiles), iFiles);
        QCOMPARE(oRoot.readFile(g_Help + "/version.txt"), QByteArray("version=1.2.0\n"));
        QCOMPARE(oRoot.readFile(g_Help + "/sub/deeper/page.html"), QByteArray("new page"));
        QVERIFY(!QFileInfo::exists(oRoot.path(g_Help + "/old.txt")));
        QCOMPARE(hiddenNames(oRoot), QStringList());
    }

    // A journal names only what an install may touch and no more than a package may need: any other is set aside
    // whole with its reason and nothing is touched. A take-back removes only what the install put where nothing
    // stood, and no hidden name of the updater stays, also after a cut while the journal was written.
    void settleJournal_data()
    {
        QTest::addColumn<QByteArray>("entries"); // after "phase placing"; "@" names the folder beside the root
        QTest::addColumn<QByteArray>("written"); // left by a cut write beside the journal
        QTest::addColumn<QString>("refusal");   // the reason given, or empty when the journal is settled
        const QByteArray oFiles = "file 0 /usr/local/bin/keep.bin\nfile 0 /usr/local/bin/quillorin\n";
        QTest::newRow("files the install did not place") << oFiles << QByteArray() << "";
        QTest::newRow("cut while the journal was written") << QByteArray("-") << QByteArray("tastrovin jou") << "";
        QTest::newRow("cut while a phase was written") << oFiles << QByteArray("tastrovin journal 1\nphase fin") << "";
        QTest::newRow("out of the root by ..") << QByteArray("file 0 /../@/victim.txt\n") << QByteArray()
                                                << "/../.*, not a clean path";
        QTest::newRow("relative") << QByteArray("file 0 usr/local/bin/keep.bin\n") << QByteArray()
                                  << "not an absolute path";
        QTest::newRow("dot") << QByteArray("file 0 /usr/local/./bin/keep.bin\n") << QByteArray() << "not a clean path";
        QTest::newRow("out of the root by a link") << QByteArray("file 0 /usr/local/out/victim.txt\n") << QByteArray()
                                                   << "leads out of the root";
        QTest::newRow("a folder out of the root") << QByteArray("folder /usr/local/out/sub\n") << QByteArray()
                                                  << "leads out of the root";
        QTest::newRow("a name of the updater")
            << QByteArray("file 0 /usr/local/share/quillorin/.tastrovin-journal.bad\n") << QByteArray()
            << "a name of the updater";
        QTest::newRow("set aside the journal's folder") << QByteArray("aside /usr/local/share\n") << QByteArray()
                                                        << "a path no DELETE may name";
        QTest::newRow("set aside a top folder") << QByteArray("aside /usr\n") << QByteArray()
                                                << "a path no DELETE may name";
        QByteArray oMany = oFiles;
        for (int i = 0; i < 20000; ++i)
            oMany += "file 0 /usr/local/share/quillorin/help/p" + QByteArray::number(i) + "\n";
        QTest::newRow("more entries than a package holds") << oMany << QByteArray() << "more entries than";
        QByteArray oLarge = oFiles;
        const QByteArray oLong = "file 0 /usr/local/share/quillorin/help/" + QByteArray(1000, 'x') + "/";
        for (int i = 0; i < 17000; ++i)
            oLarge += oLong + QByteArray::number(i) + "\n";
        QTest::newRow("larger than a package needs") << oLarge << QByteArray() << "larger than";
    }
    void settleJournal()
    {
        QFETCH(QByteArray, entries);
        QFETCH(QByteArray, written);
        QFETCH(QString, refusal);
        CTestRoot oRoot;
        QTemporaryDir oOutside;
        QVERIFY(oOutside.isValid());
        QCOMPARE(QFileInfo(oOutside.path()).absolutePath(), QFileInfo(oRoot.root()).absolutePath());
        QVERIFY(QFile(oOutside.path() + "/victim.txt").open(QIODevice::WriteOnly));
        QVERIFY(oRoot.writeFile("/usr/local/bin/keep.bin", "keep"));
        QVERIFY(oRoot.writeFile("/usr/local/bin/quillorin", "program"));
        QVERIFY(QFile::link(oOutside.path(), oRoot.path("/usr/local/out")));
        const QString oShare = "/usr/local/share/quillorin";
        if (entries != "-")
            QVERIFY(oRoot.writeFile(oShare + "/.tastrovin-journal",
                                    "tastrovin journal 1\nphase placing\n"
                                        + QByteArray(entries).replace('@', QFile::encodeName(QFileInfo(oOutside.path()).fileName()))
                                        + "end\n"));
        if (!written.isEmpty())
            QVERIFY(oRoot.writeFile(oShare + "/.tastrovin-journal.tmp", written));

        if (!refusal.isEmpty())
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("journal is set aside \\(.*" + refusal));
        QElapsedTimer oTimer;
        oTimer.start();
        QCOMPARE(NPlatform::CInstallJournal::settle(), refusal.isEmpty());
        QVERIFY2(oTimer.elapsed() < 5000, qPrintable(QString::number(oTimer.elapsed())));
        QCOMPARE(oRoot.readFile("/usr/local/bin/keep.bin"), QByteArray("keep"));
        QCOMPARE(oRoot.readFile("/usr/local/bin/quillorin"), QByteArray("program"));
        QVERIFY(QFileInfo::exists(oOutside.path() + "/victim.txt"));
        QCOMPARE(entriesOf(oRoot, oShare), refusal.isEmpty() ? QStringList() : QStringList({".tastrovin-journal.bad"}));
    }

    // A take-back removes a file where nothing stood only when it is the very file the install placed there (its
    // second name is a link of it), also when a link to a folder inside the root stands on the way; what it says it
    // took back is what it changed.
    void takeBackOnlyWhatWasPlaced_data()
    {
        QTest::addColumn<QString>("named"); // the file the journal names as placed where nothing stood
        QTest::addColumn<bool>("placed");   // the second name is a link of the file (else a file of its own)
        QTest::newRow("a file of the same name") << "/usr/local/bin/keep.bin" << false;
        QTest::newRow("a file of the same name, through a folder link") << "/usr/local/lnk/keep.bin" << false;
        QTest::newRow("placed by the install") << "/usr/local/bin/keep.bin" << true;
        QTest::newRow("placed by the install through a folder link") << "/usr/local/lnk/keep.bin" << true;
    }
    void takeBackOnlyWhatWasPlaced()
    {
        QFETCH(QString, named);
        QFETCH(bool, placed);
        CTestRoot oRoot;
        const QString oPlacedName = "/usr/local/bin/.keep.bin.tastrovin-placed";
        QVERIFY(oRoot.writeFile("/usr/local/bin/keep.bin", "keep"));
        QVERIFY(QFile::link("bin", oRoot.path("/usr/local/lnk")));
        if (placed)
            QCOMPARE(::link(QFile::encodeName(oRoot.path("/usr/local/bin/keep.bin")).constData(),
                            QFile::encodeName(oRoot.path(oPlacedName)).constData()),
                     0);
        else
            QVERIFY(oRoot.writeFile(oPlacedName, "keep"));
        QVERIFY(oRoot.writeFile("/usr/local/share/quillorin/.tastrovin-journal",
                                "tastrovin journal 1\nphase placing\nfile 0 " + named.toUtf8() + "\nend\n"));

        const QString oSaid = QString("^An interrupted installation was taken back: %1 files and 0 deletions").arg(int(placed));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(oSaid));
        QVERIFY(NPlatform::CInstallJournal::settle());
        QCOMPARE(QFileInfo::exists(oRoot.path("/usr/local/bin/keep.bin")), !placed);
        QCOMPARE(entriesOf(oRoot, "/usr/local/bin"), placed ? QStringList() : QStringList({"keep.bin"}));
        QVERIFY(QFileInfo(oRoot.path("/usr/local/lnk")).isSymLink());
        QCOMPARE(entriesOf(oRoot, "/usr/local/share/quillorin"), QStringList());
    }

    // What a power cut may lose is what changed in a folder after its last sync: when the journal's phase says
    // "finishing", every folder the install changed (files placed, folders made, paths set aside) was synced since.
    void foldersSyncedBeforeCommit()
    {
        TPanel oPanel(*m_Factory);
        const CTestRoot& oRoot = oPanel.m_Root;
        QVERIFY(oRoot.writeFile(g_Help + "/index.html", "old index"));
        QVERIFY(oRoot.writeFile(g_Help + "/pages/old.html", "old page"));
        QVERIFY(oPanel.build("doc-1.2.0-rocko-7.3-0.tar.bz2",
                             {{"UPDATE.CONF", ("DELETE=" + g_Help + "/pages\n").toUtf8()},
                              {g_Help.mid(1) + "/index.html", "new index"},
                              {g_Help.mid(1) + "/pages/new.html", "new page"},
                              {g_Help.mid(1) + "/sub/deeper/page.html", "page"},
                              {"usr/lib/libx.so.1", "lib"},
                              {"usr/lib/libx.so", "->libx.so.1"}}));
        QStringList oFolders = {"/", "/usr", "/usr/lib", "/usr/local", "/usr/local/share", "/usr/local/share/quillorin"};
        for (const char* pcFolder : {"", "/pages", "/sub", "/sub/deeper"})
            oFolders << g_Help + pcFolder;
        const auto changed = [](const QString& a_Path) {
            struct stat oStat {};
            if (::stat(QFile::encodeName(a_Path).constData(), &oStat) != 0)
                return qint64(-1);
            return qint64(oStat.st_ctim.tv_sec) * 1000000000 + oStat.st_ctim.tv_nsec;
        };
        QMap<QString, qint64> oBefore;
        for (const QString& oFolder : oFolders)
            oBefore[QDir::cleanPath(oRoot.path(oFolder))] = changed(oRoot.path(oFolder));
        QMap<QString, qint64> oSynced;
        QStringList oUnsynced;
        bool bCommitted = false;
        NPlatform::CDurableFile::setObserver([&](NPlatform::CDurableFile::ECall a_Call, const QString& a_Path) {
            if (a_Call == NPlatform::CDurableFile::FolderSynced) {
                oSynced[QDir::cleanPath(a_Path)] = changed(a_Path);
            } else if (!bCommitted && a_Path.endsWith("/.tastrovin-journal")
                       && oRoot.readFile(NPlatform::CPaths::unmap(a_Path)).contains("\nphase finishing\n")) {
                bCommitted = true;
                for (auto it = oBefore.cbegin(); it != oBefore.cend(); ++it)
                    if (changed(it.key()) != it.value() && oSynced.value(it.key(), -2) != changed(it.key()))
                        oUnsynced << NPlatform::CPaths::unmap(it.key());
            }
        });
        const int iResult = oPanel.scanAndInstall();
        NPlatform::CDurableFile::setObserver(nullptr);
        QCOMPARE(iResult, int(CWorker::ResultDone));
        QVERIFY(bCommitted);
        QVERIFY2(oUnsynced.isEmpty(), qPrintable("changed since their last sync: " + oUnsynced.join(' ')));
        QCOMPARE(oRoot.readFile(g_Help + "/sub/deeper/page.html"), QByteArray("page"));
    }

    // While an installation stands unsettled (its journal could not be settled), nothing counts as installed: the
    // package is offered even where the version file already names it.
    void unsettledInstallShowsNoVersion()
    {
        TPanel oPanel(*m_Factory);
        QVERIFY(oPanel.m_Root.writeFile("/usr/local/share/quillorin/help/version.txt", "version=1.2.0\n"));
        QVERIFY(oPanel.build("doc-1.2.0-rocko-7.3-0.tar.bz2", {{"UPDATE.CONF", ""}}));
        for (const bool bUnsettled : {false, true}) {
            if (bUnsettled)
                QVERIFY(oPanel.m_Root.writeFile("/usr/local/share/quillorin/.tastrovin-journal", "tastrovin journal 1\n"));
            oPanel.m_Collector->m_Packages.clear();
            QCOMPARE(oPanel.m_Collector->Scan(g_Stick), 1);
            const TPackage& oPackage = oPanel.m_Collector->m_Packages.first();
            QCOMPARE(oPackage.m_Current.ToString(), QString(bUnsettled ? "Unknown" : "1.2.0"));
            QCOMPARE(oPackage.m_Selected, bUnsettled);
        }
    }

    // A DELETE never crosses onto another file system: a path that is a mount point, or holds one, is refused and
    // said so, the rest of the package goes on, and the mounted files stay, whether the package then installs or is
    // taken back.
    void deleteAcrossMount_data()
    {
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("mount");
        QTest::addColumn<bool>("fails");
        QTest::newRow("mount point") << "help/mnt" << "help/mnt" << false;
        QTest::newRow("mount point, install fails") << "help/mnt" << "help/mnt" << true;
        QTest::newRow("folder holding a mount") << "help/sub" << "help/sub/deeper/mnt" << false;
        QTest::newRow("folder holding a mount, install fails") << "help/sub" << "help/sub/deeper/mnt" << true;
    }
    void deleteAcrossMount()
    {
        QFETCH(QString, deleted);
        QFETCH(QString, mount);
        QFETCH(bool, fails);
        if (!CFullMedium::ownNamespace())
            QSKIP("no right to mount a file system here");
        TPanel oPanel(*m_Factory);
        const CTestRoot& oRoot = oPanel.m_Root;
        const QString oShare = "/usr/local/share/quillorin/";
        QVERIFY(oRoot.writeFile(oShare + "help/sub/own.txt", "own"));
        QVERIFY(oRoot.writeFile(oShare + "help/gone.txt", "gone"));
        QVERIFY(oRoot.writeFile(oShare + "help/index.html", "old index"));
        QVERIFY(oRoot.mkdir(oShare + "help/blocked/x"));
        QVERIFY(oRoot.mkdir(oShare + mount));
        CFullMedium oMount(oRoot.path(oShare + mount), {{"kept.txt", "kept"}}, CFullMedium::Mounted);
        QVERIFY(oMount.isValid());
        QMap<QString, QByteArray> oFiles = {
            {"UPDATE.CONF", ("DELETE=" + oShare + deleted + " " + oShare + "help/gone.txt\n").toUtf8()},
            {oShare.mid(1) + "help/index.html", "new index"}};
        if (fails)
            oFiles.insert(oShare.mid(1) + "help/blocked", "a file where a folder stands");
        QVERIFY(oPanel.build("doc-1.2.0-rocko-7.3-0.tar.bz2", oFiles));

        QStringList oMessages;
        if (fails)
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Install error"));
        QCOMPARE(oPanel.scanAndInstall(&oMessages), int(fails ? CWorker::ResultError : CWorker::ResultDone));
        QCOMPARE(oRoot.readFile(oShare + mount + "/kept.txt"), QByteArray("kept"));
        QCOMPARE(entriesOf(oRoot, oShare + mount), QStringList({"kept.txt"}));
        QCOMPARE(oRoot.readFile(oShare + "help/sub/own.txt"), QByteArray("own"));
        QVERIFY2(oMessages.contains("Delete refused, a file system is mounted: " + oShare + deleted),
                 qPrintable(oMessages.join('\n')));
        QCOMPARE(oMessages.contains("Delete " + oShare + "help/gone.txt"), true);
        QCOMPARE(QFileInfo::exists(oRoot.path(oShare + "help/gone.txt")), fails);
        QCOMPARE(oRoot.readFile(oShare + "help/index.html"), QByteArray(fails ? "old index" : "new index"));
    }

    // Signature, swapped package and unsafe members: refused, nothing installed, nothing outside the root.
    void refused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("logged");
        QTest::newRow("wrong key") << "wrongKey" << "Verification failure" << false;
        QTest::newRow("signature of another file") << "otherFile" << "Verification failure" << false;
        QTest::newRow("swapped after listing") << "swapped" << "Verification failure" << false;
        QTest::newRow("signature removed after listing") << "noSignature" << "Copy error" << false;
        QTest::newRow("absolute member") << "absolute" << "Unpack error: Absolute member name" << true;
        QTest::newRow("dot dot member") << "dotdot" << "Unpack error: Member name with '..'" << true;
        QTest::newRow("link leading out") << "linkOut" << "Unpack error: Link leading out" << true;
        QTest::newRow("absolute link") << "linkAbsolute" << "Unpack error: Link leading out" << true;
        QTest::newRow("member through a link") << "throughLink" << "Unpack error: Member placed through a link" << true;
        QTest::newRow("name with blank") << "blank" << "Unpack error: Member name with blank" << true;
        QTest::newRow("leading dash") << "dash" << "Unpack error: Member name beginning with '-'" << true;
        QTest::newRow("no control file") << "noConf" << "UPDATE.CONF not found!" << true;
        QTest::newRow("fifo member") << "fifo" << "Unpack error: Unsupported member type" << true;
        QTest::newRow("device member") << "device" << "Unpack error: Unsupported member type" << true;
        QTest::newRow("fifo in flat file list") << "fifoFlat" << "Unpack error: Unsupported member type" << true;
        QTest::newRow("hard link") << "hardLink" << "Unpack error: Hard link in the package" << true;
        QTest::newRow("hard link to /etc/passwd") << "hardLinkOut" << "Unpack error: Hard link in the package" << true;
        QTest::newRow("bzip2 bomb") << "bomb" << "Unpack error: The package does not fit into the RAM disk" << true;
        QTest::newRow("too many members") << "many" << "Unpack error: Too many members in the package" << true;
        QTest::newRow("package larger than the RAM disk") << "large" << "The package is too large for the RAM disk."
                                                          << false;
        QTest::newRow("signature is a fifo") << "fifoSignature" << "Copy error: the signature is not a regular file." << false;
    }
    void refused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(bool, logged);
        TPanel oPanel(*m_Factory);
        const QString oFile = "doc-1.2.0-rocko-7.3-0.tar.bz2";
        const QString oOutside = QDir::tempPath() + "/tastrovin-refused-" + QString::number(QCoreApplication::applicationPid());
        QMap<QString, QByteArray> oFiles = {{"UPDATE.CONF", "BSP=rocko-7.3-0\n"}, {"usr/x", "x"}};
        QStringList oExtra;
        QString oKey;
        if (kind == "wrongKey")
            oKey = m_Factory->otherPrivateKey();
        else if (kind == "absolute")
            oFiles["evil"] = "e", oExtra = QStringList{"-P", "--transform=s,^evil," + oOutside + ","};
        else if (kind == "dotdot")
            oFiles["evil"] = "e", oExtra = QStringList{"-P", "--transform=s,^evil,../../../../evil,"};
        else if (kind == "linkOut")
            oFiles["usr/up"] = "->../../../../..";
        else if (kind == "linkAbsolute")
            oFiles["usr/etc"] = "->" + oOutside.toUtf8();
        else if (kind == "throughLink")
            oFiles["usr/d"] = "->lib", oFiles["usr/lib/x"] = "x", oExtra = QStringList{"--transform=s,^usr/lib/x$,usr/d/x,"};
        else if (kind == "blank")
            oFiles["usr/sp ace"] = "x";
        else if (kind == "dash")
            oFiles["-rf"] = "x";
        else if (kind == "noConf")
            oFiles.remove("UPDATE.CONF");
        else if (kind == "fifo")
            oFiles["usr/pipe"] = "<fifo>";
        else if (kind == "device")
            oFiles["usr/null"] = "<chardev>";
        else if (kind == "fifoFlat")
            oFiles["pipe"] = "<fifo>", oFiles["UPDATE.CONF"] = "DEST_FILE1=/usr\nFILE_LIST=pipe\n";
        else if (kind == "hardLink")
            oFiles["usr/h"] = "<hardlink:usr/x>";
        else if (kind == "hardLinkOut")
            oFiles["usr/h"] = "<hardlink:usr/x>", oExtra = QStringList{"-P", "--transform=s,^usr/x$,/etc/passwd,RSh"};
        else if (kind == "bomb")
            oFiles["usr/zeros"] = "<zeros:8388608>", setRamDiskFree(oPanel.m_Root, 4 << 20);
        else if (kind == "many")
            oFiles["usr/many"] = "<many:20001>";
        else if (kind == "large")
            oFiles["usr/big"] = randomBytes(8192), setRamDiskFree(oPanel.m_Root, 1024);
        QVERIFY(oPanel.build(oFile, oFiles, oExtra, oKey));

        if (kind == "otherFile") {
            QVERIFY(oPanel.build("other.tar.bz2", {{"UPDATE.CONF", ""}}));
            QFile::remove(oPanel.stick(oFile + ".sha1"));
            QVERIFY(QFile::copy(oPanel.stick("other.tar.bz2.sha1"), oPanel.stick(oFile + ".sha1")));
            QFile::remove(oPanel.stick("other.tar.bz2"));
            QFile::remove(oPanel.stick("other.tar.bz2.sha1"));
        }
        oPanel.m_Collector->Scan(g_Stick);
        oPanel.m_Packages = oPanel.m_Collector->m_Packages;
        QCOMPARE(oPanel.m_Packages.size(), 1);
        QVERIFY(oPanel.m_Packages.first().m_Selected);
        if (kind == "swapped") {
            // After the listing, another (unsigned) package takes the place of the signed one.
            QTemporaryDir oOther;
            CPackageFactory oOtherFactory;
            QVERIFY(oOtherFactory.build(oOther.path() + "/p.tar.bz2", {{"UPDATE.CONF", ""}, {"usr/bad", "bad"}}));
            QFile::remove(oPanel.stick(oFile));
            QVERIFY(QFile::copy(oOther.path() + "/p.tar.bz2", oPanel.stick(oFile)));
        } else if (kind == "noSignature") {
            QFile::remove(oPanel.stick(oFile + ".sha1"));
        } else if (kind == "fifoSignature") {
            // After the scan: the copy must not hang on it.
            QFile::remove(oPanel.stick(oFile + ".sha1"));
            QVERIFY(::mkfifo(QFile::encodeName(oPanel.stick(oFile + ".sha1")).constData(), 0644) == 0);
        }

        QStringList oMessages;
                const int iResult = oPanel.install(&oMessages);
        QCOMPARE(iResult, int(CWorker::ResultError));
        QVERIFY2(oMessages.last().contains(message), qPrintable(oMessages.last()));
        QVERIFY(oPanel.m_Packages.first().m_Selected);
        QCOMPARE(oPanel.logLines().size(), logged ? 1 : 0);
        QVERIFY(!QFileInfo::exists(oPanel.m_Root.path("/usr/x")));
        QVERIFY(!QFileInfo::exists(oPanel.m_Root.path("/usr/bad")));
        QVERIFY(!QFileInfo::exists(oPanel.m_Root.path("/UPDATE.CONF")));
        // Nothing was unpacked for a refused member list.
        if (kind != "noConf")
            QVERIFY(QDir(oPanel.m_Root.path("/tmp/tastrovin")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        // Neither the package copy nor an unpacked tree stays on the RAM disk.
        QVERIFY(!QFileInfo::exists(oPanel.m_Root.path("/tmp/tastrovin-package")));
        QVERIFY(QDir(oPanel.m_Root.path("/tmp/tastrovin")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        QVERIFY(!QFileInfo::exists(oPanel.m_Root.path("/usr/pipe")));
        QVERIFY(!QFileInfo::exists(oPanel.m_Root.path("/usr/null")));
        QVERIFY(!QFileInfo::exists(oPanel.m_Root.path("/usr/h")));
        QVERIFY(!QFileInfo::exists(oOutside));
        QVERIFY(!QFileInfo(oOutside).isSymLink());
        QVERIFY(!QFileInfo::exists(QFileInfo(oPanel.m_Root.root()).absolutePath() + "/evil"));
    }

    // The install order is the order of a second sort: the first program or installer ends the call.
    void installOrder_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("logged");
        QTest::newRow("program before help") << QStringList({"bin-2.2.3-rocko-7.3-0", "doc-1.2.0-rocko-7.3-0"}) << 3
                                             << QStringList({"bin-2.2.3-rocko-7.3-0.tar.bz2"});
        QTest::newRow("installer first") << QStringList({"bin-2.2.3-rocko-7.3-0", "doc-1.2.0-rocko-7.3-0", "ins-2.2.4-rocko-7.3-0"})
                                         << 2 << QStringList({"ins-2.2.4-rocko-7.3-0.tar.bz2"});
        QTest::newRow("help files only") << QStringList({"doc-1.2.0-rocko-7.3-0", "fw-1.0.0-rocko-7.3-0"}) << 1
                                         << QStringList({"doc-1.2.0-rocko-7.3-0.tar.bz2", "fw-1.0.0-rocko-7.3-0.tar.bz2"});
    }
    void installOrder()
    {
        QFETCH(QStringList, files);
        QFETCH(int, result);
        QFETCH(QStringList, logged);
        TPanel oPanel(*m_Factory);
        for (const QString& oFile : files)
            QVERIFY(oPanel.build(oFile + ".tar.bz2", {{"UPDATE.CONF", ""}, {"usr/" + oFile, "x"}}));
        oPanel.m_Collector->Scan(g_Stick);
        oPanel.m_Packages = oPanel.m_Collector->m_Packages;
        CUpdateCollector::SortPackages(oPanel.m_Packages); // as the window shows them
        QCOMPARE(oPanel.install(), result);
        QStringList oLogged;
        for (const QString& oLine : oPanel.logLines())
            oLogged << oLine.section(' ', 1);
        QCOMPARE(oLogged, logged);
        for (const TPackage& oPackage : oPanel.m_Packages)
            QCOMPARE(oPackage.m_Selected, !logged.contains(oPackage.m_FileInfo.fileName()));
    }

    // Verification and unpacking use one private copy: a package changed on the stick in between is not seen.
    void swappedAfterVerification()
    {
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        QVERIFY(m_Factory->installPublicKey(oRoot));
        const QString oFile = oRoot.path(g_Stick + "/doc-1.2.0-rocko-7.3-0.tar.bz2");
        QVERIFY(m_Factory->build(oFile, {{"UPDATE.CONF", ""}, {"usr/good", "good"}}));
        QTemporaryDir oOther;
        QVERIFY(m_Factory->build(oOther.path() + "/bad.tar.bz2", {{"UPDATE.CONF", ""}, {"usr/bad", "bad"}}, {},
                                 m_Factory->otherPrivateKey()));
        CSwappingSystem oSystem(testBoardOptions(), oFile, oOther.path() + "/bad.tar.bz2");
        CUpdateCollector oCollector(6, oSystem);
        QCOMPARE(oCollector.Scan(g_Stick), 1);
        CWorker oWorker(oSystem);
        TPackageList oPackages = oCollector.m_Packages;
        QCOMPARE(oWorker.Install(oPackages), int(CWorker::ResultDone));
        QCOMPARE(oRoot.readFile("/usr/good"), QByteArray("good"));
        QVERIFY(!QFileInfo::exists(oRoot.path("/usr/bad")));
    }

    // DELETE never removes "/", a one-component path, the work folder or a folder holding it (also through a
    // link); the package still installs.
    void deleteFloor()
    {
        TPanel oPanel(*m_Factory);
        CTestRoot& oRoot = oPanel.m_Root;
        oRoot.writeFile("/usr/local/old/x", "old");
        oRoot.writeFile("/usr/local/older/x", "old");
        oRoot.writeFile("/usr/keep", "keep");
        oRoot.writeFile("/opt/keep", "keep");
        QVERIFY(QFile::link(oRoot.path("/tmp"), oRoot.path("/lnk")));
        QVERIFY(QFile::link(oRoot.path("/tmp"), oRoot.path("/usr/lnk")));
        // A trailing "/" or "." would empty the link's folder rather than remove the link.
        const QStringList oRefused = {"/", "/usr", "/opt/", "/./usr", "/tmp", "/tmp/tastrovin", "//tmp//tastrovin/",
                                      "/tmp/./tastrovin", "/lnk/tastrovin", "/usr/..", "tmp/tastrovin",
                                      "/usr/lnk/", "/usr/lnk/.", "/usr/./lnk//"};
        QVERIFY(oPanel.build("doc-1.2.0-rocko-7.3-0.tar.bz2",
                             {{"UPDATE.CONF", "DELETE=" + oRefused.join(' ').toUtf8() + " /usr/local/old //usr/local/./older/\n"},
                              {"usr/share/new", "new"}}));
        QStringList oMessages;
        QCOMPARE(oPanel.scanAndInstall(&oMessages), int(CWorker::ResultDone));
        for (const QString& oPath : oRefused)
            QVERIFY2(oMessages.contains("Delete error at " + oPath), qPrintable(oPath));
        QVERIFY(oMessages.contains("Delete /usr/local/old"));
        QVERIFY(oMessages.contains("Delete //usr/local/./older/"));
        QVERIFY(!QFileInfo::exists(oRoot.path("/usr/local/old")));
        QVERIFY(!QFileInfo::exists(oRoot.path("/usr/local/older")));
        QCOMPARE(oRoot.readFile("/usr/keep"), QByteArray("keep"));
        QCOMPARE(oRoot.readFile("/opt/keep"), QByteArray("keep"));
        QCOMPARE(oRoot.readFile("/usr/share/new"), QByteArray("new"));
        QVERIFY(QFileInfo(oRoot.path("/tmp/tastrovin")).isDir());
        QVERIFY(QFileInfo(oRoot.path("/usr/lnk")).isSymLink());
        QCOMPARE(oMessages.last(), QString("Ready"));
    }

    // A stick file name with line ends or other control characters cannot forge a line of the update log.
    void logNameSanitized()
    {
        TPanel oPanel(*m_Factory);
        const QString oFile = "doc-1.2.0-rocko-7.3-0\n2020-01-01T00:00:00ZZ bin-9.9.9\t\x1b\u0085\u2028x.tar.bz2";
        QVERIFY(oPanel.build(oFile, {{"UPDATE.CONF", ""}, {"usr/x", "x"}}));
        oPanel.m_Collector->Scan(g_Stick);
        oPanel.m_Packages = oPanel.m_Collector->m_Packages;
        QCOMPARE(oPanel.m_Packages.size(), 1);
        oPanel.m_Packages.first().m_Selected = true;
        QCOMPARE(oPanel.install(), int(CWorker::ResultDone));
        const QStringList oLines = oPanel.logLines();
        QCOMPARE(oLines, QStringList({"2024-03-01T10:15:30ZZ doc-1.2.0-rocko-7.3-0?2020-01-01T00:00:00ZZ bin-9.9.9????x.tar.bz2"}));
    }

    // Owners are listed as numbers: an owner name with a line end cannot put the member check out of step.
    void ownerNameWithLineEnd()
    {
        TPanel oPanel(*m_Factory);
        QVERIFY(oPanel.build("doc-1.2.0-rocko-7.3-0.tar.bz2", {{"UPDATE.CONF", ""}, {"usr/x", "x"}},
                             {"--owner=evil\n-rw-r--r-- root/root 2 2026-12-14 08.10 x:0"}));
        QStringList oMessages;
        QCOMPARE(oPanel.scanAndInstall(&oMessages), int(CWorker::ResultDone));
        QCOMPARE(oPanel.m_Root.readFile("/usr/x"), QByteArray("x"));
        QCOMPARE(oMessages.last(), QString("Ready"));
    }

    // A validly signed package that tar cannot read: a short text on screen, tar's own words in the log.
    void toolOutputInLog()
    {
        TPanel oPanel(*m_Factory);
        const QString oFile = oPanel.stick("doc-1.2.0-rocko-7.3-0.tar.bz2");
        QVERIFY(oPanel.m_Root.writeFile(g_Stick + "/doc-1.2.0-rocko-7.3-0.tar.bz2", "BZh91AY&SY this is no archive"));
        QVERIFY(m_Factory->sign(oFile, oFile + ".sha1"));
        QStringList oMessages;
        QCOMPARE(oPanel.scanAndInstall(&oMessages), int(CWorker::ResultError));
        QCOMPARE(oMessages.last(), QString("Unpack error: the package is damaged."));
        const QStringList oLines = oPanel.logLines();
        QVERIFY2(oLines.size() >= 2, qPrintable(oLines.join('|')));
        QCOMPARE(oLines.first(), QString("2024-03-01T10:15:30ZZ doc-1.2.0-rocko-7.3-0.tar.bz2"));
        QVERIFY2(oLines.at(1).startsWith("2024-03-01T10:15:30ZZ    ") && oLines.join('\n').contains("bzip2"),
                 qPrintable(oLines.join('|')));
        QVERIFY(!QFileInfo::exists(oPanel.m_Root.path("/tmp/tastrovin-package")));
    }

    // A termination request during a blocking step kills the command and ends the installation at once.
    void terminatedDuringStep()
    {
        CTestRoot oRoot;
        addFakeBoardTools(oRoot);
        QVERIFY(m_Factory->installPublicKey(oRoot));
        oRoot.addTool("/usr/bin/hang", "echo $$ > '" + oRoot.path("/hang.pid").toUtf8() + "'\nexec sleep 600\n");
        QVERIFY(m_Factory->build(oRoot.path(g_Stick + "/doc-1.2.0-rocko-7.3-0.tar.bz2"), {{"UPDATE.CONF", ""}, {"usr/x", "x"}}));
        CHangingSystem oSystem(testBoardOptions());
        CUpdateCollector oCollector(6, oSystem);
        QCOMPARE(oCollector.Scan(g_Stick), 1);
        CWorker oWorker(oSystem);
        TPackageList oPackages = oCollector.m_Packages;
        std::thread oSignal([&oRoot]() {
            for (int i = 0; i < 3000 && oRoot.readFile("/hang.pid").isEmpty(); ++i)
                QThread::msleep(10);
            NPlatform::CCommandRunner::terminateAll();
        });
        QSignalSpy oSpy(&oWorker, &CWorker::message);
        const int iResult = oWorker.Install(oPackages);
        oSignal.join();
        NPlatform::CCommandRunner::clearTermination();
        QCOMPARE(iResult, int(CWorker::ResultError));
        QCOMPARE(oSpy.last().at(0).toString(), QString("Update cancelled."));
        const pid_t iPid = oRoot.readFile("/hang.pid").trimmed().toInt();
        QVERIFY(iPid > 0);
        QVERIFY(::kill(iPid, 0) != 0); // killed, not left running
        QVERIFY(!QFileInfo::exists(oRoot.path("/tmp/tastrovin-package")));
        QVERIFY(!QFileInfo::exists(oRoot.path("/usr/x")));
        QVERIFY(oPackages.first().m_Selected);
    }

    void nothingSelected()
    {
        TPanel oPanel(*m_Factory);
        QVERIFY(oPanel.build("doc-1.2.0-rocko-7.3-0.tar.bz2", {{"UPDATE.CONF", ""}}));
        oPanel.m_Collector->Scan(g_Stick);
        oPanel.m_Packages = oPanel.m_Collector->m_Packages;
        oPanel.m_Packages.first().m_Selected = false;
        QCOMPARE(oPanel.install(), int(CWorker::ResultDone));
        QVERIFY(!QFileInfo::exists(oPanel.m_Root.path("/tmp/tastrovin")));
        QVERIFY(oPanel.logLines().isEmpty());
        TPackageList oEmpty;
        QCOMPARE(oPanel.m_Worker->Install(oEmpty), int(CWorker::ResultDone));
    }

    void updateLog()
    {
        TPanel oPanel(*m_Factory);
        const QDateTime oBefore = m_Clock.currentDateTime();
        // Just before midnight UTC, while the local date is already the next day.
        m_Clock.setDateTime(QDateTime(QDate(2024, 3, 2), QTime(0, 59, 30), Qt::OffsetFromUTC, 3600));
        oPanel.m_Worker->WriteLog("doc-1.0.0-rocko-7.3-0.tar.bz2");
        m_Clock.setDateTime(QDateTime(QDate(2024, 3, 2), QTime(8, 0, 0), Qt::UTC));
        oPanel.m_Worker->WriteLog("bin-2.2.3-rocko-7.3-0.tar.bz2");
        m_Clock.setDateTime(oBefore);
        QCOMPARE(oPanel.m_Root.readFile("/usr/local/share/quillorin/update.log"),
                 QByteArray("2024-03-01T23:59:30ZZ doc-1.0.0-rocko-7.3-0.tar.bz2\n"
                            "2024-03-02T08:00:00ZZ bin-2.2.3-rocko-7.3-0.tar.bz2\n"));

        // The product folder is not made: the line is lost silently.
        QVERIFY(QDir(oPanel.m_Root.path("/usr/local/share/quillorin")).removeRecursively());
        oPanel.m_Worker->WriteLog("x.tar.bz2");
        QVERIFY(!QFileInfo::exists(oPanel.m_Root.path("/usr/local/share/quillorin")));
    }
};

QTEST_GUILESS_MAIN(TstUpdaterInstall)
#include "tst_updaterinstall.moc"
