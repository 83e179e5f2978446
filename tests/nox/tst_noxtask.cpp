#include "nox/noxtask.h"
#include "noxdayfile.h"
#include "noxsettingsfile.h"
#include "noxyearfile.h"

#include "config/model/processhandler.h"
#include "config/systemconfiguration.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "core/services/dispatcher.h"

#include <QDir>
#include <QTranslator>
#include <QTemporaryDir>
#include <QtTest>

using namespace NNOX;

void quillorinInitTranslations();

// The task as the panel starts it: settings file, identity record, change log and the tick. Each case has a
// fresh task under a fresh root; what the task leaves in the process (demo mode, the card's state) is taken back
// in cleanup(), whether or not the case passed.
class CNoxTaskTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void settingsWaitForTheBoardSerial();
    void initLoadsTheSettingsFile();
    void settingChangeIsLoggedAndSaved();
    void sensorSerialChangeLoggedOnce();
    void tickRunsBothEnginesUnderTheClock();
    void hangupHoldsRecordsUntilTheCardIsBack();
    void cardPutBackIsWrittenAtTheEnd_data();
    void cardPutBackIsWrittenAtTheEnd();
    void cardWithoutSerialIsNoMissingCard_data();
    void cardWithoutSerialIsNoMissingCard();
    void demoModeTakesEffectAtOnce();
    void failedSaveIsLogged();
    void offToMapNaCarriesArchiveTotals_data();
    void offToMapNaCarriesArchiveTotals();
    void germanTexts();

private:
    // The task started on a card in place, engine 0 making records whatever the settings file held, the card taken
    // up and a minute of records written to it.
    bool startRecordingOnTheCard();
    // Ticks for a_iSeconds; a batch runs in a thread of its own: waits for the batch the ticks started.
    bool runTicks(int a_iSeconds);
    CDayWrite& writer() const { return m_poTask->engine(0)->dayWriter(); }
    QString todaysDayFile() const;
    // The records of engine 0's day file of today; -1 when it does not open.
    int todaysRecords() const;

    std::unique_ptr<QTemporaryDir> m_poRoot;
    std::unique_ptr<CNOxTask> m_poTask;
    NPlatform::CManualClock m_oClock{QDateTime(QDate(2025, 3, 3), QTime(12, 0), Qt::OffsetFromUTC, 3600)};
    QList<QPair<int, QString>> m_oLogs;
    QStringList m_oEvents;
};

void CNoxTaskTest::initTestCase()
{
    NPlatform::setCurrentClock(&m_oClock);
    NNoxLog::setObserver([this](int a_iEngine, const QString& a_oText, int a_iCategory, bool a_bLogbook) {
        if (a_bLogbook)
            m_oLogs.append({a_iCategory, QStringLiteral("%1|%2").arg(a_iEngine).arg(a_oText)});
        else
            m_oEvents.append(QStringLiteral("%1|%2").arg(a_iEngine).arg(a_oText));
    });
}

void CNoxTaskTest::cleanupTestCase()
{
    NNoxLog::setObserver(nullptr);
    NPlatform::setCurrentClock(nullptr);
}

// The panel's settings: the carrier and engine 0 on load box simulation 7, engine 1 off.
void CNoxTaskTest::init()
{
    m_poRoot = std::make_unique<QTemporaryDir>();
    QVERIFY(m_poRoot->isValid());
    NPlatform::CPaths::setRoot(m_poRoot->path());
    QDir().mkpath(m_poRoot->path() + "/usr/local/share/quillorin");
    QDir().mkpath(NPlatform::path("/media/mmcblk1p1"));
    TNoxCarrierInfo::setBoardSerialOverride("4711");
    TNoxCarrierInfo oCarrier;
    oCarrier.m_oName = "Stadtwerke";
    CNoxEngineConfig oFirst;
    oFirst.m_i32Mode = CNoxEngineConfig::eMode_LoadBox;
    oFirst.m_i16Simulation = 7;
    QVERIFY(CNoxSettingsFile::save(CNoxSettingsFile::m_oFILE_PATH, oCarrier, {oFirst, CNoxEngineConfig()}));
    m_oLogs.clear();
    m_oEvents.clear();
    m_poTask = std::make_unique<CNOxTask>(0);
}

void CNoxTaskTest::cleanup()
{
    m_poTask.reset();
    NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
    poConfig->setDemoMode(false);
    poConfig->setSdCardMounted(false);
    setCardReleased(false);
    TNoxCarrierInfo::setBoardSerialOverride("4711");
    NPlatform::CPaths::setRoot(QString());
    m_poRoot.reset();
}

// The settings file names the board: while the board serial cannot be read it is neither judged as another
// board's nor written over; it is loaded once a read succeeds.
void CNoxTaskTest::settingsWaitForTheBoardSerial()
{
    TNoxCarrierInfo::setBoardSerialOverride(QString());
    const QString oTool = NPlatform::path("/usr/bin/gfeeprom");
    QVERIFY(QDir().mkpath(QFileInfo(oTool).absolutePath()));
    const auto fnTool = [&oTool](const QByteArray& a_oBody) {
        QFile oFile(oTool);
        return oFile.open(QIODevice::WriteOnly | QIODevice::Truncate) && oFile.write("#!/bin/sh\n" + a_oBody) > 0
               && oFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    };
    QVERIFY(fnTool("exit 1\n"));
    QVERIFY(QFile::exists(NPlatform::path(CNoxSettingsFile::m_oFILE_PATH + ".json")));
    m_oEvents.clear();
    CNOxTask* poTask = m_poTask.get();
    QVERIFY(poTask->Init());
    // The read beside the GUI thread has failed; what it told the task has been delivered.
    QTRY_VERIFY_WITH_TIMEOUT(
        [] {
            QString oSerial;
            return NConfig::CProcessHandler::hwSerialNumber(oSerial) == NConfig::CProcessHandler::eBOARD_FAILED;
        }(),
        10000);
    QCoreApplication::processEvents();
    QVERIFY2(!m_oEvents.join('\n').contains("facility"), qPrintable(m_oEvents.join('\n')));
    QVERIFY(poTask->getCarrierInfo().m_oName.isEmpty());
    QVERIFY(!poTask->isEngineActive(0));

    // The next read, a minute later, succeeds: the settings come in and the engine starts.
    QVERIFY(fnTool("echo \"|serial number: '4711' |\"\n"));
    m_oClock.advanceMs(60000);
    QString oSerial;
    NConfig::CProcessHandler::getHWSerialNumber(oSerial);
    QTRY_COMPARE_WITH_TIMEOUT(poTask->getCarrierInfo().m_oName, QStringLiteral("Stadtwerke"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(poTask->isEngineActive(0), 10000);
}

void CNoxTaskTest::initLoadsTheSettingsFile()
{
    CNOxTask* poTask = m_poTask.get();
    QVERIFY(poTask->Init());
    QVERIFY(poTask->isEngineActive(0));
    QVERIFY(!poTask->isEngineActive(1));
    QVERIFY(!poTask->isEngineActive(2));
    QCOMPARE(poTask->getCarrierInfo().m_oName, QStringLiteral("Stadtwerke"));
    QCOMPARE(poTask->getEngineConfig(0).m_i16Simulation, int16_t(7));
    QCOMPARE(poTask->getEngineConfig(5).m_i32Mode, int32_t(0));
    QVERIFY(poTask->engine(0)->isInitialised());
    QVERIFY(poTask->isRunning());
}

void CNoxTaskTest::settingChangeIsLoggedAndSaved()
{
    CNOxTask* poTask = m_poTask.get();
    QVERIFY(poTask->Init());
    m_oLogs.clear();
    CNoxEngineConfig oConfig = poTask->getEngineConfig(0);
    oConfig.m_fModeLimit = 500;
    oConfig.m_u16NOxLimit = 650;
    QVERIFY(poTask->setEngineConfig(0, oConfig));
    QCOMPARE(m_oLogs.size(), 2);
    QCOMPARE(m_oLogs.at(0).first, 10);
    QVERIFY(m_oLogs.at(0).second.startsWith("0|"));
    QVERIFY2(m_oLogs.at(0).second.endsWith("changed Mode Limit from 450 to 500 %."), qPrintable(m_oLogs.at(0).second));
    QVERIFY(m_oLogs.at(1).second.endsWith("changed NOx Limit from 600 to 650 mg/Nm³."));
    // Nothing changed: nothing logged.
    QVERIFY(poTask->setEngineConfig(0, oConfig));
    QCOMPARE(m_oLogs.size(), 2);
    QVERIFY(!poTask->setEngineConfig(2, oConfig));
    TNoxCarrierInfo oCarrier;
    QList<CNoxEngineConfig> oEngines;
    QCOMPARE(CNoxSettingsFile::load(CNoxSettingsFile::m_oFILE_PATH, oCarrier, oEngines), 0);
    QCOMPARE(oEngines.at(0).m_u16NOxLimit, uint16_t(650));
}

void CNoxTaskTest::sensorSerialChangeLoggedOnce()
{
    CNOxTask* poTask = m_poTask.get();
    QVERIFY(poTask->Init());
    m_oLogs.clear();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Check"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^onJ1939Ident"));
    poTask->onJ1939Ident(0x51, "SN-100");
    poTask->onJ1939Ident(0x51, "SN-100");
    poTask->onJ1939Ident(0x77, "SN-100");
    QCOMPARE(m_oLogs.size(), 1);
    QCOMPARE(m_oLogs.at(0).first, 11);
    QCOMPARE(m_oLogs.at(0).second, QStringLiteral("-2|NOx sensor 1 changed. Serial number from #Init# to SN-100."));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Check"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^onJ1939Ident"));
    poTask->onJ1939Ident(0x51, "SN-101");
    QCOMPARE(m_oLogs.size(), 2);
    QVERIFY(m_oLogs.at(1).second.endsWith("from SN-100 to SN-101."));
}

void CNoxTaskTest::tickRunsBothEnginesUnderTheClock()
{
    CNOxTask* poTask = m_poTask.get();
    QVERIFY(poTask->Init());
    QSignalSpy oChanged(poTask, &CNOxTask::evNOxChanged);
    for (int i = 0; i < 20; ++i)
    {
        m_oClock.advanceMs(1000);
        poTask->every();
    }
    QCOMPARE(oChanged.count(), 20);
    const TNoxEngineData d = poTask->getEngineData(0);
    QVERIFY(d.m_bStandardOperation);
    QVERIFY(d.m_oOperTime.m_u32Total >= 10);
    QCOMPARE(poTask->getTrend(0).size(), 2);
    QVERIFY(poTask->getTrend(1).isEmpty());
    QVERIFY(std::isnan(poTask->getEngineData(1).m_dNOx));
}

namespace {
bool writeLine(const QString& a_oPath, const QByteArray& a_oLine)
{
    QDir().mkpath(QFileInfo(a_oPath).absolutePath());
    QFile oFile(a_oPath);
    return oFile.open(QIODevice::WriteOnly | QIODevice::Truncate) && oFile.write(a_oLine + '\n') > 0;
}

// A card in place, its identity readable and writable.
bool giveCardIdentity()
{
    const QString oDevice = NPlatform::path("/sys/block/mmcblk1/device/");
    return writeLine(oDevice + "manfid", "0x03") && writeLine(oDevice + "serial", "0x5e6f7081")
           && writeLine(oDevice + "oemid", "0x5344") && writeLine(oDevice + "name", "SD08G")
           && writeLine(oDevice + "date", "03/2024") && writeLine(NPlatform::path("/sys/block/mmcblk1/ro"), "0");
}

// The day before the clock's in an engine's archive, as a panel that ran yesterday has it.
// Written by the panel whose board serial is a_u32Serial (the test's panel: 4711).
bool archiveYesterday(int a_iEngine, const TPeriodTotal& a_oOperTime, const TPeriodTotal& a_oFailTime,
                      uint32_t a_u32Serial = 4711)
{
    CNoxDateTime oYesterday;
    oYesterday.set(2025, 3, 2);
    TYearRecord oDay;
    oDay.m_oDate = oYesterday;
    oDay.m_oOperTime = a_oOperTime;
    oDay.m_oFailTime = a_oFailTime;
    CYearWrite oYear(a_iEngine);
    oYear.setSerial(a_u32Serial);
    return oYear.appendArchData(oYear.getFilePath(oYesterday), oDay);
}
} // namespace

bool CNoxTaskTest::startRecordingOnTheCard()
{
    CNOxTask* poTask = m_poTask.get();
    if (!giveCardIdentity() || !poTask->Init())
        return false;
    CNoxEngineConfig oEngine = poTask->getEngineConfig(0);
    oEngine.m_i32Mode = CNoxEngineConfig::eMode_LoadBox;
    oEngine.m_i16Simulation = 7;
    if (!poTask->setEngineConfig(0, oEngine) || !poTask->isEngineActive(0))
        return false;
    NConfig::CSystemConfiguration::instance()->setSdCardMounted(true);
    return runTicks(60) && todaysRecords() > 0;
}

bool CNoxTaskTest::runTicks(int a_iSeconds)
{
    for (int i = 0; i < a_iSeconds; ++i)
    {
        m_oClock.advanceMs(1000);
        m_poTask->every();
    }
    return QTest::qWaitFor([this] { return !writer().isRunning(); }, 10000);
}

QString CNoxTaskTest::todaysDayFile() const
{
    return CDayWrite::getFilePath(CYearWrite::baseDir(), m_poTask->getEngineData(0).m_oTime, 0);
}

int CNoxTaskTest::todaysRecords() const
{
    CDayRead oReader;
    return oReader.open(todaysDayFile()) ? oReader.getNumberOfRecords() : -1;
}

// After the card's release (SIGHUP on a panel whose card is still there) nothing more reaches the card; the records
// wait and go out, none lost, once the card is back. The event log says both, as it happens.
void CNoxTaskTest::hangupHoldsRecordsUntilTheCardIsBack()
{
    QVERIFY(startRecordingOnTheCard());
    CDayWrite& roWriter = writer();
    NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
    const QString oDay = todaysDayFile();
    m_oEvents.clear();
    poConfig->onSignalHangup();
    const QString oRemoved = QStringLiteral("-1|SD-Card removed. The NOx records wait until it is back.");
    QTRY_COMPARE(m_oEvents, QStringList{oRemoved});
    // A batch that began before the release may still end on the card.
    QVERIFY(QTest::qWaitFor([&roWriter] { return !roWriter.isRunning(); }, 10000));
    const int iHeld = todaysRecords();
    const qint64 iBytes = QFileInfo(oDay).size();
    const int iQueued = roWriter.queueSize();
    QVERIFY(runTicks(120));
    QCOMPARE(QFileInfo(oDay).size(), iBytes);
    QVERIFY2(roWriter.queueSize() >= iQueued + 12, qPrintable(QString::number(roWriter.queueSize())));

    // The card comes back: the twelve held records go out.
    poConfig->setSdCardMounted(true);
    QTRY_COMPARE(m_oEvents,
                 (QStringList{oRemoved, QStringLiteral("-1|SD-Card is back. The waiting NOx records are written.")}));
    QVERIFY(runTicks(60));
    QVERIFY2(todaysRecords() >= iHeld + 12, qPrintable(QStringLiteral("%1 %2").arg(todaysRecords()).arg(iHeld)));
}

// The card pulled and put back, and the end comes before the panel takes it up (its take-up waits some seconds).
// The same card: what waited for it is written within the end, none is counted lost. Another card of the same
// serial: what waited is named lost for the card it waited for, and nothing says it was written.
void CNoxTaskTest::cardPutBackIsWrittenAtTheEnd_data()
{
    QTest::addColumn<bool>("sameCard");
    QTest::newRow("the same card") << true;
    QTest::newRow("another card of the same serial") << false;
}
void CNoxTaskTest::cardPutBackIsWrittenAtTheEnd()
{
    QFETCH(bool, sameCard);
    QVERIFY(startRecordingOnTheCard());
    CDayWrite& roWriter = writer();
    NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
    const int iHeld = todaysRecords();
    QVERIFY(iHeld > 0);
    const QString oCard = NPlatform::path("/media/mmcblk1p1");
    const QString oOut = NPlatform::path("/card-out");
    QVERIFY(QDir().rename(oCard, oOut));
    poConfig->onEventSDCard(false);
    QVERIFY(runTicks(30));
    const int iQueued = roWriter.queueSize();
    QVERIFY2(iQueued >= 3, qPrintable(QString::number(iQueued)));
    QVERIFY(sameCard ? QDir().rename(oOut, oCard) : QDir().mkpath(oCard));
    poConfig->onEventSDCard(true);
    QVERIFY(poConfig->isLogStartPending());
    m_oLogs.clear();
    m_oEvents.clear();
    if (!sameCard)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Another card"));
    m_poTask->end();
    QCOMPARE(roWriter.queueSize(), 0);
    const QString oLog = [this]() {
        QStringList oAll = m_oEvents;
        for (const auto& roEntry : qAsConst(m_oLogs))
            oAll << roEntry.second;
        return oAll.join('\n');
    }();
    QVERIFY2(!oLog.contains("lost while the day file could not be written"), qPrintable(oLog));
    QVERIFY2(oLog.contains("The waiting NOx records are written.") == sameCard, qPrintable(oLog));
    if (sameCard) {
        QCOMPARE(todaysRecords(), iHeld + iQueued);
    } else {
        QVERIFY2(oLog.contains(QStringLiteral("Another SD card (serial 0x5e6f7081) is in place of card 0x5e6f7081: %1 "
                                              "day records that waited for card 0x5e6f7081 are lost.")
                                   .arg(iQueued)),
                 qPrintable(oLog));
        QCOMPARE(todaysRecords(), -1);
    }
}

// A card in place that gives no serial is an unknown card the records go to, not a missing card; only a card that
// is not there is one.
void CNoxTaskTest::cardWithoutSerialIsNoMissingCard_data()
{
    QTest::addColumn<bool>("cardThere");
    QTest::addColumn<QString>("event");
    QTest::newRow("a card without serial") << true
                                           << "-1|SD-Card without a readable serial number: taken as a new card.";
    QTest::newRow("no card") << false << "-1|No SD-Card insert. No NOx recording.";
}
void CNoxTaskTest::cardWithoutSerialIsNoMissingCard()
{
    QFETCH(bool, cardThere);
    QFETCH(QString, event);
    const QString oDevice = NPlatform::path("/sys/block/mmcblk1/device/");
    QVERIFY(writeLine(oDevice + "manfid", "0x03") && writeLine(oDevice + "oemid", "0x5344")
            && writeLine(oDevice + "name", "SD08G") && writeLine(oDevice + "date", "03/2024")
            && writeLine(NPlatform::path("/sys/block/mmcblk1/ro"), "0"));
    if (!cardThere)
        QVERIFY(QDir(CYearWrite::baseDir()).removeRecursively());
    NConfig::CSystemConfiguration::instance()->setSdCardMounted(cardThere);
    m_oEvents.clear();
    QVERIFY(m_poTask->Init());
    QCoreApplication::processEvents();
    QVERIFY2(m_oEvents.contains(event), qPrintable(m_oEvents.join('\n')));
    QCOMPARE(m_oEvents.join('\n').contains("No SD-Card insert"), !cardThere);
}

// Demo mode switched on the devices page changes the engines' inputs at the next tick, and back.
void CNoxTaskTest::demoModeTakesEffectAtOnce()
{
    CNOxTask* poTask = m_poTask.get();
    QVERIFY(poTask->Init());
    NConfig::CSystemConfiguration::instance()->setDemoMode(true);
    m_oClock.advanceMs(1000);
    poTask->every();
    // The demo's test signal: a mode current swinging around 14.4 mA, not the fixed 11.47 mA of simulation 7.
    const double dCurrent = poTask->getEngineData(0).m_dCurrent1;
    QVERIFY2(dCurrent > 12, qPrintable(QString::number(dCurrent)));
    NConfig::CSystemConfiguration::instance()->setDemoMode(false);
    m_oClock.advanceMs(1000);
    poTask->every();
    QCOMPARE(poTask->getEngineData(0).m_dCurrent1, 11.46667);
}

void CNoxTaskTest::failedSaveIsLogged()
{
    CNOxTask* poTask = m_poTask.get();
    QVERIFY(poTask->Init());
    const QString oFile = NPlatform::path(CNoxSettingsFile::m_oFILE_PATH + ".json");
    // A folder in the way of the temporary file makes the durable write fail.
    QVERIFY(QDir().mkpath(oFile + ".tmp"));
    m_oEvents.clear();
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^write Couldn't open file."));
    QTest::ignoreMessage(QtWarningMsg, "\"Config-file open error.\"");
    poTask->setCarrierInfo("Werk", "", "", "", "", "");
    QCOMPARE(m_oEvents, QStringList{QStringLiteral("-1|Config-file open error.")});
    // The old file stays and still loads.
    TNoxCarrierInfo oCarrier;
    QList<CNoxEngineConfig> oEngines;
    QCOMPARE(CNoxSettingsFile::load(CNoxSettingsFile::m_oFILE_PATH, oCarrier, oEngines), 0);
    QCOMPARE(oCarrier.m_oName, QStringLiteral("Stadtwerke"));
    QVERIFY(QDir(oFile + ".tmp").removeRecursively());
    poTask->setCarrierInfo("Werk", "", "", "", "", "");
    QCOMPARE(m_oEvents.size(), 1);
    QCOMPARE(CNoxSettingsFile::load(CNoxSettingsFile::m_oFILE_PATH, oCarrier, oEngines), 0);
    QCOMPARE(oCarrier.m_oName, QStringLiteral("Werk"));
}

// An engine switched from Off to an active mode on a running panel starts as at start-up: its totals come from
// the archive at once and its outputs reach the plant. Switched Off again, it lets them go. Another panel's archive
// (a card swapped in) gives it nothing.
void CNoxTaskTest::offToMapNaCarriesArchiveTotals_data()
{
    QTest::addColumn<uint32_t>("archiveSerial");
    QTest::addColumn<uint32_t>("operTotal");
    QTest::addColumn<uint32_t>("failTotal");
    QTest::newRow("this panel's archive") << 4711u << 51190u << 7200u;
    QTest::newRow("another panel's archive") << 87654321u << 0u << 0u;
}

void CNoxTaskTest::offToMapNaCarriesArchiveTotals()
{
    QFETCH(uint32_t, archiveSerial);
    QFETCH(uint32_t, operTotal);
    QFETCH(uint32_t, failTotal);
    CNOxTask* poTask = m_poTask.get();
    QVERIFY(poTask->Init());
    QVERIFY(!poTask->isEngineActive(1));
    QVERIFY(archiveYesterday(1, TPeriodTotal(51190, 3600), TPeriodTotal(7200, 0), archiveSerial));
    CNoxEngineConfig oConfig = poTask->getEngineConfig(1);
    oConfig.m_i32Mode = CNoxEngineConfig::eMode_MapNA;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("InitHoureCounter.*today"));
    QVERIFY(poTask->setEngineConfig(1, oConfig));
    QVERIFY(poTask->engine(1)->isInitialised());
    QCOMPARE(poTask->getEngineData(1).m_oOperTime.m_u32Total, operTotal);
    QCOMPARE(poTask->getEngineData(1).m_oFailTime.m_u32Total, failTotal);
    CNoxDateTime oYesterday;
    oYesterday.set(2025, 3, 2);
    QCOMPARE(QFileInfo::exists(CYearWrite(1).getFilePath(oYesterday) + QStringLiteral(".bad")), archiveSerial != 4711u);
    QVERIFY(NCore::CDispatcher::isAttached(NCore::NOX2_OPER_HOURE));
    oConfig.m_i32Mode = CNoxEngineConfig::eMode_Off;
    QVERIFY(poTask->setEngineConfig(1, oConfig));
    QVERIFY(!poTask->engine(1)->isInitialised());
    QVERIFY(!NCore::CDispatcher::isAttached(NCore::NOX2_OPER_HOURE));
}

void CNoxTaskTest::germanTexts()
{
    quillorinInitTranslations();
    QTranslator oGerman;
    QVERIFY(oGerman.load(QStringLiteral(":/lang/translation_de")));
    QCoreApplication::installTranslator(&oGerman);
    CNOxTask* poTask = m_poTask.get();
    QVERIFY(poTask->Init());
    QVERIFY(archiveYesterday(1, TPeriodTotal(3600, 3600), TPeriodTotal(0, 0)));
    m_oLogs.clear();
    // The task's, the settings' and the engine's texts each come from their own context.
    CNoxEngineConfig oConfig = poTask->getEngineConfig(1);
    oConfig.m_i32Mode = CNoxEngineConfig::eMode_LoadCANopen;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("InitHoureCounter.*today"));
    QVERIFY(poTask->setEngineConfig(1, oConfig));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Check"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^onJ1939Ident"));
    poTask->onJ1939Ident(0x41, "BOX-2");
    QStringList oTexts;
    for (const auto& oEntry : m_oLogs)
        oTexts << oEntry.second;
    QVERIFY2(oTexts.size() == 4, qPrintable(oTexts.join("\n")));
    QVERIFY2(oTexts.at(0).startsWith("1|") && oTexts.at(0).endsWith(" hat Modus von Aus auf Last über CANopen geändert."),
             qPrintable(oTexts.at(0)));
    QCOMPARE(oTexts.at(1), QStringLiteral("1|Kein Lasteingang festgelegt."));
    // The engine switched on starts as at start-up; its archive is there, today has no day file yet.
    QCOMPARE(oTexts.at(2), QStringLiteral("1|Datendatei für heute nicht gefunden."));
    QCOMPARE(oTexts.at(3), QStringLiteral("-2|CAN-Box 2 gewechselt. Seriennummer von #Init# auf BOX-2."));
    QCOMPARE(CYearWrite::tr("The archive %1 could not be written."),
             QStringLiteral("Das Archiv %1 konnte nicht geschrieben werden."));
    // Written as it stands in every language.
    QCOMPARE(CNoxEngineConfig::workTempModeText(0), QStringLiteral("Nur Last"));
    QCOMPARE(CNoxEngineConfig().getWorkTempModeName(), QStringLiteral("Load Only"));
    QCoreApplication::removeTranslator(&oGerman);
}

QTEST_MAIN(CNoxTaskTest)
#include "tst_noxtask.moc"
