// The knock-control pages on the virtual bus with a simulated controller: what the overview, the bars, the
// trends and the information page show of the controller's values, the GUI handler's navigation, the
// preferences and their option string, the recorded traces (also through the recorded-files page), and the
// gallery pictures of every page by day and by night.
#include "common/basemenu.h"
#include "common/toolbutton.h"
#include "brisol/brisol_gui_handler.h"
#include "brisol/brisol_preferences_page.h"
#include "brisol/brisoltrends.h"
#include "brisol/widget_brisol_overview_page.h"
#include "brisol/widget_detonation.h"

#include "access/level/accesslevel.h"
#include "app/composition.h"
#include "pages/pagesmodule.h"
#include "chart/3partstackedchart.h"
#include "chart/dynamiclinechart.h"
#include "chart/linechart.h"
#include "chart/widgetanaloggauge.h"
#include "common/base/devicerequests.h"
#include "common/keypad/dialoghook.h"
#include "common/keypad20.h"
#include "common/ledwidget.h"
#include "common/progressbar.h"
#include "communication/devicemanager.h"
#include "core/deviceguihandler.h"
#include "communication/logger/brisollogger.h"
#include "config/model/devicecontrol.h"
#include "config/systemconfiguration.h"
#include "devicesfixture.h"
#include "eventloopprobe.h"
#include "gallerycheck.h"
#include "pinanswers.h"
#include "queuedsignal.h"
#include "simknock.h"
#include "traces/tracedatapage.h"
#include "traces/traceshandler.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace NDevicesTest;
using namespace NBrisol;
using NCommunication::CDeviceManager;
using NCommunication::NCANopen::CBrisolCommunicationHandler;
using NCommunication::NCANopen::CBrisolKDX;
using NCommunication::NCANopen::CNode;
using NSimCanOpen::CSimKnock;

namespace {
// Gives the page the panel's size and handles the pending events, so that layout and painting are
// done before a test measures or grabs it.
void showForPicture(QWidget* a_poPage)
{
    a_poPage->resize(680, 480);
    a_poPage->show();
    QApplication::processEvents();
}

// The sensor-order keypad, answered with these numbers typed after a clear.
void keypadAnswers(const QVector<int>& a_roOrder)
{
    // The hook takes its own copy of the numbers because it stays set after this function has
    // returned. Dialogs other than the keypad are turned down with false.
    NCommon::CDialogHook::setHook([a_roOrder](QDialog& a_roDialog) {
        auto* poKeypad = qobject_cast<NCommon::CKeypad20*>(&a_roDialog);
        if (poKeypad == nullptr)
            return false;
        poKeypad->onBtnClear();
        // Each number is pressed through the keypad slot of that name, with two digits: 2 calls
        // onbtn02 and 16 calls onbtn16. A number without such a slot would press nothing.
        for (int iNumber : a_roOrder)
            QMetaObject::invokeMethod(poKeypad,
                                      qPrintable(QStringLiteral("onbtn%1").arg(iNumber, 2, 10, QLatin1Char('0'))));
        poKeypad->accept();
        return true;
    });
}

// Collects the labels at any depth below the page, for texts that the tests look for without
// knowing which label carries them.
QStringList labelTexts(const QWidget* a_poPage)
{
    QStringList oTexts;
    for (const QLabel* poLabel : a_poPage->findChildren<QLabel*>())
        oTexts << poLabel->text();
    return oTexts;
}
// The settings' way to the device manager.
class CDevices : public NConfig::IDeviceControl
{
public:
    // The settings may call these, but nothing here depends on them; they do nothing or return a
    // fixed answer. Adding a device is the one request passed on to the real manager.
    void setLogging(TUint8, int) override {}
    void setLoggingState(TUint8, int) override {}
    bool registerCOB(TUint16) override { return true; }
    void unregisterCOB(TUint16) override {}
    int setNodeId(TUint8) override { return 0; }
    int setBaudrate(int) override { return 0; }
    int getBaudrate() override { return 3; }
    NConfig::EAddResult addCANopenDevice(const NConfig::CDeviceInfo& a_roDevice, int a_iLoggingMode) override
    {
        return CDeviceManager::getInstance()->addCANopenDevice(a_roDevice, a_iLoggingMode);
    }
};

} // namespace

// The tests share one bus, one simulated controller and one set of settings, and Qt Test runs the
// slots in the order declared here. A test that changes the limits, the sensor order, the type or
// the language therefore puts them back before it ends; otherwise the tests after it would start
// from other values.
class CTestKnockPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void overviewShowsTheControllersValues();
    void overviewHoldsThePeak();
    void overviewFitsThePanel();
    void barsFollowTheSensorOrder();
    void trendsShowTheControllersValues();
    void informationPageShowsTheType();
    void typeIsReadAgainAfterAReturn_data();
    void typeIsReadAgainAfterAReturn();
    void pagesOfASilentControllerKeepTheScreen_data();
    void pagesOfASilentControllerKeepTheScreen();
    void intensityPageReadsTheTypeUntilItSucceeds();
    void handlerNavigates();
    void preferencesNeedService_data();
    void preferencesNeedService();
    void preferencesWriteTheOptionString();
    void recordingIsPlotted();
    void unreadableRecordingShowsTheFailure();
    void gallery_data();
    void gallery();
    void trendMenuLaidLikeEveryMenu();

private:
    // Looks the device up anew on each call. Gives null when the node is not attached or is
    // another kind of device.
    CBrisolCommunicationHandler* handler() const;
    // Sends the changed values without waiting, so the pages may not have them yet when it
    // returns.
    void publish(const std::function<void(CSimKnock&)>& a_oChange);
    // Waits until the GUI thread got a knocking-values signal sent after the change.
    void publishAndWait(const std::function<void(CSimKnock&)>& a_oChange);
    QString recordSomething();

    static constexpr TUint8 m_u8NODE = 40;
    CDevices m_oDevices;
    std::unique_ptr<CPanelBus> m_poBus;
    std::unique_ptr<CSimBus> m_poSims;
    // Owned by m_poSims and valid until cleanupTestCase() resets that.
    CSimKnock* m_poSim = nullptr;
    // Folder of the one recording the trace tests share; empty until recordSomething() has made
    // it.
    QString m_oRecording;
};

CBrisolCommunicationHandler* CTestKnockPages::handler() const
{
    return qobject_cast<CBrisolCommunicationHandler*>(CDeviceManager::getInstance()->getDevice(m_u8NODE));
}

void CTestKnockPages::publish(const std::function<void(CSimKnock&)>& a_oChange)
{
    // The model is touched inside with() throughout this class. The change and the sending share
    // one call, so the round that goes out carries the whole change.
    m_poSims->with([&] {
        a_oChange(*m_poSim);
        m_poSim->publish();
    });
}

void CTestKnockPages::publishAndWait(const std::function<void(CSimKnock&)>& a_oChange)
{
    // The status PDO closes a round; two of them mean the changed round is in, whatever the controller's own
    // timer sent before it. Twice also because sensors 17-20 travel after the values signal.
    CQueuedCount oSpy(handler(), &CBrisolCommunicationHandler::evBadSensorsRefreshed);
    // The spy has to exist before this call, or a quick round could arrive uncounted and the wait
    // below would run into its time-out.
    publish(a_oChange);
    publish([](CSimKnock&) {});
    QTRY_VERIFY_WITH_TIMEOUT(oSpy.count() >= 2, 5000);
    // Lets the event loop run a little longer, for whatever follows the second signal.
    QTest::qWait(20);
}

void CTestKnockPages::initTestCase()
{
    NConfig::CSystemConfiguration::instance()->installTranslator();
    NConfig::CSystemConfiguration::instance()->loadLanguages();
    CNode::setTimeScale(0.02);
    CDeviceManager::getInstance();
    m_poBus = std::make_unique<CPanelBus>();
    QCOMPARE(m_poBus->initResult(), 0);
    // Within the bus's root: the change is an entry of the event log.
    NAccess::CAccessLevel::getInstance()->setAccessControl(false);
    m_poSims = std::make_unique<CSimBus>(m_poBus->hub());
    m_poSims->start();
    m_poSims->with([&] { m_poSim = &m_poSims->addModel<CSimKnock>(m_u8NODE, CSimKnock::eBRISOL16); });
    CDeviceManager* poManager = CDeviceManager::getInstance();
    // Set up before the device is added, so that the signal cannot come before anyone is
    // listening.
    QSignalSpy oUp(poManager, &CDeviceManager::evDevicelUp);
    // Through the settings, so the device has its record there.
    NConfig::CSystemConfiguration::instance()->setDeviceControl(&m_oDevices);
    QVERIFY(NConfig::CSystemConfiguration::instance()->addDevice(deviceInfo(NConfig::eDeviceType_Brisol16, m_u8NODE)));
    QTRY_VERIFY_WITH_TIMEOUT(oUp.count() >= 1, 30000);
    poManager->setMomentaryDevice(handler());
    // The function holds this test object, which is why cleanupTestCase() replaces it with an
    // empty one.
    NCommon::CBasePage::setMomentaryDeviceName([this] { return handler()->getDisplayName(); });
    // Sensor k at k x 5 %, the reduction and stop limits at 60 and 85 %, sensor 14 bad (bit 2 of the
    // controller's reversed mask).
    publishAndWait([](CSimKnock& a_roSim) {
        // The raw value is one byte with 255 for 100 %, and the integer division cuts: sensor 1
        // gets 255 / 20 = 12, which is 4.71 % and not 5 %, while sensor 16 gets 204, exactly 80 %.
        // Expected values elsewhere repeat the same cut.
        for (int i = 0; i < 16; ++i)
            a_roSim.setIntensityRaw(i, TUint8((i + 1) * 255 / 20));
        a_roSim.setAnalogOutputRaw(102);
        a_roSim.setLimitsRaw(153, 217);
        a_roSim.setUsedSensorsRaw(0xFFFF);
        // Sensor n sits at bit 16 - n, so 0x0004 is sensor 14, 0x8000 is sensor 1 and 0xF000 is
        // sensors 1 to 4.
        a_roSim.setBadSensorsRaw(0x0004);
        a_roSim.setStatus(0x15);
    });
}

// Takes things down in the reverse order of their use: the device is no longer the momentary one
// before it is removed, and the simulators go before the bus whose hub they were built on.
void CTestKnockPages::cleanupTestCase()
{
    CDeviceManager::getInstance()->setMomentaryDevice(nullptr);
    CDeviceManager::getInstance()->removeCANopenDevice(m_u8NODE);
    NConfig::CSystemConfiguration::instance()->setDeviceControl(nullptr);
    NCommon::CBasePage::setMomentaryDeviceName({});
    m_poSims.reset();
    m_poBus.reset();
}

void CTestKnockPages::overviewShowsTheControllersValues()
{
    CWidgetBrisolOverviewPage oPage(nullptr);
    QCOMPARE(oPage.headline(), QString("Overview"));
    QCOMPARE(oPage.sensorCount(), 16);
    // A page just made shows colour 3 on all eight lamps. Sensor 14 is already bad at this point,
    // yet lamp 7 changes only with the next round.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(oPage.led(i)->getColor(), 3);
    publishAndWait([](CSimKnock& a_roSim) { a_roSim.setStatus(0x7F); });
    const int aiColours[7] = {2, 1, 2, 2, 1, 1, 1};
    for (int i = 0; i < 7; ++i)
        QCOMPARE(oPage.led(i)->getColor(), aiColours[i]);
    // Lamp 7 follows the bad-sensor mask and not the status byte: it is 1 while sensor 14 is bad
    // and goes back to 3 below once the mask is 0.
    QCOMPARE(oPage.led(7)->getColor(), 1);
    QCOMPARE(oPage.badSensorLabel()->whatsThis(), QString("Bad sensors are: 14"));
    QCOMPARE(oPage.analogGauge()->value1(), 40.0f);
    // The gauge shows sensor 16, the highest of the sixteen: 204 of 255 is 80 %. The analog output
    // above is 102 of 255, so 40 %.
    QCOMPARE(oPage.knockingGauge()->value1(), float(TUint8(16 * 255 / 20) / 255.0 * 100.0));
    // A mask of sensors 1-4 makes only those count.
    publishAndWait([](CSimKnock& a_roSim) {
        a_roSim.setUsedSensorsRaw(0xF000);
        a_roSim.setBadSensorsRaw(0);
        a_roSim.setStatus(0x15);
    });
    QCOMPARE(oPage.sensorCount(), 4);
    QCOMPARE(oPage.led(7)->getColor(), 3);
    QCOMPARE(oPage.led(1)->getColor(), 3);
    // All sixteen sensors count again for the tests that follow.
    publishAndWait([](CSimKnock& a_roSim) { a_roSim.setUsedSensorsRaw(0xFFFF); });
}

void CTestKnockPages::overviewHoldsThePeak()
{
    CWidgetBrisolOverviewPage oPage(nullptr);
    // Calls the page's slot directly instead of going over the bus, so the number of rounds the
    // page has seen is exact.
    auto feed = [&](double a_f64Value) { oPage.onKnockingValuesRefreshed(QVector<double>(20, a_f64Value)); };
    feed(50.0);
    QCOMPARE(oPage.knockingGauge()->value1(), 50.0f);
    // After 50 the gauge keeps its value through six lower rounds and drops to 40 with the
    // seventh.
    for (int i = 0; i < 6; ++i)
        feed(40.0);
    QCOMPARE(oPage.knockingGauge()->value1(), 50.0f);
    feed(40.0);
    QCOMPARE(oPage.knockingGauge()->value1(), 40.0f);
    // Seven rounds of 0.0, as many as it took to let go of the 50, still leave 40 on the gauge.
    for (int i = 0; i < 7; ++i)
        feed(0.0);
    QCOMPARE(oPage.knockingGauge()->value1(), 40.0f);
}

// Both gauges show percent: their scales end at "100"; the four boxes lie whole on the 680 x 480 page, none
// squeezed below the height its contents need.
void CTestKnockPages::overviewFitsThePanel()
{
    CWidgetBrisolOverviewPage oPage(nullptr);
    showForPicture(&oPage);
    for (NMWidgets::CWidgetAnalogGauge* poGauge : {oPage.analogGauge(), oPage.knockingGauge()}) {
        // The labels are worked out from the gauge's own limits and its height after layout, which
        // is why the page is shown first.
        const QVector<NMWidgets::NGaugeGeometry::TScaleLabel> oLabels =
            NMWidgets::NGaugeGeometry::scaleLabels(poGauge->minimum(), poGauge->maximum(), poGauge->height());
        QCOMPARE(oLabels.last().m_oText, QString("100"));
    }
    const QList<QGroupBox*> oBoxes = oPage.findChildren<QGroupBox*>();
    QCOMPARE(oBoxes.size(), 4);
    for (QGroupBox* poBox : oBoxes) {
        // A box may lie inside other widgets, so its corner is mapped to the page before it is
        // compared with the page's rectangle.
        const QRect oOnPage(poBox->mapTo(&oPage, QPoint(0, 0)), poBox->size());
        QVERIFY2(oPage.rect().contains(oOnPage) && oOnPage.height() >= poBox->minimumSizeHint().height(),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4 x %5, needs %6")
                                .arg(poBox->objectName())
                                .arg(oOnPage.x())
                                .arg(oOnPage.y())
                                .arg(oOnPage.width())
                                .arg(oOnPage.height())
                                .arg(poBox->minimumSizeHint().height())));
    }
}

void CTestKnockPages::barsFollowTheSensorOrder()
{
    // Calculated with the same integer cut as the raw values in initTestCase(), so bar 1 is
    // expected at 12 / 255 = 4.71 %.
    const QVector<double> af64Expected = [] {
        QVector<double> af64Values;
        for (int i = 0; i < 16; ++i)
            af64Values << TUint8((i + 1) * 255 / 20) / 255.0 * 100.0;
        return af64Values;
    }();
    {
        CWidgetDetonation oPage(nullptr);
        QTRY_COMPARE(oPage.barCount(), 16u); // DUREM16 from the type object
        QCOMPARE(oPage.leds().size(), 16);
        publishAndWait([](CSimKnock& a_roSim) { a_roSim.setBadSensorsRaw(0x0004); });
        QCOMPARE(oPage.shownValues(), af64Expected);
        // Index 13 is sensor 14, the one in the mask 0x0004.
        for (int i = 0; i < 16; ++i)
            QCOMPARE(oPage.leds()[i]->getColor(), i == 13 ? 1 : 0);
    }
    // Order 2, 1 (and an entry outside the bars, skipped): sensor 1 on bar 2, sensor 2 on bar 1.
    handler()->setSensorOrder({2, 1, 40});
    {
        CWidgetDetonation oPage(nullptr);
        // The number of bars follows the length of the order, with the entry 40 included: three
        // bars, the third of which stays at 0.0.
        QTRY_COMPARE(oPage.barCount(), 3u);
        // 0x8000 is sensor 1. With the order 2, 1 it stands on the second bar, so the lamp at
        // index 1 lights and not the one at index 0.
        publishAndWait([](CSimKnock& a_roSim) { a_roSim.setBadSensorsRaw(0x8000); });
        QCOMPARE(oPage.shownValues(), QVector<double>({af64Expected[1], af64Expected[0], 0.0}));
        QCOMPARE(oPage.leds()[1]->getColor(), 1);
        QCOMPARE(oPage.leds()[0]->getColor(), 0);
    }
    // An empty order brings back one bar per sensor in plain sequence, which the later tests count
    // on.
    handler()->setSensorOrder({});
    publishAndWait([](CSimKnock& a_roSim) { a_roSim.setBadSensorsRaw(0x0004); });
}

void CTestKnockPages::trendsShowTheControllersValues()
{
    {
        CKnockingIntensityTrend oPage(nullptr);
        QCOMPARE(oPage.curveCount(), 16);
        QCOMPARE(oPage.reductionMarker(), 60.0);
        // 217 of 255 is 85.098 %, which passes through a 32-bit float on its way to the page. The
        // expected value takes the same way, as a plain double would differ in the last digits.
        QCOMPARE(oPage.stopMarker(), double(TFloat32(217 / 255.0 * 100.0)));
        // The markers move on an open page: 51 of 255 is 20 % and 102 of 255 is 40 %.
        publishAndWait([](CSimKnock& a_roSim) { a_roSim.setLimitsRaw(51, 102); });
        QCOMPARE(oPage.reductionMarker(), 20.0);
        QCOMPARE(oPage.stopMarker(), 40.0);
        const auto& roCurve = oPage.chart()->curveData(15);
        QVERIFY(!roCurve.m_oValue.isEmpty());
        QCOMPARE(roCurve.m_oValue.last(), TUint8(16 * 255 / 20) / 255.0 * 100.0);
        publishAndWait([](CSimKnock& a_roSim) { a_roSim.setLimitsRaw(153, 217); });
    }
    handler()->setSensorOrder({2, 1, 3, 4, 5, 6, 7, 8});
    {
        CKnockingIntensityTrend oPage(nullptr);
        QCOMPARE(oPage.curveCount(), 8);
        // Curve 1 belongs to sensor 1 under this order. No round is published here, so a new
        // page's curves have to hold a value from the start.
        QCOMPARE(oPage.chart()->curveData(1).m_oValue.last(), TUint8(255 / 20) / 255.0 * 100.0);
    }
    handler()->setSensorOrder({});
    CAnalogOutputTrend oAnalog(nullptr);
    publishAndWait([](CSimKnock&) {});
    QCOMPARE(oAnalog.chart()->curveData(0).m_oValue.last(), double(TFloat32(40.0)));
}

void CTestKnockPages::informationPageShowsTheType()
{
    CBrisolInfoPage oPage(nullptr);
    QCOMPARE(oPage.headline(), QString("Information"));
    // The type is read beside the GUI thread, so the field is waited for. Once it is filled the
    // two versions are there as well.
    QTRY_COMPARE(oPage.typeField()->text(), QString("DUREM16"));
    QCOMPARE(oPage.softwareField()->text(), QString("2.3"));
    QCOMPARE(oPage.hardwareField()->text(), QString("1.0"));
    QVERIFY(oPage.typeField()->isReadOnly());
}

void CTestKnockPages::typeIsReadAgainAfterAReturn_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("reboot");
    // Two pages with two ways of coming back make four rows.
    for (const char* pcPage : {"information", "intensity"}) {
        QTest::addRow("%s, switched off and on", pcPage) << QString::fromLatin1(pcPage) << false;
        QTest::addRow("%s, rebooted, heartbeat going on", pcPage) << QString::fromLatin1(pcPage) << true;
    }
}

// The controller under an open page comes back as another type with other versions: the page shows what the
// controller now is (its versions, a bar per sensor of its type), never what the controller before was.
void CTestKnockPages::typeIsReadAgainAfterAReturn()
{
    QFETCH(QString, page);
    QFETCH(bool, reboot);
    NApp::installParts();
    NPages::installPages();
    // The versions are given in tenths and the last code picks the type: 23, 10 and 31 show as
    // 2.3, 1.0 and DUREM16, while 24, 11 and 32 show as 2.4, 1.1 and DUREM8.
    const auto setType = [this](TUint8 a_u8Firmware, TUint8 a_u8Hardware, TUint8 a_u8Code) {
        m_poSims->with([&] { m_poSim->setTypeObject(a_u8Firmware, a_u8Hardware, a_u8Code, m_u8NODE); });
    };
    // A scope guard: a shared_ptr calls its deleter even for a null pointer, which a unique_ptr
    // would not do. It puts the type back and powers the controller on also when a check below
    // leaves the test early. Being declared before the widgets, it runs after they are gone.
    const std::shared_ptr<void> oRestore(nullptr, [&](void*) {
        setType(23, 10, 31);
        m_poSims->with([&] {
            if (!m_poSim->isPowered())
                m_poSim->powerOn();
        });
        if (!QTest::qWaitFor([this] { return isUp(handler()); }, 30000))
            qWarning("the controller did not come back");
    });
    QWidget oArea;
    oArea.resize(NCommon::CBasePage::m_iPAGE_WIDTH, NCommon::CBasePage::m_iPAGE_HEIGHT);
    oArea.show();
    NCore::CDeviceGUIHandler oRoot(&oArea);
    oRoot.onControlUnitSelected();
    auto* poSection = qobject_cast<CBrisolGuiHandler*>(oRoot.currentHandler());
    QVERIFY(poSection != nullptr);
    if (page == "information")
        poSection->onInfoPage();
    else
        poSection->onDetonationPage();
    auto* poPage = qobject_cast<NCommon::CBasePage*>(poSection->currentPage());
    QVERIFY(poPage != nullptr);
    // One of these two is null, depending on the row; shown() asks the one that is set.
    auto* poInfo = qobject_cast<CBrisolInfoPage*>(poPage);
    auto* poBars = qobject_cast<CWidgetDetonation*>(poPage);
    // What the page shows of the controller's type.
    const auto shown = [&] {
        return poInfo ? QStringList{poInfo->typeField()->text(), poInfo->softwareField()->text(),
                                    poInfo->hardwareField()->text()}
                      : QStringList{QString::number(poBars->barCount()), QString::number(poBars->leds().size())};
    };
    const QStringList aBefore = poInfo ? QStringList{"DUREM16", "2.3", "1.0"} : QStringList{"16", "16"};
    const QStringList aAfter = poInfo ? QStringList{"DUREM8", "2.4", "1.1"} : QStringList{"8", "8"};
    QTRY_COMPARE(shown(), aBefore);

    // Listens before the controller goes away, because in the reboot rows the device is reported
    // down without ever having been switched off here.
    QSignalSpy oDown(CDeviceManager::getInstance(), &CDeviceManager::evDeviceDown);
    if (!reboot) {
        m_poSims->with([&] { m_poSim->powerOff(); });
        // Waits for the page itself to notice the loss, so that the new start cannot overtake it.
        QTRY_VERIFY_WITH_TIMEOUT(poPage->isDeviceLost(), 30000);
    }
    // The new type is set before the start, so the first read after the return already finds it.
    setType(24, 11, 32);
    m_poSims->with([&] { m_poSim->powerOn(); });
    // Exactly one loss is reported in both ways, also when the controller only starts again and
    // its heartbeat goes on.
    QTRY_COMPARE_WITH_TIMEOUT(oDown.count(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(isUp(handler()), 30000);
    QTRY_VERIFY(!poPage->isDeviceLost());
    // The page is still the same object: it refreshed itself and was not replaced by a new one.
    QCOMPARE(poSection->currentPage(), poPage);
    QTRY_COMPARE(shown(), aAfter);
}

void CTestKnockPages::pagesOfASilentControllerKeepTheScreen_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("intensity") << "intensity";
    QTest::newRow("information") << "information";
}

// A controller whose process data go on but which answers no transfer. Opening a page waits for no transfer (its
// type read runs into its time-out beside the GUI thread): the time the GUI thread waited while the page was made,
// shown and painted, summed over every wait, stays far below the 600 ms of one unanswered read. The page shows
// "---" until then and the failure after it, never a type or a number of bars it did not read. Leaving a page
// whose read is under way does not wait for it either.
void CTestKnockPages::pagesOfASilentControllerKeepTheScreen()
{
    QFETCH(QString, page);
    // Making, showing and painting are one step, so that the measurement below covers all three.
    const auto open = [&page]() -> QWidget* {
        QWidget* poPage = page == "intensity" ? static_cast<QWidget*>(new CWidgetDetonation(nullptr))
                                              : static_cast<QWidget*>(new CBrisolInfoPage(nullptr));
        showForPicture(poPage);
        return poPage;
    };
    const auto shown = [&page](QWidget* a_poPage) {
        // The chart does not exist until the type has been read; up to then the page speaks
        // through its state label.
        if (auto* poBars = qobject_cast<CWidgetDetonation*>(a_poPage))
            return poBars->chart() != nullptr ? QStringLiteral("%1 bars").arg(poBars->barCount())
                                              : poBars->stateLabel()->text();
        auto* poInfo = qobject_cast<CBrisolInfoPage*>(a_poPage);
        return QStringList({poInfo->typeField()->text(), poInfo->softwareField()->text(),
                            poInfo->hardwareField()->text()})
            .join('|');
    };
    const QString oWaiting = page == "intensity" ? QStringLiteral("---") : QStringLiteral("---|---|---");
    const QString oFailed = page == "intensity" ? QStringLiteral("The type of the controller could not be read.")
                                                : QStringLiteral("not available|not available|not available");
    // Opened once before: the first opening reads the page's code in from disk, a wait of its own on a busy
    // machine.
    delete open();
    // The page was deleted with its read possibly still running. That read has to finish before
    // the controller goes silent, or the worker would still be busy with it when the measured page
    // opens.
    NCommon::CDeviceRequests::waitForWorker();
    m_poSims->with([&] { m_poSim->setSdoSilent(true); });
    std::unique_ptr<QWidget> poPage;
    const double dOpenMs = NBench::waitedMs([&] { poPage.reset(open()); });
    QVERIFY2(dOpenMs < NBench::g_dMAX_WAIT_MS, qPrintable(QString::number(dOpenMs)));
    QCOMPARE(shown(poPage.get()), oWaiting);
    QTRY_COMPARE_WITH_TIMEOUT(shown(poPage.get()), oFailed, 5000);
    // Leaving while the read is under way.
    poPage.reset(open());
    // Time for the read to get under way, yet far less than the 600 ms after which it would give
    // up.
    QTest::qWait(50);
    const double dLeaveMs = NBench::waitedMs([&] { poPage.reset(); });
    QVERIFY2(dLeaveMs < NBench::g_dMAX_WAIT_MS, qPrintable(QString::number(dLeaveMs)));
    m_poSims->with([&] { m_poSim->setSdoSilent(false); });
    // The read left behind by the closed page ends first, so that the next page's read has the
    // worker to itself.
    NCommon::CDeviceRequests::waitForWorker();
    // Answered again, the page shows what was read.
    poPage.reset(open());
    QTRY_COMPARE_WITH_TIMEOUT(shown(poPage.get()),
                              page == "intensity" ? QStringLiteral("16 bars") : QStringLiteral("DUREM16|2.3|1.0"), 5000);
}

// The type read failed while the intensities go on arriving: the open page tries again until it reads the type.
void CTestKnockPages::intensityPageReadsTheTypeUntilItSucceeds()
{
    m_poSims->with([&] { m_poSim->setSdoSilent(true); });
    // The page stays open from the failure to the success, so the chart can only come from the
    // page's own new attempt.
    CWidgetDetonation oPage(nullptr);
    showForPicture(&oPage);
    QTRY_COMPARE_WITH_TIMEOUT(oPage.stateLabel()->text(), QStringLiteral("The type of the controller could not be read."),
                              5000);
    m_poSims->with([&] { m_poSim->setSdoSilent(false); });
    QTRY_VERIFY_WITH_TIMEOUT(oPage.chart() != nullptr, 10000);
    QCOMPARE(oPage.barCount(), 16u);
    QVERIFY(oPage.stateLabel()->isHidden());
}

void CTestKnockPages::handlerNavigates()
{
    QWidget oParent;
    CBrisolGuiHandler oHandler(&oParent);
    QSignalSpy oUp(&oHandler, &CBrisolGuiHandler::evMoveOneLevelUp);
    auto* poMenu = qobject_cast<CWidgetBrisolMainmenu*>(oHandler.currentPage());
    QVERIFY(poMenu != nullptr);
    // Overview from the menu's button (queued), then Back to a new menu.
    QPointer<QWidget> poOld = poMenu;
    emit poMenu->evButtonOverviewClicked();
    QTRY_VERIFY(qobject_cast<CWidgetBrisolOverviewPage*>(oHandler.currentPage()) != nullptr);
    QVERIFY(poOld.isNull());
    // Back called directly changes the page at once, so no waiting is needed, unlike the queued
    // clicks on a page.
    oHandler.onBackButton();
    QVERIFY(qobject_cast<CWidgetBrisolMainmenu*>(oHandler.currentPage()) != nullptr);
    // The headline opens the information page.
    emit qobject_cast<CWidgetBrisolMainmenu*>(oHandler.currentPage())->evHeadlineClicked();
    QTRY_VERIFY(qobject_cast<CBrisolInfoPage*>(oHandler.currentPage()) != nullptr);
    oHandler.onBackButton();
    // Trends: the submenu handles Back itself, back to its menu and then to the main menu.
    emit qobject_cast<CWidgetBrisolMainmenu*>(oHandler.currentPage())->evButtonTrendsClicked();
    QTRY_VERIFY(oHandler.plotSubmenuHandler() != nullptr);
    CBrisolPlotSubmenuHandler* poPlots = oHandler.plotSubmenuHandler();
    QVERIFY(qobject_cast<CBrisolTrendMenu*>(poPlots->currentPage()) != nullptr);
    emit qobject_cast<CBrisolTrendMenu*>(poPlots->currentPage())->evKnockingIntensity();
    QTRY_VERIFY(qobject_cast<CKnockingIntensityTrend*>(poPlots->currentPage()) != nullptr);
    // While the trends are open the main handler ignores Back: the intensity trend has to be there
    // still for the next call to lead to the trend menu and the one after it to the main menu.
    oHandler.onBackButton(); // left to the submenu
    poPlots->onBackButton();
    QVERIFY(qobject_cast<CBrisolTrendMenu*>(poPlots->currentPage()) != nullptr);
    poPlots->onBackButton();
    QTRY_VERIFY(qobject_cast<CWidgetBrisolMainmenu*>(oHandler.currentPage()) != nullptr);
    QVERIFY(oHandler.plotSubmenuHandler() == nullptr);
    // None of the Backs so far left the knock section. The next one is given on the main menu and
    // asks the level above to take over, once.
    QCOMPARE(oUp.count(), 0);
    oHandler.onBackButton();
    QCOMPARE(oUp.count(), 1);

    // The preferences need Service while access control is on.
    NAccess::CAccessLevel::getInstance()->setAccessControl(true);
    NAccess::CAccessLevel::getInstance()->logout();
    int iAsked = 0;
    // Refuses whatever dialog comes up and counts it, so the preferences have to stay closed
    // without leaving the test stuck in a modal dialog.
    NCommon::CDialogHook::setHook([&](QDialog& a_roDialog) {
        ++iAsked;
        a_roDialog.reject();
        return true;
    });
    oHandler.onPreferences();
    QVERIFY(iAsked >= 1);
    QVERIFY(qobject_cast<CWidgetBrisolMainmenu*>(oHandler.currentPage()) != nullptr);
    // The hook refers to the local counter and must not outlive this test.
    NCommon::CDialogHook::setHook({});
    NAccess::CAccessLevel::getInstance()->setAccessControl(false);
    oHandler.onPreferences();
    QVERIFY(qobject_cast<CBrisolPreferencesPage*>(oHandler.currentPage()) != nullptr);
}

void CTestKnockPages::preferencesNeedService_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("after");
    QTest::newRow("read only") << int(NAccess::eREAD_ONLY) << true << int(NAccess::eSERVICE);
    QTest::newRow("operator") << int(NAccess::eOPERATOR) << true << int(NAccess::eSERVICE);
    QTest::newRow("service") << int(NAccess::eSERVICE) << false << int(NAccess::eSERVICE);
    // A level above Service is neither asked for a PIN nor lowered to Service.
    QTest::newRow("master") << int(NAccess::eMASTER) << false << int(NAccess::eMASTER);
}

void CTestKnockPages::preferencesNeedService()
{
    // Below Service the Service PIN is asked for, and with it the page opens at that level.
    QFETCH(int, before);
    QFETCH(bool, asked);
    QFETCH(int, after);
    QWidget oParent;
    CBrisolGuiHandler oHandler(&oParent);
    // Brings the access level to the one of the row, runs the action and reports the number of
    // prompts and the level afterwards.
    const TGatePassed tPassed = passGate(before, [&oHandler] { oHandler.onPreferences(); });
    QCOMPARE(tPassed.m_iPrompts, asked ? 1 : 0);
    QVERIFY(qobject_cast<CBrisolPreferencesPage*>(oHandler.currentPage()) != nullptr);
    QCOMPARE(tPassed.m_iLevel, after);
}

void CTestKnockPages::preferencesWriteTheOptionString()
{
    // Each switch that is on adds its word and a semicolon, and the sensor order follows with
    // commas. With everything off and no order the string is empty.
    QCOMPARE(CBrisolPreferencesPage::optionString(true, true, true, {3, 1, 2}),
             QString("TripInversion;WarningOutput;ErrorOutput;3,1,2"));
    QCOMPARE(CBrisolPreferencesPage::optionString(false, false, false, {}), QString());
    NConfig::CSystemConfiguration* poConfig = NConfig::CSystemConfiguration::instance();
    auto options = [&] {
        for (const NConfig::CDeviceInfo& roDevice : poConfig->getAttachedDevices())
            if (roDevice.m_u16NodeId == m_u8NODE)
                return roDevice.m_oOptions;
        return QStringLiteral("<none>");
    };
    CBrisolPreferencesPage oPage(nullptr);
    QVERIFY(oPage.orderField()->text().isEmpty());
    QCOMPARE(oPage.orderField()->placeholderText(), QString("not set"));
    oPage.errorBox()->click();
    QVERIFY(handler()->isErrorOutput());
    // A switch takes effect in the handler and in the settings at once, without a save step. The
    // semicolon stays at the end because no order follows.
    QCOMPARE(options(), QString("ErrorOutput;"));
    // A cancelled keypad changes nothing.
    NCommon::CDialogHook::setHook([](QDialog& a_roDialog) {
        a_roDialog.reject();
        return true;
    });
    oPage.setButton()->click();
    QVERIFY(oPage.orderField()->text().isEmpty());
    keypadAnswers({2, 1});
    oPage.setButton()->click();
    // The field joins the order with dashes while the option string uses commas.
    QCOMPARE(oPage.orderField()->text(), QString("2-1"));
    QCOMPARE(handler()->getSensorOrder(), QVector<int>({2, 1}));
    oPage.tripBox()->click();
    oPage.warningBox()->click();
    // The words keep their fixed sequence whatever the order of the clicks: the error output was
    // switched on first and still comes third.
    QCOMPARE(options(), QString("TripInversion;WarningOutput;ErrorOutput;2,1"));
    // What the next start hands back.
    CBrisolKDX oNext(98, 0x2200);
    oNext.setOptions(options());
    QCOMPARE(oNext.getSensorOrder(), QVector<int>({2, 1}));
    QVERIFY(oNext.isTripInversion() && oNext.isWarningOutput() && oNext.isErrorOutput());
    // A second click on each box switches it off again. With the order cleared as well, the
    // controller is back to what the later tests expect.
    for (QCheckBox* poBox : {oPage.tripBox(), oPage.warningBox(), oPage.errorBox()})
        poBox->click();
    keypadAnswers({});
    oPage.setButton()->click();
    QCOMPARE(options(), QString());
    NCommon::CDialogHook::setHook({});
}

QString CTestKnockPages::recordSomething()
{
    // The recording is made once, by whichever test needs it first, and the later callers get the
    // same folder.
    if (!m_oRecording.isEmpty())
        return m_oRecording;
    m_poBus->root().mkdir(QStringLiteral("/media/mmcblk1p1"));
    CBrisolCommunicationHandler* poHandler = handler();
    // QVERIFY contains a plain return, which does not compile in a function that returns a
    // QString; the lambda gives it a void function to return from.
    [&] { QVERIFY(poHandler->switchLogging(2)); }();
    // The folder is asked for while the recording runs, because it is the running logger that
    // knows it.
    m_oRecording = poHandler->logger()->m_oDirectory.absolutePath();
    for (int iStep = 0; iStep < 6; ++iStep) {
        publishAndWait([&](CSimKnock& a_roSim) {
            for (int i = 0; i < 16; ++i)
                a_roSim.setIntensityRaw(i, TUint8(40 + 20 * ((iStep + i) % 5) + 3 * i));
            // Falls from 200 to 75 in steps of 25, nearly 10 % each, which is more than the fall
            // of 2 an analog line needs.
            a_roSim.setAnalogOutputRaw(TUint8(200 - 25 * iStep));
        });
        // Keeps the six steps apart in time, so the plotted points do not fall on one another.
        QTest::qWait(80);
    }
    [&] { QVERIFY(poHandler->switchLogging(1)); }();
    return m_oRecording;
}

void CTestKnockPages::recordingIsPlotted()
{
    const QString oFolder = recordSomething();
    {
        CKnockingIntensityTrace oPage(nullptr);
        // loadRecording() returns 0 for a failure and another value for success. The progress
        // display is gone after success and stays after a failure, where it carries the message.
        QVERIFY(oPage.loadRecording(oFolder) != 0);
        QVERIFY(oPage.progress() == nullptr);
        QCOMPARE(oPage.chart()->curves().size(), 16);
        QCOMPARE(oPage.chart()->title().text(), QString("Knocking Intensity Recording"));
    }
    {
        CAnalogOutputTrace oPage(nullptr);
        QVERIFY(oPage.loadRecording(oFolder) != 0);
        QCOMPARE(oPage.chart()->curves().size(), 1);
    }
    // The recordings section plots it through the pages the program installs: Plot on the recorded-files page
    // opens the knock menu, which opens the knocking intensities.
    NApp::installParts();
    NPages::installPages();
    QWidget oParent;
    NTraces::CTracesGuiHandler oSection(&oParent);
    NTraces::CTraceDataPage* poList = oSection.page();
    QVERIFY(poList != nullptr);
    QVERIFY(poList->content()->listWidget->count() >= 1);
    poList->content()->listWidget->setCurrentRow(0);
    // The row has to lead to the very folder recorded above; otherwise the plot below would prove
    // nothing about this recording.
    QCOMPARE(poList->selectedPath(), oFolder);
    poList->content()->poUiButtonPlot->click();
    QTRY_VERIFY(oSection.submenuHandler() != nullptr);
    oSection.submenuHandler()->onOpenKnockingIntensityTrace();
    auto* poPlot = qobject_cast<CKnockingIntensityTrace*>(oSection.submenuHandler()->widget());
    QVERIFY(poPlot != nullptr);
    QCOMPARE(poPlot->chart()->curves().size(), 16);
}

void CTestKnockPages::unreadableRecordingShowsTheFailure()
{
    CAnalogOutputTrace oPage(nullptr);
    // The folder does not exist. The page has to say so under its own title and must not stay on
    // an empty chart.
    QCOMPARE(oPage.loadRecording(m_poBus->root().path("/media/mmcblk1p1/none")), 0);
    QVERIFY(oPage.progress() != nullptr);
    QVERIFY(labelTexts(&oPage).join('|').contains("Analog Output Recording\nReading the data failed!"));
    CKnockingIntensityTrace oKnock(nullptr);
    QCOMPARE(oKnock.loadRecording(m_poBus->root().path("/media/mmcblk1p1/none")), 0);
    QVERIFY(labelTexts(&oKnock).join('|').contains("Knocking Intensity Recording\nReading the data failed!"));
}

void CTestKnockPages::gallery_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("language");
    // Ten pages in three languages make 30 rows, and each row gives a day and a night picture. The
    // language is part of the row's name, so the pictures do not overwrite each other.
    for (const char* pcPage : {"mainmenu", "information", "overview", "intensity", "trendmenu", "knockingtrend",
                               "analogtrend", "knockingtrace", "analogtrace", "preferences"}) {
        QTest::newRow(pcPage) << QString::fromLatin1(pcPage) << 44;
        QTest::addRow("%s_de", pcPage) << QString::fromLatin1(pcPage) << 49;
        QTest::addRow("%s_pl", pcPage) << QString::fromLatin1(pcPage) << 48;
    }
}

void CTestKnockPages::gallery()
{
    QFETCH(QString, page);
    QFETCH(int, language);
    QVERIFY(NConfig::CSystemConfiguration::instance()->setLanguageCode(TUint16(language)));
    const QString oDir = QStringLiteral(QUILLORIN_GALLERY_DIR);
    QDir().mkpath(oDir);
    // Done before the picture's values are set, because making the recording changes the
    // intensities. The ending "trace" fits the two recorded pages and not the two live ones, which
    // end in "trend".
    const QString oFolder = page.endsWith("trace") ? recordSomething() : QString();
    // Knocking on sensor 3 with load reduction, sensor 14 bad.
    publishAndWait([](CSimKnock& a_roSim) {
        for (int i = 0; i < 16; ++i)
            a_roSim.setIntensityRaw(i, TUint8(60 + 7 * i));
        // Comes after the loop, which would otherwise overwrite it. 200 of 255 is 78 %, between
        // the reduction limit at 60 % and the stop limit at 85 %.
        a_roSim.setIntensityRaw(2, 200);
        a_roSim.setStatus(0x05);
        a_roSim.setBadSensorsRaw(0x0004);
    });
    NGallery::CSheetWarnings oSheetWarnings;
    // The mode is set before the page is made, and each mode gets a page of its own.
    for (const bool bNight : {false, true}) {
        NConfig::CSystemConfiguration::instance()->setNightMode(bNight);
        std::unique_ptr<QWidget> poPage;
        if (page == "mainmenu") {
            poPage.reset(new CWidgetBrisolMainmenu(nullptr));
        } else if (page == "information") {
            poPage.reset(new CBrisolInfoPage(nullptr));
            poPage->setStyleSheet(NConfig::CSystemConfiguration::instance()->getStyleSheet());
        } else if (page == "overview") {
            poPage.reset(new CWidgetBrisolOverviewPage(nullptr));
        } else if (page == "intensity") {
            poPage.reset(new CWidgetDetonation(nullptr));
        } else if (page == "trendmenu") {
            poPage.reset(new CBrisolTrendMenu(nullptr));
        } else if (page == "knockingtrend") {
            poPage.reset(new CKnockingIntensityTrend(nullptr));
        } else if (page == "analogtrend") {
            poPage.reset(new CAnalogOutputTrend(nullptr));
        } else if (page == "knockingtrace") {
            // Kept under its own type for a moment, since loadRecording() belongs to the trace
            // page and cannot be called through the QWidget pointer.
            auto* poTrace = new CKnockingIntensityTrace(nullptr);
            poTrace->loadRecording(oFolder);
            poPage.reset(poTrace);
        } else if (page == "analogtrace") {
            auto* poTrace = new CAnalogOutputTrace(nullptr);
            poTrace->loadRecording(oFolder);
            poPage.reset(poTrace);
        } else {
            poPage.reset(new CBrisolPreferencesPage(nullptr));
            poPage->setStyleSheet(NConfig::CSystemConfiguration::instance()->getStyleSheet());
        }
        showForPicture(poPage.get());
        // Waits for the open reads, so that the picture shows the type and the bars and not the
        // "---" of a page still waiting.
        QTRY_COMPARE(NCommon::CDeviceRequests::pendingAll(), 0);
        // Live pages get their next values while shown.
        publishAndWait([](CSimKnock&) {});
        // The two live trends stay open for 1100 ms more; for the other pages the wait is 0.
        QTest::qWait(page.endsWith("trend") ? 1100 : 0);
        QApplication::processEvents();
        // The row's name and the mode make the file name, for example knock_overview_de_night.
        const QString oName =
            QStringLiteral("knock_%1_%2").arg(QString::fromLatin1(QTest::currentDataTag()), bNight ? "night" : "day");
        QVERIFY(poPage->grab().save(oDir + QLatin1Char('/') + oName + QStringLiteral(".png")));
        QUILLORIN_CHECK_GALLERY(poPage.get(), oName);
    }
    // Day mode and language 44 belong to the shared settings, and the texts compared in other
    // tests are the English ones.
    NConfig::CSystemConfiguration::instance()->setNightMode(false);
    NConfig::CSystemConfiguration::instance()->setLanguageCode(44);
    // Checked at the end, so both pictures are saved even when a style sheet gave a warning.
    QVERIFY2(oSheetWarnings.messages().isEmpty(), qPrintable(oSheetWarnings.messages().join('\n')));
}

// The trend menu's buttons sit where the menu kit puts the first two buttons of any menu.
void CTestKnockPages::trendMenuLaidLikeEveryMenu()
{
    CBrisolTrendMenu oMenu(nullptr);
    // The reference is built with the menu kit itself instead of fixed coordinates, so a change of
    // the kit's layout moves both sides of the comparison.
    NCommon::CBaseMenu oReference(nullptr);
    oReference.addButton(QStringLiteral("A"), QStringLiteral(":/png/chart_line"));
    oReference.addButton(QStringLiteral("B"), QStringLiteral(":/png/chart_line"));
    for (QWidget* poPage : {static_cast<QWidget*>(&oMenu), static_cast<QWidget*>(&oReference)})
        showForPicture(poPage);
    auto places = [](QWidget* a_poPage) {
        QList<QRect> oPlaces;
        for (auto* poButton : a_poPage->findChildren<NCommon::CToolButton*>())
            if (poButton->isVisible() && poButton->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
                oPlaces.append(QRect(poButton->mapTo(a_poPage, QPoint(0, 0)), poButton->size()));
        // findChildren() follows the object tree and not the screen, so the places are sorted from
        // left to right before they are compared.
        std::sort(oPlaces.begin(), oPlaces.end(),
                  [](const QRect& a_roA, const QRect& a_roB) { return a_roA.x() < a_roB.x(); });
        return oPlaces;
    };
    QCOMPARE(places(&oMenu), places(&oReference));
}

// Runs with a QApplication, which the widgets of these tests need.
QTEST_MAIN(CTestKnockPages)
#include "tst_knock_pages.moc"
