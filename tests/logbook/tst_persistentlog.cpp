/*
 * Exercises the fragmented log from two sides: single fragments are created, damaged and reopened
 * directly, and whole logs are filled, dropped and started again on the same folder. A fresh root
 * folder and a manual clock are installed before a test function or data row runs, so file
 * contents and time stamps can be predicted. The log gets platform paths, while the tests reach
 * the same files through the root. Expected bytes are built with Qt's own HMAC. One test starts
 * this program again as a child and kills it while it writes.
 */
#include "logbook/storage/persistentlog.h"
#include "logbook/storage/persistentlogfragment.h"
#include "logbook/storage/protectedfile.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "noisytext.h"
#include "filemodes.h"
#include "testroot.h"

#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QProcess>
#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

using NCommon::CHmac;
using NCommon::CProtectedFile;
using NCommon::NPersistentLog::CPersistentLog;
using NCommon::NPersistentLog::CPersistentLogFragment;
using NCommon::NPersistentLog::TLogMessage;

namespace {
const QString g_oDIR = QStringLiteral("/media/mmcblk1p1/logbook_0");
const QByteArray g_oKEY("305419896");
constexpr quint32 g_u32SERIAL = 777;
const QDateTime g_oSTART(QDate(2026, 3, 1), QTime(8, 0, 0));

CHmac hmac()
{
    // Algorithm 3 is SHA-224 in the numbering of QCryptographicHash, which is why the tests expect
    // digests of 28 bytes.
    return CHmac(3, g_oKEY);
}

QByteArray readAll(const QString& a_oPath)
{
    QFile oFile(a_oPath);
    // A file that can't be opened gives a marker instead of an empty array, so it isn't mistaken
    // for an empty file when contents are compared.
    return oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray("<missing>");
}

void writeAll(const QString& a_oPath, const QByteArray& a_oData)
{
    QFile oFile(a_oPath);
    // QVERIFY returns only from this helper when it fails. The failure is recorded, but the
    // calling test goes on with its next line.
    QVERIFY(oFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    oFile.write(a_oData);
}

TLogMessage message(const QDateTime& a_oTime, const QString& a_oText, quint8 a_u8Category = 11)
{
    TLogMessage tMessage;
    tMessage.time = a_oTime;
    tMessage.text = a_oText;
    tMessage.category = a_u8Category;
    return tMessage;
}

} // namespace

// Fragment tests create the log folder themselves; log tests can leave that to init(), which also
// writes "Log created." at index 0. With fill() this gives a fixed pattern: "entry k" has index k
// + 1 and a time k + 1 seconds after the start, so an index is also its offset in seconds.
class TestPersistentLog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CTestRoot> m_poRoot;
    NPlatform::CManualClock m_oClock{g_oSTART};

    QString real(const QString& a_oPlatformPath) const { return m_poRoot->path(a_oPlatformPath); }
    QString fragmentPath(int a_iNumber) const
    {
        // Six decimal digits with leading zeros: number 7 gives nox_000007.log. The fixed width
        // makes the name order in files() the same as the number order.
        return real(g_oDIR) + QStringLiteral("/nox_%1.log").arg(a_iNumber, 6, 10, QLatin1Char('0'));
    }
    std::unique_ptr<CPersistentLog> makeLog(quint32 a_u32Serial = g_u32SERIAL, quint8 a_u8Engine = 0)
    {
        // The folder is passed as a platform path, not through real(), as the log finds it under
        // the test root by itself. Tests that restart a log drop the old one first, so the new one
        // has to rebuild its state from the files.
        return std::make_unique<CPersistentLog>(g_oDIR, a_u32Serial, a_u8Engine, g_oKEY, 0);
    }
    // A log of a_iCount entries "entry <i>" beyond "Log created.", one second apart.
    void fill(CPersistentLog& a_roLog, int a_iCount, int a_iTextLength = 0)
    {
        for (int i = 0; i < a_iCount; ++i) {
            m_oClock.advanceMs(1000);
            // noisyText() has to give the same text for the same arguments, since the tests
            // rebuild it from the index for comparison. The category cycles through 100 to 104.
            const QString oText = QStringLiteral("entry %1 ").arg(i) + noisyText(i, a_iTextLength);
            a_roLog.log(message(m_oClock.currentDateTime(), oText, quint8(i % 5 + 100)));
        }
    }
    QStringList files() const
    {
        return QDir(real(g_oDIR)).entryList(QDir::Files, QDir::Name);
    }

private slots:
    void init()
    {
        m_poRoot = std::make_unique<CTestRoot>();
        // Just the card's mount point is made here. Tests that write fragments directly have to
        // add the log folder below it.
        QVERIFY(m_poRoot->mkdir(QStringLiteral("/media/mmcblk1p1")));
        m_oClock.setDateTime(g_oSTART);
        NPlatform::setCurrentClock(&m_oClock);
    }
    void cleanup()
    {
        NPlatform::setCurrentClock(nullptr);
        m_poRoot.reset();
    }

    // The fragment file read back byte by byte against an independent HMAC and zlib.
    void fragmentLayoutIsByteExact()
    {
        QVERIFY(m_poRoot->mkdir(g_oDIR));
        const QString oPath = fragmentPath(7);
        CPersistentLogFragment oFragment(g_u32SERIAL, 1, hmac(), 0, true);
        QCOMPARE(oFragment.create(oPath, 7, 1234), CPersistentLogFragment::OK);
        QByteArray oData = readAll(oPath);
        // 64 bytes of file header, 20 of constant header with a 28-byte HMAC, then 16 of variable
        // header with its own: 64 + 20 + 28 + 16 + 28 = 156. No block follows while the fragment
        // is empty.
        QCOMPARE(oData.size(), 156);
        const QByteArray oConst = oData.mid(64, 20);
        QCOMPARE(quint8(oConst.at(0)), quint8(16));
        // This byte is the format version, the one that the "version 2" row of
        // fragmentRefusesForeignFiles changes.
        QCOMPARE(quint8(oConst.at(1)), quint8(1));
        QCOMPARE(quint8(oConst.at(2)), quint8(1));
        QCOMPARE(quint8(oConst.at(3)), quint8(0));
        // create() is given no time, so this value comes from the current clock. The first index
        // and the number checked below are its arguments.
        QCOMPARE(qFromLittleEndian<quint32>(oConst.constData() + 4), quint32(g_oSTART.toSecsSinceEpoch()));
        QCOMPARE(qFromLittleEndian<quint32>(oConst.constData() + 8), g_u32SERIAL);
        QCOMPARE(qFromLittleEndian<qint32>(oConst.constData() + 12), 1234);
        QCOMPARE(qFromLittleEndian<quint16>(oConst.constData() + 16), quint16(7));
        QCOMPARE(qFromLittleEndian<quint16>(oConst.constData() + 18), quint16(0));
        const QByteArray oConstMac = QMessageAuthenticationCode::hash(oConst, g_oKEY, QCryptographicHash::Sha224);
        QCOMPARE(oData.mid(84, 28), oConstMac);
        // Times and message count are 0 without a message. The last two bytes are the state, 2 in
        // little-endian order; setCompleted() turns it into 3.
        QCOMPARE(oData.mid(112, 16), QByteArray("\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x02\0", 16));
        // The record size can't be known before something is stored, so it starts as 1 and the
        // first append has to replace it with the compressed length.
        QCOMPARE(qFromLittleEndian<qint32>(oData.constData() + 16), 1); // record size while empty

        const QDateTime oTime = g_oSTART.addSecs(42);
        const QString oText = QStringLiteral("Grenzwert überschritten");
        QCOMPARE(oFragment.appendMessage(message(oTime, oText, 12)), CPersistentLogFragment::OK);
        QByteArray oEntry(7, '\0');
        const QByteArray oUtf8 = oText.toUtf8();
        // An entry is a 2-byte length, 4 bytes of seconds and 1 byte of category, then the UTF-8
        // text. The length includes this 7-byte head and counts bytes, not characters: the 23
        // characters here take 24 bytes because of the umlaut, which gives 31.
        qToLittleEndian<quint16>(quint16(7 + oUtf8.size()), oEntry.data());
        qToLittleEndian<quint32>(quint32(oTime.toSecsSinceEpoch()), oEntry.data() + 2);
        oEntry[6] = 12;
        oEntry += oUtf8;
        // qCompress() puts a 4-byte length before the zlib data, and the stored record includes
        // it. The size comparison below holds only if the writer uses the default compression
        // level as well.
        const QByteArray oStored = qCompress(oEntry);
        oData = readAll(oPath);
        // The 156 bytes of headers are followed by one block: a count byte, the compressed record
        // and a 28-byte HMAC, so 156 + 1 + 28 = 185 bytes besides the record.
        QCOMPARE(oData.size(), 185 + oStored.size());
        QCOMPARE(qFromLittleEndian<qint32>(oData.constData() + 16), oStored.size());
        const QByteArray oVar = oData.mid(112, 16);
        QCOMPARE(qFromLittleEndian<quint32>(oVar.constData()), quint32(oTime.toSecsSinceEpoch()));
        QCOMPARE(qFromLittleEndian<quint32>(oVar.constData() + 4), quint32(oTime.toSecsSinceEpoch()));
        QCOMPARE(qFromLittleEndian<quint16>(oVar.constData() + 12), quint16(1));
        QCOMPARE(qFromLittleEndian<quint16>(oVar.constData() + 14), quint16(2));
        QCOMPARE(oData.mid(128, 28), QMessageAuthenticationCode::hash(oVar, g_oKEY, QCryptographicHash::Sha224));
        const QByteArray oPayload = oData.mid(156, 1 + oStored.size());
        QCOMPARE(quint8(oPayload.at(0)), quint8(1));
        QCOMPARE(qUncompress(oPayload.mid(1)), oEntry);
        // Four zero bytes are block index 0, which goes into the block's HMAC between the constant
        // header's HMAC and the payload.
        QByteArray oIndex(4, '\0');
        QCOMPARE(oData.mid(157 + oStored.size()),
                 QMessageAuthenticationCode::hash(oConstMac + oIndex + oPayload, g_oKEY, QCryptographicHash::Sha224));

        QCOMPARE(oFragment.setCompleted(), CPersistentLogFragment::OK);
        QCOMPARE(qFromLittleEndian<quint16>(readAll(oPath).constData() + 126), quint16(3));
        // A second object has to take everything from disk, so values merely remembered by the
        // writer can't satisfy the checks.
        CPersistentLogFragment oReader(g_u32SERIAL, 1, hmac(), 0, true);
        QCOMPARE(oReader.open(oPath), CPersistentLogFragment::OK);
        QVERIFY(oReader.isCompleted());
        QCOMPARE(oReader.getFirstIndex(), 1234);
        QCOMPARE(oReader.getNumber(), 7);
        TLogMessage tRead;
        QCOMPARE(oReader.readMessage(0, tRead), CPersistentLogFragment::OK);
        QCOMPARE(tRead.text, oText);
        QCOMPARE(tRead.time, oTime);
        QCOMPARE(int(tRead.category), 12);
        QCOMPARE(oReader.readMessage(1, tRead), CPersistentLogFragment::INVALID_ARGUMENT);
    }

    // A fragment built by another implementation of the format (the fuzz corpus seed, written by a script)
    // reads back as written.
    void fragmentOfAnotherWriterReads()
    {
        CPersistentLogFragment oFragment(0, 0, CHmac(3, "305419896"), 0, true);
        QCOMPARE(oFragment.open(QStringLiteral(QUILLORIN_FUZZ_CORPUS "/logfragment/two_messages.log")),
                 CPersistentLogFragment::OK);
        QCOMPARE(oFragment.getNumberOfMessages(), 2);
        TLogMessage tRead;
        QCOMPARE(oFragment.readMessage(1, tRead), CPersistentLogFragment::OK);
        QCOMPARE(tRead.text, QStringLiteral("SD-Card was removed."));
        QCOMPARE(int(tRead.category), 11);
        // The second message is 60 s later than the first, whose time is also the start of the
        // fragment's time range.
        QCOMPARE(tRead.time.toSecsSinceEpoch(), qint64(1777622460));
        QCOMPARE(oFragment.getFirstTime().toSecsSinceEpoch(), qint64(1777622400));
        CProtectedFile oFile(CHmac(3, "305419896"));
        QCOMPARE(oFile.open(QStringLiteral(QUILLORIN_FUZZ_CORPUS "/protectedfile/seven_records.bin"),
                            CProtectedFile::EOpenMode::READ_ONLY),
                 CProtectedFile::OK);
        QCOMPARE(oFile.getNumberOfRecords(), 7);
    }

    void fragmentRefusesForeignFiles_data()
    {
        QTest::addColumn<quint32>("serial");
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("own") << g_u32SERIAL << 0 << 1 << g_oKEY << int(CPersistentLogFragment::OK);
        QTest::newRow("other panel") << quint32(778) << 0 << 1 << g_oKEY << int(CPersistentLogFragment::WRONG_SERIAL_NUMBER);
        QTest::newRow("other engine") << g_u32SERIAL << 1 << 1 << g_oKEY
                                      << int(CPersistentLogFragment::WRONG_ENGINE_INSTANCE);
        QTest::newRow("version 2") << g_u32SERIAL << 0 << 2 << g_oKEY << int(CPersistentLogFragment::WRONG_FILE_TYPE);
        // A foreign key already fails the HMAC check of the file underneath, so the answer is the
        // general OPEN_FAILED and not one about the owner.
        QTest::newRow("other key") << g_u32SERIAL << 0 << 1 << QByteArray("1") << int(CPersistentLogFragment::OPEN_FAILED);
    }
    void fragmentRefusesForeignFiles()
    {
        QFETCH(quint32, serial);
        QFETCH(int, engine);
        QFETCH(int, version);
        QFETCH(QByteArray, key);
        QFETCH(int, result);
        QVERIFY(m_poRoot->mkdir(g_oDIR));
        const QString oPath = fragmentPath(0);
        {
            CPersistentLogFragment oWriter(serial, quint8(engine), CHmac(3, key), 0, true);
            QCOMPARE(oWriter.create(oPath, 0, 0), CPersistentLogFragment::OK);
            QCOMPARE(oWriter.appendMessage(message(g_oSTART, QStringLiteral("x"))), CPersistentLogFragment::OK);
        }
        if (version != 1) {
            // The same file written by a later format, signed with the right key.
            CProtectedFile oFile(CHmac(3, key));
            QCOMPARE(oFile.open(oPath, CProtectedFile::EOpenMode::READ_ONLY), CProtectedFile::OK);
            QByteArray oConst = oFile.getConstHeader();
            const QByteArray oVar = oFile.getVarHeader();
            // Headers and record are taken out first, because create() below replaces the file at
            // the same path through the same object.
            QByteArray oRecord;
            QCOMPARE(oFile.readRecord(0, oRecord), CProtectedFile::OK);
            oConst[1] = char(version);
            // create() signs the changed header with the right key, so the HMAC checks pass and
            // the version is the one ground left for refusal.
            QCOMPARE(oFile.create(oPath, oConst, oVar, oRecord.size(), 1, CProtectedFile::OVERWRITE), CProtectedFile::OK);
            QCOMPARE(oFile.appendRecord(oRecord), CProtectedFile::OK);
        }
        CPersistentLogFragment oFragment(g_u32SERIAL, 0, hmac(), 0, true);
        QCOMPARE(int(oFragment.open(oPath)), result);
        QCOMPARE(oFragment.isOpen(), result == CPersistentLogFragment::OK);
    }

    void fragmentEntryLimits()
    {
        QVERIFY(m_poRoot->mkdir(g_oDIR));
        CPersistentLogFragment oFragment(g_u32SERIAL, 0, hmac(), 0, true);
        QCOMPARE(oFragment.create(fragmentPath(0), 0, 0), CPersistentLogFragment::OK);
        // The limit is on the uncompressed entry: 7 + 3904 = 3911 bytes, which with the 185 bytes
        // around a record makes exactly 4096. One letter more is refused, although such a text
        // would compress to very little.
        QCOMPARE(oFragment.appendMessage(message(g_oSTART, QString(3905, QLatin1Char('a')))),
                 CPersistentLogFragment::MESSAGE_TOO_BIG);
        // 3904 bytes pass the entry check and are stored once compressed.
        QCOMPARE(oFragment.appendMessage(message(g_oSTART, QString(3904, QLatin1Char('a')))), CPersistentLogFragment::OK);
        CPersistentLogFragment oEmpty(g_u32SERIAL, 0, hmac(), 0, true);
        QCOMPARE(oEmpty.create(fragmentPath(1), 1, 1), CPersistentLogFragment::OK);
        QCOMPARE(oEmpty.appendMessage(message(g_oSTART, noisyText(1, 3000))), CPersistentLogFragment::OK);
        CPersistentLogFragment::EResult eResult = CPersistentLogFragment::OK;
        // How many texts fit depends on how well they compress, so the loop runs until one is
        // refused, with at most four more after the first.
        for (int i = 2; i < 6 && eResult == CPersistentLogFragment::OK; ++i)
            eResult = oEmpty.appendMessage(message(g_oSTART, noisyText(i, 3000)));
        QCOMPARE(eResult, CPersistentLogFragment::FRAGMENT_FULL);
        QVERIFY(readAll(fragmentPath(1)).size() <= 4096);
        // FRAGMENT_FULL concerns the message that was refused, not the fragment for good: the
        // short entry below still goes in, at this index.
        const int iStored = oEmpty.getNumberOfMessages();
        // Before 1970: stored as 0, the time range stays as it was.
        const QDateTime oOld(QDate(1960, 1, 1), QTime(0, 0), Qt::UTC);
        QCOMPARE(oEmpty.appendMessage(message(oOld, QStringLiteral("old"))), CPersistentLogFragment::OK);
        QCOMPARE(oEmpty.getFirstTime(), g_oSTART);
        QCOMPARE(oEmpty.getLastTime(), g_oSTART);
        TLogMessage tRead;
        QCOMPARE(oEmpty.readMessage(iStored, tRead), CPersistentLogFragment::OK);
        // QDateTime compares moments, so a UTC and a local value can be equal; the time spec
        // therefore needs the separate check that follows.
        QCOMPARE(tRead.time, QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
        QCOMPARE(tRead.time.timeSpec(), Qt::LocalTime);
        // The number is stored in 16 bits, so 65535 is the highest possible. A first index must
        // not be negative.
        QCOMPARE(oFragment.create(fragmentPath(2), 65536, 0), CPersistentLogFragment::INVALID_ARGUMENT);
        QCOMPARE(oFragment.create(fragmentPath(2), 2, -1), CPersistentLogFragment::INVALID_ARGUMENT);
    }

    void logRotatesAndReadsBack()
    {
        auto poLog = makeLog();
        QSignalSpy oInitialized(poLog.get(), &CPersistentLog::initialized);
        QVERIFY(poLog->init());
        QCOMPARE(oInitialized.count(), 1);
        // A second init() on a running log is refused, and the count stays at the one entry the
        // first call wrote.
        QVERIFY(!poLog->init());
        QCOMPARE(poLog->getNumberOfMessages(), 1);
        QCOMPARE(files(), QStringList{QStringLiteral("nox_000000.log")});
        TLogMessage tRead;
        QVERIFY(poLog->readMessage(0, tRead));
        QCOMPARE(tRead.text, QStringLiteral("Log created."));
        QCOMPARE(int(tRead.category), 0);

        fill(*poLog, 400, 60);
        QCOMPARE(poLog->getNumberOfMessages(), 401);
        const QStringList oFiles = files();
        QVERIFY2(oFiles.size() > 3, qPrintable(oFiles.join(' ')));
        for (int i = 0; i < oFiles.size(); ++i)
            QVERIFY(readAll(fragmentPath(i)).size() <= 4096);

        // A second log object opens the same files and sees every entry, in any order of access.
        poLog.reset();
        poLog = makeLog();
        QVERIFY(poLog->init());
        QCOMPARE(poLog->getNumberOfMessages(), 401);
        QCOMPARE(files(), oFiles);
        // Far jumps and small steps are mixed, so reads have to work whether or not the entry lies
        // near the one read before.
        for (const int i : {400, 0, 250, 1, 399, 17, 18, 16, 200, 100, 300, 5}) {
            QVERIFY2(poLog->readMessage(i, tRead), qPrintable(QString::number(i)));
            if (i > 0)
                QVERIFY(tRead.text.startsWith(QStringLiteral("entry %1 ").arg(i - 1)));
            QCOMPARE(tRead.time, g_oSTART.addSecs(i));
        }
        for (int i = 1; i <= 400; ++i) {
            QVERIFY(poLog->readMessage(i, tRead));
            QCOMPARE(tRead.text, QStringLiteral("entry %1 ").arg(i - 1) + noisyText(i - 1, 60));
            QCOMPARE(int(tRead.category), (i - 1) % 5 + 100);
        }
        // 401 entries have the indexes 0 to 400, so 401 and -1 lie just outside at either end.
        QVERIFY(!poLog->readMessage(401, tRead));
        QVERIFY(!poLog->readMessage(-1, tRead));

        // Both searches include the given moment, so 123 s finds index 123 either way. A start
        // before the first entry gives 0 and an end after the last gives 400; -1 means that no
        // entry lies on the wanted side.
        QCOMPARE(poLog->findFirstIndexFrom(g_oSTART.addSecs(-10)), 0);
        QCOMPARE(poLog->findFirstIndexFrom(g_oSTART.addSecs(123)), 123);
        QCOMPARE(poLog->findFirstIndexFrom(g_oSTART.addSecs(401)), -1);
        QCOMPARE(poLog->findLastIndexUntil(g_oSTART.addSecs(-1)), -1);
        QCOMPARE(poLog->findLastIndexUntil(g_oSTART.addSecs(123)), 123);
        QCOMPARE(poLog->findLastIndexUntil(g_oSTART.addSecs(5000)), 400);

        // A very long text is shortened once and stored.
        poLog->log(message(g_oSTART.addSecs(500), QString(4000, QLatin1Char('z'))));
        // 4000 letters plus the 7-byte head exceed the entry limit of 3911 bytes, so the log
        // stores a notice with 30 of the letters instead.
        QVERIFY(poLog->readMessage(401, tRead));
        QCOMPARE(tRead.text, QStringLiteral("Message too big: ") + QString(30, QLatin1Char('z')) + QStringLiteral("..."));
    }

    void folderRules_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("home") << QStringLiteral("/home/log") << false;
        // Begins with the letters of /tmp but is another folder, so comparing bare prefixes would
        // accept it. The next row is the reverse: it begins inside /tmp and leaves it again
        // through the dots.
        QTest::newRow("tmp prefix only") << QStringLiteral("/tmpx/log") << false;
        QTest::newRow("tmp and up") << QStringLiteral("/tmp/../home/log") << false;
        QTest::newRow("relative") << QStringLiteral("tmp/x") << false;
        QTest::newRow("tmp") << QStringLiteral("/tmp/x/logbook_0") << true;
        QTest::newRow("card") << QStringLiteral("/media/mmcblk1p1/logbook_1") << true;
    }
    void folderRules()
    {
        QFETCH(QString, folder);
        QFETCH(bool, accepted);
        CPersistentLog oLog(folder, g_u32SERIAL, 0, g_oKEY, 0);
        QCOMPARE(oLog.init(), accepted);
        // The path is cleaned before the look-up, so the row with dots is checked at /home/log,
        // where it really leads. A refused folder must not have been created.
        QCOMPARE(QFileInfo::exists(m_poRoot->path(QDir::cleanPath(folder))), accepted);
        QCOMPARE(oLog.getNumberOfMessages(), accepted ? 1 : -1);
    }

    // What a start finds after an interruption, and what it makes of it.
    void startRepairs_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("kept"); // entries of the earlier fragments that read back
        QTest::addColumn<bool>("lostNote");
        // 40 stands for "Log created." and 39 entries, all of them kept. Rows with -1 give up the
        // newest fragment, and the test then puts that fragment's first index in place of the -1.
        QTest::newRow("nothing") << QString() << true << 40 << false;
        QTest::newRow("leftovers") << QStringLiteral("leftovers") << true << 40 << false;
        QTest::newRow("record damaged") << QStringLiteral("record") << true << -1 << true;
        QTest::newRow("other engine") << QStringLiteral("engine") << true << -1 << true;
        // A completed fragment without a successor is what remains when writing stops between
        // finishing one and starting the next. No entry is missing here, yet the note is expected,
        // as a start treats this state as a possible loss.
        QTest::newRow("completed newest") << QStringLiteral("completed") << true << 40 << true;
        QTest::newRow("empty newest") << QStringLiteral("empty") << true << -1 << true;
        // A header that fails its check (a flipped bit, another panel's key) is set aside like a damaged record.
        QTest::newRow("header damaged") << QStringLiteral("header") << true << -1 << true;
        QTest::newRow("read-only newest") << QStringLiteral("read-only") << true << 40 << false;
        // A fragment that cannot even be read is set aside with the system's reason, not taken for a wrong key.
        QTest::newRow("unreadable newest") << QStringLiteral("unreadable") << true << -1 << true;
    }
    void startRepairs()
    {
        QFETCH(QString, damage);
        QFETCH(bool, started);
        QFETCH(int, kept);
        QFETCH(bool, lostNote);
        auto poLog = makeLog();
        QVERIFY(poLog->init());
        fill(*poLog, 39, 300);
        // Fragments are numbered from 0 without gaps, so the file count gives the newest number.
        // At least two are needed, or there would be no earlier entries to check.
        const int iNewest = files().size() - 1;
        QVERIFY(iNewest >= 1);
        poLog.reset();
        CPersistentLogFragment oNewest(g_u32SERIAL, 0, hmac(), 0, true);
        QCOMPARE(oNewest.open(fragmentPath(iNewest)), CPersistentLogFragment::OK);
        // Taken before any damage is done, because the fragment may not open afterwards. The
        // indexes below this one lie in older fragments.
        const int iNewestFirst = oNewest.getFirstIndex();
        if (kept < 0)
            kept = iNewestFirst;
        const QString oNewestPath = fragmentPath(iNewest);
        QByteArray oData = readAll(oNewestPath);
        if (damage == QLatin1String("leftovers")) {
            // QSaveFile names its temporary file by adding a dot and six characters, so this looks
            // like a write that was cut short, and the start has to remove it. The second name has
            // letters inside its number; it isn't a fragment's name and has to stay.
            writeAll(oNewestPath + QStringLiteral(".Ab12Cd"), "half a fragment");
            writeAll(real(g_oDIR) + QStringLiteral("/nox_12ab56.log"), "not a fragment");
        } else if (damage == QLatin1String("record")) {
            // The last 28 bytes are the block's HMAC, so the byte 40 from the end belongs to the
            // data in front of it.
            oData[oData.size() - 40] = char(oData.at(oData.size() - 40) ^ 0x10);
            writeAll(oNewestPath, oData);
        } else if (damage == QLatin1String("engine")) {
            QVERIFY(QFile::remove(oNewestPath));
            // Serial number and key are right and the file is intact, so the engine alone makes it
            // foreign.
            CPersistentLogFragment oOther(g_u32SERIAL, 1, hmac(), 0, true);
            QCOMPARE(oOther.create(oNewestPath, iNewest, iNewestFirst), CPersistentLogFragment::OK);
            QCOMPARE(oOther.appendMessage(message(g_oSTART, QStringLiteral("other"))), CPersistentLogFragment::OK);
        } else if (damage == QLatin1String("completed")) {
            QCOMPARE(oNewest.setCompleted(), CPersistentLogFragment::OK);
        } else if (damage == QLatin1String("empty")) {
            QVERIFY(QFile::remove(oNewestPath));
            QCOMPARE(oNewest.create(oNewestPath, iNewest, iNewestFirst), CPersistentLogFragment::OK);
        } else if (damage == QLatin1String("header")) {
            // The constant header takes bytes 64 to 83, so a change at 70 breaks its HMAC.
            oData[70] = char(oData.at(70) ^ 0x01);
            writeAll(oNewestPath, oData);
        } else if (damage == QLatin1String("read-only")) {
            QVERIFY(QFile::setPermissions(oNewestPath, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        } else if (damage == QLatin1String("unreadable")) {
            QVERIFY(QFile::setPermissions(oNewestPath, QFile::WriteOwner));
        }
        // A process with root's capabilities would read and write the files whatever their modes,
        // and the two permission rows would test nothing. This has to come before the log starts,
        // so that the modes count when init() opens the files.
        const CFileModesBind oModes(damage == QLatin1String("read-only") || damage == QLatin1String("unreadable"));
        if (!oModes.holds())
            QSKIP("the capabilities that pass over file modes cannot be dropped here");

        // This moment goes into the name of a fragment that is set aside, expected below as
        // 20260402T030405.
        m_oClock.setDateTime(QDateTime(QDate(2026, 4, 2), QTime(3, 4, 5)));
        poLog = makeLog();
        QCOMPARE(poLog->init(), started);
        if (!started) {
            QCOMPARE(poLog->getNumberOfMessages(), -1);
            return;
        }
        TLogMessage tRead;
        for (int i = 1; i < kept; ++i) {
            QVERIFY2(poLog->readMessage(i, tRead), qPrintable(QString::number(i)));
            QVERIFY(tRead.text.startsWith(QStringLiteral("entry %1 ").arg(i - 1)));
        }
        const int iCount = poLog->getNumberOfMessages();
        // The note takes the index right after the last entry kept, so numbering has no hole where
        // entries were lost.
        QCOMPARE(iCount, kept + (lostNote ? 1 : 0));
        QVERIFY(poLog->readMessage(iCount - 1, tRead));
        if (lostNote)
            QCOMPARE(tRead.text, QStringLiteral("One or more log entries were possibly lost."));
        const QStringList oFiles = files();
        QVERIFY(oFiles.filter(QStringLiteral(".Ab12Cd")).isEmpty());
        if (damage == QLatin1String("leftovers"))
            QVERIFY(oFiles.contains(QStringLiteral("nox_12ab56.log")));
        if (damage == QLatin1String("record") || damage == QLatin1String("engine") || damage == QLatin1String("header")
            || damage == QLatin1String("unreadable"))
            QVERIFY(oFiles.contains(QStringLiteral("defective_20260402T030405_") + QFileInfo(oNewestPath).fileName()));
        if (damage == QLatin1String("unreadable")) {
            QCOMPARE(poLog->getSetAside().size(), 1);
            QCOMPARE(poLog->getSetAside().first().m_oReason,
                     QStringLiteral("cannot be read: ") + QString::fromLocal8Bit(std::strerror(EACCES)));
        }
        // The log goes on where it stands.
        poLog->log(message(g_oSTART.addSecs(9999), QStringLiteral("after")));
        // iCount was the number of entries before this append, so it is the index the new one has
        // to get.
        QVERIFY(poLog->readMessage(iCount, tRead));
        QCOMPARE(tRead.text, QStringLiteral("after"));
    }

    void alteredOlderFragmentFailsOnlyItsReads()
    {
        auto poLog = makeLog();
        QVERIFY(poLog->init());
        fill(*poLog, 60, 300);
        poLog.reset();
        CPersistentLogFragment oSecond(g_u32SERIAL, 0, hmac(), 0, true);
        QCOMPARE(oSecond.open(fragmentPath(1)), CPersistentLogFragment::OK);
        const int iFirst = oSecond.getFirstIndex();
        QByteArray oData = readAll(fragmentPath(1));
        // Block data starts at 157, after the headers and a count byte, so offset 170 changes a
        // stored record and leaves both headers intact. init() still succeeds then, and the damage
        // shows in the reads.
        oData[170] = char(oData.at(170) ^ 0x01);
        writeAll(fragmentPath(1), oData);
        poLog = makeLog();
        QVERIFY(poLog->init());
        TLogMessage tRead;
        QVERIFY(poLog->readMessage(1, tRead));
        QVERIFY(!poLog->readMessage(iFirst, tRead));
        QVERIFY(poLog->readMessage(60, tRead));
        // -2 is a failed read, kept apart from -1 for nothing found.
        QCOMPARE(poLog->findFirstIndexFrom(g_oSTART.addSecs(50)), -2);
        // Searches that pass the altered fragment report the failed read.
        QCOMPARE(poLog->findLastIndexUntil(g_oSTART.addSecs(2)), -2);
        QCOMPARE(poLog->findLastIndexUntil(g_oSTART.addSecs(5000)), 60);
    }

    void failedAppendIsFinal()
    {
        auto poLog = makeLog();
        QVERIFY(poLog->init());
        QSignalSpy oError(poLog.get(), &CPersistentLog::error);
        // The card is pulled.
        QVERIFY(QDir(real(g_oDIR)).removeRecursively());
        poLog->log(message(g_oSTART, QStringLiteral("lost")));
        // The failure is announced once and leaves the log in a lasting error state: the count
        // becomes -1, reads fail and searches give -3.
        QCOMPARE(oError.count(), 1);
        QCOMPARE(poLog->getNumberOfMessages(), -1);
        TLogMessage tRead;
        QVERIFY(!poLog->readMessage(0, tRead));
        QCOMPARE(poLog->findFirstIndexFrom(g_oSTART), -3);
        QCOMPARE(poLog->findLastIndexUntil(g_oSTART), -3);
        QVERIFY(m_poRoot->mkdir(g_oDIR));
        // Bringing the folder back doesn't revive the log: the entry is dropped with this message,
        // without a second signal or a new file. The expectation has to stand before the call, and
        // the test fails if the message never comes.
        QTest::ignoreMessage(QtDebugMsg, "void NCommon::NPersistentLog::CPersistentLog::log(const TLogMessage&) Error.");
        poLog->log(message(g_oSTART, QStringLiteral("also lost")));
        QCOMPARE(oError.count(), 1);
        QVERIFY(files().isEmpty());
    }

    // Run by powerCutLosesAtMostTheEntryBeingWritten in a child process: appends until killed, reporting each
    // entry once it is in.
    void appendUntilKilled()
    {
        const QString oRoot = qEnvironmentVariable("QUILLORIN_LOGBOOK_CHILD_ROOT");
        // An ordinary run of the program calls this slot too, and without the variable it would
        // append for ever.
        if (oRoot.isEmpty())
            QSKIP("runs only as the child of powerCutLosesAtMostTheEntryBeingWritten");
        // init() has already given this process a manual clock and a root of its own. The clock is
        // withdrawn and the root set to the parent's, where the parent looks for the files
        // afterwards.
        NPlatform::setCurrentClock(nullptr);
        NPlatform::CPaths::setRoot(oRoot);
        const QString oRound = qEnvironmentVariable("QUILLORIN_LOGBOOK_CHILD_ROUND");
        auto poLog = makeLog();
        QVERIFY(poLog->init());
        std::fputs("appending\n", stdout);
        // Output to a pipe is buffered in large pieces, and a kill throws away what hasn't been
        // flushed.
        std::fflush(stdout);
        for (int i = 0;; ++i) {
            poLog->log(QStringLiteral("r%1 e%2 ").arg(oRound).arg(i) + noisyText(i, 300), 11);
            QVERIFY(!poLog->isError());
            // Printed after log() has returned without an error, so the parent may take the number
            // as a promise that the entry can be read back.
            std::fprintf(stdout, "done %d\n", i);
            std::fflush(stdout);
        }
    }

    // A power cut at any moment of an append or a rotation (the writer killed outright) loses at most the entry
    // being written; the next start cleans up and every earlier entry reads back.
    void powerCutLosesAtMostTheEntryBeingWritten()
    {
        QVERIFY(m_poRoot->mkdir(g_oDIR));
        int iLostNotes = 0;
        // The folder is kept through the rounds, so a later child starts on what the killed ones
        // left. The round number in the texts tells their entries apart.
        for (int iRound = 0; iRound < 12; ++iRound) {
            QProcess oChild;
            QProcessEnvironment oEnv = QProcessEnvironment::systemEnvironment();
            oEnv.insert(QStringLiteral("QUILLORIN_LOGBOOK_CHILD_ROOT"), m_poRoot->root());
            oEnv.insert(QStringLiteral("QUILLORIN_LOGBOOK_CHILD_ROUND"), QString::number(iRound));
            oChild.setProcessEnvironment(oEnv);
            oChild.start(QCoreApplication::applicationFilePath(), {QStringLiteral("appendUntilKilled")});
            QVERIFY(oChild.waitForStarted());
            QByteArray oOutput;
            // Start-up time varies, so the delay before the kill begins only when the child
            // reports that it is appending.
            while (!oOutput.contains("appending")) {
                QVERIFY2(oChild.waitForReadyRead(20000), "the child never reached its append loop");
                oOutput += oChild.readAllStandardOutput();
            }
            // From 15 ms in round 0 to 15 + 17 * 11 = 202 ms in the last, so the kill meets
            // different points of appending and rotating.
            QTest::qWait(15 + 17 * iRound);
            oChild.kill();
            QVERIFY(oChild.waitForFinished());
            // Reports sent just before the kill may still wait in the pipe; without them the last
            // number would be too low.
            oOutput += oChild.readAllStandardOutput();
            int iLastDone = -1;
            for (const QByteArray& oLine : oOutput.split('\n'))
                if (oLine.startsWith("done "))
                    iLastDone = oLine.mid(5).toInt();

            auto poLog = makeLog();
            QVERIFY(poLog->init());
            QVERIFY(QDir(real(g_oDIR)).entryList({QStringLiteral("nox_??????.log.*")}, QDir::Files).isEmpty());
            // Every round's entries are there without a gap, up to at least the last one reported done.
            QList<int> oSeen;
            // The blank after the number matters: "r1 e" doesn't match the entries of round 10,
            // which begin with "r10 e".
            const QString oPrefix = QStringLiteral("r%1 e").arg(iRound);
            TLogMessage tRead;
            for (int i = 0; i < poLog->getNumberOfMessages(); ++i) {
                QVERIFY2(poLog->readMessage(i, tRead), qPrintable(QString::number(i)));
                if (tRead.text.startsWith(oPrefix))
                    oSeen.append(tRead.text.mid(oPrefix.size()).section(QLatin1Char(' '), 0, 0).toInt());
                if (tRead.text == QLatin1String("One or more log entries were possibly lost."))
                    ++iLostNotes;
            }
            // The numbers have to run 0, 1, 2 and so on, which rules out gaps, duplicates and a
            // changed order in one comparison.
            for (int i = 0; i < oSeen.size(); ++i)
                QCOMPARE(oSeen.at(i), i);
            QVERIFY2(oSeen.size() >= iLastDone + 1,
                     qPrintable(QStringLiteral("round %1: %2 entries, %3 reported").arg(iRound).arg(oSeen.size()).arg(iLastDone + 1)));
            // One entry may be stored although its report was cut off. If "done 7" came last, 8
            // entries are certain and a ninth is allowed.
            QVERIFY(oSeen.size() <= iLastDone + 2);
        }
        qInfo() << "lost-entry notes after the cuts:" << iLostNotes;
    }
};

QTEST_GUILESS_MAIN(TestPersistentLog)
#include "tst_persistentlog.moc"
