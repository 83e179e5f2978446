// The NOx monitor on the virtual bus, opened from the shell under access control: a simulated NOx sensor and CAN
// box feed engine 0; the operator sees the overview, trend and sensor page, a service user changes a setting and
// the change reaches the engine's logbook, the carrier data is entered.
#include "noxpagesuser.h"

#include "access/level/accesslevel.h"
#include "chart/dynamiclinechart.h"
#include "common/clickablelineedit.h"
#include "common/keypad/icons.h"
#include "common/lcdcolornumber.h"
#include "common/lcdtoolbuttonspinbox.h"
#include "common/ledwidget.h"
#include "common/subpagehandler.h"
#include "communication/J1939/j1939device.h"
#include "core/deviceguihandler.h"
#include "logbook/storage/logbook.h"
#include "nox/core/noxsettingsfile.h"
#include "nox/noxtask.h"
#include "nox/pages/noxcarierpage.h"
#include "nox/pages/noxconfigpage.h"
#include "nox/pages/noxmainhandler.h"
#include "nox/pages/noxmainmenu.h"
#include "nox/pages/noxoverviewpage.h"
#include "nox/pages/noxsensorpage.h"
#include "nox/pages/noxtrend.h"
#include "platform/clock.h"
#include "noxbusfixture.h"
#include "simcanbox.h"
#include "simnoxsensor.h"
#include "testroot.h"

#include <QLCDNumber>
#include <QSignalSpy>
#include <QtTest>
#include <qwt_plot_curve.h>

#include <memory>

using namespace NNOX;

// Runs the NOx pages end to end in one process: the setup brings up logbook, settings file,
// simulated bus and shell, and the two test slots then press the handler's buttons and compare
// what pages, task and logbook show. Qt Test runs the slots in declaration order, and they share
// bus, clock and shell. The second slot builds on the limit of 90 written in the setup and on the
// first slot having left the monitor; no logout is called between them. Simulated seconds pass in
// tick(), while bus traffic and logbook entries need real time and are awaited with retries.
class CTestNoxPagesBus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void operatorWatchesTheEngine();
    void serviceChangesReachTheLogbook();

private:
    void tick(int a_iTicks);
    CNOxMainHandler* openMonitor(int a_iDeviceNumber);

    // Members are destroyed in reverse order, so the root declared first outlives the bus, the
    // parent widget and the shell.
    std::unique_ptr<CTestRoot> m_poRoot;
    // Starts at 12:00 with an offset of 3600 s from UTC; tick() moves it on, so 70 simulated
    // seconds cost no waiting.
    NPlatform::CManualClock m_oClock{QDateTime(QDate(2025, 3, 3), QTime(12, 0), Qt::OffsetFromUTC, 3600)};
    NTestSupport::CNoxBus m_oBus;
    // Both pointers are borrowed from m_oBus and stay null until its create() has succeeded.
    NSim::CSimNOxSensor* m_poSensor = nullptr;
    NSim::CSimCanBox* m_poBox = nullptr;
    // Declared before the shell, which is built with its address, so the shell goes first on
    // destruction.
    QWidget m_oParent;
    std::unique_ptr<NCore::CDeviceGUIHandler> m_poShell;
};

void CTestNoxPagesBus::initTestCase()
{
    NCommon::initIconResources();
    m_poRoot = std::make_unique<CTestRoot>();
    // The board serial the logbooks need to start.
    QVERIFY(m_poRoot->addTool(QStringLiteral("/usr/bin/gfeeprom"), "echo \"|serial number: '4711' |\"\n"));
    // Installed before logbook, bus and shell are created, so that what they read from the current
    // clock is the simulated time.
    NPlatform::setCurrentClock(&m_oClock);
    QVERIFY(m_poRoot->mkdir(QStringLiteral("/usr/local/share/quillorin/secure")));
    QVERIFY(m_poRoot->mkdir(QStringLiteral("/media/mmcblk1p1")));
    // The card the logbooks live on.
    const QString oSys = QStringLiteral("/sys/block/mmcblk0");
    QVERIFY(m_poRoot->writeFile(oSys + QStringLiteral("/device/manfid"), "0x1b\n"));
    QVERIFY(m_poRoot->writeFile(oSys + QStringLiteral("/device/serial"), "0x00c0ffee\n"));
    QVERIFY(m_poRoot->writeFile(oSys + QStringLiteral("/device/oemid"), "0x5344\n"));
    QVERIFY(m_poRoot->writeFile(oSys + QStringLiteral("/device/name"), "SD08G\n"));
    QVERIFY(m_poRoot->writeFile(oSys + QStringLiteral("/device/date"), "03/2024\n"));
    QVERIFY(m_poRoot->writeFile(oSys + QStringLiteral("/ro"), "0\n"));
    TNoxCarrierInfo::setBoardSerialOverride(QStringLiteral("4711"));
    NLogbook::CLogbook::registerMetaTypes();
    NLogbook::CLogbook* poLogbook = NLogbook::CLogbook::getInstance(0);
    // The spy is connected before the worker starts. wait() counts emissions during the wait
    // itself, so the signal has to arrive through the event loop.
    QSignalSpy oInitialized(poLogbook, &NLogbook::CLogbook::initialized);
    poLogbook->initWorker();
    QVERIFY(oInitialized.wait(10000));
    QVERIFY(poLogbook->isInitialized());

    CNoxEngineConfig oConfig;
    oConfig.m_oName = QStringLiteral("Gas Engine 1");
    oConfig.m_oSerialNumber = QStringLiteral("GE-4711");
    oConfig.m_i32Mode = CNoxEngineConfig::eMode_MapNA;
    // The simulated 39.5 lies below both the warning of 50 and the limit of 90. The logbook check
    // later expects this 90 as the old value.
    oConfig.m_u16NOxLimit = 90;
    oConfig.m_u16NOxWarning = 50;
    QVERIFY(CNoxSettingsFile::save(CNoxSettingsFile::m_oFILE_PATH, TNoxCarrierInfo(), {oConfig}));

    QVERIFY(m_oBus.create());
    m_poSensor = m_oBus.sensor();
    m_poBox = m_oBus.box();
    m_poSensor->setNOx(39.5);
    // The text has 14 characters, seven for each packet. The stars end the fields: field 0 is
    // "SNS", and the sensor page shows "SNS 0815 ABCD".
    m_poSensor->setEcuIdent("SNS*0815*ABCD*"); // two whole transport packets
    QVERIFY(m_oBus.start());
    // The sensor page's ident text is later compared without a retry, so the setup waits here
    // until the identification has come over the bus.
    QTRY_COMPARE_WITH_TIMEOUT(J1939_Device_1.m_oNOx1Data5.getField(0), QStringLiteral("SNS"), 10000);

    m_oParent.resize(680, 480);
    // Registered before the shell exists. The builder receives the engine index counted from 0,
    // while onNOxMonitor() counts devices from 1.
    NCore::CDeviceGUIHandler::setHandlerBuilder(NCore::CDeviceGUIHandler::eSECTION_NOX,
                                                [](QWidget* a_poParent, int a_iEngine) -> NCommon::CMenuHandler* {
                                                    return CNOxMainHandler::create(a_iEngine, a_poParent);
                                                });
    m_poShell = std::make_unique<NCore::CDeviceGUIHandler>(&m_oParent);
    NAccess::CAccessLevel::getInstance()->setAccessControl(true);
}

void CTestNoxPagesBus::cleanupTestCase()
{
    // The shell goes while bus and clock still exist. The clock is unset last, since the global
    // pointer would otherwise outlive the member it points to.
    m_poShell.reset();
    NAccess::CAccessLevel::getInstance()->setAccessControl(false);
    m_oBus.stop();
    NPlatform::setCurrentClock(nullptr);
}

void CTestNoxPagesBus::tick(int a_iTicks)
{
    for (int i = 0; i < a_iTicks; ++i) {
        // The clock moves before the task runs, so each every() sees a new second. Queued events
        // are delivered once, after the whole loop.
        m_oClock.advanceMs(1000);
        CNOxTask::getInstance()->every();
    }
    QCoreApplication::processEvents();
}

CNOxMainHandler* CTestNoxPagesBus::openMonitor(int a_iDeviceNumber)
{
    m_poShell->onNOxMonitor(a_iDeviceNumber);
    // Gives null when no handler is open or it is of another type. The shell keeps the handler, so
    // callers must not delete it.
    return qobject_cast<CNOxMainHandler*>(m_poShell->currentHandler());
}

void CTestNoxPagesBus::operatorWatchesTheEngine()
{
    {
        CNoxUser oUser;
        oUser.m_oPins = QStringList{QStringLiteral("7391")};
        QVERIFY(NAccess::CAccessLevel::getInstance()->checkAccessLevel(NAccess::eOPERATOR));
    }
    // Only the task's two engines have pages: the third NOx entry leads back to the devices menu.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no NOx pages for engine 2"));
    // Both messages are announced before the call that causes them; Qt Test fails the slot if an
    // announced message does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("NOx monitor could not be opened"));
    QVERIFY(openMonitor(3) == nullptr);
    QVERIFY(m_poShell->currentPage() != nullptr);

    CNOxMainHandler* poHandler = openMonitor(1);
    QVERIFY(poHandler != nullptr);
    QCOMPARE(poHandler->engine(), 0);
    QCOMPARE(qobject_cast<CNoxMainMenu*>(poHandler->currentPage())->subHeadline(), QStringLiteral("Gas Engine 1"));

    poHandler->onOverview();
    auto* poOverview = qobject_cast<CNoxOverviewPage*>(poHandler->subpageHandler()->currentPage());
    QVERIFY(poOverview != nullptr);
    tick(70);
    // This retry waits for the display to catch up; the values after it are then compared
    // directly.
    QTRY_COMPARE(poOverview->noxLcd()->value(), 39.0); // truncated
    QCOMPARE(poOverview->o2Lcd()->value(), 4.24);
    QCOMPARE(poOverview->t1Lcd()->intValue(), 310);
    QCOMPARE(poOverview->t2Lcd()->intValue(), 300);
    QCOMPARE(poOverview->inputLcd()->intValue(), 375);
    QCOMPARE(poOverview->normOperationLed()->getColor(), int(NCommon::CLedWidget::eGREEN));
    QVERIFY(poOverview->normOperationLed()->isOn());
    QVERIFY(poOverview->gauge() != nullptr);
    QCOMPARE(poOverview->operatingLcd()->intValue(), 0);

    // The trend starts with the task's history: a record every ten seconds.
    poHandler->subpageHandler()->onNext();
    auto* poTrend = qobject_cast<CNOxTrend*>(poHandler->subpageHandler()->currentPage());
    QVERIFY(poTrend != nullptr);
    // Seventy ticks at one record per ten seconds give about seven samples; six allows for where
    // the first interval begins. The count from curve 2 is then used for curve 1, so both must
    // start equally long.
    const int iSamples = poTrend->chart()->curveData(2).m_oValue.size();
    QVERIFY2(iSamples >= 6, qPrintable(QString::number(iSamples)));
    tick(1);
    QTRY_COMPARE(poTrend->chart()->curveData(1).m_oValue.size(), iSamples + 1);

    // The sensor page: readings with the live record, the corrections asked for by the page.
    poHandler->onBackButton();
    poHandler->onSensorView();
    auto* poSensor = qobject_cast<CNoxSensorPage*>(poHandler->currentPage());
    QVERIFY(poSensor != nullptr);
    QCOMPARE(poSensor->sensorType(), 1);
    QCOMPARE(poSensor->factor1Label(), QStringLiteral("α{λ}"));
    QCOMPARE(poSensor->identEdit()->text(), QStringLiteral("SNS 0815 ABCD"));
    tick(1);
    // The same 39.5 that the overview cuts to 39 is shown here with its fraction, hence the
    // tolerance of 0.1.
    QTRY_VERIFY(qAbs(poSensor->noxLcd()->value() - 39.5) < 0.1);
    QCOMPARE(poSensor->noxStatus()->styleSheet(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(poSensor->heaterRatioLcd()->value() != 0.0, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!poSensor->swEdit()->text().isEmpty(), 5000);

    poHandler->onBackButton();
    // Created after the first step back, which leaves the sensor page, so it counts just the step
    // out of the main menu.
    QSignalSpy oUp(poHandler, &CNOxMainHandler::evMoveOneLevelUp);
    poHandler->onBackButton();
    QCOMPARE(oUp.count(), 1);
    // The shell drops the handler through the event loop, so poHandler must not be used from here
    // on.
    QTRY_VERIFY(m_poShell->currentHandler() == nullptr);
}

void CTestNoxPagesBus::serviceChangesReachTheLogbook()
{
    CNOxMainHandler* poHandler = openMonitor(1);
    QVERIFY(poHandler != nullptr);
    NLogbook::CLogbook* poLogbook = NLogbook::CLogbook::getInstance(0);
    // Attached before the change, so the new entry cannot slip past.
    QSignalSpy oEntries(poLogbook, &NLogbook::CLogbook::newMessage);
    {
        CNoxUser oUser;
        oUser.m_oPins = QStringList{QStringLiteral("7391")};
        oUser.m_oNumbers = QStringList{QStringLiteral("120")};
        poHandler->onPreferences();
        auto* poPage = qobject_cast<CNOxConfigPage*>(poHandler->currentPage());
        QVERIFY(poPage != nullptr);
        poPage->limitBox()->clicked();
        QCOMPARE(poPage->limitBox()->intValue(), 120);
    }
    poHandler->onBackButton();
    QCOMPARE(CNOxTask::getInstance()->getEngineConfig(0).m_u16NOxLimit, uint16_t(120));
    // Entries of the engine's start may still be on their way to the logbook: the change is one among them.
    const auto limitEntry = [&oEntries] {
        for (const QList<QVariant>& roEntry : oEntries) {
            // The signal's second argument carries the message. The lambda holds the spy by
            // reference, so each retry also searches entries that arrived since.
            const QString oText = roEntry.at(1).value<NCommon::NPersistentLog::TLogMessage>().text;
            if (oText.contains(QLatin1String("NOx Limit")))
                return oText;
        }
        return QString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!limitEntry().isEmpty(), 10000);
    QVERIFY2(limitEntry().contains(QLatin1String("NOx Limit from 90 to 120")), qPrintable(limitEntry()));

    // The carrier data, as typed.
    {
        CNoxUser oUser;
        // The order matters: the first text answers the carrier field, the second the code field.
        oUser.m_oTexts = QStringList{QStringLiteral("stadtwerke"), QStringLiteral("12345")};
        poHandler->onCarrierInfos();
        auto* poCarrier = qobject_cast<CNoxCarierPage*>(poHandler->currentPage());
        QVERIFY(poCarrier != nullptr);
        poCarrier->carrierEdit()->clicked();
        poCarrier->codeEdit()->clicked();
    }
    poHandler->onBackButton();
    QCOMPARE(CNOxTask::getInstance()->getCarrierInfo().m_oCode, QStringLiteral("12345"));
    // The name is compared in lower case, so its capitalisation may differ from what was typed;
    // the code has to match exactly.
    QCOMPARE(CNOxTask::getInstance()->getCarrierInfo().m_oName.toLower(), QStringLiteral("stadtwerke"));

    // The login times out: the NOx pages close.
    poHandler->onSensorView();
    NAccess::CAccessLevel::getInstance()->logout();
    QTRY_VERIFY(m_poShell->currentHandler() == nullptr);
}

// Creates the QApplication before the test object, which the QWidget member needs.
QTEST_MAIN(CTestNoxPagesBus)
#include "tst_noxpages_bus.moc"
