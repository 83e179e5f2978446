// The operating counters without a screen: counting under a moved clock, the storage image byte by byte, its
// checks and re-initialisation, start-up after a power cycle or a program restart, alarms and their outputs, the
// counter service, and power cuts during the image write.
#include "counter/core/counterinterface.h"

#include "common/base/logfile.h"
#include "communication/digitaloutputhandler.h"
#include "communication/digitaloutputvirtual.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "builtintranslation.h"
#include "eventloopprobe.h"
#include "testroot.h"

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <sys/stat.h>

#include <cstdio>
#include <limits>
#include <memory>

using namespace NCounter;

namespace {

const QString g_oDEVICE = QStringLiteral("/dev/mtd0");
const QString g_oINPUT1 = QStringLiteral("/sys/class/gpio/dig_in1/value");
const QString g_oINPUT2 = QStringLiteral("/sys/class/gpio/dig_in2/value");
// The wall-clock time at which each test starts: an hour later for every test (from 2026-01-01 12:00:00 UTC), so
// the event log never folds an event into a repeat marker of the test before.
quint32 g_uT0 = 1767268800u;

QDateTime at(qint64 a_iSeconds)
{
    return QDateTime::fromSecsSinceEpoch(a_iSeconds, Qt::UTC);
}

// The image written out by hand, so the test does not share the code's idea of the layout.
void putLe(QByteArray& a_roImage, int a_iOffset, quint32 a_uValue, int a_iBytes)
{
    for (int i = 0; i < a_iBytes; ++i)
        a_roImage[a_iOffset + i] = static_cast<char>((a_uValue >> (8 * i)) & 0xFF);
}

quint32 getLe32(const QByteArray& a_oImage, int a_iOffset)
{
    quint32 uValue = 0;
    for (int i = 3; i >= 0; --i)
        uValue = (uValue << 8) | static_cast<quint8>(a_oImage.at(a_iOffset + i));
    return uValue;
}

struct TRecord
{
    quint32 m_uSeconds = 0;
    quint32 m_uStart = 0;
    quint32 m_uLatest = 0;
    quint32 m_uStarts = 0;
    quint8 m_u8Running = 0;
};

void putRecord(QByteArray& a_roImage, int a_iSlot, const TRecord& a_roRecord)
{
    const int iAt = 24 + 20 * a_iSlot;
    putLe(a_roImage, iAt, a_roRecord.m_uSeconds, 4);
    putLe(a_roImage, iAt + 4, a_roRecord.m_uStart, 4);
    putLe(a_roImage, iAt + 8, a_roRecord.m_uLatest, 4);
    putLe(a_roImage, iAt + 12, a_roRecord.m_uStarts, 4);
    a_roImage[iAt + 16] = static_cast<char>(a_roRecord.m_u8Running);
}

TRecord getRecord(const QByteArray& a_oImage, int a_iSlot)
{
    const int iAt = 24 + 20 * a_iSlot;
    return {getLe32(a_oImage, iAt), getLe32(a_oImage, iAt + 4), getLe32(a_oImage, iAt + 8),
            getLe32(a_oImage, iAt + 12), static_cast<quint8>(a_oImage.at(iAt + 16))};
}

quint32 countedOf(const TRecord& a_roRecord)
{
    return a_roRecord.m_uSeconds + (a_roRecord.m_uStart != 0 ? a_roRecord.m_uLatest - a_roRecord.m_uStart : 0);
}

// A valid image whose reserved bytes and unused slots carry patterns that must survive.
QByteArray validImage()
{
    QByteArray oImage(184, '\0');
    const QByteArray oMagic("Veldantik-GmbH#");
    oImage.replace(0, oMagic.size(), oMagic);
    putLe(oImage, 16, 1, 2);
    oImage[18] = 5;
    for (int i = 19; i < 24; ++i)
        oImage[i] = static_cast<char>(0xA0 + i);
    for (int iSlot = 0; iSlot < 8; ++iSlot)
        for (int i = 17; i < 20; ++i)
            oImage[24 + 20 * iSlot + i] = static_cast<char>(0xB0 + iSlot);
    putRecord(oImage, 4, {111, 0, 222, 33, 0});
    for (int iSlot = 5; iSlot < 8; ++iSlot)
        for (int i = 0; i < 17; ++i)
            oImage[24 + 20 * iSlot + i] = static_cast<char>(0xC0 + iSlot + i);
    return oImage;
}

TCounterConfig counter(int a_iSource, const QString& a_oName = QString(), bool a_bAlarm = false,
                       TUint a_uLimit = 0, int a_iOutput = 0, bool a_bReverse = false)
{
    TCounterConfig oConfig;
    oConfig.m_eSource = a_iSource;
    oConfig.m_oName = a_oName;
    oConfig.m_bAlarm = a_bAlarm;
    oConfig.m_uLimit = a_uLimit;
    oConfig.m_eOutput = a_iOutput;
    oConfig.m_bReverse = a_bReverse;
    return oConfig;
}

TCounterSetup setup(const QVector<TCounterConfig>& a_oCounters, bool a_bEnable = false)
{
    TCounterSetup oSetup;
    oSetup.m_bEnable = a_bEnable;
    oSetup.m_oCounters = a_oCounters;
    return oSetup;
}

class CFakeOutput : public NCommunication::NDigitalIO::CDigitalOutputVirtual
{
public:
    bool init() override { return true; }
    bool isActive() override { return m_bOn; }
    void activate(bool a_bOn) override { m_bOn = a_bOn; }
    bool m_bOn = false;
};

class CFakeSettings : public ICounterSettings
{
public:
    void saveCounterConfig(const TCounterSetup& a_roSetup) override { m_oSaved.append(a_roSetup); }
    TUint16 getNodeId() override { return 66; }
    QList<TCounterSetup> m_oSaved;
};

struct TLogEntry
{
    QString m_oText;
    int m_iType;
    int m_iNode;
};

QList<TLogEntry> logSince(int a_iFrom)
{
    NCommon::NLog::CLogFile* poLog = NCommon::NLog::CLogFile::instance();
    QList<TLogEntry> oEntries;
    for (int i = a_iFrom; i < poLog->count(); ++i)
        oEntries.append({poLog->at(i).m_oText, int(poLog->at(i).m_eDeviceType), int(poLog->at(i).m_u16NodeId)});
    return oEntries;
}

QStringList logTextsSince(int a_iFrom)
{
    QStringList oTexts;
    for (const TLogEntry& roEntry : logSince(a_iFrom))
        oTexts.append(roEntry.m_oText);
    return oTexts;
}

// What the panel's notifications would show.
QStringList g_oNotices;
void notice(const QString& a_oText)
{
    g_oNotices.append(a_oText);
}

} // namespace

class TstCounterCore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void imageIsByteExact();
    void storedValuesPastTheShownRange_data();
    void storedValuesPastTheShownRange();
    void initialisationCauses_data();
    void initialisationCauses();
    void entriesInThePanelsLanguage_data();
    void entriesInThePanelsLanguage();
    void nonRamDeviceIsNeitherInitialisedNorWritten();
    void missingDeviceCountsInMemory();
    void counting_data();
    void counting();
    void offFreezesAndPowerOffStops();
    void clockStepsAreNotCounted_data();
    void clockStepsAreNotCounted();
    void deviceInPlaceButUnusableIsReported_data();
    void deviceInPlaceButUnusableIsReported();
    void unusableDeviceIsShownAndTriedAgain_data();
    void unusableDeviceIsShownAndTriedAgain();
    void alarmTextKeepsTheName_data();
    void alarmTextKeepsTheName();
    void startUp_data();
    void startUp();
    void presets();
    void alarmsDriveOneRequestPerOutput();
    void changedOutputActionMovesTheRequest();
    void counterService();
    void threadFollowsTheEnableFlag();
    void disablingDoesNotHoldTheGuiThread();
    void cycleUntilKilled();
    void powerCutDuringImageWrite();

private:
    // Writes the input value files and runs one cycle one second later.
    void step(CCounterTask& a_roTask, bool a_bInput1 = false, bool a_bInput2 = false);

    std::unique_ptr<CTestRoot> m_poRoot;
    NPlatform::CManualClock m_oClock{at(g_uT0)};
    CFakeOutput m_oWarning;
    CFakeOutput m_oError;
    int m_iLogStart = 0;
    bool m_bInput1 = false;
    bool m_bInput2 = false;
};

void TstCounterCore::initTestCase()
{
    NPlatform::setCurrentClock(&m_oClock);
    auto* poOutputs = NCommunication::NDigitalIO::CDigitalOutputHandler::getInstance();
    poOutputs->setOutputs(&m_oWarning, &m_oError);
    poOutputs->setEnabled(true);
}

void TstCounterCore::cleanupTestCase()
{
    auto* poOutputs = NCommunication::NDigitalIO::CDigitalOutputHandler::getInstance();
    poOutputs->setEnabled(false);
    poOutputs->setOutputs(nullptr, nullptr);
    NPlatform::setCurrentClock(nullptr);
}

void TstCounterCore::init()
{
    m_poRoot = std::make_unique<CTestRoot>();
    m_poRoot->mkdir(QStringLiteral("/usr/local/share/quillorin"));
    m_poRoot->writeFile(g_oINPUT1, "0\n");
    m_poRoot->writeFile(g_oINPUT2, "0\n");
    m_bInput1 = m_bInput2 = false;
    g_uT0 += 3600;
    m_oClock.setDateTime(at(g_uT0));
    m_iLogStart = NCommon::NLog::CLogFile::instance()->count();
}

void TstCounterCore::cleanup()
{
    CCounterInterface::setSettings(nullptr);
    m_poRoot.reset();
}

void TstCounterCore::step(CCounterTask& a_roTask, bool a_bInput1, bool a_bInput2)
{
    // The files are rewritten in place (the task keeps them open), only when they change.
    if (a_bInput1 != m_bInput1)
        m_poRoot->writeFile(g_oINPUT1, a_bInput1 ? "1\n" : "0\n");
    if (a_bInput2 != m_bInput2)
        m_poRoot->writeFile(g_oINPUT2, a_bInput2 ? "1\n" : "0\n");
    m_bInput1 = a_bInput1;
    m_bInput2 = a_bInput2;
    m_oClock.advanceMs(1000);
    a_roTask.cycle();
}

void TstCounterCore::imageIsByteExact()
{
    QByteArray oImage = validImage();
    putRecord(oImage, 0, {7, g_uT0 - 100, g_uT0, 5, 1});
    putRecord(oImage, 1, {40, 0, g_uT0 - 50, 2, 0});
    QVERIFY(m_poRoot->writeFile(g_oDEVICE, oImage));

    CCounterInterface oCounters;
    QVERIFY(oCounters.isRam());
    oCounters.initCounters(setup({counter(eSource_PowerOn), counter(eSource_Input1On)}));
    oCounters.prepareRecords();
    step(oCounters, true);

    // Counter 0 counts on, counter 1 starts a run; nothing else in the 184 bytes moves.
    QByteArray oExpected = oImage;
    putRecord(oExpected, 0, {7, g_uT0 - 100, g_uT0 + 1, 5, 1});
    putRecord(oExpected, 1, {40, g_uT0 + 1, g_uT0 + 1, 3, 1});
    const QByteArray oWritten = m_poRoot->readFile(g_oDEVICE);
    QCOMPARE(oWritten.size(), 184);
    QCOMPARE(oWritten.toHex(), oExpected.toHex());
    QVERIFY(logTextsSince(m_iLogStart).filter(QStringLiteral("Init Counter memory")).isEmpty());
}

// Totals and starts the memory holds beyond what the pages can show are shown as the largest value, never as a
// negative one.
void TstCounterCore::storedValuesPastTheShownRange_data()
{
    QTest::addColumn<quint32>("seconds");
    QTest::addColumn<quint32>("starts");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<quint32>("limit");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("counted");
    QTest::addColumn<int>("shownStarts");
    const int iMax = std::numeric_limits<int>::max();
    QTest::newRow("within range") << 7200u << 12u << false << 0u << 7200 << 7200 << 12;
    QTest::newRow("total and starts past int") << 0xFFFFFFF0u << 0xFFFFFFFFu << false << 0u << iMax << iMax << iMax;
    QTest::newRow("left to a limit past int") << 5u << 3u << true << 0xFFFFFFFFu << iMax << 5 << 3;
}

void TstCounterCore::storedValuesPastTheShownRange()
{
    QFETCH(quint32, seconds);
    QFETCH(quint32, starts);
    QFETCH(bool, reverse);
    QFETCH(quint32, limit);
    QByteArray oImage = validImage();
    putRecord(oImage, 0, {seconds, 0, g_uT0 - 10, starts, 0});
    QVERIFY(m_poRoot->writeFile(g_oDEVICE, oImage));

    CCounterInterface oCounters;
    oCounters.initCounters(setup({counter(eSource_Off, QString(), false, limit, 0, reverse)}));
    oCounters.prepareRecords();
    TCounterValues oValues;
    QVERIFY(oCounters.getValues(0, oValues));
    QTEST(oValues.m_iValue, "value");
    QTEST(oValues.m_iCounted, "counted");
    QTEST(oValues.m_iStarts, "shownStarts");
}

void TstCounterCore::initialisationCauses_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("cause");
    QByteArray oVersion2 = validImage();
    putLe(oVersion2, 16, 2, 2);
    QByteArray oFourCounters = validImage();
    oFourCounters[18] = 4;
    QByteArray oOtherMagic = validImage();
    oOtherMagic[3] = 'X';
    QTest::newRow("valid") << validImage() << 0;
    QTest::newRow("empty device") << QByteArray() << 1;
    QTest::newRow("short read") << validImage().left(183) << 1;
    QTest::newRow("erased 0xFF") << QByteArray(184, '\xFF') << 2;
    QTest::newRow("all zero") << QByteArray(184, '\0') << 2;
    QTest::newRow("other magic") << oOtherMagic << 2;
    QTest::newRow("version 2") << oVersion2 << 3;
    QTest::newRow("4 counters") << oFourCounters << 4;
}

void TstCounterCore::initialisationCauses()
{
    QFETCH(QByteArray, content);
    QFETCH(int, cause);
    QVERIFY(m_poRoot->writeFile(g_oDEVICE, content));
    // The records of the five counters are cleared; what the working copy held elsewhere stays.
    QByteArray oExpected = content.size() == 184 ? content : QByteArray(184, '\0');
    if (cause != 0) {
        const QByteArray oMagic("Veldantik-GmbH#\0", 16);
        oExpected.replace(0, 16, oMagic);
        putLe(oExpected, 16, 1, 2);
        oExpected[18] = 5;
        for (int iSlot = 0; iSlot < 5; ++iSlot)
            putRecord(oExpected, iSlot, {});
    }
    const QString oText = QStringLiteral("Init Counter memory. Cause=%1").arg(cause);
    {
        CMtdDevice oDevice;
        QCOMPARE(m_poRoot->readFile(g_oDEVICE).toHex(), oExpected.toHex());
    }
    // What the device held is kept before the new image replaces it, and the entry before the Part's says where.
    const QString oCopy = m_poRoot->path(QStringLiteral("/usr/local/share/quillorin/mtd0.bad"));
    const QList<TLogEntry> oLog = logSince(m_iLogStart);
    QCOMPARE(oLog.size(), cause != 0 ? 2 : 0);
    if (cause != 0) {
        QCOMPARE(oLog.at(0).m_oText, QStringLiteral("Old counter image of /dev/mtd0 kept as %1.").arg(oCopy));
        QCOMPARE(oLog.at(1).m_oText, oText);
        QCOMPARE(oLog.at(1).m_iType, 2);
        QCOMPARE(oLog.at(1).m_iNode, 0);
        QCOMPARE(m_poRoot->readFile(QStringLiteral("/usr/local/share/quillorin/mtd0.bad")).toHex(), content.toHex());
    } else {
        QVERIFY(!QFileInfo::exists(oCopy));
    }
    // The next start finds the image valid: no second initialisation, nothing changed.
    {
        CMtdDevice oDevice;
        QCOMPARE(oDevice.mtd_Check(), 0);
    }
    QCOMPARE(logSince(m_iLogStart).size(), cause != 0 ? 2 : 0);
    QCOMPARE(m_poRoot->readFile(g_oDEVICE).toHex(), oExpected.toHex());
    QVERIFY(!QFileInfo::exists(oCopy + QStringLiteral(".1")));
}

void TstCounterCore::entriesInThePanelsLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("kept");
    QTest::newRow("de") << "de" << QStringLiteral("Altes Zählerabbild von /dev/mtd0 aufbewahrt als %1.");
    QTest::newRow("pl") << "pl" << QStringLiteral("Stary obraz liczników z /dev/mtd0 zachowano jako %1.");
}

// The counter memory's own entries are written in the panel's language, as its notices are.
void TstCounterCore::entriesInThePanelsLanguage()
{
    QFETCH(QString, code);
    QFETCH(QString, kept);
    QVERIFY(m_poRoot->writeFile(g_oDEVICE, QByteArray(184, '\xFF')));
    {
        CBuiltInTranslation oTranslation(code);
        QVERIFY(oTranslation.isInstalled());
        CMtdDevice oDevice;
    }
    const QList<TLogEntry> oLog = logSince(m_iLogStart);
    QVERIFY(!oLog.isEmpty());
    QCOMPARE(oLog.at(0).m_oText,
             kept.arg(m_poRoot->path(QStringLiteral("/usr/local/share/quillorin/mtd0.bad"))));
}

void TstCounterCore::nonRamDeviceIsNeitherInitialisedNorWritten()
{
    const QByteArray oErased(184, '\xFF');
    QVERIFY(m_poRoot->writeFile(g_oDEVICE, oErased));
    QVERIFY(m_poRoot->writeFile(QStringLiteral("/sys/class/mtd/mtd0/type"), "nor\n"));
    CCounterInterface oCounters;
    QVERIFY(!oCounters.isRam());
    oCounters.initCounters(setup({counter(eSource_PowerOn)}));
    oCounters.prepareRecords();
    for (int i = 0; i < 5; ++i)
        step(oCounters);
    QCOMPARE(m_poRoot->readFile(g_oDEVICE), oErased);
    QVERIFY(logSince(m_iLogStart).isEmpty());
    // Counting goes on in memory.
    TCounterValues oValues;
    QVERIFY(oCounters.getValues(0, oValues));
    QCOMPARE(oValues.m_iValue, 4);
    QCOMPARE(oValues.m_iStarts, 1);
}

void TstCounterCore::missingDeviceCountsInMemory()
{
    CCounterInterface oCounters;
    QVERIFY(!oCounters.isRam());
    oCounters.initCounters(setup({counter(eSource_PowerOn)}));
    oCounters.prepareRecords();
    for (int i = 0; i < 3; ++i)
        step(oCounters);
    TCounterValues oValues;
    QVERIFY(oCounters.getValues(0, oValues));
    QCOMPARE(oValues.m_iValue, 2);
    QVERIFY(!QFileInfo::exists(m_poRoot->path(g_oDEVICE)));
    QVERIFY(logSince(m_iLogStart).isEmpty());
}

void TstCounterCore::counting_data()
{
    // Counter 0 follows input 1 ("Input 1 On"); the counter under test is counter 1. Each character is the input's
    // state in one cycle, one second apart.
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("input1");
    QTest::addColumn<QString>("input2");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("starts");
    const QString oTen(10, QLatin1Char('0'));
    QTest::newRow("power on") << 1 << oTen << oTen << 9 << 1;
    QTest::newRow("power on, 3 h") << 1 << QString(10800, QLatin1Char('0')) << oTen << 10799 << 1;
    QTest::newRow("power off") << 2 << oTen << oTen << 0 << 0;
    QTest::newRow("off") << 0 << "1111111111" << "1111111111" << 0 << 0;
    QTest::newRow("input 1 on") << 3 << "0011100111" << oTen << 4 << 2;
    QTest::newRow("input 1 off") << 4 << "0011100111" << oTen << 2 << 2;
    QTest::newRow("input 2 on") << 5 << "1111111111" << "0111100011" << 4 << 2;
    QTest::newRow("input 2 off") << 6 << oTen << "0111100011" << 2 << 2;
    QTest::newRow("input 1 for 4 cycles") << 3 << "0111100" << oTen << 3 << 1;
    QTest::newRow("input 1 for 3 cycles") << 3 << "011100" << oTen << 2 << 1;
    QTest::newRow("input once") << 3 << "0010000" << oTen << 0 << 1;
    QTest::newRow("outside the table follows counter 0") << 9 << "0011100111" << oTen << 4 << 2;
}

void TstCounterCore::counting()
{
    QFETCH(int, source);
    QFETCH(QString, input1);
    QFETCH(QString, input2);
    QFETCH(int, seconds);
    QFETCH(int, starts);
    QVERIFY(m_poRoot->writeFile(g_oDEVICE, validImage()));
    CCounterInterface oCounters;
    oCounters.initCounters(setup({counter(eSource_Input1On), counter(source)}));
    oCounters.prepareRecords();
    for (int i = 0; i < input1.size(); ++i)
        step(oCounters, input1.at(i) == QLatin1Char('1'), i < input2.size() && input2.at(i) == QLatin1Char('1'));
    TCounterValues oValues;
    QVERIFY(oCounters.getValues(1, oValues));
    QCOMPARE(oValues.m_iValue, seconds);
    QCOMPARE(oValues.m_iStarts, starts);
    // The device holds the same.
    const TRecord oRecord = getRecord(m_poRoot->readFile(g_oDEVICE), 1);
    QCOMPARE(int(countedOf(oRecord)), seconds);
    QCOMPARE(int(oRecord.m_uStarts), starts);
}

void TstCounterCore::offFreezesAndPowerOffStops()
{
    QByteArray oImage = validImage();
    putRecord(oImage, 0, {100, g_uT0 - 30, g_uT0 - 10, 4, 1}); // source set to Off while it ran
    putRecord(oImage, 1, {200, g_uT0 - 30, g_uT0 - 10, 6, 1}); // Power Off
    QVERIFY(m_poRoot->writeFile(g_oDEVICE, oImage));
    CCounterInterface oCounters;
    oCounters.initCounters(setup({counter(eSource_Off), counter(eSource_PowerOff)}));
    oCounters.prepareRecords();
    step(oCounters);
    TRecord oStopped = getRecord(m_poRoot->readFile(g_oDEVICE), 1);
    QCOMPARE(oStopped.m_uSeconds, 220u);
    QCOMPARE(oStopped.m_uStart, 0u);
    QCOMPARE(int(oStopped.m_u8Running), 0);
    QSignalSpy oChanged(&oCounters, &CCounterTask::evCounterChanged);
    for (int i = 0; i < 5; ++i)
        step(oCounters);
    // Neither record moves any more, and nothing is updated.
    const QByteArray oAfter = m_poRoot->readFile(g_oDEVICE);
    QCOMPARE(oAfter.mid(24, 20).toHex(), oImage.mid(24, 20).toHex());
    QCOMPARE(countedOf(getRecord(oAfter, 1)), 220u);
    QCOMPARE(oChanged.count(), 0);
}

void TstCounterCore::clockStepsAreNotCounted_data()
{
    // The wall clock steps by this many seconds between two cycles, one real second apart.
    QTest::addColumn<qint64>("jump");
    QTest::addColumn<int>("counted");
    QTest::addColumn<bool>("logged");
    QTest::newRow("a year forward") << qint64(365) * 86400 << 1 << true;
    QTest::newRow("a year back") << -qint64(365) * 86400 << 1 << true;
    QTest::newRow("back below the run's start") << qint64(-100) << 1 << true;
    QTest::newRow("from 2000 to 2026") << qint64(26) * 365 * 86400 << 1 << true;
    QTest::newRow("3 s, within the tolerance") << qint64(3) << 4 << false;
}

void TstCounterCore::clockStepsAreNotCounted()
{
    QFETCH(qint64, jump);
    QFETCH(int, counted);
    QFETCH(bool, logged);
    QVERIFY(m_poRoot->writeFile(g_oDEVICE, validImage()));
    CCounterInterface oCounters;
    oCounters.initCounters(setup({counter(eSource_PowerOn), counter(eSource_Input1On)}));
    oCounters.prepareRecords();
    step(oCounters, true);
    step(oCounters, true);
    TCounterValues oBefore;
    QVERIFY(oCounters.getValues(0, oBefore));
    m_oClock.setDateTime(m_oClock.currentDateTime().addSecs(jump));
    step(oCounters, true);
    for (uint i = 0; i < 2; ++i) {
        TCounterValues oValues;
        QVERIFY(oCounters.getValues(i, oValues));
        QCOMPARE(oValues.m_iValue, int(i == 0 ? oBefore.m_iValue : 1) + counted);
    }
    // The run goes on and ends with only the seconds that passed.
    step(oCounters, false);
    TCounterValues oValues;
    QVERIFY(oCounters.getValues(1, oValues));
    QCOMPARE(oValues.m_iValue, 1 + counted);
    QCOMPARE(countedOf(getRecord(m_poRoot->readFile(g_oDEVICE), 1)), TUint(1 + counted));
    QCOMPARE(logTextsSince(m_iLogStart).filter(QStringLiteral("Clock")).size(), logged ? 1 : 0);
}

void TstCounterCore::deviceInPlaceButUnusableIsReported_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("directory") << "directory";
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("dangling link") << "dangling link";
}

void TstCounterCore::deviceInPlaceButUnusableIsReported()
{
    QFETCH(QString, kind);
    const QString oDevice = m_poRoot->path(g_oDEVICE);
    if (kind == QLatin1String("directory"))
        QVERIFY(QDir().mkpath(oDevice));
    else if (kind == QLatin1String("dangling link"))
        QVERIFY(QDir().mkpath(QFileInfo(oDevice).path()) && QFile::link(oDevice + QStringLiteral("-gone"), oDevice));
    else
        QVERIFY(QDir().mkpath(QFileInfo(oDevice).path()) && ::mkfifo(QFile::encodeName(oDevice).constData(), 0600) == 0);
    CCounterInterface oCounters;
    QVERIFY(!oCounters.isRam());
    oCounters.initCounters(setup({counter(eSource_PowerOn)}));
    oCounters.prepareRecords();
    step(oCounters);
    step(oCounters);
    // Reported once, naming the device; counting goes on in memory.
    const QStringList oLog = logTextsSince(m_iLogStart);
    QCOMPARE(oLog.filter(QStringLiteral("/dev/mtd0")).size(), 1);
    TCounterValues oValues;
    QVERIFY(oCounters.getValues(0, oValues));
    QCOMPARE(oValues.m_iValue, 1);
}

// The panel shows the unusable memory once; the memory is tried again each minute, and once it can be used it
// keeps the stored totals plus what was counted meanwhile (a blank one takes what was counted).
void TstCounterCore::unusableDeviceIsShownAndTriedAgain_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("preset");
    QTest::addColumn<char>("blank"); // the byte a memory without an image holds
    QTest::newRow("directory, stored image") << "directory" << true << false << '\0';
    QTest::newRow("FIFO, stored image") << "fifo" << true << false << '\0';
    QTest::newRow("directory, blank") << "directory" << false << false << '\0';
    // Taken up as at the start: reserved bytes and the slots beyond the format's counters keep what they hold.
    QTest::newRow("directory, erased") << "directory" << false << false << '\xFF';
    // A preset meanwhile is what the user wants: it replaces the stored hours, the starts add up.
    QTest::newRow("hours preset meanwhile") << "directory" << true << true << '\0';
}

void TstCounterCore::unusableDeviceIsShownAndTriedAgain()
{
    QFETCH(QString, kind);
    QFETCH(bool, stored);
    QFETCH(bool, preset);
    QFETCH(char, blank);
    const QString oDevice = m_poRoot->path(g_oDEVICE);
    if (kind == QLatin1String("directory"))
        QVERIFY(QDir().mkpath(oDevice));
    else
        QVERIFY(QDir().mkpath(QFileInfo(oDevice).path()) && ::mkfifo(QFile::encodeName(oDevice).constData(), 0600) == 0);
    g_oNotices.clear();
    CCounterTask::setFailureNotifier(&notice);
    CCounterInterface oCounters;
    oCounters.initCounters(setup({counter(eSource_PowerOn), counter(eSource_Input1On)}));
    oCounters.prepareRecords();
    // Two minutes unusable: one event, one notification.
    for (int i = 0; i < 120; ++i)
        step(oCounters, i < 10);
    QCoreApplication::processEvents();
    QCOMPARE(logTextsSince(m_iLogStart).filter(QStringLiteral("/dev/mtd0")).size(), 1);
    QCOMPARE(g_oNotices.size(), 1);
    QVERIFY2(g_oNotices.first().contains(QStringLiteral("/dev/mtd0")), qPrintable(g_oNotices.first()));
    if (preset)
        oCounters.setHours(0, 5000);

    // The memory is mended; the next try, a minute after the last, uses it.
    if (kind == QLatin1String("directory"))
        QVERIFY(QDir(oDevice).removeRecursively());
    else
        QVERIFY(QFile::remove(oDevice));
    QByteArray oImage = stored ? validImage() : QByteArray(184, blank);
    if (stored) {
        putRecord(oImage, 0, {1000, g_uT0 - 500, g_uT0 - 400, 7, 1});
        putRecord(oImage, 1, {50, 0, g_uT0 - 400, 3, 0});
    }
    QVERIFY(m_poRoot->writeFile(g_oDEVICE, oImage));
    for (int i = 0; i < 61; ++i)
        step(oCounters);
    QCoreApplication::processEvents();
    // A memory without an image is kept as it was before the counted values go in.
    QCOMPARE(m_poRoot->readFile(QStringLiteral("/usr/local/share/quillorin/mtd0.bad")).toHex(),
             stored ? QByteArray() : oImage.toHex());
    const QByteArray oWritten = m_poRoot->readFile(g_oDEVICE);
    QCOMPARE(oWritten.left(15), QByteArray("Veldantik-GmbH#"));
    // Counter 0 ran all the while (its stored run closed at its last second), counter 1 for the first ten.
    const TRecord oFirst = getRecord(oWritten, 0);
    const TRecord oSecond = getRecord(oWritten, 1);
    QCOMPARE(countedOf(oFirst), preset ? quint32(5000 + 61) : quint32((stored ? 1100 : 0) + 180));
    QCOMPARE(oFirst.m_uStarts, quint32(stored ? 8 : 1));
    QCOMPARE(oFirst.m_u8Running, quint8(1));
    QCOMPARE(countedOf(oSecond), quint32((stored ? 50 : 0) + 9));
    QCOMPARE(oSecond.m_uStarts, quint32(stored ? 4 : 1));
    QCOMPARE(oSecond.m_u8Running, quint8(0));
    TCounterValues oValues;
    QVERIFY(oCounters.getValues(0, oValues));
    QCOMPARE(oValues.m_iCounted, int(countedOf(oFirst)));
    if (stored)
        QCOMPARE(oWritten.mid(19, 5), validImage().mid(19, 5));
    QCOMPARE(oWritten.mid(19, 5).toHex(), oImage.mid(19, 5).toHex());
    QCOMPARE(oWritten.mid(24 + 5 * 20).toHex(), oImage.mid(24 + 5 * 20).toHex());
    for (int iSlot = 0; iSlot < 5; ++iSlot)
        QCOMPARE(oWritten.mid(24 + 20 * iSlot + 17, 3).toHex(), oImage.mid(24 + 20 * iSlot + 17, 3).toHex());
    // Counting goes on into the memory.
    step(oCounters);
    QCOMPARE(countedOf(getRecord(m_poRoot->readFile(g_oDEVICE), 0)), countedOf(oFirst) + 1);
    QCOMPARE(logTextsSince(m_iLogStart).filter(QStringLiteral("cannot be used")).size(), 1);
    QCOMPARE(g_oNotices.size(), 1);
    CCounterTask::setFailureNotifier(nullptr);
}

void TstCounterCore::alarmTextKeepsTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("%n") << "Oil %n";
    QTest::newRow("%3") << "Pump %3";
    QTest::newRow("%1") << "%1 h";
}

void TstCounterCore::alarmTextKeepsTheName()
{
    QFETCH(QString, name);
    QVERIFY(m_poRoot->writeFile(g_oDEVICE, validImage()));
    CCounterInterface oCounters;
    oCounters.initCounters(setup({counter(eSource_PowerOn, name, true, 1)}));
    oCounters.prepareRecords();
    for (int i = 0; i < 3; ++i)
        step(oCounters);
    oCounters.resetCounter(0);
    QCOMPARE(logTextsSince(m_iLogStart), QStringList({QStringLiteral("Alarm for counter 0 '%1' is activ").arg(name),
                                                      QStringLiteral("Reset counter 0 '%1'").arg(name),
                                                      QStringLiteral("Alarm for counter 0 '%1' is gone").arg(name)}));
}

void TstCounterCore::startUp_data()
{
    QTest::addColumn<QString>("uptime");
    QTest::addColumn<bool>("input");
    // Counter 0 "Power On" and counter 1 "Input 1 On" both had a run open; the program was away for 500 s
    // (counter 0) and 600 s (counter 1). Expected after the first cycle, one second after start.
    QTest::addColumn<int>("seconds0");
    QTest::addColumn<int>("starts0");
    QTest::addColumn<int>("seconds1");
    QTest::addColumn<bool>("running1");
    // Power cycle 5 s ago: runs closed at their last second; "Power On" starts again from the boot.
    QTest::newRow("fresh boot, input on") << "5.73 3.10\n" << true << 50 + 500 + 6 << 4 << 10 + 300 << true;
    QTest::newRow("fresh boot, input off") << "5.73 3.10\n" << false << 50 + 500 + 6 << 4 << 10 + 300 << false;
    // Program restart: the runs continue and the time away is counted when the counter is found on.
    QTest::newRow("restart, input on") << "3600.5 10.0\n" << true << 50 + 1001 << 3 << 10 + 901 << true;
    QTest::newRow("restart, input off") << "3600.5 10.0\n" << false << 50 + 1001 << 3 << 10 + 300 << false;
    QTest::newRow("restart, no uptime") << QString() << true << 50 + 1001 << 3 << 10 + 901 << true;
}

void TstCounterCore::startUp()
{
    QFETCH(QString, uptime);
    QFETCH(bool, input);
    QFETCH(int, seconds0);
    QFETCH(int, starts0);
    QFETCH(int, seconds1);
    QFETCH(bool, running1);
    QByteArray oImage = validImage();
    putRecord(oImage, 0, {50, g_uT0 - 1000, g_uT0 - 500, 3, 1});
    putRecord(oImage, 1, {10, g_uT0 - 900, g_uT0 - 600, 2, 1});
    QVERIFY(m_poRoot->writeFile(g_oDEVICE, oImage));
    if (!uptime.isEmpty())
        QVERIFY(m_poRoot->writeFile(QStringLiteral("/proc/uptime"), uptime.toLatin1()));

    CCounterInterface oCounters;
    const bool bFresh = uptime.startsWith(QLatin1Char('5'));
    QCOMPARE(oCounters.isFreshBoot(), bFresh);
    if (bFresh) {
        QCOMPARE(oCounters.bootTime(), g_uT0 - 5);
        QCOMPARE(oCounters.bootDateTime(), at(g_uT0 - 5));
        QCOMPARE(oCounters.bootDateTime().timeSpec(), Qt::UTC);
    }
    oCounters.initCounters(setup({counter(eSource_PowerOn), counter(eSource_Input1On)}));
    oCounters.prepareRecords();
    step(oCounters, input);
    TCounterValues oValues;
    QVERIFY(oCounters.getValues(0, oValues));
    QCOMPARE(oValues.m_iValue, seconds0);
    QCOMPARE(oValues.m_iStarts, starts0);
    QVERIFY(oValues.m_bRunning);
    QVERIFY(oCounters.getValues(1, oValues));
    QCOMPARE(oValues.m_iValue, seconds1);
    QCOMPARE(oValues.m_bRunning, running1);
    QCOMPARE(oValues.m_iStarts, bFresh && input ? 3 : 2);
    QVERIFY(logTextsSince(m_iLogStart).filter(QStringLiteral("Init Counter memory")).isEmpty());
}

void TstCounterCore::presets()
{
    QVERIFY(m_poRoot->writeFile(g_oDEVICE, validImage()));
    CCounterInterface oCounters;
    oCounters.initCounters(setup({counter(eSource_Input1On),
                                  counter(eSource_PowerOn, QStringLiteral("Rev"), true, 36000, 0, true)}));
    oCounters.prepareRecords();
    step(oCounters);
    // 7200 s on a counter that is off: 2 hours at once, and still 2 hours while it stays off.
    oCounters.setValues(0, 7200, -1);
    TCounterValues oValues;
    QVERIFY(oCounters.getValues(0, oValues));
    QCOMPARE(oValues.m_iValue, 7200);
    for (int i = 0; i < 3; ++i)
        step(oCounters);
    QVERIFY(oCounters.getValues(0, oValues));
    QCOMPARE(oValues.m_iValue, 7200);
    QCOMPARE(countedOf(getRecord(m_poRoot->readFile(g_oDEVICE), 0)), 7200u);
    // Counting in reverse shows the time left to the limit.
    oCounters.setValues(1, 3600, 12);
    QVERIFY(oCounters.getValues(1, oValues));
    QCOMPARE(oValues.m_iValue, 36000 - 3600);
    QCOMPARE(oValues.m_iStarts, 12);
    step(oCounters);
    QVERIFY(oCounters.getValues(1, oValues));
    QCOMPARE(oValues.m_iValue, 36000 - 3601);
    // An index of 4 or more is ignored.
    oCounters.setValues(4, 1, 1);
    QCOMPARE(getRecord(m_poRoot->readFile(g_oDEVICE), 4).m_uSeconds, 111u);
}

void TstCounterCore::alarmsDriveOneRequestPerOutput()
{
    QVERIFY(m_poRoot->writeFile(g_oDEVICE, validImage()));
    auto* poOutputs = NCommunication::NDigitalIO::CDigitalOutputHandler::getInstance();
    QSignalSpy oErrorSignals(poOutputs, &NCommunication::NDigitalIO::CDigitalOutputHandler::evError);
    CCounterInterface oCounters;
    oCounters.initCounters(setup({counter(eSource_PowerOn, QStringLiteral("Warn"), true, 3600, eOutput_Warning),
                                  counter(eSource_PowerOn, QStringLiteral("ErrA"), true, 3600, eOutput_Error),
                                  counter(eSource_PowerOn, QStringLiteral("ErrB"), true, 3600, eOutput_Error, true),
                                  counter(eSource_PowerOn, QStringLiteral("Quiet"), true, 3600, eOutput_Off)}));
    oCounters.prepareRecords();
    step(oCounters);
    for (uint i = 0; i < 4; ++i)
        oCounters.setValues(i, 3599, -1);
    step(oCounters);
    // 3600 s: no alarm yet.
    TCounterValues oValues;
    QVERIFY(oCounters.getValues(0, oValues));
    QCOMPARE(oValues.m_iValue, 3600);
    QVERIFY(!oValues.m_bAlarm);
    QVERIFY(!m_oWarning.m_bOn);
    QVERIFY(!m_oError.m_bOn);
    QVERIFY(logSince(m_iLogStart).isEmpty());

    step(oCounters);
    step(oCounters);
    QCOMPARE(logTextsSince(m_iLogStart),
             QStringList({"Alarm for counter 0 'Warn' is activ", "Alarm for counter 1 'ErrA' is activ",
                          "Alarm for counter 2 'ErrB' is activ", "Alarm for counter 3 'Quiet' is activ"}));
    for (const TLogEntry& roEntry : logSince(m_iLogStart)) {
        QCOMPARE(roEntry.m_iType, 2);
        QCOMPARE(roEntry.m_iNode, 0);
    }
    QVERIFY(m_oWarning.m_bOn);
    QVERIFY(m_oError.m_bOn);
    QCOMPARE(oErrorSignals.count(), 1);
    QVERIFY(oCounters.getValues(2, oValues));
    QVERIFY(oValues.m_bAlarm && oValues.m_bOutput && oValues.m_bRunning);
    QCOMPARE(oValues.m_iValue, 0); // reverse beyond the limit
    QVERIFY(oCounters.getValues(3, oValues));
    QVERIFY(oValues.m_bAlarm && !oValues.m_bOutput);

    // One error counter ends its alarm: the task's single request stands for the other.
    const int iMark = NCommon::NLog::CLogFile::instance()->count();
    oCounters.resetCounter(1);
    QVERIFY(m_oError.m_bOn);
    QCOMPARE(logTextsSince(iMark),
             QStringList({"Reset counter 1 'ErrA'", "Alarm for counter 1 'ErrA' is gone"}));
    // Clearing the alarm flag of the other ends it at its next update.
    TCounterConfig oConfig;
    QVERIFY(oCounters.getConfig(2, oConfig));
    oConfig.m_bAlarm = false;
    QVERIFY(oCounters.setConfig(2, oConfig));
    QVERIFY(m_oError.m_bOn);
    step(oCounters);
    QVERIFY(!m_oError.m_bOn);
    QVERIFY(logTextsSince(iMark).contains("Alarm for counter 2 'ErrB' is gone"));
    QVERIFY(m_oWarning.m_bOn);
    // Another requester of the handler keeps the warning output on after the counters let go.
    int iOther = 0;
    poOutputs->setWarning(&iOther);
    oCounters.resetCounter(0);
    QVERIFY(m_oWarning.m_bOn);
    poOutputs->resetWarning(&iOther);
    QVERIFY(!m_oWarning.m_bOn);
}

void TstCounterCore::changedOutputActionMovesTheRequest()
{
    QVERIFY(m_poRoot->writeFile(g_oDEVICE, validImage()));
    CCounterInterface oCounters;
    oCounters.initCounters(setup({counter(eSource_PowerOn, QStringLiteral("Move"), true, 10, eOutput_Warning)}));
    oCounters.prepareRecords();
    for (int i = 0; i < 13; ++i)
        step(oCounters);
    QVERIFY(m_oWarning.m_bOn);
    QVERIFY(!m_oError.m_bOn);
    TCounterConfig oConfig;
    QVERIFY(oCounters.getConfig(0, oConfig));
    // The request moves at once, also for a counter that is off and so not updated by the cycles.
    oConfig.m_eOutput = eOutput_Error;
    oConfig.m_eSource = eSource_PowerOff;
    QVERIFY(oCounters.setConfig(0, oConfig));
    QVERIFY(!m_oWarning.m_bOn);
    QVERIFY(m_oError.m_bOn);
    step(oCounters);
    step(oCounters);
    QVERIFY(!m_oWarning.m_bOn);
    QVERIFY(m_oError.m_bOn);
    oConfig.m_eOutput = eOutput_Off;
    QVERIFY(oCounters.setConfig(0, oConfig));
    QVERIFY(!m_oWarning.m_bOn);
    QVERIFY(!m_oError.m_bOn);
    TCounterValues oValues;
    QVERIFY(oCounters.getValues(0, oValues));
    QVERIFY(oValues.m_bAlarm && !oValues.m_bOutput);
}

void TstCounterCore::counterService()
{
    QVERIFY(m_poRoot->writeFile(g_oDEVICE, validImage()));
    CFakeSettings oSettings;
    CCounterInterface::setSettings(&oSettings);
    CCounterInterface oCounters;
    // The construction default until the settings hand over their block.
    TCounterConfig oConfig;
    QVERIFY(oCounters.getConfig(0, oConfig));
    QCOMPARE(oConfig.m_eSource, 1);
    QCOMPARE(oConfig.m_oName, QStringLiteral("Engine"));
    QCOMPARE(oConfig.m_oUnit, QStringLiteral("Total"));
    QVERIFY(oCounters.getConfig(3, oConfig));
    QCOMPARE(oConfig.m_oName, QStringLiteral("Counter 4"));
    QCOMPARE(oConfig.m_eSource, 0);

    // Six counters are cut to four, none padded to four blank ones.
    QVector<TCounterConfig> oSix;
    for (int i = 0; i < 6; ++i)
        oSix.append(counter(eSource_PowerOn, QStringLiteral("C%1").arg(i)));
    oCounters.initCounters(setup(oSix));
    QVERIFY(oCounters.getConfig(3, oConfig));
    QCOMPARE(oConfig.m_oName, QStringLiteral("C3"));
    QTest::ignoreMessage(QtWarningMsg, "??? CCounterInterface::getConfig 4 4");
    QVERIFY(!oCounters.getConfig(4, oConfig));
    TCounterValues oValues;
    QTest::ignoreMessage(QtWarningMsg, "??? CCounterInterface::getValues 4 4");
    QVERIFY(!oCounters.getValues(4, oValues));
    QTest::ignoreMessage(QtWarningMsg, "??? CCounterInterface::setConfig 7");
    QVERIFY(!oCounters.setConfig(7, oConfig));
    oCounters.initCounters(setup({}));
    for (uint i = 0; i < 4; ++i) {
        QVERIFY(oCounters.getConfig(i, oConfig));
        QCOMPARE(oConfig, TCounterConfig());
    }
    QVERIFY(oSettings.m_oSaved.isEmpty());

    // A change is saved at once with the enable flag as it stands.
    QVERIFY(oCounters.setConfig(1, counter(eSource_Input2On, QStringLiteral("Pump"))));
    QCOMPARE(oSettings.m_oSaved.size(), 1);
    QCOMPARE(oSettings.m_oSaved.last().m_bEnable, false);
    QCOMPARE(oSettings.m_oSaved.last().m_oCounters.size(), 4);
    QCOMPARE(oSettings.m_oSaved.last().m_oCounters.at(1).m_oName, QStringLiteral("Pump"));

    // Presets and resets are events of the panel's own node.
    oCounters.setStarts(1, 250);
    oCounters.setHours(0, 36000);
    oCounters.resetCounter(1);
    const QList<TLogEntry> oLog = logSince(m_iLogStart);
    QCOMPARE(logTextsSince(m_iLogStart), QStringList({"Counter 1 set to 250 starts", "Counter 0 set to 10 hour",
                                                      "Reset counter 1 'Pump'"}));
    for (const TLogEntry& roEntry : oLog) {
        QCOMPARE(roEntry.m_iType, 2);
        QCOMPARE(roEntry.m_iNode, 66);
    }
    QVERIFY(oCounters.getValues(0, oValues));
    QCOMPARE(oValues.m_iValue, 36000);

    QCOMPARE(CCounterInterface::getSourceText(0), QStringLiteral("Off"));
    QCOMPARE(CCounterInterface::getSourceText(5), QStringLiteral("Input 2 On"));
    QCOMPARE(CCounterInterface::getSourceText(6), QStringLiteral("Input 2 Off"));
    QCOMPARE(CCounterInterface::getSourceText(7), QStringLiteral("---"));
    QCOMPARE(CCounterInterface::getSourceText(-1), QStringLiteral("---"));
}

void TstCounterCore::threadFollowsTheEnableFlag()
{
    QVERIFY(m_poRoot->writeFile(g_oDEVICE, validImage()));
    CFakeSettings oSettings;
    CCounterInterface::setSettings(&oSettings);
    CCounterInterface oCounters;
    oCounters.initCounters(setup({counter(eSource_PowerOn)}, true));
    QVERIFY(oCounters.isRunning());
    oCounters.initCounters(setup({counter(eSource_PowerOn)}, false));
    QVERIFY(oCounters.isFinished());
    oCounters.setEnabled(true);
    QVERIFY(oCounters.isRunning());
    QCOMPARE(oSettings.m_oSaved.size(), 1);
    QVERIFY(oSettings.m_oSaved.last().m_bEnable);
    oCounters.setEnabled(false);
    QVERIFY(oCounters.isFinished());
}

// Switched off while the thread waits for its next cycle: the thread ends before setEnabled returns, and the
// GUI thread is not held for the rest of the cycle (it was, up to a second and more).
void TstCounterCore::disablingDoesNotHoldTheGuiThread()
{
    QVERIFY(m_poRoot->writeFile(g_oDEVICE, validImage()));
    CFakeSettings oSettings;
    CCounterInterface::setSettings(&oSettings);
    CCounterInterface oCounters;
    oCounters.initCounters(setup({counter(eSource_PowerOn)}, true));
    QVERIFY(oCounters.isRunning());
    // Well inside the thread's first wait for a cycle.
    QTest::qWait(100);
    QTimer::singleShot(0, [&oCounters] { oCounters.setEnabled(false); });
    const double dLongestMs = NBench::longestEventLoopWaitMs(300);
    QVERIFY(oCounters.isFinished());
    QVERIFY2(dLongestMs < NBench::g_dMAX_WAIT_MS,
             qPrintable(QStringLiteral("GUI thread held for %1 ms").arg(dLongestMs)));
    // And on again at once: the thread runs.
    oCounters.setEnabled(true);
    QVERIFY(oCounters.isRunning());
    oCounters.setEnabled(false);
    QVERIFY(oCounters.isFinished());
}

// Run by powerCutDuringImageWrite in a child process: counts one second per cycle, as fast as it can, and says
// after each cycle how many it has written, until it is killed.
void TstCounterCore::cycleUntilKilled()
{
    const QString oRoot = qEnvironmentVariable("QUILLORIN_COUNTER_CHILD_ROOT");
    if (oRoot.isEmpty())
        QSKIP("runs only as the child of powerCutDuringImageWrite");
    NPlatform::CPaths::setRoot(oRoot);
    g_uT0 = qEnvironmentVariable("QUILLORIN_COUNTER_CHILD_T0").toUInt();
    m_oClock.setDateTime(at(g_uT0));
    CCounterInterface oCounters;
    oCounters.initCounters(setup({counter(eSource_PowerOn), counter(eSource_PowerOn)}));
    oCounters.prepareRecords();
    for (qint64 i = 1;; ++i) {
        m_oClock.advanceMs(1000);
        oCounters.cycle();
        std::printf("cycle %lld\n", static_cast<long long>(i));
        std::fflush(stdout);
    }
}

void TstCounterCore::powerCutDuringImageWrite()
{
    for (int iRound = 0; iRound < 8; ++iRound) {
        QByteArray oImage = validImage();
        putRecord(oImage, 0, {1000, g_uT0 - 100, g_uT0, 7, 1});
        putRecord(oImage, 1, {5, g_uT0 - 100, g_uT0, 1, 1});
        QVERIFY(m_poRoot->writeFile(g_oDEVICE, oImage));
        QProcess oChild;
        QProcessEnvironment oEnv = QProcessEnvironment::systemEnvironment();
        oEnv.insert(QStringLiteral("QUILLORIN_COUNTER_CHILD_ROOT"), m_poRoot->root());
        oEnv.insert(QStringLiteral("QUILLORIN_COUNTER_CHILD_T0"), QString::number(g_uT0));
        oChild.setProcessEnvironment(oEnv);
        oChild.start(QCoreApplication::applicationFilePath(), {QStringLiteral("cycleUntilKilled")});
        QVERIFY(oChild.waitForStarted());
        QByteArray oOutput;
        while (!oOutput.contains("cycle 1\n")) {
            QVERIFY2(oChild.waitForReadyRead(20000), "the child never counted");
            oOutput += oChild.readAllStandardOutput();
        }
        QTest::qWait(3 + 11 * iRound);
        oChild.kill();
        QVERIFY(oChild.waitForFinished());
        oOutput += oChild.readAllStandardOutput();
        // The last whole line: cycles known to be written; one more may have been written before its line.
        const int iLast = oOutput.lastIndexOf("\ncycle ") + 7;
        const quint32 uWritten = oOutput.mid(iLast, oOutput.indexOf('\n', iLast) - iLast).toUInt();
        QVERIFY(uWritten > 0);

        const QByteArray oAfter = m_poRoot->readFile(g_oDEVICE);
        QCOMPARE(oAfter.size(), 184);
        for (int iSlot = 0; iSlot < 2; ++iSlot) {
            const TRecord oRecord = getRecord(oAfter, iSlot);
            const quint32 uBase = iSlot == 0 ? 1100 : 105;
            QVERIFY2(countedOf(oRecord) >= uBase + uWritten && countedOf(oRecord) <= uBase + uWritten + 1,
                     qPrintable(QStringLiteral("round %1 slot %2: %3 after %4 cycles")
                                    .arg(iRound)
                                    .arg(iSlot)
                                    .arg(countedOf(oRecord))
                                    .arg(uWritten)));
            QCOMPARE(oRecord.m_u8Running, quint8(1));
        }
        // Everything but the two records is as it was, and the next start takes the image as valid.
        QCOMPARE(oAfter.left(24).toHex(), oImage.left(24).toHex());
        QCOMPARE(oAfter.mid(64).toHex(), oImage.mid(64).toHex());
        {
            CMtdDevice oDevice;
            QCOMPARE(oDevice.mtd_Check(), 0);
        }
        QVERIFY(logTextsSince(m_iLogStart).filter(QStringLiteral("Init Counter memory")).isEmpty());
    }
}

QTEST_GUILESS_MAIN(TstCounterCore)
#include "tst_countercore.moc"
