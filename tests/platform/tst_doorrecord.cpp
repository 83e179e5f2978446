// The run-time door check itself: a child process (this program) does one kind of open, load or start in a
// platform root with the recorder preloaded; what a door of src/platform did is marked with the door's name,
// anything else is a finding unless it is a system file outside the root that the allow list names.
#include "commandrunner.h"
#include "doormark.h"
#include "durablefile.h"
#include "filecopy.h"
#include "paths.h"
#include "storedfile.h"
#include "doorrecord.h"
#include "testroot.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>

using namespace NPlatform;

namespace {
const QString g_oFILE = QStringLiteral("/usr/local/share/quillorin/a.xml");
const QString g_oOTHER = QStringLiteral("/usr/local/share/quillorin/b.xml");
const QString g_oEVENTS = QStringLiteral("/usr/local/share/quillorin/events.log");
const QString g_oTOOL = QStringLiteral("/usr/bin/tool");
// Run from a copy of this program in a folder of its own, without the supervisor program beside it.
const QString g_oRUN_ALONE = QStringLiteral("CCommandRunner::run without the supervisor program");

// A forked child that runs /bin/true by one of the list variants of exec; 0 when it ran.
int forkExec(const QString& a_oVariant)
{
    const pid_t iPid = ::fork();
    if (iPid == 0) {
        char* const apcEnv[] = {nullptr};
        if (a_oVariant == QLatin1String("execl"))
            ::execl("/bin/true", "true", static_cast<char*>(nullptr));
        else if (a_oVariant == QLatin1String("execle"))
            ::execle("/bin/true", "true", static_cast<char*>(nullptr), apcEnv);
        else
            ::execlp("true", "true", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int iStatus = 0;
    return iPid > 0 && ::waitpid(iPid, &iStatus, 0) == iPid && WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0 ? 0 : 1;
}

// What the child does, by name; its exit code is 0 when the call reached the file or program.
int childDoes(const QString& a_oCase)
{
    const QString oFile = NPlatform::path(g_oFILE);
    const QByteArray oName = QFile::encodeName(oFile);
    if (a_oCase == QLatin1String("QFile")) {
        QFile oIn(oFile);
        return oIn.open(QIODevice::ReadOnly) ? 0 : 1;
    }
    if (a_oCase == QLatin1String("door the list does not name")) {
        const CDoorMark oDoor("CPlanted");
        QFile oIn(oFile);
        return oIn.open(QIODevice::ReadOnly) ? 0 : 1;
    }
    if (a_oCase == QLatin1String("std::fopen")) {
        FILE* poFile = std::fopen(oName.constData(), "r");
        return poFile && std::fclose(poFile) == 0 ? 0 : 1;
    }
    if (a_oCase == QLatin1String("std::ifstream"))
        return std::ifstream(oName.constData()).good() ? 0 : 1;
    // A forked child that closes its descriptors and takes their numbers for a channel of its own, as a web
    // engine's renderer does: what it then opens is recorded, and nothing of the record goes into the channel.
    if (a_oCase == QLatin1String("forked child reusing the descriptors")) {
        ::close(::open("/proc/self/status", O_RDONLY)); // the record is open from here on
        const pid_t iPid = ::fork();
        if (iPid == 0) {
            int aiChannel[2];
            if (::pipe(aiChannel) != 0)
                ::_exit(2);
            for (int iFd = 3; iFd < 1024; ++iFd)
                if (iFd != aiChannel[0] && iFd != aiChannel[1])
                    ::dup2(aiChannel[1], iFd);
            const int iFile = ::open(oName.constData(), O_RDONLY);
            ::fcntl(aiChannel[0], F_SETFL, O_NONBLOCK);
            char cByte = 0;
            ::_exit(iFile >= 0 && ::read(aiChannel[0], &cByte, 1) < 0 ? 0 : 1);
        }
        int iStatus = 0;
        return iPid > 0 && ::waitpid(iPid, &iStatus, 0) == iPid && WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : 1;
    }
    if (a_oCase == QLatin1String("event log by std::ifstream"))
        return std::ifstream(QFile::encodeName(NPlatform::path(g_oEVENTS)).constData()).good() ? 0 : 1;
    const QFileInfo oInfo(oFile);
    if (a_oCase == QLatin1String("QDir::entryList"))
        return QDir(oInfo.absolutePath()).entryList(QDir::Files).contains(oInfo.fileName()) ? 0 : 1;
    if (a_oCase == QLatin1String("opendir")) {
        DIR* poDir = ::opendir(QFile::encodeName(oInfo.absolutePath()).constData());
        return poDir && ::closedir(poDir) == 0 ? 0 : 1;
    }
    if (a_oCase == QLatin1String("QFile write"))  {
        QFile oOut(oFile);
        return oOut.open(QIODevice::WriteOnly | QIODevice::Append) ? 0 : 1;
    }
    if (a_oCase == QLatin1String("QProcess")) {
        QProcess oProcess;
        oProcess.start(NPlatform::path(g_oTOOL), QStringList());
        return oProcess.waitForFinished(10000) && oProcess.exitCode() == 0 ? 0 : 1;
    }
    if (a_oCase == QLatin1String("std::system"))
        return std::system(QFile::encodeName(NPlatform::path(g_oTOOL)).constData()) == 0 ? 0 : 1;
    if (a_oCase == QLatin1String("popen")) {
        FILE* poPipe = ::popen(QFile::encodeName(NPlatform::path(g_oTOOL)).constData(), "r");
        return poPipe && ::pclose(poPipe) == 0 ? 0 : 1;
    }
    if (a_oCase.startsWith(QLatin1String("exec")))
        return forkExec(a_oCase);
    if (a_oCase == QLatin1String("dlopen")) {
        void* pvLibrary = ::dlopen("libm.so.6", RTLD_NOW | RTLD_LOCAL);
        return pvLibrary && ::dlclose(pvLibrary) == 0 ? 0 : 1;
    }
    if (a_oCase == QLatin1String("CStoredFile::read")) {
        QByteArray oData;
        return CStoredFile::read(oFile, oData) == CStoredFile::Ok ? 0 : 1;
    }
    if (a_oCase == QLatin1String("CStoredFile::open")) {
        QFile oIn;
        return CStoredFile::open(oFile, oIn, CStoredFile::DEFAULT_CAP) == CStoredFile::Ok ? 0 : 1;
    }
    if (a_oCase == QLatin1String("CStoredFile::entryList"))
        return CStoredFile::entryList(QDir(oInfo.absolutePath()), QDir::Files).contains(oInfo.fileName()) ? 0 : 1;
    if (a_oCase == QLatin1String("CDurableFile::write"))
        return CDurableFile::write(oFile, "<a/>") ? 0 : 1;
    if (a_oCase == QLatin1String("CDurableFile::keepCopy"))
        return CDurableFile::keepCopy(oFile, "<a/>").isEmpty() ? 1 : 0;
    if (a_oCase == QLatin1String("CDurableFile::openToWrite")) {
        QString oProblem;
        const int iFd = CDurableFile::openToWrite(oFile, O_WRONLY | O_APPEND, oProblem);
        return iFd >= 0 && ::close(iFd) == 0 ? 0 : 1;
    }
    if (a_oCase == QLatin1String("CDurableFile::openNew")) {
        QFile oOut(oFile);
        return CDurableFile::openNew(oOut, QIODevice::WriteOnly | QIODevice::Truncate) ? 0 : 1;
    }
    // A mode that keeps the content: whether the door opens the file is what the record shows.
    if (a_oCase.startsWith(QLatin1String("CDurableFile::openNew "))) {
        QFile oIn(oFile);
        CDurableFile::openNew(oIn, a_oCase.endsWith(QLatin1String("ReadOnly")) ? QIODevice::ReadOnly
                                                                                : QIODevice::ReadWrite);
        return 0;
    }
    if (a_oCase == QLatin1String("CFileCopy progress")) {
        // The caller's progress call reads a file of its own while the copy runs.
        bool bRead = false;
        const auto fnProgress = [&bRead](qint64) {
            QFile oIn(NPlatform::path(g_oOTHER));
            bRead = oIn.open(QIODevice::ReadOnly) || bRead;
            return true;
        };
        return CFileCopy::copy(oFile, oFile + QStringLiteral(".copy"), fnProgress) == CFileCopy::Ok && bRead ? 0 : 1;
    }
    if (a_oCase == QLatin1String("CCommandRunner::run"))
        return CCommandRunner::run(g_oTOOL, {}, 10000).ok() ? 0 : 1;
    if (a_oCase == QLatin1String("CCommandRunner::runStarter"))
        return CCommandRunner::runStarter(g_oTOOL, {}, 10000).ok() ? 0 : 1;
    if (a_oCase == g_oRUN_ALONE)
        return CCommandRunner::supervisorProgram().isEmpty() && CCommandRunner::run(g_oTOOL, {}, 10000).ok() ? 0 : 1;
    // A file of the process itself, which the allow list names, and a file of the machine, which it does not.
    if (a_oCase == QLatin1String("outside the root") || a_oCase == QLatin1String("root escape")) {
        QFile oIn(a_oCase == QLatin1String("root escape") ? QStringLiteral("/etc/os-release")
                                                         : QStringLiteral("/proc/self/status"));
        return oIn.open(QIODevice::ReadOnly) ? 0 : 1;
    }
    return 2;
}
} // namespace

class TstDoorRecord : public QObject
{
    Q_OBJECT

private slots:
    // Each kind of open, load or start once, as the record sees it: marked with its door's name when a door made
    // it, a finding when no door made it and it is not a system file the allow list names.
    void eachOpenAndStartIsRecordedWithItsDoor_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("recorded"); // "<door|none> <access> <path>"; empty: nothing in the root recorded
        QTest::addColumn<bool>("finding");     // listed by unmarked()
        QTest::newRow("QFile read") << "QFile" << "none read " + g_oFILE << true;
        QTest::newRow("std::fopen") << "std::fopen" << "none read " + g_oFILE << true;
        QTest::newRow("std::ifstream") << "std::ifstream" << "none read " + g_oFILE << true;
        QTest::newRow("QFile write") << "QFile write" << "none write " + g_oFILE << true;
        QTest::newRow("QProcess") << "QProcess" << "none exec " + g_oTOOL << true;
        QTest::newRow("std::system") << "std::system" << "none exec /bin/sh" << true;
        QTest::newRow("popen") << "popen" << "none exec /bin/sh" << true;
        // Planted where the record saw nothing or the allow list let it pass by its path.
        QTest::newRow("event log by std::ifstream") << "event log by std::ifstream" << "none read " + g_oEVENTS << true;
        QTest::newRow("forked child reusing the descriptors")
            << "forked child reusing the descriptors" << "none read " + g_oFILE << true;
        QTest::newRow("execl") << "execl" << "none exec /bin/true" << true;
        QTest::newRow("execle") << "execle" << "none exec /bin/true" << true;
        QTest::newRow("execlp") << "execlp" << "none exec true" << true;
        QTest::newRow("dlopen") << "dlopen" << "none load libm.so.6" << true;
        QTest::newRow("root escape") << "root escape" << "none read /etc/os-release" << true;
        QTest::newRow("CFileCopy progress") << "CFileCopy progress" << "none read " + g_oOTHER << true;
        QTest::newRow("door the list does not name")
            << "door the list does not name" << "CPlanted read " + g_oFILE << true;
        QTest::newRow("QDir::entryList") << "QDir::entryList" << "none dir /usr/local/share/quillorin" << true;
        QTest::newRow("opendir") << "opendir" << "none dir /usr/local/share/quillorin" << true;
        QTest::newRow("CDurableFile::openNew ReadOnly") << "CDurableFile::openNew ReadOnly" << QString() << false;
        QTest::newRow("CDurableFile::openNew ReadWrite") << "CDurableFile::openNew ReadWrite" << QString() << false;
        QTest::newRow("CStoredFile::read") << "CStoredFile::read" << "CStoredFile read " + g_oFILE << false;
        QTest::newRow("CStoredFile::open") << "CStoredFile::open" << "CStoredFile read " + g_oFILE << false;
        QTest::newRow("CStoredFile::entryList")
            << "CStoredFile::entryList" << "CStoredFile dir /usr/local/share/quillorin" << false;
        QTest::newRow("CDurableFile::write")
            << "CDurableFile::write" << "CDurableFile write " + g_oFILE + ".tmp" << false;
        QTest::newRow("CDurableFile::keepCopy")
            << "CDurableFile::keepCopy" << "CDurableFile write " + g_oFILE + ".bad" << false;
        QTest::newRow("CDurableFile::openToWrite")
            << "CDurableFile::openToWrite" << "CDurableFile write " + g_oFILE << false;
        QTest::newRow("CDurableFile::openNew") << "CDurableFile::openNew" << "CDurableFile write " + g_oFILE << false;
        // A run starts its tool through the supervisor program, a starter of a service the tool itself, and so does a
        // run without the supervisor program, from its forked copy of the program.
        QTest::newRow("CCommandRunner::run")
            << "CCommandRunner::run" << "CCommandRunner exec " + CCommandRunner::supervisorProgram() << false;
        QTest::newRow("CCommandRunner::run without the supervisor program")
            << g_oRUN_ALONE << "CCommandRunner exec " + g_oTOOL << false;
        QTest::newRow("CCommandRunner::runStarter")
            << "CCommandRunner::runStarter" << "CCommandRunner exec " + g_oTOOL << false;
        QTest::newRow("outside the root") << "outside the root" << "none read /proc/self/status" << false;
    }

    void eachOpenAndStartIsRecordedWithItsDoor()
    {
        QFETCH(QString, what);
        QFETCH(QString, recorded);
        QFETCH(bool, finding);
        CTestRoot oRoot;
        QVERIFY(oRoot.writeFile(g_oFILE, "<a/>"));
        QVERIFY(oRoot.writeFile(g_oOTHER, "<b/>"));
        QVERIFY(oRoot.writeFile(g_oEVENTS, "entry\n"));
        QVERIFY(oRoot.addTool(g_oTOOL, "exit 0\n"));
        QTemporaryDir oAlone;
        QString oChildProgram = QCoreApplication::applicationFilePath();
        if (what == g_oRUN_ALONE) {
            oChildProgram = oAlone.filePath(QFileInfo(oChildProgram).fileName());
            QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), oChildProgram));
        }
        CDoorRecord oRecord;
        QProcessEnvironment oEnvironment = QProcessEnvironment::systemEnvironment();
        oEnvironment.insert(QStringLiteral("QUILLORIN_ROOT"), oRoot.root());
        oRecord.addTo(oEnvironment);
        QProcess oChild;
        oChild.setProcessEnvironment(oEnvironment);
        oChild.setProcessChannelMode(QProcess::ForwardedChannels);
        oChild.start(oChildProgram, {QStringLiteral("--door-child"), what});
        QVERIFY(oChild.waitForFinished(30000));
        QCOMPARE(oChild.exitCode(), 0);

        // What the child did in the root, every start and load, and the row's own line wherever it is.
        const QString oProgram = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QStringList oSeen;
        for (const QString& roLine : oRecord.lines()) {
            const QStringList oFields = roLine.split(QLatin1Char('\t'));
            if (oFields.size() < 6 || oFields.at(1) != oProgram || oFields.at(4) == QLatin1String("start"))
                continue;
            QString oPath = oFields.at(5);
            const bool bInRoot = oPath.startsWith(oRoot.root() + QLatin1Char('/'));
            if (bInRoot)
                oPath = oPath.mid(oRoot.root().size());
            const QString oEntry = oFields.at(2) + QLatin1Char(' ') + oFields.at(4) + QLatin1Char(' ') + oPath;
            if (bInRoot || oFields.at(4) == QLatin1String("exec") || oEntry == recorded)
                oSeen << oEntry;
        }
        const QStringList oFindings = oRecord.unmarked(oRoot.root(), oProgram);
        if (recorded.isEmpty()) {
            QVERIFY2(oSeen.isEmpty(), qPrintable(oSeen.join(QLatin1Char('\n'))));
        } else {
            QVERIFY2(oSeen.contains(recorded), qPrintable(oSeen.join(QLatin1Char('\n'))));
            // "<access> <path>", followed by the door's name when one made it
            const QString oFinding = recorded.section(QLatin1Char(' '), 1);
            const bool bFound = std::any_of(oFindings.cbegin(), oFindings.cend(), [&oFinding](const QString& a_oFound) {
                return a_oFound == oFinding || a_oFound.startsWith(oFinding + QLatin1String(" (door "));
            });
            QCOMPARE(bFound, finding);
        }
        // A run with nothing planted is clean as a whole: what the program, Qt and the C library open outside the
        // root is named in the allow list.
        if (!finding)
            QVERIFY2(oFindings.isEmpty(), qPrintable(oFindings.join(QLatin1Char('\n'))));
        // The program's own start is recorded too.
        QVERIFY(oRecord.lines().first().contains(QStringLiteral("\tstart\t")));
    }
};

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--door-child") == 0) {
        QCoreApplication oApplication(argc, argv);
        return childDoes(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication oApplication(argc, argv);
    TstDoorRecord oTest;
    return QTest::qExec(&oTest, argc, argv);
}

#include "tst_doorrecord.moc"
