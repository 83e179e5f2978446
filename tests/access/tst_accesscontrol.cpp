/*
 * Drives CAccessControl against a file tree and a clock of the test's own, and checks both its
 * answers and the bytes left on disk. init() gives each test function and data row a fresh root
 * with a fake EEPROM tool and the fixed time, so a test adds only the key file, default PIN or
 * public key it needs. The RSA keys are made once for the whole run, and makePackage() signs
 * answer packages with them. Log checks count from the length the log had when the test began,
 * since earlier entries may already be in it.
 */
#include "access/level/accesscontrol.h"
#include "access/level/accesslevel.h"
#include "config/model/processhandler.h"
#include "accesstestsupport.h"
#include "builtintranslation.h"
#include "common/base/logfile.h"
#include "filecases.h"
#include "filemodes.h"
#include "platform/clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using NAccess::CAccessControl;
using namespace NAccessTest;

namespace {
// The request key and the limits in the answer package rows are built around this minute: with the
// test serial it gives 12345678 followed by 202605201130.
const QDateTime g_oNOW(QDate(2026, 5, 20), QTime(11, 30, 0));

// Masks off the file type bits, so the result compares directly with octal modes such as 0600. A
// path that cannot be read gives -1, which equals no mode. Links are followed.
int modeOf(const QString& a_oPath)
{
    struct stat oStat;
    if (::stat(QFile::encodeName(a_oPath).constData(), &oStat) != 0)
        return -1;
    return static_cast<int>(oStat.st_mode & 07777);
}

// True only for a program that started, ended by itself within 30 seconds and returned 0. The
// arguments go over as a list without a shell, so paths need no quoting.
bool run(const QString& a_oProgram, const QStringList& a_oArgs, const QString& a_oDir = QString())
{
    QProcess oProcess;
    if (!a_oDir.isEmpty())
        oProcess.setWorkingDirectory(a_oDir);
    oProcess.start(a_oProgram, a_oArgs);
    if (!oProcess.waitForFinished(30000) || oProcess.exitStatus() != QProcess::NormalExit
        || oProcess.exitCode() != 0) {
        qWarning() << a_oProgram << a_oArgs << oProcess.readAllStandardError();
        return false;
    }
    return true;
}
} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the table for the slot named without it, which then runs once per row with init() and cleanup()
// around each row.
class TstAccessControl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The board serial is read in each test's fresh root; its answer must not depend on the load.
        NConfig::CProcessHandler::setGuiWaitMs(10000);
        QVERIFY(m_oKeys.isValid());
        // A key pair of the test's own, made by the real openssl.
        QVERIFY(run(QStringLiteral("openssl"), {"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048",
                                                "-out", m_oKeys.filePath("private.pem")}));
        QVERIFY(run(QStringLiteral("openssl"), {"pkey", "-in", m_oKeys.filePath("private.pem"), "-pubout", "-out",
                                                m_oKeys.filePath("public.pem")}));
        // A second private key whose public half is not installed anywhere. A package signed with
        // it is well formed and fails only on the signer.
        QVERIFY(run(QStringLiteral("openssl"), {"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048",
                                                "-out", m_oKeys.filePath("foreign.pem")}));
    }

    // The secure folder is deliberately not created here: missingKeyFileGetsDefaults() checks that
    // it appears with the first PIN check and not earlier.
    void init()
    {
        m_poRoot.reset(new CTestRoot);
        QVERIFY(m_poRoot->isValid());
        m_poRoot->mkdir(QStringLiteral("/usr/local/share/quillorin"));
        m_poRoot->mkdir(QStringLiteral("/tmp"));
        QVERIFY(addSerialTool(*m_poRoot, g_oSERIAL));
        // The clock object lives as long as the test object, so a test that moved it must not pass
        // its time on to the next one.
        m_oClock.setDateTime(g_oNOW);
        NPlatform::setCurrentClock(&m_oClock);
    }

    void cleanup()
    {
        // The platform layer holds a plain pointer to the member clock, so it is taken back after
        // each test and set again by init().
        NPlatform::setCurrentClock(nullptr);
        m_poRoot.reset();
    }

    void missingKeyFileGetsDefaults()
    {
        // The log is searched from this index on, so entries of earlier tests cannot fail the
        // check at the end.
        const int iLogged = singlton_LogFile->count();
        CAccessControl oControl;
        QVERIFY(!oControl.hasCustomPins());
        QVERIFY(!QFileInfo::exists(m_poRoot->path(g_oSECURE))); // asking created nothing

        // A refused PIN at the first entry makes the file as well.
        QVERIFY(!oControl.checkPin(1, QStringLiteral("1234")));
        QVERIFY(QFileInfo::exists(m_poRoot->path(g_oKEYS)));
        QVERIFY(oControl.checkPin(3, QStringLiteral("7391")));
        const QByteArray oDefault = md5Line("7391");
        QCOMPARE(m_poRoot->readFile(g_oKEYS), oDefault + oDefault + oDefault);
        // Three lines of 32 hex digits and a line end each: 3 * 33 = 99 bytes.
        QCOMPARE(m_poRoot->readFile(g_oKEYS).size(), 99);
        // Only the owner may enter the folder or read the file. The modes are compared in full, so
        // a wider umask result would fail here.
        QCOMPARE(modeOf(m_poRoot->path(g_oSECURE)), 0700);
        QCOMPARE(modeOf(m_poRoot->path(g_oKEYS)), 0600);
        // The file exists now, but its digests are those of the default PIN; custom means
        // different from the default, not present on disk.
        QVERIFY(!oControl.hasCustomPins());
        // PINs belong to levels 1 to 3. The levels just outside, 0 and 4, are refused even with a
        // PIN that is right for all the others.
        QVERIFY(!oControl.checkPin(0, QStringLiteral("7391"))); // Read Only has no PIN
        QVERIFY(!oControl.checkPin(4, QStringLiteral("7391")));
        QVERIFY(!oControl.checkPin(2, QStringLiteral("7392")));
        // Nobody reset a PIN: the PINs were the default ones before the file was made.
        for (int i = iLogged; i < singlton_LogFile->count(); ++i)
            QVERIFY2(!singlton_LogFile->at(i).m_oText.contains(QStringLiteral("default PIN")),
                     qPrintable(singlton_LogFile->at(i).m_oText));
    }

    // A reset of all PINs is logged once, in the panel's language, as the event log's other texts of the panel; a
    // refused reset is not.
    void resetLoggedInTheLanguage_data()
    {
        // The column code picks the language to install, text is the whole log entry expected in
        // it.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("en") << "en" << QStringLiteral("All PINs set to the default PIN.");
        QTest::newRow("de") << "de" << QStringLiteral("Alle PINs auf die Standard-PIN gesetzt.");
        QTest::newRow("pl") << "pl" << QStringLiteral("Wszystkie kody PIN ustawiono na domyślny PIN.");
    }
    void resetLoggedInTheLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        CBuiltInTranslation oTranslation(code);
        QVERIFY(oTranslation.isInstalled());
        CAccessControl oControl;
        // One PIN is moved away from the default first, so that the check with 7391 after the
        // reset proves that the reset really wrote the keys.
        QVERIFY(oControl.changePin(3, QStringLiteral("9999")));
        const int iLogged = singlton_LogFile->count();
        // The time part is the current minute and only the serial is foreign, so the refusal can
        // come from nothing but the serial.
        QVERIFY(!oControl.resetAllPins(QStringLiteral("87654321202605201130")));
        QCOMPARE(singlton_LogFile->count(), iLogged);
        QVERIFY(oControl.resetAllPins(oControl.createRequestKey()));
        QCOMPARE(singlton_LogFile->count(), iLogged + 1);
        // Indexes start at 0, so the old count is the index of the one entry the reset added.
        QCOMPARE(singlton_LogFile->at(iLogged).m_oText, text);
        QVERIFY(oControl.checkPin(3, QStringLiteral("7391")));
        QCOMPARE(singlton_LogFile->count(), iLogged + 1);
    }

    void changePinIsDurable()
    {
        CAccessControl oControl;
        // The check creates the key file, so the bytes saved next are three default lines and not
        // an empty read of a missing file.
        QVERIFY(oControl.checkPin(1, QStringLiteral("7391")));
        const QByteArray oBefore = m_poRoot->readFile(g_oKEYS);

        // The stored PIN again, or a PIN of the wrong length: refused, file untouched.
        QVERIFY(!oControl.changePin(2, QStringLiteral("7391")));
        QVERIFY(!oControl.changePin(2, QStringLiteral("123")));
        QVERIFY(!oControl.changePin(2, QStringLiteral("12345")));
        // Level 0 has no line in the file, so there is nothing to change even with a PIN of the
        // right length.
        QVERIFY(!oControl.changePin(0, QStringLiteral("1234")));
        QCOMPARE(m_poRoot->readFile(g_oKEYS), oBefore);

        QVERIFY(oControl.changePin(1, QStringLiteral("1234")));
        const QByteArray oDefault = md5Line("7391");
        // Line n belongs to level n: changing level 1 replaces the first line and leaves the other
        // two byte for byte.
        QCOMPARE(m_poRoot->readFile(g_oKEYS), md5Line("1234") + oDefault + oDefault);
        // The helper files of a replacement must be gone once the change is reported as done; a
        // leftover .old would be taken for a store to restore, as oldKeyFileIsRestored() shows.
        QVERIFY(!QFileInfo::exists(m_poRoot->path(g_oKEYS + ".tmp")));
        QVERIFY(!QFileInfo::exists(m_poRoot->path(g_oKEYS + ".old")));
        QCOMPARE(modeOf(m_poRoot->path(g_oKEYS)), 0600);
        QVERIFY(oControl.hasCustomPins());
        QVERIFY(oControl.checkPin(1, QStringLiteral("1234")));
        QVERIFY(!oControl.checkPin(1, QStringLiteral("7391")));
        QVERIFY(oControl.checkPin(3, QStringLiteral("7391")));
    }

    void damagedKeyFileOpensNothingHigher_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<bool>("granted");
        const QByteArray oOperator = md5Line("1111");
        const QByteArray oService = md5Line("2222");
        QTest::newRow("one line: operator") << oOperator << 1 << "1111" << true;
        QTest::newRow("one line: master") << oOperator << 3 << "1111" << false;
        QTest::newRow("two lines: master") << oOperator + oService << 3 << "2222" << false;
        // Only the last line end is missing, which leaves 98 bytes and three whole digests, so the
        // Master PIN still opens.
        QTest::newRow("no final line end") << oOperator + oService + md5Line("3333").trimmed() << 3 << "3333"
                                           << true;
        // An empty file is not a missing one: no defaults are filled in, and even the default PIN
        // is refused.
        QTest::newRow("empty file") << QByteArray() << 1 << "7391" << false;
        // The third line has 20 of its 32 digits. A digest that merely begins like the right one
        // must not match.
        QTest::newRow("truncated digest") << oOperator + oService + md5Line("3333").left(20) + '\n' << 3 << "3333"
                                          << false;
        // The length of 32 is right but X is no hex digit, so the line counts as damaged.
        QTest::newRow("upper-case garbage") << oOperator + oService + QByteArray(32, 'X') + '\n' << 3 << "7391"
                                            << false;
    }

    void damagedKeyFileOpensNothingHigher()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, level);
        QFETCH(QString, pin);
        QFETCH(bool, granted);
        QVERIFY(m_poRoot->writeFile(g_oKEYS, content));
        CAccessControl oControl;
        QCOMPARE(oControl.checkPin(level, pin), granted);
        // Where the row's own PIN is refused, the default PIN must be refused as well; rows that
        // grant their PIN are exempt from this check.
        QVERIFY(!oControl.checkPin(level, QStringLiteral("7391")) || granted);
        QCOMPARE(m_poRoot->readFile(g_oKEYS), content); // never replaced by defaults
    }

    // Each file of the PIN store replaced by something else: the panel answers at once (a FIFO cannot hold the
    // PIN check nor the start's custom-PIN safeguard), opens nothing with the default PIN and writes nothing
    // over what it found.
    void fileCasesPerReader_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("fileCase");
        // Crosses four ways of reading the store with each file case. The row name joins both, for
        // example "prrk: cut", so a failure names the reader and the case.
        for (const char* pcReader : {"keys: PIN check", "keys: custom PINs", "defaultpin", "prrk"}) {
            for (const QString& oCase : NFileCases::names())
                QTest::newRow(qPrintable(QString("%1: %2").arg(pcReader, oCase))) << QString(pcReader) << oCase;
        }
    }

    // Puts the file case in place of the one file the chosen reader uses, lets it read, and then
    // looks at what lies on disk. Only "cut" leaves something usable behind; the other cases must
    // give the same answer as an unusable file.
    void fileCasesPerReader()
    {
        QFETCH(QString, reader);
        QFETCH(QString, fileCase);
        // Root reads files whatever their mode, which would make a permission case meaningless.
        // The object stays in scope until the end, so the modes bind during the read too.
        const CFileModesBind oModes(NFileCases::needsBoundModes(fileCase));
        if (!oModes.holds())
            QSKIP("the capabilities that pass over file modes cannot be dropped here");
        const QString oKey = g_oSERIAL + QStringLiteral("202605201130");
        const QString oFile = reader.startsWith("keys") ? g_oKEYS
                              : reader == "prrk"        ? g_oPRRK
                                                        : QStringLiteral("/usr/local/share/quillorin/secure/defaultpin");
        // The content is what a healthy file would hold, with PINs other than the default one. A
        // grant for 7391 therefore could only come from falling back to defaults.
        const QByteArray oGood = reader.startsWith("keys") ? md5Line("1111") + md5Line("2222") + md5Line("3333")
                                 : reader == "prrk"        ? oKey.toLatin1() + '\n'
                                                           : QByteArray("2580\n");
        const QString oReal = m_poRoot->path(oFile);
        QVERIFY(NFileCases::place(oReal, fileCase, oGood));
        const QFileInfo oBefore(oReal);
        // The cut keeps the first half. Of the 99 key bytes that is 49: the whole Operator line
        // and 16 digits of the Service line, so only level 1 can still match.
        const bool bCut = fileCase == "cut";

        CAccessControl oControl;
        CFifoRelease oRelease(oReal);
        if (reader == "keys: PIN check") {
            QVERIFY(!oControl.checkPin(3, QStringLiteral("7391")));
            QVERIFY(!oControl.checkPin(3, QStringLiteral("3333")));
            QCOMPARE(oControl.checkPin(1, QStringLiteral("1111")), bCut);
        } else if (reader == "keys: custom PINs") {
            // In the cut file the surviving Operator line is not the default, which is enough to
            // report custom PINs.
            QCOMPARE(oControl.hasCustomPins(), bCut);
        } else if (reader == "prrk") {
            // The stored key has 20 digits and a line end, 21 bytes; half of it, rounded down, is
            // the 10 characters 1234567820.
            QCOMPARE(oControl.readRequestKey(), bCut ? QString::fromLatin1(oGood.left(oGood.size() / 2)) : QString());
        } else {
            // Here even the cut case falls back: half of the five bytes of "2580\n" is "25", too
            // short for a PIN, so the built-in 7391 applies.
            QCOMPARE(CAccessControl::defaultPin(), QStringLiteral("7391"));
        }
        QVERIFY2(!oRelease.release(), "the read waited on a FIFO");
        // nothing was written over it, nor in its place
        const QFileInfo oAfter(oReal);
        QCOMPARE(oAfter.isSymLink(), oBefore.isSymLink());
        QCOMPARE(oAfter.isDir(), oBefore.isDir());
        QCOMPARE(oAfter.exists(), oBefore.exists());
        if (oBefore.isFile() && !oBefore.isSymLink())
            QCOMPARE(oAfter.size(), oBefore.size());
    }

    // The key file damaged in any way: the start says once which file it is and that its PINs cannot match (a
    // failed PIN says nothing new), and the PIN reset still opens the panel with the default PIN, the damaged
    // file kept beside it.
    void damagedKeyFileIsReported_data()
    {
        QTest::addColumn<QString>("fileCase");
        NFileCases::addRows();
        for (const char* pcCase : {"link to /dev/zero", "link to /dev/urandom", "garbage", "sparse 2 GB"})
            QTest::newRow(pcCase) << QString(pcCase);
    }

    void damagedKeyFileIsReported()
    {
        QFETCH(QString, fileCase);
        const QString oReal = m_poRoot->path(g_oKEYS);
        const QByteArray oGood = md5Line("1111") + md5Line("2222") + md5Line("3333");
        // QFile::link() creates no folders, so the parent must exist before a link can stand in
        // for the key file.
        QVERIFY(m_poRoot->mkdir(g_oSECURE));
        // "link to " has 8 characters, so mid(8) leaves the device path as link target. The sparse
        // case keeps three good lines at the start and grows the file to 2^31 bytes without
        // filling the disk; only its size gives it away.
        if (fileCase.startsWith("link to "))
            QVERIFY(QFile::link(fileCase.mid(8), oReal));
        else if (fileCase == "garbage")
            QVERIFY(m_poRoot->writeFile(g_oKEYS, QByteArray("\x7f\x45\x4c\x46\x02\x01\x01 not a key file\n\n\x01")));
        else if (fileCase == "sparse 2 GB")
            QVERIFY(m_poRoot->writeFile(g_oKEYS, oGood) && ::truncate(QFile::encodeName(oReal), 2LL << 30) == 0);
        else
            QVERIFY(NFileCases::place(oReal, fileCase, oGood));
        const CFileModesBind oModes;
        if (fileCase == "no read permission")
            QVERIFY2(oModes.holds(), "cannot drop the capability that lets root read any file");
        const bool bCut = fileCase == "cut";
        const int iLogged = singlton_LogFile->count();

        CAccessControl oControl;
        {
            // The block ends the watch on the FIFO before the PIN reset further down replaces the
            // file.
            CFifoRelease oRelease(oReal);
            // The start sets access control; then PINs are tried.
            NAccess::CAccessLevel::getInstance()->setAccessControl(true);
            QVERIFY(!oControl.checkPin(3, QStringLiteral("3333")));
            QVERIFY(!oControl.checkPin(3, QStringLiteral("7391")));
            QCOMPARE(oControl.checkPin(1, QStringLiteral("1111")), bCut);
            QVERIFY2(!oRelease.release(), "the read waited on a FIFO");
        }
        // Enabling access control may log lines of its own, so only those that mention the key
        // file are collected.
        QStringList oReports;
        for (int i = iLogged; i < singlton_LogFile->count(); ++i) {
            if (singlton_LogFile->at(i).m_oText.contains(QStringLiteral("Key file")))
                oReports << singlton_LogFile->at(i).m_oText;
        }
        // One report although the file was read for three PIN checks after the start; a report per
        // attempt would flood the log.
        QCOMPARE(oReports.size(), 1);
        QVERIFY2(oReports.first().startsWith(QStringLiteral("Key file %1 is damaged (").arg(oReal)),
                 qPrintable(oReports.first()));
        // In the cut file the Operator line is whole, so the text names only the two levels that
        // are lost. In the other cases no line is usable.
        QVERIFY2(oReports.first().endsWith(bCut ? "the PINs of Service, Master cannot match until the PINs are reset."
                                                : "no PIN can match until the PINs are reset."),
                 qPrintable(oReports.first()));

        QVERIFY(oControl.resetAllPins(oControl.createRequestKey()));
        QVERIFY(oControl.checkPin(3, QStringLiteral("7391")));
        // exists() follows a link and is false when its target is gone, so a kept link has to be
        // asked for separately.
        const QFileInfo oKept(oReal + QStringLiteral(".bad"));
        QVERIFY(oKept.exists() || oKept.isSymLink());
    }

    void changeKeepsThreeLines()
    {
        // A damaged Master line stays one that matches no PIN.
        QVERIFY(m_poRoot->writeFile(g_oKEYS, md5Line("1111") + md5Line("2222")));
        CAccessControl oControl;
        QVERIFY(oControl.changePin(2, QStringLiteral("4444")));
        // The missing third line is written as an empty one, 33 + 33 + 1 = 67 bytes. The file has
        // three lines again without giving Master a digest that a PIN could match.
        QCOMPARE(m_poRoot->readFile(g_oKEYS), md5Line("1111") + md5Line("4444") + "\n");
        QVERIFY(!oControl.checkPin(3, QStringLiteral("7391")));
        // A damaged level cannot be repaired by changing its PIN; the reset of all PINs is the way
        // back.
        QVERIFY(!oControl.changePin(3, QStringLiteral("5555")));
    }

    void oldKeyFileIsRestored()
    {
        const QByteArray oOld = md5Line("1111") + md5Line("2222") + md5Line("3333");
        QVERIFY(m_poRoot->writeFile(g_oKEYS + ".old", oOld));
        CAccessControl oControl;
        // The restore has to come before the defaults are filled in: with only the .old file
        // present, the default PIN is refused and the stored Master PIN opens.
        QVERIFY(!oControl.checkPin(3, QStringLiteral("7391")));
        QVERIFY(oControl.checkPin(3, QStringLiteral("3333")));
        QCOMPARE(m_poRoot->readFile(g_oKEYS), oOld);
        // The old copy is used up by the restore, so a later start cannot bring outdated PINs
        // back.
        QVERIFY(!QFileInfo::exists(m_poRoot->path(g_oKEYS + ".old")));
    }

    void defaultPinIsASetting()
    {
        QVERIFY(m_poRoot->writeFile(QStringLiteral("/usr/local/share/quillorin/secure/defaultpin"), "2580\n"));
        QCOMPARE(CAccessControl::defaultPin(), QStringLiteral("2580"));
        CAccessControl oControl;
        // There is no key file yet, so this first check builds it from the configured default
        // instead of the built-in one.
        QVERIFY(oControl.checkPin(2, QStringLiteral("2580")));
        QVERIFY(!oControl.checkPin(2, QStringLiteral("7391")));
        QVERIFY(!oControl.hasCustomPins());
        // Two digits are no valid PIN length, so the setting is ignored and 7391 applies again.
        QVERIFY(m_poRoot->writeFile(QStringLiteral("/usr/local/share/quillorin/secure/defaultpin"), "12\n"));
        QCOMPARE(CAccessControl::defaultPin(), QStringLiteral("7391"));
    }

    void requestKey()
    {
        CAccessControl oControl;
        const QString oKey = oControl.createRequestKey();
        // The key is the serial followed by the time as yyyyMMddhhmm, down to the minute and
        // without seconds.
        QCOMPARE(oKey, g_oSERIAL + QStringLiteral("202605201130"));
        QVERIFY(oControl.readRequestKey().isEmpty());
        QVERIFY(oControl.writeRequestKey(oKey));
        QCOMPARE(m_poRoot->readFile(g_oPRRK), oKey.toLatin1() + '\n');
        QCOMPARE(modeOf(m_poRoot->path(g_oPRRK)), 0600);
        // Reading hands back the line end that was stored, so callers that compare or display the
        // key have to allow for it.
        QCOMPARE(oControl.readRequestKey(), oKey + '\n');

        QVERIFY(oControl.changePin(3, QStringLiteral("9999")));
        QVERIFY(!oControl.resetAllPins(QStringLiteral("87654321202605201130")));
        QVERIFY(oControl.resetAllPins(oKey));
        QVERIFY(oControl.checkPin(3, QStringLiteral("7391")));
    }

    // Without a serial number there is neither a key nor a reset. (The serial number, once read, stays for the
    // process: a board without one is one whose EEPROM never answers.)
    void requestKeyWithoutSerial()
    {
        // Replaces the answering tool that init() installed with one that fails.
        QVERIFY(addSerialTool(*m_poRoot, QString()));
        CAccessControl oControl;
        QVERIFY(oControl.createRequestKey().isEmpty());
        QVERIFY(oControl.changePin(3, QStringLiteral("9999")));
        // createRequestKey() gives an empty string here. The empty key must be refused although it
        // equals what the panel would create itself.
        QVERIFY(!oControl.resetAllPins(oControl.createRequestKey()));
        QVERIFY(!oControl.resetAllPins(g_oSERIAL + QStringLiteral("202605201130")));
        QVERIFY(oControl.checkPin(3, QStringLiteral("9999")));
    }

    void answerPackage_data()
    {
        // kind selects how makePackage() builds the archive. keyLine is the first line of the
        // signed text: eight digits of serial, then the limit as yyyyMMddhhmm.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("keyLine");
        QTest::addColumn<bool>("accepted");
        // The first five rows are properly signed and vary only the key line; the clock stands at
        // 11:30, so 1130 is just accepted and 1129 is not.
        QTest::newRow("valid") << "plain" << "12345678202605211200" << true;
        QTest::newRow("limit in this minute") << "plain" << "12345678202605201130" << true;
        QTest::newRow("expired a minute ago") << "plain" << "12345678202605201129" << false;
        QTest::newRow("foreign serial") << "plain" << "87654321202605211200" << false;
        // Month 13 and day 45 do not form a date, and a limit that cannot be parsed must not count
        // as no limit.
        QTest::newRow("limit not a date") << "plain" << "12345678202613451200" << false;
        // From here on the requested key line is valid, so each refusal is due to the signature or
        // to the shape of the archive.
        QTest::newRow("tampered") << "tampered" << "12345678202605211200" << false;
        QTest::newRow("foreign signer") << "foreign" << "12345678202605211200" << false;
        QTest::newRow("member begins with -") << "dash" << "12345678202605211200" << false;
        QTest::newRow("member climbs out") << "dotdot" << "12345678202605211200" << false;
        QTest::newRow("member is a link") << "link" << "12345678202605211200" << false;
        QTest::newRow("two key members") << "twokeys" << "12345678202605211200" << false;
        QTest::newRow("no archive") << "garbage" << "12345678202605211200" << false;
    }

    void answerPackage()
    {
        QFETCH(QString, kind);
        QFETCH(QString, keyLine);
        QFETCH(bool, accepted);
        QVERIFY(QFile::copy(m_oKeys.filePath("public.pem"), m_poRoot->path(g_oPUBLIC_KEY)));
        CAccessControl oControl;
        // With a Master PIN other than the default, 7391 opens Master at the end only if the reset
        // really took place.
        QVERIFY(oControl.changePin(3, QStringLiteral("9999")));

        const QString oPackage = m_poRoot->path(QStringLiteral("/media/sda1/answer.prak"));
        QVERIFY(makePackage(kind, keyLine, oPackage));
        // Verification only judges the package and does not touch the PINs; the reset is a second
        // call, made here for accepted packages only.
        QCOMPARE(oControl.verifyPRAKPackage(oPackage), accepted);
        if (accepted)
            QVERIFY(oControl.resetAllPins(oControl.createRequestKey()));
        QCOMPARE(oControl.checkPin(3, QStringLiteral("7391")), accepted);
        // Nothing of the work folder stays behind.
        QCOMPARE(QDir(m_poRoot->path(QStringLiteral("/tmp"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot
                                                                          | QDir::Hidden | QDir::System),
                 QStringList());
        // The check of /tmp covers a member that climbs out of a work folder there; this one
        // covers a folder unpacked beside the package.
        QVERIFY(!QFileInfo::exists(m_poRoot->path(QStringLiteral("/media/sda1/escaped.txt"))));
    }

    // A limit of 12:00 means 12:00:00 sharp: 11:59:59 is accepted and 12:00:01 refused, although
    // both 12:00:00 and 12:00:01 read as the same minute.
    void limitStandsForTheFirstSecondOfItsMinute()
    {
        QVERIFY(QFile::copy(m_oKeys.filePath("public.pem"), m_poRoot->path(g_oPUBLIC_KEY)));
        const QString oPackage = m_poRoot->path(QStringLiteral("/media/sda1/noon.prak"));
        QVERIFY(makePackage(QStringLiteral("plain"), QStringLiteral("12345678202605201200"), oPackage));
        CAccessControl oControl;
        m_oClock.setDateTime(QDateTime(QDate(2026, 5, 20), QTime(11, 59, 59)));
        QVERIFY(oControl.verifyPRAKPackage(oPackage));
        m_oClock.setDateTime(QDateTime(QDate(2026, 5, 20), QTime(12, 0, 1)));
        QVERIFY(!oControl.verifyPRAKPackage(oPackage));
    }

    // An older openssl refuses "--"; the operands are the program's own paths, so none is passed.
    void olderOpensslWithoutDoubleDash()
    {
        // The real program is looked up before PATH changes; afterwards the search would find the
        // wrapper, which would then start itself.
        const QString oReal = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        QVERIFY(!oReal.isEmpty());
        QTemporaryDir oBin;
        QFile oTool(oBin.filePath(QStringLiteral("openssl")));
        QVERIFY(oTool.open(QIODevice::WriteOnly));
        // The wrapper fails on any argument that is exactly "--" and otherwise replaces itself
        // with the real openssl, passing arguments and exit code through.
        oTool.write("#!/bin/sh\n"
                    "for a in \"$@\"; do [ \"$a\" = \"--\" ] && { echo \"unknown option --\" >&2; exit 1; }; done\n"
                    "exec " + QFile::encodeName(oReal) + " \"$@\"\n");
        oTool.close();
        QVERIFY(oTool.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        const QByteArray oPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(oBin.path()) + ':' + oPath);

        QVERIFY(QFile::copy(m_oKeys.filePath("public.pem"), m_poRoot->path(g_oPUBLIC_KEY)));
        const QString oPackage = m_poRoot->path(QStringLiteral("/media/sda1/answer.prak"));
        QVERIFY(makePackage(QStringLiteral("plain"), QStringLiteral("12345678202605211200"), oPackage));
        // The result is kept and PATH put back first, because a failing QVERIFY leaves the
        // function at once and the wrapper would stay in front for later tests.
        const bool bAccepted = CAccessControl().verifyPRAKPackage(oPackage);
        qputenv("PATH", oPath);
        QVERIFY(bAccepted);
    }

    // The package is signed and within its limit; only the public key is absent from the fresh
    // root. Not being able to check must count as refused.
    void missingPublicKeyRefuses()
    {
        const QString oPackage = m_poRoot->path(QStringLiteral("/media/sda1/answer.prak"));
        QVERIFY(makePackage(QStringLiteral("plain"), QStringLiteral("12345678202605211200"), oPackage));
        QVERIFY(!CAccessControl().verifyPRAKPackage(oPackage));
    }

private:
    // Builds an answer package of the given kind below a scratch folder.
    bool makePackage(const QString& a_oKind, const QString& a_oKeyLine, const QString& a_oPackage)
    {
        // The order matters: write the text, sign it, then spoil it according to the kind, and
        // pack last. The scratch folder vanishes on return, so only the archive remains.
        QTemporaryDir oWork;
        const QString oDir = oWork.path();
        QDir().mkpath(QFileInfo(a_oPackage).absolutePath());
        const QString oKey = oDir + "/answer.txt";
        QFile oFile(oKey);
        if (!oFile.open(QIODevice::WriteOnly))
            return false;
        // The signature covers the second line too, although the key is the first line alone.
        oFile.write(a_oKeyLine.toLatin1() + "\nmore text\n");
        oFile.close();
        const QString oSigner = m_oKeys.filePath(a_oKind == QLatin1String("foreign") ? "foreign.pem" : "private.pem");
        if (!run("openssl", {"dgst", "-sha1", "-sign", oSigner, "-out", oDir + "/answer.sha1", oKey}))
            return false;
        if (a_oKind == QLatin1String("tampered")) {
            if (!oFile.open(QIODevice::WriteOnly))
                return false;
            // Rewrites the text after signing with a later limit, so serial and date are valid and
            // only the signature no longer fits.
            oFile.write(QByteArray("12345678202612311200\nmore text\n"));
            oFile.close();
        }
        QStringList oMembers{"answer.txt", "answer.sha1"};
        QStringList oExtra;
        if (a_oKind == QLatin1String("dash")) {
            // Only the name changes, the signed bytes stay. The "--" ends tar's own options, so
            // that it packs -answer.txt as a file.
            QFile::rename(oKey, oDir + "/-answer.txt");
            oMembers = QStringList{"--", "-answer.txt", "answer.sha1"};
        } else if (a_oKind == QLatin1String("dotdot")) {
            // Lets tar store the member under a name that points above the folder it is unpacked
            // in.
            oExtra = QStringList{"--transform", "s,^answer.txt,../escaped.txt,"};
        } else if (a_oKind == QLatin1String("link")) {
            // tar stores a link as a link by default, so the archive holds the link but not
            // real.txt.
            QFile::rename(oKey, oDir + "/real.txt");
            QFile::link("real.txt", oKey);
        } else if (a_oKind == QLatin1String("twokeys")) {
            // The copy has the same content as the signed text; what is wrong is that two members
            // could be the key.
            QFile::copy(oKey, oDir + "/second.txt");
            oMembers.append("second.txt");
        } else if (a_oKind == QLatin1String("garbage")) {
            QFile oOut(a_oPackage);
            return oOut.open(QIODevice::WriteOnly) && oOut.write("not an archive") > 0;
        }
        // -C makes tar store bare member names instead of the scratch path. The extra options
        // stand before the members because a "--" among those would end option parsing.
        return run("tar", QStringList{"-cjf", a_oPackage, "-C", oDir} + oExtra + oMembers);
    }

    // Made once in initTestCase() and read by all package tests, since generating RSA keys for
    // each row would be slow.
    QTemporaryDir m_oKeys;
    std::unique_ptr<CTestRoot> m_poRoot;
    NPlatform::CManualClock m_oClock{g_oNOW};
};

QTEST_MAIN(TstAccessControl)
#include "tst_accesscontrol.moc"
