// The run-time door check itself: a child process (this program) does one kind of open or start in a platform
// root with the recorder preloaded; what a door of src/platform did is marked, anything else is a finding.
#include "commandrunner.h"
#include "durablefile.h"
#include "paths.h"
#include "storedfile.h"
#include "doorrecord.h"
#include "testroot.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <fstream>

using namespace NPlatform;

namespace {
const QString g_oFILE = QStringLiteral("/usr/local/share/quillorin/a.xml");
const QString g_oTOOL = QStringLiteral("/usr/bin/tool");

// What the child does, by name; its exit code is 0 when the call reached the file or program.
int childDoes(const QString& a_oCase)
{
    const QString oFile = NPlatform::path(g_oFILE);
    const QByteArray oName = QFile::encodeName(oFile);
    if (a_oCase == QLatin1String("QFile")) {
        QFile oIn(oFile);
        return oIn.open(QIODevice::ReadOnly) ? 0 : 1;
    }
    if (a_oCase == QLatin1String("std::fopen")) {
        FILE* poFile = std::fopen(oName.constData(), "r");
        return poFile && std::fclose(poFile) == 0 ? 0 : 1;
    }
    if (a_oCase == QLatin1String("std::ifstream"))
        return std::ifstream(oName.constData()).good() ? 0 : 1;
    if (a_oCase == QLatin1String("opendir")) {
        DIR* poDir = ::opendir(QFile::encodeName(QFileInfo(oFile).absolutePath()).constData());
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
    if (a_oCase == QLatin1String("CStoredFile::read")) {
        QByteArray oData;
        return CStoredFile::read(oFile, oData) == CStoredFile::Ok ? 0 : 1;
    }
    if (a_oCase == QLatin1String("CStoredFile::open")) {
        QFile oIn;
        return CStoredFile::open(oFile, oIn, CStoredFile::DEFAULT_CAP) == CStoredFile::Ok ? 0 : 1;
    }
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
    if (a_oCase == QLatin1String("CCommandRunner::run"))
        return CCommandRunner::run(g_oTOOL, {}, 10000).ok() ? 0 : 1;
    if (a_oCase == QLatin1String("outside the root")) {
        QFile oIn(QStringLiteral("/proc/self/status"));
        return oIn.open(QIODevice::ReadOnly) ? 0 : 1;
    }
    return 2;
}
} // namespace

class TstDoorRecord : public QObject
{
    Q_OBJECT

private slots:
    // Each kind of open or start once, as the record sees it: marked when a door made it, a finding otherwise.
    void eachOpenAndStartIsRecordedWithItsDoor_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("recorded"); // "<door|none> <access> <panel path>"; empty: nothing recorded
        QTest::addColumn<bool>("finding");     // listed by unmarked(): no door, and the allow list names none
        QTest::newRow("QFile read") << "QFile" << "none read " + g_oFILE << true;
        QTest::newRow("std::fopen") << "std::fopen" << "none read " + g_oFILE << true;
        QTest::newRow("std::ifstream") << "std::ifstream" << "none read " + g_oFILE << true;
        QTest::newRow("QFile write") << "QFile write" << "none write " + g_oFILE << true;
        QTest::newRow("QProcess") << "QProcess" << "none exec " + g_oTOOL << true;
        QTest::newRow("std::system") << "std::system" << "none exec /bin/sh" << true;
        // Folder listings give names only; the allow list lets them pass.
        QTest::newRow("opendir") << "opendir" << "none dir /usr/local/share/quillorin" << false;
        QTest::newRow("CStoredFile::read") << "CStoredFile::read" << "door read " + g_oFILE << false;
        QTest::newRow("CStoredFile::open") << "CStoredFile::open" << "door read " + g_oFILE << false;
        QTest::newRow("CDurableFile::write") << "CDurableFile::write" << "door write " + g_oFILE + ".tmp" << false;
        QTest::newRow("CDurableFile::keepCopy") << "CDurableFile::keepCopy" << "door write " + g_oFILE + ".bad" << false;
        QTest::newRow("CDurableFile::openToWrite") << "CDurableFile::openToWrite" << "door write " + g_oFILE << false;
        QTest::newRow("CDurableFile::openNew") << "CDurableFile::openNew" << "door write " + g_oFILE << false;
        QTest::newRow("CCommandRunner::run") << "CCommandRunner::run" << "door exec " + g_oTOOL << false;
        QTest::newRow("outside the root") << "outside the root" << QString() << false;
    }

    void eachOpenAndStartIsRecordedWithItsDoor()
    {
        QFETCH(QString, what);
        QFETCH(QString, recorded);
        QFETCH(bool, finding);
        CTestRoot oRoot;
        QVERIFY(oRoot.writeFile(g_oFILE, "<a/>"));
        QVERIFY(oRoot.addTool(g_oTOOL, "exit 0\n"));
        CDoorRecord oRecord;
        QProcessEnvironment oEnvironment = QProcessEnvironment::systemEnvironment();
        oEnvironment.insert(QStringLiteral("QUILLORIN_ROOT"), oRoot.root());
        oRecord.addTo(oEnvironment);
        QProcess oChild;
        oChild.setProcessEnvironment(oEnvironment);
        oChild.setProcessChannelMode(QProcess::ForwardedChannels);
        oChild.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--door-child"), what});
        QVERIFY(oChild.waitForFinished(30000));
        QCOMPARE(oChild.exitCode(), 0);

        const QString oProgram = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QStringList oSeen;
        for (const QString& roLine : oRecord.lines()) {
            const QStringList oFields = roLine.split(QLatin1Char('\t'));
            if (oFields.size() == 6 && oFields.at(1) == oProgram && oFields.at(4) != QLatin1String("start")) {
                QString oPath = oFields.at(5);
                if (oPath.startsWith(oRoot.root()))
                    oPath = oPath.mid(oRoot.root().size());
                oSeen << oFields.at(2) + QLatin1Char(' ') + oFields.at(4) + QLatin1Char(' ') + oPath;
            }
        }
        if (recorded.isEmpty()) {
            QVERIFY2(oSeen.isEmpty(), qPrintable(oSeen.join(QLatin1Char('\n'))));
            return;
        }
        QVERIFY2(oSeen.contains(recorded), qPrintable(oSeen.join(QLatin1Char('\n'))));
        const QStringList oFindings = oRecord.unmarked(oRoot.root(), oProgram);
        QCOMPARE(oFindings.contains(recorded.section(QLatin1Char(' '), 1)), finding);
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
