// The adjustment series of an ignition controller against a simulated third-generation controller (12 outputs in
// one bank): the series opens after a Service login and closes on the login timeout without a late write; each
// page writes the controller's raw values and shows what the controller reports; failed reads and writes; the
// gallery by day and by night.
#include "ryx/adjustmentpages.h"
#include "ryx/ryxguihandler.h"
#include "ryx/ryxpagesupport.h"

#include "access/level/accesslevel.h"
#include "access/level/globaltimer.h"
#include "common/clickablelcd.h"
#include "common/keypad/dialoghook.h"
#include "common/keypad/pinkeyboard.h"
#include "common/lcdtoolbuttonspinbox.h"
#include "common/ledwidget.h"
#include "common/messagebox.h"
#include "common/subpagehandler.h"
#include "common/toolbutton.h"
#include "communication/devicemanager.h"
#include "config/systemconfiguration.h"
#include "core/devicelink.h"
#include "devicesfixture.h"
#include "gallerycheck.h"
#include "simryx3.h"

#include <QApplication>
#include <QGridLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace NDevicesTest;
using namespace NCommunication::NCANopen;
using namespace NRYX;
using NCommunication::CDeviceManager;
using NSimCanOpen::CSimRyx3;
using NSimCanOpen::CSimRyxController;

namespace {

constexpr TUint8 g_u8NODE = 30;
constexpr TUint g_u32ABORT = 0x06020000;

QByteArray le16(qint16 a_i16Value)
{
    return QByteArray(1, char(a_i16Value & 0xFF)) + QByteArray(1, char((a_i16Value >> 8) & 0xFF));
}

QByteArray le32(TUint a_u32Value)
{
    QByteArray oBytes;
    for (int i = 0; i < 4; ++i)
        oBytes.append(char((a_u32Value >> (8 * i)) & 0xFF));
    return oBytes;
}

// Answers PIN prompts with the given PINs (an empty one cancels) and question boxes with Yes or No.
class CUser
{
public:
    CUser()
    {
        NCommon::CDialogHook::setHook([this](QDialog& a_roDialog) {
            auto* poPad = qobject_cast<NCommon::CPinKeyboard*>(&a_roDialog);
            if (!poPad)
                return false;
            ++m_iPrompts;
            const QString oPin = m_oPins.isEmpty() ? QString() : m_oPins.takeFirst();
            if (oPin.isEmpty()) {
                poPad->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
                return true;
            }
            for (const QChar cDigit : oPin)
                poPad->findChild<QPushButton*>(QStringLiteral("btnNum") + cDigit)->click();
            poPad->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
            return true;
        });
        CMessageBox::setHook([this](QMessageBox& a_roBox) {
            m_oBoxes.append(a_roBox.text());
            if (QAbstractButton* poButton = a_roBox.button(m_bYes ? QMessageBox::Yes : QMessageBox::No))
                poButton->click();
            else
                a_roBox.accept();
            return true;
        });
    }
    ~CUser()
    {
        NCommon::CDialogHook::setHook(nullptr);
        CMessageBox::setHook(nullptr);
    }

    QStringList m_oPins;
    QStringList m_oBoxes;
    int m_iPrompts = 0;
    bool m_bYes = false;
};

// A value page of a controller whose bank mode no page knows.
class CUnknownBankModePage : public CAdjustmentOutputValues
{
public:
    explicit CUnknownBankModePage(QWidget* a_poParent) : CAdjustmentOutputValues(a_poParent)
    {
        build({QStringLiteral("Unknown"), QString(), QStringLiteral("%1"), QStringLiteral("%1"), QString(),
               QStringLiteral("%1")});
    }

protected:
    bool readConfiguration(TOutputConfiguration& a_roConfig) override
    {
        CAdjustmentOutputValues::readConfiguration(a_roConfig);
        a_roConfig.m_u8BankMode = 3;
        return true;
    }
    bool readOutput(int, int, double& a_rdValue) override
    {
        a_rdValue = 0.0;
        return true;
    }
    bool writeOutput(int, int, double) override { return true; }
};

void showForPicture(QWidget* a_poPage)
{
    a_poPage->resize(NCommon::CBasePage::m_iPAGE_WIDTH, NCommon::CBasePage::m_iPAGE_HEIGHT);
    a_poPage->show();
    QApplication::processEvents();
}

// The value a display of a number page shows ("---" reads as 0.0 here; the tests look at the writes instead).
QString shown(const QLCDNumber* a_poDisplay)
{
    return QString::number(a_poDisplay->value(), 'f', 1);
}

QStringList labelsInGridOrder(NCommon::CAbstractNumberSubpage& a_roPage)
{
    QStringList aLabels;
    QGridLayout* poGrid = a_roPage.valueGrid();
    for (int iRow = 0; iRow < poGrid->rowCount(); ++iRow)
        for (int iColumn = 0; iColumn < poGrid->columnCount(); ++iColumn)
            if (QLayoutItem* poItem = poGrid->itemAtPosition(iRow, iColumn))
                if (QWidget* poField = poItem->widget())
                    aLabels.append(poField->findChild<QLabel*>()->text());
    return aLabels;
}

} // namespace

class CTestRyxAdjust : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void seriesOpensAfterServiceLoginAndClosesOnTimeout();
    void seriesOrderAndWrap();
    void timingCorrectionWritesAndShowsTheReadBack();
    void timingCorrectionAfterFailures();
    void energyStepsAndReadBacks();
    void operatingHoursWriteOnceAndCapSparkPlugs();
    void resetPositionSteps();
    void selftestCommands();
    void valuesPerOutput_data();
    void valuesPerOutput();
    void valuesPerOutputFailures();
    void unknownBankModeCreatesNoEntries();
    void gallery_data();
    void gallery();

private:
    IRyxCommunicationHandler* handler() const
    {
        return qobject_cast<IRyxCommunicationHandler*>(CDeviceManager::getInstance()->getDevice(g_u8NODE));
    }
    QVector<CSimRyxController::TTransfer> writes()
    {
        QVector<CSimRyxController::TTransfer> aWrites;
        m_poSims->with([&] { aWrites = m_poSim->writes(); });
        return aWrites;
    }
    QByteArray object(TUint16 a_u16Index, TUint8 a_u8Sub)
    {
        QByteArray oValue;
        m_poSims->with([&] { oValue = m_poSim->object(a_u16Index, a_u8Sub); });
        return oValue;
    }
    void abort(TUint16 a_u16Index, TUint8 a_u8Sub, bool a_bOn)
    {
        m_poSims->with([&] {
            if (a_bOn)
                m_poSim->setSdoAbort(a_u16Index, a_u8Sub, g_u32ABORT);
            else
                m_poSim->clearSdoAbort(a_u16Index, a_u8Sub);
        });
    }

    std::unique_ptr<CPanelBus> m_poBus;
    std::unique_ptr<CSimBus> m_poSims;
    CSimRyx3* m_poSim = nullptr;
};

void CTestRyxAdjust::initTestCase()
{
    CNode::setTimeScale(0.02);
    CDeviceManager::getInstance();
    NAccess::CAccessLevel::getInstance()->setAccessControl(false);
    NCommon::CBasePage::setMomentaryDeviceName(&NCore::NDeviceLink::momentaryName);
    CRyxGuiHandler::setAdjustmentFactoryBuilder(
        [](QWidget* a_poParent) -> NCommon::IAbstractSubpageFactory* { return new CAdjustmentFactory(a_poParent); });
    m_poBus = std::make_unique<CPanelBus>();
    QCOMPARE(m_poBus->initResult(), 0);
    m_poSims = std::make_unique<CSimBus>(m_poBus->hub());
    m_poSims->start();
    m_poSims->with([&] { m_poSim = &m_poSims->addModel<CSimRyx3>(g_u8NODE); });
    CDeviceManager* poManager = CDeviceManager::getInstance();
    QCOMPARE(int(poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_RYX3, g_u8NODE), 1)), 0);
    QVERIFY(handler() != nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(handler()->getState(), int(CNode::eStep_Operational), 30000);
    poManager->setMomentaryDevice(handler());
    m_poSims->with([&] {
        m_poSim->setTimingRaw(7, -917); // global timing point -18.34
        m_poSim->setDeviceStatus(0x01);
        m_poSim->publish();
    });
    QTRY_VERIFY_WITH_TIMEOUT(handler()->getLiveValues().m_tDeviceStatus == 0x01, 10000);
}

void CTestRyxAdjust::cleanupTestCase()
{
    CRyxGuiHandler::setAdjustmentFactoryBuilder(nullptr);
    CDeviceManager::getInstance()->setMomentaryDevice(nullptr);
    CDeviceManager::getInstance()->removeCANopenDevice(g_u8NODE);
    m_poSims.reset();
    m_poBus.reset();
}

void CTestRyxAdjust::init()
{
    m_poSims->with([&] { m_poSim->clearTransfers(); });
}

void CTestRyxAdjust::seriesOpensAfterServiceLoginAndClosesOnTimeout()
{
    NAccess::CAccessLevel* poLevel = NAccess::CAccessLevel::getInstance();
    poLevel->setAccessControl(true);
    poLevel->logout();
    {
        CUser oUser;
        oUser.m_oPins = QStringList{"7391"};
        CRyxGuiHandler oHandler(nullptr);
        oHandler.onAdjustments();
        QCOMPARE(oUser.m_iPrompts, 1);
        QVERIFY(poLevel->getAccessLevel() >= 2);
        QVERIFY(oHandler.isAdjustments());
        NCommon::CSubpageHandler* poSeries = oHandler.currentSubpageHandler();
        QVERIFY(poSeries != nullptr);
        QVERIFY(qobject_cast<CWidgetAdjustmentSelftest*>(poSeries->currentPage()) != nullptr);
        emit poSeries->currentPage()->evNext();
        QTRY_VERIFY(qobject_cast<CWidgetAdjustmentAngles*>(poSeries->currentPage()) != nullptr);
        emit poSeries->currentPage()->evNext();
        QTRY_VERIFY(qobject_cast<CWidgetAdjustmentOperatingHours*>(poSeries->currentPage()) != nullptr);
        auto* poHours = static_cast<CWidgetAdjustmentOperatingHours*>(poSeries->currentPage());
        // A change waits for its 300 ms when the login times out.
        poHours->sparkPlugs()->setValue(42);
        poLevel->onLoginTimeout();
        QTRY_VERIFY(oHandler.isMainMenu());
        QVERIFY(oHandler.currentSubpageHandler() == nullptr);
        QTest::qWait(2 * CWidgetAdjustmentOperatingHours::m_iWRITE_DELAY_MS);
        QVERIFY(writes().isEmpty());
    }
    poLevel->setAccessControl(false);
}

void CTestRyxAdjust::seriesOrderAndWrap()
{
    // Feature word 0x1FF: every page, the voltage calibration before the reset position.
    CAdjustmentFactory oFactory(nullptr);
    QCOMPARE(oFactory.pageKinds(), (QVector<TUint8>{0, 1, 2, 3, 4, 5, 6}));
    std::unique_ptr<NCommon::CAbstractSubpage> poPage(oFactory.getPreviousPage());
    QVERIFY(qobject_cast<CWidgetAdjustmentIndiTiming*>(poPage.get()) != nullptr);
    poPage.reset(oFactory.getNextPage());
    QVERIFY(qobject_cast<CWidgetAdjustmentSelftest*>(poPage.get()) != nullptr);
}

void CTestRyxAdjust::timingCorrectionWritesAndShowsTheReadBack()
{
    m_poSims->with([&] { m_poSim->setU16(0x2800, 1, TUint16(qint16(-60))); }); // -1.2
    CWidgetAdjustmentAngles oPage(nullptr);
    QCOMPARE(shownText(oPage.form()->lcdTimingCorrection), QString("1.2"));
    QCOMPARE(oPage.form()->lblCorrectionAlignment->text(), QString("ADV"));
    QCOMPARE(shownText(oPage.form()->lcdGlobalTiming), QString("18.3"));
    QCOMPARE(oPage.form()->lblGlobalAlignment->text(), QString("BTDC"));
    m_poSims->with([&] { m_poSim->setU16(0x2800, 1, 0); });
    CWidgetAdjustmentAngles oZero(nullptr);
    QCOMPARE(shownText(oZero.form()->lcdTimingCorrection), QString("0.0"));
    QCOMPARE(oZero.form()->lblCorrectionAlignment->text(), QString("RET"));
    // Ten presses of +0.1 each start from the read-back value.
    for (int i = 0; i < 10; ++i)
        oZero.form()->btnTimingFwd->click();
    const QVector<CSimRyxController::TTransfer> aWrites = writes();
    QCOMPARE(aWrites.size(), 10);
    QCOMPARE(aWrites.first().m_u16Index, TUint16(0x2800));
    QCOMPARE(aWrites.first().m_u8Sub, TUint8(1));
    QCOMPARE(aWrites.first().m_oValue, le16(5));
    QCOMPARE(aWrites.last().m_oValue, le16(50));
    QCOMPARE(shownText(oZero.form()->lcdTimingCorrection), QString("1.0"));
    oZero.form()->btnTimingFRev->click();
    oZero.form()->btnTimingFRev->click();
    oZero.form()->btnTimingFRev->click();
    QCOMPARE(object(0x2800, 1), le16(-25));
    QCOMPARE(shownText(oZero.form()->lcdTimingCorrection), QString("0.5"));
    QCOMPARE(oZero.form()->lblCorrectionAlignment->text(), QString("ADV"));
    m_poSims->with([&] { m_poSim->setU16(0x2800, 1, 0); });
}

void CTestRyxAdjust::timingCorrectionAfterFailures()
{
    m_poSims->with([&] { m_poSim->setU16(0x2800, 1, 0); });
    {
        // A failed +0.5 leaves 0.0 as the base: the next good +0.5 writes 0.5, not 1.0.
        CWidgetAdjustmentAngles oPage(nullptr);
        abort(0x2800, 1, true);
        oPage.form()->btnTimingFFwd->click();
        QCOMPARE(shownText(oPage.form()->lcdTimingCorrection), QString("0.0"));
        abort(0x2800, 1, false);
        oPage.form()->btnTimingFFwd->click();
        QCOMPARE(writes().size(), 1);
        QCOMPARE(writes().last().m_oValue, le16(25));
        QCOMPARE(shownText(oPage.form()->lcdTimingCorrection), QString("0.5"));
    }
    m_poSims->with([&] {
        m_poSim->setU16(0x2800, 1, 0);
        m_poSim->clearTransfers();
    });
    {
        // An unread correction shows "---" and is not stepped until a read succeeds.
        abort(0x2800, 1, true);
        CWidgetAdjustmentAngles oPage(nullptr);
        QCOMPARE(shownText(oPage.form()->lcdTimingCorrection), g_oNO_VALUE);
        oPage.form()->btnTimingFFwd->click();
        QCOMPARE(shownText(oPage.form()->lcdTimingCorrection), g_oNO_VALUE);
        abort(0x2800, 1, false);
        oPage.form()->btnTimingFFwd->click();
        QCOMPARE(shownText(oPage.form()->lcdTimingCorrection), QString("0.0"));
        QVERIFY(writes().isEmpty());
        oPage.form()->btnTimingFFwd->click();
        QCOMPARE(writes().size(), 1);
        QCOMPARE(shownText(oPage.form()->lcdTimingCorrection), QString("0.5"));
    }
    m_poSims->with([&] { m_poSim->setU16(0x2800, 1, 0); });
}

void CTestRyxAdjust::energyStepsAndReadBacks()
{
    CWidgetAdjustmentEnergy oPage(nullptr);
    QCOMPARE(oPage.form()->lblScheduleA->text(), QString("Schedule A - Natural gas"));
    QCOMPARE(oPage.form()->lblScheduleB->text(), QString("Schedule B - Biogas"));
    QCOMPARE(shownText(oPage.form()->lcdScheduleADuration), QString("50"));
    QCOMPARE(shownText(oPage.form()->lcdScheduleBIntensity), QString("5"));
    QVERIFY(!oPage.form()->boxScheduleB->isHidden());
    m_poSims->with([&] { m_poSim->clearTransfers(); });
    oPage.onScheduleBIntensityFFwd();
    const QVector<CSimRyxController::TTransfer> aWrites = writes();
    QCOMPARE(aWrites.size(), 5);
    const QVector<QPair<int, TUint>> aExpected{{1, 1}, {4, 1}, {5, 1}, {6, 1}, {2, 17}};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(aWrites.at(i).m_u16Index, TUint16(0x2000));
        QCOMPARE(int(aWrites.at(i).m_u8Sub), aExpected.at(i).first);
        QCOMPARE(aWrites.at(i).m_oValue, le32(aExpected.at(i).second));
    }
    QCOMPARE(shownText(oPage.form()->lcdScheduleBIntensity), QString("15"));
    oPage.form()->buttons[0][1]->click(); // A duration down
    QCOMPARE(shownText(oPage.form()->lcdScheduleADuration), QString("49"));
    // A failed read is no value, not 0.
    abort(0x2230, 19, true);
    oPage.onScheduleADurationFwd();
    QCOMPARE(shownText(oPage.form()->lcdScheduleADuration), g_oNO_VALUE);
    abort(0x2230, 19, false);
    m_poSims->with([&] {
        m_poSim->setU16(0x2230, 19, 50, false);
        m_poSim->setU16(0x2240, 20, 5, false);
    });
}

void CTestRyxAdjust::operatingHoursWriteOnceAndCapSparkPlugs()
{
    CUser oUser;
    CWidgetAdjustmentOperatingHours oPage(nullptr);
    QCOMPARE(oPage.sparkPlugs()->intValue(), 321);
    QCOMPARE(oPage.engine()->intValue(), 4321);
    QVERIFY(writes().isEmpty());
    // Three quick presses write once, with the last value.
    for (int i = 0; i < 3; ++i)
        oPage.engine()->onButtonUpClicked();
    QTRY_COMPARE(writes().size(), 1);
    QCOMPARE(writes().last().m_u8Sub, TUint8(29));
    QCOMPARE(writes().last().m_oValue, le32(4324));
    oPage.form()->btnSparkPlugHours->click();
    QCOMPARE(oPage.sparkPlugs()->intValue(), 0);
    QTRY_COMPARE(writes().size(), 2);
    QCOMPARE(writes().last().m_u8Sub, TUint8(31));
    QCOMPARE(writes().last().m_oValue, le16(0));
    // The spark-plug counter is 16 bits wide.
    oPage.sparkPlugs()->setValue(70000);
    QCOMPARE(oPage.sparkPlugs()->intValue(), 65535);
    QTRY_COMPARE(writes().size(), 3);
    QCOMPARE(writes().last().m_oValue, le16(qint16(-1)));
    QVERIFY(oUser.m_oBoxes.isEmpty());
    // A refused write is reported; the entry keeps the value.
    abort(0x2700, 29, true);
    oPage.engine()->setValue(7);
    QTRY_COMPARE(oUser.m_oBoxes.size(), 1);
    QCOMPARE(oUser.m_oBoxes.first(), QString("The value could not be set due to a connection error."));
    QCOMPARE(oPage.engine()->intValue(), 7);
    abort(0x2700, 29, false);
    m_poSims->with([&] {
        m_poSim->setU32(0x2700, 29, 4321);
        m_poSim->setU16(0x2700, 31, 321);
    });
}

void CTestRyxAdjust::resetPositionSteps()
{
    m_poSims->with([&] {
        m_poSim->setU16(0x2800, 7, 0);
        m_poSim->setResetPositionBase(-150); // -3.0
        m_poSim->clearTransfers();
    });
    CWidgetAdjustmentReset oPage(nullptr);
    QCOMPARE(shownText(oPage.form()->lcdResetValue), QString("3.0"));
    QCOMPARE(oPage.form()->lblResetDirection->text(), QString("ADV"));
    oPage.form()->btnFFwd->click();
    QCOMPARE(writes().size(), 1);
    QCOMPARE(writes().last().m_u16Index, TUint16(0x2800));
    QCOMPARE(writes().last().m_u8Sub, TUint8(7));
    QCOMPARE(writes().last().m_oValue, le16(25));
    QCOMPARE(shownText(oPage.form()->lcdResetValue), QString("2.5"));
    QCOMPARE(oPage.form()->lblResetDirection->text(), QString("ADV"));
    // A position that could not be read is not stepped; the next press reads it again.
    abort(0x2200, 5, true);
    oPage.form()->btnRev->click();
    QCOMPARE(shownText(oPage.form()->lcdResetValue), g_oNO_VALUE);
    abort(0x2200, 5, false);
    oPage.form()->btnRev->click();
    QCOMPARE(writes().size(), 1);
    QCOMPARE(shownText(oPage.form()->lcdResetValue), QString("2.5"));
    oPage.form()->btnRev->click();
    QCOMPARE(writes().size(), 2);
    QCOMPARE(shownText(oPage.form()->lcdResetValue), QString("2.6"));
    // A Service user is asked for the Master PIN; cancelling writes nothing.
    NAccess::CAccessLevel* poLevel = NAccess::CAccessLevel::getInstance();
    poLevel->setAccessControl(true);
    {
        CUser oUser;
        oUser.m_oPins = QStringList{"7391", QString()};
        QVERIFY(poLevel->login(2));
        oPage.form()->btnFwd->click();
        QCOMPARE(oUser.m_iPrompts, 2);
        QCOMPARE(writes().size(), 2);
    }
    poLevel->setAccessControl(false);
    m_poSims->with([&] {
        m_poSim->setU16(0x2800, 7, 0);
        m_poSim->setResetPositionBase(0);
    });
}

void CTestRyxAdjust::selftestCommands()
{
    CUser oUser;
    CWidgetAdjustmentSelftest oPage(nullptr);
    QCOMPARE(oPage.form()->lineEditCylinder->text(), QString("ALL"));
    QCOMPARE(oPage.form()->textCycles->text(), QString("Unlimited"));
    QCOMPARE(shownText(oPage.form()->lcdSelftest), QString("1"));
    // The steps walk the list of outputs in name order, and it alone sets the count.
    QCOMPARE(oPage.outputCount(), oPage.outputOrder().size());
    QCOMPARE(oPage.outputCount(), CSimRyx3::m_iOUTPUTS);
    QVERIFY(oPage.startButton()->isEnabled());
    QVERIFY(!oPage.stopButton()->isEnabled());
    QCOMPARE(oPage.stateLed()->getColor(), int(NCommon::CLedWidget::eGREEN));
    oPage.form()->btnCylinderRev->click();
    QCOMPARE(oPage.form()->lineEditCylinder->text(), handler()->getOutputName(oPage.outputOrder().last()));
    oPage.form()->btnCyclesRev->click();
    QCOMPARE(oPage.form()->textCycles->text(), QString("100"));
    oPage.form()->btnCyclesFwd->click();
    QCOMPARE(oPage.form()->textCycles->text(), QString("100"));
    // No to the caution question sends nothing.
    m_poSims->with([&] { m_poSim->clearTransfers(); });
    oPage.startButton()->click();
    QCOMPARE(oUser.m_oBoxes.size(), 1);
    QVERIFY(writes().isEmpty());
    oUser.m_bYes = true;
    oPage.startButton()->click();
    bool bRunning = false;
    m_poSims->with([&] { bRunning = m_poSim->selfTestRunning(); });
    QVERIFY(bRunning);
    QVERIFY(!oPage.startButton()->isEnabled());
    QVERIFY(oPage.stopButton()->isEnabled());
    oPage.stopButton()->click();
    m_poSims->with([&] { bRunning = m_poSim->selfTestRunning(); });
    QVERIFY(!bRunning);
    // A red status blocks start and stop.
    oPage.onDeviceStatus(0x02);
    QCOMPARE(oPage.stateLed()->getColor(), int(NCommon::CLedWidget::eRED));
    QVERIFY(!oPage.startButton()->isEnabled());
    const int iWrites = writes().size();
    oPage.onSelftestStart();
    m_poSims->with([&] { bRunning = m_poSim->selfTestRunning(); });
    QVERIFY(!bRunning);
    QVERIFY(writes().size() > iWrites); // the cycle time only
    oPage.onDeviceStatus(0x08);
    QCOMPARE(oPage.stateLed()->getColor(), int(NCommon::CLedWidget::eYELLOW));
    QVERIFY(oPage.stopButton()->isEnabled());
}

void CTestRyxAdjust::valuesPerOutput_data()
{
    QTest::addColumn<bool>("voltage");
    QTest::addColumn<TUint16>("index");
    QTest::newRow("voltage") << true << TUint16(0x2744);
    QTest::newRow("individual timing") << false << TUint16(0x2738);
}

void CTestRyxAdjust::valuesPerOutput()
{
    QFETCH(bool, voltage);
    QFETCH(TUint16, index);
    m_poSims->with([&] {
        m_poSim->setU8(index, 1, TUint8(qint8(-7)));
        m_poSim->setU8(index, 2, TUint8(123));
        m_poSim->clearTransfers();
    });
    std::unique_ptr<CAdjustmentOutputValues> poPage;
    if (voltage)
        poPage.reset(new CWidgetAdjustmentVoltage(nullptr));
    else
        poPage.reset(new CWidgetAdjustmentIndiTiming(nullptr));
    // Twelve outputs in one bank: six rows of two, only the "A" group button.
    QCOMPARE(poPage->displayCount(), 12);
    QCOMPARE(labelsInGridOrder(*poPage).mid(0, 4), (QStringList{"A1", "A2", "A3", "A4"}));
    QCOMPARE(poPage->valueGrid()->rowCount(), 6);
    QVERIFY(poPage->findChild<QToolButton*>(QStringLiteral("poSelectA")) != nullptr);
    QVERIFY(poPage->findChild<QToolButton*>(QStringLiteral("poSelectB")) == nullptr);
    QCOMPARE(shown(poPage->display(0)), QString("-0.7"));
    QCOMPARE(poPage->fastDownButton()->whatsThis().contains("-0.5"), true);
    poPage->toggleChannel(0);
    poPage->toggleChannel(1);
    poPage->fast_decreaseNumber();
    QCOMPARE(object(index, 1), QByteArray(1, char(-12)));
    QCOMPARE(shown(poPage->display(0)), QString("-1.2"));
    poPage->selectClear();
    poPage->toggleChannel(1);
    poPage->fast_increaseNumber();
    QCOMPARE(shown(poPage->display(1)), QString("12.3"));
    // 12.3 - 0.5 + 0.5 is 12.3 again; from there +0.5 reaches the limit.
    poPage->fast_increaseNumber();
    QCOMPARE(object(index, 2), QByteArray(1, char(125)));
    QCOMPARE(shown(poPage->display(1)), QString("12.5"));
    // The "A" group button flips every output of bank A.
    poPage->selectA();
    QCOMPARE(poPage->getSelection().size(), 11);
    QVERIFY(!poPage->getSelection().contains(1));
    m_poSims->with([&] {
        for (TUint8 u8Sub = 1; u8Sub <= 12; ++u8Sub)
            m_poSim->setU8(index, u8Sub, 0);
    });
}

void CTestRyxAdjust::valuesPerOutputFailures()
{
    abort(0x2744, 3, true);
    CWidgetAdjustmentVoltage oPage(nullptr);
    m_poSims->with([&] { m_poSim->clearTransfers(); });
    oPage.toggleChannel(2);
    oPage.increaseNumber();
    QVERIFY(writes().isEmpty());
    abort(0x2744, 3, false);
    oPage.increaseNumber();
    QVERIFY(writes().isEmpty());
    QCOMPARE(shown(oPage.display(2)), QString("0.0"));
    oPage.increaseNumber();
    QCOMPARE(writes().size(), 1);
    QCOMPARE(writes().last().m_oValue, QByteArray(1, char(1)));
    QCOMPARE(shown(oPage.display(2)), QString("0.1"));
    m_poSims->with([&] { m_poSim->setU8(0x2744, 3, 0); });
}

void CTestRyxAdjust::unknownBankModeCreatesNoEntries()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("bank mode 3 not implemented!!!"));
    CUnknownBankModePage oPage(nullptr);
    QVERIFY(oPage.entries().isEmpty());
    QCOMPARE(oPage.displayCount(), 0);
    QVERIFY(oPage.groupA().isEmpty());
    QVERIFY(oPage.groupB().isEmpty());
}

void CTestRyxAdjust::gallery_data()
{
    QTest::addColumn<QString>("page");
    for (const char* pcPage : {"selftest", "timing", "hours", "energy", "voltage", "reset", "individualtiming"})
        QTest::newRow(pcPage) << QString::fromLatin1(pcPage);
}

void CTestRyxAdjust::gallery()
{
    QFETCH(QString, page);
    const QString oDir = QStringLiteral(QUILLORIN_GALLERY_DIR);
    QDir().mkpath(oDir);
    NGallery::CSheetWarnings oSheetWarnings;
    m_poSims->with([&] {
        m_poSim->setU8(0x2744, 2, TUint8(qint8(-35)));
        m_poSim->setU8(0x2738, 4, TUint8(25));
    });
    for (const bool bNight : {false, true}) {
        NConfig::CSystemConfiguration::instance()->setNightMode(bNight);
        std::unique_ptr<QWidget> poPage;
        if (page == "selftest")
            poPage.reset(new CWidgetAdjustmentSelftest(nullptr));
        else if (page == "timing")
            poPage.reset(new CWidgetAdjustmentAngles(nullptr));
        else if (page == "hours")
            poPage.reset(new CWidgetAdjustmentOperatingHours(nullptr));
        else if (page == "energy")
            poPage.reset(new CWidgetAdjustmentEnergy(nullptr));
        else if (page == "voltage")
            poPage.reset(new CWidgetAdjustmentVoltage(nullptr));
        else if (page == "reset")
            poPage.reset(new CWidgetAdjustmentReset(nullptr));
        else
            poPage.reset(new CWidgetAdjustmentIndiTiming(nullptr));
        if (auto* poValues = qobject_cast<CAdjustmentOutputValues*>(poPage.get()))
            poValues->toggleChannel(1);
        showForPicture(poPage.get());
        const QString oName = QStringLiteral("ryxadjust_%1_%2").arg(page, bNight ? "night" : "day");
        QUILLORIN_SAVE_GALLERY(poPage.get(), oDir, oName);
    }
    NConfig::CSystemConfiguration::instance()->setNightMode(false);
    m_poSims->with([&] {
        m_poSim->setU8(0x2744, 2, 0);
        m_poSim->setU8(0x2738, 4, 0);
    });
    QVERIFY2(oSheetWarnings.messages().isEmpty(), qPrintable(oSheetWarnings.messages().join(QLatin1Char('\n'))));
}

QTEST_MAIN(CTestRyxAdjust)
#include "tst_ryxadjust.moc"
