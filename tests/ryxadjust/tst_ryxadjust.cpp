// The adjustment series of an ignition controller against a simulated third-generation controller (12 outputs in
// one bank): the series opens after a Service login and closes on the login timeout without a late write; each
// page writes the controller's raw values and shows what the controller reports; failed reads and writes; the
// gallery by day and by night.
#include "eventloopprobe.h"
#include "ryx/adjustmentpages.h"
#include "ryx/ignitionpages.h"
#include "ryx/messagelogdialog.h"
#include "ryx/messagelogpage.h"
#include "ryx/ryxguihandler.h"
#include "ryx/ryxpagesupport.h"

#include "access/level/accesslevel.h"
#include "access/level/globaltimer.h"
#include "common/base/devicerequests.h"
#include "common/clickablelcd.h"
#include "common/keypad/decision.h"
#include "common/keypad/dialoghook.h"
#include "common/keypad/steprepeat.h"
#include "common/keypad/pinkeyboard.h"
#include "common/lcdtoolbuttonspinbox.h"
#include "common/ledwidget.h"
#include "common/messagebox.h"
#include "common/subpagehandler.h"
#include "common/toolbutton.h"
#include "communication/CANopen/ryx/ryxcommonhandler.h"
#include "communication/devicemanager.h"
#include "config/systemconfiguration.h"
#include "core/deviceguihandler.h"
#include "core/devicelink.h"
#include "devicesfixture.h"
#include "gallerycheck.h"
#include "simryx3.h"
#include "simryxgeneration.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QGridLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace NDevicesTest;
using namespace NCommunication::NCANopen;
using namespace NRYX;
using NCommunication::CDeviceManager;
using NSimCanOpen::CSimRyx3;
using NSimCanOpen::CSimRyxController;
using NSimCanOpen::CSimRyxGeneration;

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
            meanwhile();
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
            meanwhile();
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
    // Runs once while the next dialog is up, as the dialog's own event loop would run it.
    std::function<void()> m_oMeanwhile;

private:
    void meanwhile()
    {
        if (!m_oMeanwhile)
            return;
        const std::function<void()> oOnce = std::move(m_oMeanwhile);
        m_oMeanwhile = nullptr;
        oOnce();
        QCoreApplication::processEvents();
    }
};

// The controller's own transfers of the voltage calibration and of the individual timing.
bool readVoltage(IRyxCommunicationHandler* a_poHandler, int a_iBank, int a_iPosition, double& a_rdValue)
{
    return a_poHandler->readVoltageCalibration(a_iBank, a_iPosition, a_rdValue);
}
bool writeVoltage(IRyxCommunicationHandler* a_poHandler, int a_iBank, int a_iPosition, double a_dValue)
{
    return a_poHandler->writeVoltageCalibration(a_iBank, a_iPosition, a_dValue);
}
bool readOffset(IRyxCommunicationHandler* a_poHandler, int a_iBank, int a_iPosition, double& a_rdValue)
{
    return a_poHandler->readIndividualOffset(a_iBank, a_iPosition, a_rdValue);
}
bool writeOffset(IRyxCommunicationHandler* a_poHandler, int a_iBank, int a_iPosition, double a_dValue)
{
    return a_poHandler->writeIndividualOffset(a_iBank, a_iPosition, a_dValue);
}

// A value page whose controller reports the given bank layout; values and writes go to the controller.
class CBankLayoutPage : public CAdjustmentOutputValues
{
public:
    CBankLayoutPage(QWidget* a_poParent, bool a_bVoltage, TUint8 a_u8Mode, TUint8 a_u8A, TUint8 a_u8B)
        : CAdjustmentOutputValues(a_poParent), m_u8Mode(a_u8Mode), m_u8A(a_u8A), m_u8B(a_u8B)
    {
        build({QStringLiteral("Banks"), QString(), QStringLiteral("%1"), QStringLiteral("%1"), QString(),
               QStringLiteral("%1")},
              a_bVoltage ? &readVoltage : &readOffset, a_bVoltage ? &writeVoltage : &writeOffset);
    }

protected:
    void adjustConfiguration(TOutputConfiguration& a_roConfig) override
    {
        a_roConfig.m_u8BankMode = m_u8Mode;
        a_roConfig.m_u8OutputsA = m_u8A;
        a_roConfig.m_u8OutputsB = m_u8B;
        a_roConfig.m_u8OutputCount = TUint8(m_u8A + m_u8B);
    }

private:
    TUint8 m_u8Mode;
    TUint8 m_u8A;
    TUint8 m_u8B;
};

// A value page of a controller whose bank mode no page knows.
class CUnknownBankModePage : public CBankLayoutPage
{
public:
    explicit CUnknownBankModePage(QWidget* a_poParent) : CBankLayoutPage(a_poParent, true, 4, 12, 0) {}
};

// A value page of a controller with sixteen outputs in one bank (no model has it; the grid is the point).
class COneBankOfSixteenPage : public CBankLayoutPage
{
public:
    explicit COneBankOfSixteenPage(QWidget* a_poParent) : CBankLayoutPage(a_poParent, true, 1, 16, 0) {}
};

// A served write as index, sub and the 32-bit value it carried (a shorter value is zero-extended).
struct TWrite
{
    TUint16 m_u16Index;
    TUint8 m_u8Sub;
    qint64 m_i64Value;
    bool operator==(const TWrite& a_ro) const
    {
        return m_u16Index == a_ro.m_u16Index && m_u8Sub == a_ro.m_u8Sub && m_i64Value == a_ro.m_i64Value;
    }
};

QVector<TWrite> asWrites(const QVector<CSimRyxController::TTransfer>& a_aTransfers)
{
    QVector<TWrite> aWrites;
    for (const CSimRyxController::TTransfer& ro : a_aTransfers) {
        qint64 i64Value = 0;
        for (int i = 0; i < ro.m_oValue.size(); ++i)
            i64Value |= qint64(TUint8(ro.m_oValue.at(i))) << (8 * i);
        aWrites.append(TWrite{ro.m_u16Index, ro.m_u8Sub, i64Value});
    }
    return aWrites;
}

char* toString(const TWrite& a_ro)
{
    return qstrdup(qPrintable(QStringLiteral("0x%1 sub %2 = %3")
                                  .arg(a_ro.m_u16Index, 4, 16, QLatin1Char('0'))
                                  .arg(a_ro.m_u8Sub)
                                  .arg(a_ro.m_i64Value)));
}

char* toString(const QVector<TWrite>& a_aWrites)
{
    QStringList aTexts;
    for (const TWrite& ro : a_aWrites) {
        char* pcText = toString(ro);
        aTexts.append(QString::fromLatin1(pcText));
        delete[] pcText;
    }
    return qstrdup(qPrintable(aTexts.join(QStringLiteral("; "))));
}

// Until every answer the pages asked for has arrived.
void settle()
{
    QTRY_COMPARE_WITH_TIMEOUT(NCommon::CDeviceRequests::pendingAll(), 0, 30000);
}

using NBench::longestWaitStretchMs;

void showForPicture(QWidget* a_poPage)
{
    settle();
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
    void loginTimeoutWhileADialogWaits_data();
    void loginTimeoutWhileADialogWaits();
    void seriesOrderAndWrap();
    void pageKindsByFeatureWord_data();
    void pageKindsByFeatureWord();
    void ryx100SeriesOfFivePages();
    void timingCorrectionWritesAndShowsTheReadBack();
    void timingCorrectionAfterFailures();
    void energyStepsAndReadBacks();
    void energyStepsOnlyAShownValue_data();
    void energyStepsOnlyAShownValue();
    void operatingHoursWriteOnceAndCapSparkPlugs();
    void resetPositionSteps();
    void selftestCommands();
    void refusedSelftestStartAndStopAreSaid();
    void selftestHoldToRepeat();
    void selftestOutputsLockedByStatus();
    void twoBanksOfEight();
    void oneBankOfSixteenLayout();
    void valuesPerOutput_data();
    void valuesPerOutput();
    void valuesPerOutputFailures();
    void unknownBankModeCreatesNoEntries();
    void valuesOfBanksOfAnySize_data();
    void valuesOfBanksOfAnySize();
    void operatingHoursUnreadAreNotWritten();
    void selftestWithoutLayoutStartsOnlyAll();
    void selftestOutputsInNumberOrder();
    void heldStepWithNothingSelectedShowsOneBox();
    void boxWhileSelftestStepIsHeldStopsTheRepeat();
    void unreadCycleTimeDefaultIsAChoice();
    void refusedDefaultCycleTimeIsNoValue_data();
    void refusedDefaultCycleTimeIsNoValue();
    void pagesOfASilentControllerKeepTheScreen_data();
    void pagesOfASilentControllerKeepTheScreen();
    void pagesWithoutAControllerDoNothing_data();
    void pagesWithoutAControllerDoNothing();
    void controllerBackWithOtherValues_data();
    void controllerBackWithOtherValues();
    void controllerBackWithAnotherLayout_data();
    void controllerBackWithAnotherLayout();
    void refusedControllerAfterABootUpIsLost();
    void writeWithoutAnswerIsReadAgain_data();
    void writeWithoutAnswerIsReadAgain();
    void energySecondPressDuringReadBackSendsNothing();
    void cyclesWithoutAnswerAreUnknown();
    void selftestCommandsWithoutAnswer_data();
    void selftestCommandsWithoutAnswer();
    void decisionBelongsToItsDeviceSession_data();
    void decisionBelongsToItsDeviceSession();
    void endedKeypadIsRejected();
    void gallery_data();
    void gallery();

private:
    // The panel serves one ignition controller at a time: this one takes the place of the third-generation
    // controller for the life of the object, which then puts that one back.
    class CControllerSwap
    {
    public:
        CControllerSwap(CTestRyxAdjust* a_poTest, NConfig::eDeviceType a_eType, TUint8 a_u8Node);
        ~CControllerSwap();
        IRyxCommunicationHandler* handler() const { return m_poHandler; }

    private:
        CTestRyxAdjust* m_poTest;
        TUint8 m_u8Node;
        IRyxCommunicationHandler* m_poHandler = nullptr;
    };
    static IRyxCommunicationHandler* attach(NConfig::eDeviceType a_eType, TUint8 a_u8Node);
    // A page of the adjustment series, of kind CAdjustmentFactory::EPageKind.
    static NCommon::CAbstractSubpage* adjustmentPage(int a_iKind);
    // Opens the ignition controller's adjustment series under a_roRoot at its page of kind a_iKind, with its reads
    // answered; null if it does not open there.
    static NCommon::CSubpageHandler* openAdjustmentPage(NCore::CDeviceGUIHandler& a_roRoot, int a_iKind);

    IRyxCommunicationHandler* handler() const
    {
        return qobject_cast<IRyxCommunicationHandler*>(CDeviceManager::getInstance()->getDevice(g_u8NODE));
    }
    QVector<TWrite> rawWrites() { return asWrites(writes()); }
    void publishDeviceStatus(quint64 a_u64Word)
    {
        m_poSims->with([&] {
            m_poSim->setDeviceStatus(a_u64Word);
            m_poSim->publish();
        });
    }
    // After a power cycle: the controller is up again and the panel has its status word (no test is held by a slow
    // return; the next one finds out).
    void awaitBackWithStatus(quint64 a_u64Word)
    {
        if (!QTest::qWaitFor([this] { return isUp(handler()); }, 30000))
            qWarning("the controller did not come back");
        publishDeviceStatus(a_u64Word);
        if (!QTest::qWaitFor([&] { return handler()->getLiveValues().m_tDeviceStatus == a_u64Word; }, 10000))
            qWarning("the controller sent no status");
    }
    // Writes to the controller's own objects: a bring-up the panel repeats under load rewrites the communication
    // objects below 0x2000, which no adjustment touches.
    QVector<CSimRyxController::TTransfer> writes()
    {
        QVector<CSimRyxController::TTransfer> aWrites;
        m_poSims->with([&] {
            for (const CSimRyxController::TTransfer& ro : m_poSim->writes())
                if (ro.m_u16Index >= 0x2000)
                    aWrites.append(ro);
        });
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
    // Another controller of the same kind that takes the node in place of the first one.
    CSimRyx3* m_poOther = nullptr;
};

IRyxCommunicationHandler* CTestRyxAdjust::attach(NConfig::eDeviceType a_eType, TUint8 a_u8Node)
{
    CDeviceManager* poManager = CDeviceManager::getInstance();
    if (poManager->addCANopenDevice(deviceInfo(a_eType, a_u8Node), 1) != 0)
        return nullptr;
    auto* poHandler = qobject_cast<IRyxCommunicationHandler*>(poManager->getDevice(a_u8Node));
    if (!poHandler)
        return nullptr;
    if (!QTest::qWaitFor([poHandler] { return isUp(poHandler); }, 30000))
        return nullptr;
    poManager->setMomentaryDevice(poHandler);
    return poHandler;
}

CTestRyxAdjust::CControllerSwap::CControllerSwap(CTestRyxAdjust* a_poTest, NConfig::eDeviceType a_eType,
                                                 TUint8 a_u8Node)
    : m_poTest(a_poTest), m_u8Node(a_u8Node)
{
    CDeviceManager::getInstance()->setMomentaryDevice(nullptr);
    CDeviceManager::getInstance()->removeCANopenDevice(g_u8NODE);
    m_poHandler = attach(a_eType, a_u8Node);
}

CTestRyxAdjust::CControllerSwap::~CControllerSwap()
{
    CDeviceManager::getInstance()->setMomentaryDevice(nullptr);
    CDeviceManager::getInstance()->removeCANopenDevice(m_u8Node);
    IRyxCommunicationHandler* poRyx3 = attach(NConfig::eDeviceType_RYX3, g_u8NODE);
    if (!poRyx3)
        qFatal("the third-generation controller did not come back");
    // The pages of the other tests start from its live values.
    m_poTest->m_poSims->with([&] { m_poTest->m_poSim->publish(); });
    QElapsedTimer oWait;
    oWait.start();
    while (poRyx3->getLiveValues().m_tDeviceStatus != 0x01 && oWait.elapsed() < 10000)
        QTest::qWait(20);
}

NCommon::CSubpageHandler* CTestRyxAdjust::openAdjustmentPage(NCore::CDeviceGUIHandler& a_roRoot, int a_iKind)
{
    a_roRoot.onControlUnitSelected();
    auto* poHandler = qobject_cast<CRyxGuiHandler*>(a_roRoot.currentHandler());
    if (poHandler == nullptr)
        return nullptr;
    poHandler->onAdjustments();
    NCommon::CSubpageHandler* poSeries = poHandler->currentSubpageHandler();
    if (poSeries == nullptr)
        return nullptr;
    const int iIndex = static_cast<CAdjustmentFactory*>(poSeries->factory())->pageKinds().indexOf(TUint8(a_iKind));
    if (iIndex < 0)
        return nullptr;
    for (int i = 0; i < iIndex; ++i) {
        emit poSeries->currentPage()->evNext();
        if (!QTest::qWaitFor([&] { return poSeries->factory()->getIndex() == i + 1; }, 5000))
            return nullptr;
    }
    settle();
    return poSeries;
}

void CTestRyxAdjust::initTestCase()
{
    NConfig::CSystemConfiguration::instance()->installTranslator();
    NConfig::CSystemConfiguration::instance()->loadLanguages();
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
    QTRY_VERIFY_WITH_TIMEOUT(isUp(handler()), 30000);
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
        // Both counters name their unit beside the digits.
        for (NCommon::CLcdToolbuttonSpinbox* poCounter : {poHours->sparkPlugs(), poHours->engine()})
            QVERIFY(poCounter->titleLabel() != nullptr && poCounter->titleLabel()->text() == QStringLiteral("h"));
        // A change waits for its 300 ms when the login times out.
        poHours->sparkPlugs()->setValue(42);
        settle();
        poLevel->onLoginTimeout();
        QTRY_VERIFY(oHandler.isMainMenu());
        QVERIFY(oHandler.currentSubpageHandler() == nullptr);
        QTest::qWait(2 * CWidgetAdjustmentOperatingHours::m_iWRITE_DELAY_MS);
        QVERIFY(writes().isEmpty());
    }
    poLevel->setAccessControl(false);
}

void CTestRyxAdjust::loginTimeoutWhileADialogWaits_data()
{
    QTest::addColumn<int>("page"); // position in the series
    QTest::newRow("caution question of the self test") << 0;
    QTest::newRow("connection warning of the operating hours") << 2;
    QTest::newRow("Master PIN of the reset position") << 5;
}

void CTestRyxAdjust::loginTimeoutWhileADialogWaits()
{
    // The login times out while the page waits for the user: the series closes under the dialog, and the
    // answer that follows must neither reach the controller nor the page that is gone.
    QFETCH(int, page);
    NAccess::CAccessLevel* poLevel = NAccess::CAccessLevel::getInstance();
    poLevel->setAccessControl(true);
    poLevel->logout();
    {
        CUser oUser;
        oUser.m_oPins = QStringList{"7391", "7391"};
        oUser.m_bYes = true;
        CRyxGuiHandler oHandler(nullptr);
        oHandler.onAdjustments();
        NCommon::CSubpageHandler* poSeries = oHandler.currentSubpageHandler();
        QVERIFY(poSeries != nullptr);
        for (int i = 0; i < page; ++i) {
            NCommon::CAbstractSubpage* poBefore = poSeries->currentPage();
            emit poBefore->evNext();
            QTRY_VERIFY(poSeries->currentPage() != poBefore);
        }
        m_poSims->with([&] { m_poSim->clearTransfers(); });
        oUser.m_oMeanwhile = [poLevel] { poLevel->onLoginTimeout(); };
        NCommon::CAbstractSubpage* poPage = poSeries->currentPage();
        if (auto* poSelftest = qobject_cast<CWidgetAdjustmentSelftest*>(poPage)) {
            poSelftest->startButton()->click();
            settle();
        } else if (auto* poHours = qobject_cast<CWidgetAdjustmentOperatingHours*>(poPage)) {
            abort(0x2700, 31, true);
            poHours->sparkPlugs()->setValue(7);
            settle();
            QTRY_COMPARE(oUser.m_oBoxes.size(), 1);
            abort(0x2700, 31, false);
        } else {
            auto* poReset = qobject_cast<CWidgetAdjustmentReset*>(poPage);
            QVERIFY(poReset != nullptr);
            poReset->form()->btnFwd->click();
            settle();
            QCOMPARE(oUser.m_iPrompts, 2);
        }
        QVERIFY(!oUser.m_oMeanwhile);
        QVERIFY(oHandler.isMainMenu());
        QVERIFY(oHandler.currentSubpageHandler() == nullptr);
        QTest::qWait(2 * CWidgetAdjustmentOperatingHours::m_iWRITE_DELAY_MS);
        QVERIFY(writes().isEmpty());
        bool bRunning = true;
        m_poSims->with([&] { bRunning = m_poSim->selfTestRunning(); });
        QVERIFY(!bRunning);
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

void CTestRyxAdjust::ryx100SeriesOfFivePages()
{
    // Feature word 0: no voltage calibration, no individual timing, no schedule B.
    constexpr TUint8 u8NODE = 71;
    CSimRyxGeneration* poSim = nullptr;
    m_poSims->with([&] {
        poSim = &m_poSims->addModel<CSimRyxGeneration>(u8NODE, CSimRyxGeneration::eGeneration100, TUint16(13));
    });
    CControllerSwap oSwap(this, NConfig::eDeviceType_RYX100, u8NODE);
    IRyxCommunicationHandler* poHandler = oSwap.handler();
    QVERIFY(poHandler != nullptr);
    QCOMPARE(poHandler->getFeatureFlags(), TUint(0));
    m_poSims->with([&] {
        poSim->setDeviceStatus(0x01);
        poSim->publish();
        poSim->clearTransfers();
    });

    CUser oUser;
    CRyxGuiHandler oHandler(nullptr);
    oHandler.onAdjustments();
    NCommon::CSubpageHandler* poSeries = oHandler.currentSubpageHandler();
    QVERIFY(poSeries != nullptr);
    auto* poFactory = static_cast<CAdjustmentFactory*>(poSeries->factory());
    QCOMPARE(poFactory->pageKinds(), (QVector<TUint8>{0, 1, 2, 3, 5}));
    const QStringList aOrder{"NRYX::CWidgetAdjustmentSelftest", "NRYX::CWidgetAdjustmentAngles",
                             "NRYX::CWidgetAdjustmentOperatingHours", "NRYX::CWidgetAdjustmentEnergy",
                             "NRYX::CWidgetAdjustmentReset", "NRYX::CWidgetAdjustmentSelftest"};
    QCOMPARE(QString(poSeries->currentPage()->metaObject()->className()), aOrder.first());
    for (int i = 1; i < aOrder.size(); ++i) {
        emit poSeries->currentPage()->evNext();
        QTRY_COMPARE(QString(poSeries->currentPage()->metaObject()->className()), aOrder.at(i));
        if (auto* poEnergy = qobject_cast<CWidgetAdjustmentEnergy*>(poSeries->currentPage()))
            QVERIFY(poEnergy->form()->boxScheduleB->isHidden());
    }
    emit poSeries->currentPage()->evPrevious();
    QTRY_COMPARE(QString(poSeries->currentPage()->metaObject()->className()), aOrder.at(4));
    QVERIFY(oUser.m_oBoxes.isEmpty());
    QVector<CSimRyxController::TTransfer> aTransfers;
    QVector<CSimRyxController::TTransfer> aWrites;
    m_poSims->with([&] {
        aTransfers = poSim->transfers();
        aWrites = poSim->writes();
    });
    // Schedule B is hidden, but still read once when the energy page is built.
    const auto read = [&](TUint16 a_u16Index, TUint8 a_u8Sub) {
        return std::count_if(aTransfers.begin(), aTransfers.end(), [&](const CSimRyxController::TTransfer& a_ro) {
            return !a_ro.m_bWrite && a_ro.m_u16Index == a_u16Index && a_ro.m_u8Sub == a_u8Sub;
        });
    };
    QCOMPARE(int(read(0x2240, 19)), 1);
    QCOMPARE(int(read(0x2240, 20)), 1);
    // Paging reads and never writes (the bring-up's own writes go to the communication objects).
    aWrites.erase(std::remove_if(aWrites.begin(), aWrites.end(),
                                 [](const CSimRyxController::TTransfer& a_ro) { return a_ro.m_u16Index < 0x2000; }),
                  aWrites.end());
    QCOMPARE(asWrites(aWrites), QVector<TWrite>());

    // A controller that stops answering: every page still opens and shows no value where it read none, and a
    // step leaves it so.
    m_poSims->with([&] { poSim->setSdoSilent(true); });
    for (int i = 0; i < 5; ++i) {
        emit poSeries->currentPage()->evNext();
        QTRY_COMPARE(QString(poSeries->currentPage()->metaObject()->className()), aOrder.at(i));
        NCommon::CAbstractSubpage* poPage = poSeries->currentPage();
        if (auto* poSelftest = qobject_cast<CWidgetAdjustmentSelftest*>(poPage)) {
            // An unread cycle time is no value, not the default.
            QCOMPARE(shownText(poSelftest->form()->lcdSelftest), g_oNO_VALUE);
            QVERIFY(!poSelftest->isCycleTimeKnown());
            poSelftest->form()->btnCylinderFwd->click();
            settle();
        } else if (auto* poAngles = qobject_cast<CWidgetAdjustmentAngles*>(poPage)) {
            poAngles->form()->btnTimingFFwd->click();
            settle();
            QCOMPARE(shownText(poAngles->form()->lcdTimingCorrection), g_oNO_VALUE);
        } else if (auto* poHours = qobject_cast<CWidgetAdjustmentOperatingHours*>(poPage)) {
            QCOMPARE(poHours->sparkPlugs()->intValue(), 0);
        } else if (auto* poEnergy = qobject_cast<CWidgetAdjustmentEnergy*>(poPage)) {
            poEnergy->form()->buttons[0][3]->click();
            settle();
            QCOMPARE(shownText(poEnergy->form()->lcdScheduleADuration), g_oNO_VALUE);
        } else if (auto* poReset = qobject_cast<CWidgetAdjustmentReset*>(poPage)) {
            poReset->form()->btnFFwd->click();
            settle();
            QCOMPARE(shownText(poReset->form()->lcdResetValue), g_oNO_VALUE);
        }
    }
    m_poSims->with([&] { poSim->setSdoSilent(false); });
    QVERIFY(oUser.m_oBoxes.isEmpty());
}

void CTestRyxAdjust::pageKindsByFeatureWord_data()
{
    QTest::addColumn<TUint>("features");
    QTest::addColumn<QVector<TUint8>>("kinds");
    QTest::newRow("RYX100 (0)") << TUint(0) << QVector<TUint8>{0, 1, 2, 3, 5};
    QTest::newRow("individual timing only (0x20)") << TUint(0x20) << QVector<TUint8>{0, 1, 2, 3, 5, 6};
    QTest::newRow("voltage only (0x10)") << TUint(0x10) << QVector<TUint8>{0, 1, 2, 3, 4, 5};
    QTest::newRow("every model but two (0x1FF)") << TUint(0x1FF) << QVector<TUint8>{0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("RYX6 (0x3FF)") << TUint(0x3FF) << QVector<TUint8>{0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("high byte only (0x3300)") << TUint(0x3300) << QVector<TUint8>{0, 1, 2, 3, 5};
}

void CTestRyxAdjust::pageKindsByFeatureWord()
{
    QFETCH(TUint, features);
    QFETCH(QVector<TUint8>, kinds);
    QCOMPARE(CAdjustmentFactory::pageKindsFor(features), kinds);
}

void CTestRyxAdjust::selftestHoldToRepeat()
{
    m_poSims->with([&] { m_poSim->setU32(0x2800, 2, 995000); });
    CWidgetAdjustmentSelftest oPage(nullptr);
    settle();
    QCOMPARE(shownText(oPage.form()->lcdSelftest), QString("995"));
    m_poSims->with([&] { m_poSim->clearTransfers(); });
    // A press shorter than the repeat interval changes nothing.
    QTest::mousePress(oPage.form()->btnSelftestFFwd, Qt::LeftButton);
    QTest::mouseRelease(oPage.form()->btnSelftestFFwd, Qt::LeftButton);
    settle();
    QTest::qWait(300);
    QVERIFY(writes().isEmpty());
    QCOMPARE(shownText(oPage.form()->lcdSelftest), QString("995"));
    // Held, "+10" repeats; 995 ms is within 10 ms of the top, so every repeat writes 999 ms.
    QTest::mousePress(oPage.form()->btnSelftestFFwd, Qt::LeftButton);
    QTRY_VERIFY(writes().size() >= 2);
    QTest::mouseRelease(oPage.form()->btnSelftestFFwd, Qt::LeftButton);
    settle();
    QVector<TWrite> aWrites = rawWrites();
    for (const TWrite& ro : aWrites)
        QCOMPARE(ro, (TWrite{0x2800, 2, 999000}));
    QCOMPARE(shownText(oPage.form()->lcdSelftest), QString("999"));
    QTest::qWait(300);
    QCOMPARE(rawWrites().size(), aWrites.size());
    // Held, "-10" counts down by 10 ms per repeat.
    m_poSims->with([&] { m_poSim->clearTransfers(); });
    QTest::mousePress(oPage.form()->btnSelftestFRev, Qt::LeftButton);
    QTRY_VERIFY(writes().size() >= 2);
    QTest::mouseRelease(oPage.form()->btnSelftestFRev, Qt::LeftButton);
    settle();
    aWrites = rawWrites();
    for (int i = 0; i < aWrites.size(); ++i)
        QCOMPARE(aWrites.at(i), (TWrite{0x2800, 2, 999000 - 10000 * (i + 1)}));
    QCOMPARE(shownText(oPage.form()->lcdSelftest), QString::number((999000 - 10000 * aWrites.size()) / 1000));

    // Single steps of 1 ms: 998.5 ms shows 998 and becomes 999.5 ms, then stops at 999 ms.
    m_poSims->with([&] { m_poSim->setU32(0x2800, 2, 998500); });
    CWidgetAdjustmentSelftest oFine(nullptr);
    settle();
    QCOMPARE(shownText(oFine.form()->lcdSelftest), QString("998"));
    m_poSims->with([&] { m_poSim->clearTransfers(); });
    oFine.form()->btnSelftestFwd->click();
    settle();
    QCOMPARE(shownText(oFine.form()->lcdSelftest), QString("999"));
    oFine.form()->btnSelftestFwd->click();
    settle();
    oFine.form()->btnSelftestRev->click();
    settle();
    QCOMPARE(rawWrites(), (QVector<TWrite>{{0x2800, 2, 999500}, {0x2800, 2, 999000}, {0x2800, 2, 998000}}));
    QCOMPARE(shownText(oFine.form()->lcdSelftest), QString("998"));
    m_poSims->with([&] { m_poSim->setU32(0x2800, 2, CSimRyxController::m_uCYCLE_TIME_US); });
}

void CTestRyxAdjust::selftestOutputsLockedByStatus()
{
    // While bit 0x04 of the status word is set the output buttons do nothing; the cycles still change.
    CWidgetAdjustmentSelftest oPage(nullptr);
    settle();
    publishDeviceStatus(0x05);
    QTRY_COMPARE(handler()->getDeviceStatus(), TDeviceStatus(0x05));
    m_poSims->with([&] { m_poSim->clearTransfers(); });
    for (QPushButton* poButton :
         {oPage.form()->btnCylinderFwd, oPage.form()->btnCylinderRev, oPage.form()->btnCylinderAll})
        poButton->click();
    settle();
    QVERIFY(writes().isEmpty());
    QCOMPARE(oPage.form()->lineEditCylinder->text(), QString("ALL"));
    oPage.form()->btnCyclesFwd->click();
    settle();
    QCOMPARE(oPage.form()->textCycles->text(), QString("1"));
    QCOMPARE(rawWrites(), (QVector<TWrite>{{0x2000, 7, 1}, {0x2000, 4, 3}, {0x2000, 1, 1}, {0x2000, 2, 2}}));
    publishDeviceStatus(0x01);
    QTRY_COMPARE(handler()->getDeviceStatus(), TDeviceStatus(0x01));
    m_poSims->with([&] { m_poSim->clearTransfers(); });
    oPage.form()->btnCylinderFwd->click();
    settle();
    QVERIFY(!writes().isEmpty());
    QCOMPARE(oPage.form()->lineEditCylinder->text(), handler()->getOutputName(oPage.outputOrder().first()));
}

void CTestRyxAdjust::twoBanksOfEight()
{
    // A fourth-generation controller: two banks of eight named outputs, alternating between the banks.
    constexpr TUint8 u8NODE = 53;
    CSimRyxGeneration* poSim = nullptr;
    m_poSims->with([&] {
        poSim = &m_poSims->addModel<CSimRyxGeneration>(u8NODE, CSimRyxGeneration::eGeneration4, TUint16(5));
    });
    CControllerSwap oSwap(this, NConfig::eDeviceType_RYX4, u8NODE);
    IRyxCommunicationHandler* poHandler = oSwap.handler();
    QVERIFY(poHandler != nullptr);
    m_poSims->with([&] {
        poSim->setU8(0x2744, 1, TUint8(qint8(-3)));
        poSim->setU8(0x2745, 1, 20);
        poSim->setU8(0x2739, 3, TUint8(qint8(-7)));
        poSim->setDeviceStatus(0x01);
        poSim->publish();
    });
    QTRY_COMPARE(poHandler->getDeviceStatus(), TDeviceStatus(0x01));
    const auto served = [&] {
        QVector<CSimRyxController::TTransfer> aWrites;
        m_poSims->with([&] {
            aWrites = poSim->writes();
            poSim->clearTransfers();
        });
        return asWrites(aWrites);
    };

    for (const bool bVoltage : {true, false}) {
        std::unique_ptr<CAdjustmentOutputValues> poPage;
        if (bVoltage)
            poPage.reset(new CWidgetAdjustmentVoltage(nullptr));
        else
            poPage.reset(new CWidgetAdjustmentIndiTiming(nullptr));
        settle();
        // Four rows of four, each reading A, A, B, B; both group buttons.
        QCOMPARE(poPage->displayCount(), 16);
        QCOMPARE(poPage->valueGrid()->rowCount(), 4);
        QCOMPARE(labelsInGridOrder(*poPage).mid(0, 8),
                 (QStringList{"A1", "A2", "B1", "B2", "A3", "A4", "B3", "B4"}));
        QVERIFY(poPage->findChild<QToolButton*>(QStringLiteral("poSelectB")) != nullptr);
        // The unit of the values stands beside the step buttons.
        const QLabel* poUnit = poPage->findChild<QLabel*>(QStringLiteral("poStepTitle"));
        QVERIFY(poUnit != nullptr);
        QCOMPARE(poUnit->text(), bVoltage ? QString("[kV]") : QString("[°]"));
        QCOMPARE(poPage->groupA().size(), 8);
        QCOMPARE(poPage->groupB(), (QList<TUint8>{1, 3, 5, 7, 9, 11, 13, 15}));
        served();
        if (bVoltage) {
            QCOMPARE(shown(poPage->display(0)), QString("-0.3"));
            QCOMPARE(shown(poPage->display(1)), QString("2.0"));
            // B1 is LCD 1: its value lives in bank B's object, sub 1.
            poPage->toggleChannel(1);
            poPage->fast_increaseNumber();
            settle();
            QCOMPARE(served(), (QVector<TWrite>{{0x2745, 1, 25}}));
            QCOMPARE(shown(poPage->display(1)), QString("2.5"));
        } else {
            // B3 is LCD 5.
            QCOMPARE(shown(poPage->display(5)), QString("-0.7"));
            poPage->toggleChannel(5);
            poPage->fast_decreaseNumber();
            settle();
            QCOMPARE(served(), (QVector<TWrite>{{0x2739, 3, TUint8(qint8(-12))}}));
            QCOMPARE(shown(poPage->display(5)), QString("-1.2"));
        }
        // The "B" group button flips every output of bank B.
        poPage->selectB();
        settle();
        QCOMPARE(poPage->getSelection().size(), 7);
    }

    // The gallery of the sixteen-value grid.
    const QString oDir = QStringLiteral(QUILLORIN_GALLERY_DIR);
    QDir().mkpath(oDir);
    NGallery::CSheetWarnings oSheetWarnings;
    for (const bool bNight : {false, true}) {
        NConfig::CSystemConfiguration::instance()->setNightMode(bNight);
        CWidgetAdjustmentVoltage oPage(nullptr);
        settle();
        oPage.toggleChannel(1);
        showForPicture(&oPage);
        QUILLORIN_SAVE_GALLERY(&oPage, oDir, QStringLiteral("ryxadjust_voltage_twobanks_%1").arg(bNight ? "night" : "day"));
    }
    NConfig::CSystemConfiguration::instance()->setNightMode(false);
    QVERIFY2(oSheetWarnings.messages().isEmpty(), qPrintable(oSheetWarnings.messages().join(QLatin1Char('\n'))));
    served();

    // The self test addresses an output by bank and position.
    CUser oUser;
    oUser.m_bYes = true;
    CWidgetAdjustmentSelftest oSelftest(nullptr);
    settle();
    QCOMPARE(oSelftest.outputCount(), 16);
    oSelftest.form()->btnCylinderRev->click();
    settle();
    const TUint16 u16Last = oSelftest.outputOrder().last();
    QCOMPARE(oSelftest.form()->lineEditCylinder->text(), poHandler->getOutputName(u16Last));
    // The outputs alternate between the banks; the layout gives each its position within its bank.
    const QVector<TWrite> aSelected = served();
    QCOMPARE(aSelected, (QVector<TWrite>{{0x2000, 5, u16Last % 2},
                                         {0x2000, 6, u16Last / 2},
                                         {0x2000, 4, 4},
                                         {0x2000, 1, 1},
                                         {0x2000, 2, 2}}));
    // Back to an odd index, so bank B, started on its own; the spark must not fire in bank A.
    int iPosition = oSelftest.outputOrder().size() - 1;
    QVector<TWrite> aLastSelected;
    do {
        oSelftest.form()->btnCylinderRev->click();
        settle();
        --iPosition;
        aLastSelected = served();
    } while (iPosition > 0 && oSelftest.outputOrder().at(iPosition) % 2 == 0);
    const TUint16 u16Odd = oSelftest.outputOrder().at(iPosition);
    QCOMPARE(u16Odd % 2, 1);
    QCOMPARE(aLastSelected, (QVector<TWrite>{{0x2000, 5, 1},
                                        {0x2000, 6, u16Odd / 2},
                                        {0x2000, 4, 4},
                                        {0x2000, 1, 1},
                                        {0x2000, 2, 2}}));
    oSelftest.startButton()->click();
    settle();
    QCOMPARE(served(), (QVector<TWrite>{{0x2800, 2, CSimRyxController::m_uCYCLE_TIME_US},
                                        {0x2000, 7, 0xFFFFFFFF},
                                        {0x2000, 5, 1},
                                        {0x2000, 6, u16Odd / 2},
                                        {0x2000, 4, 1},
                                        {0x2000, 1, 1},
                                        {0x2000, 2, 2}}));
    oSelftest.stopButton()->click();
    settle();
    served();
    oSelftest.form()->btnCylinderAll->click();
    settle();
    QCOMPARE(served(), (QVector<TWrite>{{0x2000, 5, 255},
                                        {0x2000, 6, 255},
                                        {0x2000, 4, 4},
                                        {0x2000, 1, 1},
                                        {0x2000, 2, 2}}));
    oSelftest.form()->btnCyclesRev->click(); // unlimited to 100
    settle();
    QCOMPARE(served(), (QVector<TWrite>{{0x2000, 7, 100}, {0x2000, 4, 3}, {0x2000, 1, 1}, {0x2000, 2, 2}}));
    oSelftest.startButton()->click();
    settle();
    QCOMPARE(served(), (QVector<TWrite>{{0x2800, 2, CSimRyxController::m_uCYCLE_TIME_US},
                                        {0x2000, 7, 100},
                                        {0x2000, 5, 255},
                                        {0x2000, 6, 255},
                                        {0x2000, 4, 1},
                                        {0x2000, 1, 1},
                                        {0x2000, 2, 2}}));
    bool bRunning = false;
    m_poSims->with([&] { bRunning = poSim->selfTestRunning(); });
    QVERIFY(bRunning);
    oSelftest.stopButton()->click();
    settle();
    QCOMPARE(served(), (QVector<TWrite>{{0x2000, 4, 0}, {0x2000, 1, 1}, {0x2000, 2, 2}}));
    m_poSims->with([&] { bRunning = poSim->selfTestRunning(); });
    QVERIFY(!bRunning);
}

void CTestRyxAdjust::oneBankOfSixteenLayout()
{
    COneBankOfSixteenPage oPage(nullptr);
    settle();
    QCOMPARE(oPage.displayCount(), 16);
    QCOMPARE(labelsInGridOrder(oPage).mid(0, 8), (QStringList{"A1", "A3", "A2", "A4", "A5", "A7", "A6", "A8"}));
    QVERIFY(oPage.findChild<QToolButton*>(QStringLiteral("poSelectB")) == nullptr);
    QCOMPARE(oPage.groupA().size(), 16);
}

void CTestRyxAdjust::timingCorrectionWritesAndShowsTheReadBack()
{
    m_poSims->with([&] { m_poSim->setU16(0x2800, 1, TUint16(qint16(-60))); }); // -1.2
    CWidgetAdjustmentAngles oPage(nullptr);
    settle();
    QCOMPARE(shownText(oPage.form()->lcdTimingCorrection), QString("1.2"));
    QCOMPARE(oPage.form()->lblCorrectionAlignment->text(), QString("ADV"));
    QCOMPARE(shownText(oPage.form()->lcdGlobalTiming), QString("18.3"));
    QCOMPARE(oPage.form()->lblGlobalAlignment->text(), QString("BTDC"));
    m_poSims->with([&] { m_poSim->setU16(0x2800, 1, 0); });
    CWidgetAdjustmentAngles oZero(nullptr);
    settle();
    QCOMPARE(shownText(oZero.form()->lcdTimingCorrection), QString("0.0"));
    QCOMPARE(oZero.form()->lblCorrectionAlignment->text(), QString("RET"));
    // Ten presses of +0.1 each start from the read-back value.
    for (int i = 0; i < 10; ++i)
        oZero.form()->btnTimingFwd->click();
    settle();
    const QVector<CSimRyxController::TTransfer> aWrites = writes();
    QCOMPARE(aWrites.size(), 10);
    QCOMPARE(aWrites.first().m_u16Index, TUint16(0x2800));
    QCOMPARE(aWrites.first().m_u8Sub, TUint8(1));
    QCOMPARE(aWrites.first().m_oValue, le16(5));
    QCOMPARE(aWrites.last().m_oValue, le16(50));
    QCOMPARE(shownText(oZero.form()->lcdTimingCorrection), QString("1.0"));
    oZero.form()->btnTimingFRev->click();
    settle();
    oZero.form()->btnTimingFRev->click();
    settle();
    oZero.form()->btnTimingFRev->click();
    settle();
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
        settle();
        abort(0x2800, 1, true);
        oPage.form()->btnTimingFFwd->click();
        settle();
        QCOMPARE(shownText(oPage.form()->lcdTimingCorrection), QString("0.0"));
        abort(0x2800, 1, false);
        oPage.form()->btnTimingFFwd->click();
        settle();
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
        settle();
        QCOMPARE(shownText(oPage.form()->lcdTimingCorrection), g_oNO_VALUE);
        oPage.form()->btnTimingFFwd->click();
        settle();
        QCOMPARE(shownText(oPage.form()->lcdTimingCorrection), g_oNO_VALUE);
        abort(0x2800, 1, false);
        oPage.form()->btnTimingFFwd->click();
        settle();
        QCOMPARE(shownText(oPage.form()->lcdTimingCorrection), QString("0.0"));
        QVERIFY(writes().isEmpty());
        oPage.form()->btnTimingFFwd->click();
        settle();
        QCOMPARE(writes().size(), 1);
        QCOMPARE(shownText(oPage.form()->lcdTimingCorrection), QString("0.5"));
    }
    m_poSims->with([&] { m_poSim->setU16(0x2800, 1, 0); });
}

void CTestRyxAdjust::energyStepsAndReadBacks()
{
    CWidgetAdjustmentEnergy oPage(nullptr);
    settle();
    QCOMPARE(oPage.form()->lblScheduleA->text(), QString("Schedule A - Natural gas"));
    QCOMPARE(oPage.form()->lblScheduleB->text(), QString("Schedule B - Biogas"));
    QCOMPARE(shownText(oPage.form()->lcdScheduleADuration), QString("50"));
    QCOMPARE(shownText(oPage.form()->lcdScheduleBIntensity), QString("5"));
    QVERIFY(!oPage.form()->boxScheduleB->isHidden());
    m_poSims->with([&] { m_poSim->clearTransfers(); });
    oPage.onScheduleBIntensityFFwd();
    settle();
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
    settle();
    QCOMPARE(shownText(oPage.form()->lcdScheduleADuration), QString("49"));
    // A failed read is no value, not 0.
    abort(0x2230, 19, true);
    oPage.onScheduleADurationFwd();
    settle();
    QCOMPARE(shownText(oPage.form()->lcdScheduleADuration), g_oNO_VALUE);
    abort(0x2230, 19, false);
    m_poSims->with([&] {
        m_poSim->setU16(0x2230, 19, 50, false);
        m_poSim->setU16(0x2240, 20, 5, false);
    });
}

void CTestRyxAdjust::energyStepsOnlyAShownValue_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("read refused") << true;
    QTest::newRow("answer awaited") << false;
}

void CTestRyxAdjust::energyStepsOnlyAShownValue()
{
    // The controller steps its own value: a step of a value the user has not seen changes it unseen.
    QFETCH(bool, refused);
    if (refused) {
        abort(0x2230, 19, true);
        abort(0x2230, 2, true);
    } else {
        m_poSims->with([&] { m_poSim->setSdoDelayUs(50000); });
    }
    CWidgetAdjustmentEnergy oPage(nullptr);
    QCOMPARE(shownText(oPage.form()->lcdScheduleADuration), g_oNO_VALUE);
    QCOMPARE(oPage.form()->lblScheduleA->text(), QString("Schedule A - ---"));
    oPage.form()->buttons[0][2]->click(); // A duration up
    settle();
    abort(0x2230, 19, false);
    abort(0x2230, 2, false);
    m_poSims->with([&] { m_poSim->setSdoDelayUs(0); });
    QCOMPARE(rawWrites(), QVector<TWrite>());
    QCOMPARE(shownText(oPage.form()->lcdScheduleADuration), refused ? g_oNO_VALUE : QString("50"));
    QCOMPARE(oPage.form()->lblScheduleA->text(), refused ? QString("Schedule A - ---")
                                                         : QString("Schedule A - Natural gas"));
    // A press on a value whose read failed reads it again; once shown, the next press steps it.
    if (refused) {
        oPage.form()->buttons[0][2]->click();
        settle();
        QCOMPARE(rawWrites(), QVector<TWrite>());
        QCOMPARE(shownText(oPage.form()->lcdScheduleADuration), QString("50"));
    }
    oPage.form()->buttons[0][2]->click();
    settle();
    QCOMPARE(rawWrites(),
             (QVector<TWrite>{{0x2000, 1, 1}, {0x2000, 4, 0}, {0x2000, 5, 0}, {0x2000, 6, 1}, {0x2000, 2, 16}}));
    QCOMPARE(shownText(oPage.form()->lcdScheduleADuration), QString("51"));
    m_poSims->with([&] { m_poSim->setU16(0x2230, 19, 50, false); });
}

void CTestRyxAdjust::operatingHoursWriteOnceAndCapSparkPlugs()
{
    CUser oUser;
    CWidgetAdjustmentOperatingHours oPage(nullptr);
    settle();
    QCOMPARE(oPage.sparkPlugs()->intValue(), 321);
    QCOMPARE(oPage.engine()->intValue(), 4321);
    QVERIFY(writes().isEmpty());
    // Three quick presses write once, with the last value.
    for (int i = 0; i < 3; ++i)
        oPage.engine()->onButtonUpClicked();
    settle();
    QTRY_COMPARE(writes().size(), 1);
    QCOMPARE(writes().last().m_u8Sub, TUint8(29));
    QCOMPARE(writes().last().m_oValue, le32(4324));
    oPage.form()->btnSparkPlugHours->click();
    settle();
    QCOMPARE(oPage.sparkPlugs()->intValue(), 0);
    QTRY_COMPARE(writes().size(), 2);
    QCOMPARE(writes().last().m_u8Sub, TUint8(31));
    QCOMPARE(writes().last().m_oValue, le16(0));
    // The spark-plug counter is 16 bits wide.
    oPage.sparkPlugs()->setValue(70000);
    settle();
    QCOMPARE(oPage.sparkPlugs()->intValue(), 65535);
    QTRY_COMPARE(writes().size(), 3);
    QCOMPARE(writes().last().m_oValue, le16(qint16(-1)));
    QVERIFY(oUser.m_oBoxes.isEmpty());
    // A refused write is reported and the entry goes back to the hours the controller last took; the next step
    // starts from them.
    abort(0x2700, 29, true);
    oPage.engine()->setValue(7);
    QTRY_COMPARE(oUser.m_oBoxes.size(), 1);
    settle();
    QCOMPARE(oUser.m_oBoxes.first(), QString("The value could not be set due to a connection error."));
    QCOMPARE(oPage.engine()->intValue(), 4324);
    abort(0x2700, 29, false);
    oPage.engine()->onButtonUpClicked();
    QTRY_COMPARE(writes().size(), 4);
    QCOMPARE(writes().last().m_oValue, le32(4325));
    abort(0x2700, 31, true);
    oPage.sparkPlugs()->setValue(9);
    QTRY_COMPARE(oUser.m_oBoxes.size(), 2);
    settle();
    QCOMPARE(oPage.sparkPlugs()->intValue(), 65535);
    abort(0x2700, 31, false);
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
    settle();
    QCOMPARE(shownText(oPage.form()->lcdResetValue), QString("3.0"));
    QCOMPARE(oPage.form()->lblResetDirection->text(), QString("ADV"));
    oPage.form()->btnFFwd->click();
    settle();
    QCOMPARE(writes().size(), 1);
    QCOMPARE(writes().last().m_u16Index, TUint16(0x2800));
    QCOMPARE(writes().last().m_u8Sub, TUint8(7));
    QCOMPARE(writes().last().m_oValue, le16(25));
    QCOMPARE(shownText(oPage.form()->lcdResetValue), QString("2.5"));
    QCOMPARE(oPage.form()->lblResetDirection->text(), QString("ADV"));
    // A position that could not be read is not stepped; the next press reads it again.
    abort(0x2200, 5, true);
    oPage.form()->btnRev->click();
    settle();
    QCOMPARE(shownText(oPage.form()->lcdResetValue), g_oNO_VALUE);
    abort(0x2200, 5, false);
    oPage.form()->btnRev->click();
    settle();
    QCOMPARE(writes().size(), 1);
    QCOMPARE(shownText(oPage.form()->lcdResetValue), QString("2.5"));
    oPage.form()->btnRev->click();
    settle();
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
        settle();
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
    settle();
    QCOMPARE(oPage.form()->lineEditCylinder->text(), QString("ALL"));
    QCOMPARE(oPage.form()->textCycles->text(), QString("Unlimited"));
    QCOMPARE(shownText(oPage.form()->lcdSelftest), QString("200"));
    // The steps walk the list of outputs in name order, and it alone sets the count.
    QCOMPARE(oPage.outputCount(), oPage.outputOrder().size());
    QCOMPARE(oPage.outputCount(), CSimRyx3::m_iOUTPUTS);
    QVERIFY(oPage.startButton()->isEnabled());
    QVERIFY(!oPage.stopButton()->isEnabled());
    QCOMPARE(oPage.stateLed()->getColor(), int(NCommon::CLedWidget::eGREEN));
    oPage.form()->btnCylinderRev->click();
    settle();
    QCOMPARE(oPage.form()->lineEditCylinder->text(), handler()->getOutputName(oPage.outputOrder().last()));
    oPage.form()->btnCyclesRev->click();
    settle();
    QCOMPARE(oPage.form()->textCycles->text(), QString("100"));
    oPage.form()->btnCyclesFwd->click();
    settle();
    QCOMPARE(oPage.form()->textCycles->text(), QString("100"));
    // No to the caution question sends nothing.
    m_poSims->with([&] { m_poSim->clearTransfers(); });
    oPage.startButton()->click();
    settle();
    QCOMPARE(oUser.m_oBoxes.size(), 1);
    QVERIFY(writes().isEmpty());
    oUser.m_bYes = true;
    oPage.startButton()->click();
    settle();
    bool bRunning = false;
    m_poSims->with([&] { bRunning = m_poSim->selfTestRunning(); });
    QVERIFY(bRunning);
    QVERIFY(!oPage.startButton()->isEnabled());
    QVERIFY(oPage.stopButton()->isEnabled());
    oPage.stopButton()->click();
    settle();
    m_poSims->with([&] { bRunning = m_poSim->selfTestRunning(); });
    QVERIFY(!bRunning);
    // A red status blocks start and stop.
    oPage.onDeviceStatus(0x02);
    QCOMPARE(oPage.stateLed()->getColor(), int(NCommon::CLedWidget::eRED));
    QVERIFY(!oPage.startButton()->isEnabled());
    const int iWrites = writes().size();
    oPage.onSelftestStart();
    settle();
    m_poSims->with([&] { bRunning = m_poSim->selfTestRunning(); });
    QVERIFY(!bRunning);
    QVERIFY(writes().size() > iWrites); // the cycle time only
    oPage.onDeviceStatus(0x08);
    QCOMPARE(oPage.stateLed()->getColor(), int(NCommon::CLedWidget::eYELLOW));
    QVERIFY(oPage.stopButton()->isEnabled());
}

void CTestRyxAdjust::refusedSelftestStartAndStopAreSaid()
{
    // A self test the controller did not start, or did not stop, must not look started or stopped.
    CUser oUser;
    oUser.m_bYes = true;
    CWidgetAdjustmentSelftest oPage(nullptr);
    settle();
    abort(0x2000, 2, true);
    oPage.startButton()->click();
    settle();
    QVERIFY(oPage.startButton()->isEnabled());
    oPage.onDeviceStatus(0x08);
    oPage.stopButton()->click();
    settle();
    abort(0x2000, 2, false);
    QVERIFY(oPage.stopButton()->isEnabled());
    QCOMPARE(oUser.m_oBoxes.mid(1), (QStringList{"The controller did not start the self test.",
                                                 "The controller did not stop the self test."}));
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
    settle();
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
    settle();
    QCOMPARE(object(index, 1), QByteArray(1, char(-12)));
    QCOMPARE(shown(poPage->display(0)), QString("-1.2"));
    poPage->selectClear();
    poPage->toggleChannel(1);
    poPage->fast_increaseNumber();
    settle();
    QCOMPARE(shown(poPage->display(1)), QString("12.3"));
    // 12.3 - 0.5 + 0.5 is 12.3 again; from there +0.5 reaches the limit.
    poPage->fast_increaseNumber();
    settle();
    QCOMPARE(object(index, 2), QByteArray(1, char(125)));
    QCOMPARE(shown(poPage->display(1)), QString("12.5"));
    // The "A" group button flips every output of bank A.
    poPage->selectA();
    settle();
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
    settle();
    m_poSims->with([&] { m_poSim->clearTransfers(); });
    oPage.toggleChannel(2);
    oPage.increaseNumber();
    settle();
    QVERIFY(writes().isEmpty());
    abort(0x2744, 3, false);
    oPage.increaseNumber();
    settle();
    QVERIFY(writes().isEmpty());
    QCOMPARE(shown(oPage.display(2)), QString("0.0"));
    oPage.increaseNumber();
    settle();
    QCOMPARE(writes().size(), 1);
    QCOMPARE(writes().last().m_oValue, QByteArray(1, char(1)));
    QCOMPARE(shown(oPage.display(2)), QString("0.1"));
    m_poSims->with([&] { m_poSim->setU8(0x2744, 3, 0); });
}

void CTestRyxAdjust::unknownBankModeCreatesNoEntries()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("bank mode 4 not implemented!!!"));
    CUnknownBankModePage oPage(nullptr);
    settle();
    QVERIFY(oPage.entries().isEmpty());
    QCOMPARE(oPage.displayCount(), 0);
    QVERIFY(oPage.groupA().isEmpty());
    QVERIFY(oPage.groupB().isEmpty());
}

void CTestRyxAdjust::valuesOfBanksOfAnySize_data()
{
    QTest::addColumn<TUint8>("mode");
    QTest::addColumn<TUint8>("a");
    QTest::addColumn<TUint8>("b");
    QTest::addColumn<QStringList>("labels"); // in display order
    QStringList aAlternating;
    for (int i = 1; i <= 12; ++i)
        aAlternating << QStringLiteral("A%1").arg(i) << QStringLiteral("B%1").arg(i);
    QStringList aOneBank;
    for (int i = 1; i <= 12; ++i)
        aOneBank << QStringLiteral("A%1").arg(i);
    QTest::newRow("8 + 4") << TUint8(2) << TUint8(8) << TUint8(4)
                           << QStringList{"A1", "B1", "A2", "B2", "A3", "B3", "A4", "B4", "A5", "A6", "A7", "A8"};
    // Bank modes 0 and 3 are layouts the pages do not support.
    QTest::newRow("4 + 8, bank mode 3") << TUint8(3) << TUint8(4) << TUint8(8) << QStringList();
    QTest::newRow("12 + 12") << TUint8(2) << TUint8(12) << TUint8(12) << aAlternating;
    QTest::newRow("one bank, mode 1") << TUint8(1) << TUint8(12) << TUint8(0) << aOneBank;
    QTest::newRow("one bank, mode 0") << TUint8(0) << TUint8(12) << TUint8(0) << QStringList();
}

void CTestRyxAdjust::valuesOfBanksOfAnySize()
{
    // Every output of each bank gets a value, and a step of all of them writes each output's own object once.
    QFETCH(TUint8, mode);
    QFETCH(TUint8, a);
    QFETCH(TUint8, b);
    QFETCH(QStringList, labels);
    for (const bool bVoltage : {true, false}) {
        const TUint16 u16Index = bVoltage ? 0x2744 : 0x2738;
        m_poSims->with([&] {
            for (int iBank = 0; iBank < 2; ++iBank)
                for (int i = 1; i <= (iBank == 0 ? a : b); ++i)
                    m_poSim->setU8(TUint16(u16Index + iBank), TUint8(i), 0);
            m_poSim->clearTransfers();
        });
        if (labels.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("bank mode %1 not implemented").arg(mode)));
        CBankLayoutPage oPage(nullptr, bVoltage, mode, a, b);
        settle();
        if (labels.isEmpty()) {
            // A layout the pages do not know: no value to show or to write.
            QCOMPARE(oPage.displayCount(), 0);
            QVERIFY(oPage.entries().isEmpty());
            QCOMPARE(rawWrites(), QVector<TWrite>());
            continue;
        }
        QCOMPARE(oPage.displayCount(), labels.size());
        QStringList aShown;
        for (int u = 0; u < oPage.entries().size(); ++u)
            aShown << QStringLiteral("%1%2").arg(oPage.entries().at(u).first == 0 ? 'A' : 'B').arg(oPage.entries().at(u).second + 1);
        QCOMPARE(aShown, labels);
        QCOMPARE(oPage.groupA().size() + oPage.groupB().size(), labels.size());
        QCOMPARE(oPage.groupB().size(), int(b));
        for (int u = 0; u < labels.size(); ++u)
            oPage.toggleChannel(u);
        oPage.increaseNumber();
        settle();
        QVector<TWrite> aWrites = rawWrites();
        std::sort(aWrites.begin(), aWrites.end(), [](const TWrite& a_roLeft, const TWrite& a_roRight) {
            return qMakePair(a_roLeft.m_u16Index, a_roLeft.m_u8Sub) < qMakePair(a_roRight.m_u16Index, a_roRight.m_u8Sub);
        });
        QVector<TWrite> aExpected;
        for (int iBank = 0; iBank < 2; ++iBank)
            for (int i = 1; i <= (iBank == 0 ? a : b); ++i)
                aExpected.append(TWrite{TUint16(u16Index + iBank), TUint8(i), 1});
        QCOMPARE(aWrites, aExpected);
        for (int u = 0; u < labels.size(); ++u)
            QCOMPARE(shown(oPage.display(u)), QString("0.1"));
        m_poSims->with([&] {
            for (int iBank = 0; iBank < 2; ++iBank)
                for (int i = 1; i <= 12; ++i)
                    m_poSim->setU8(TUint16(u16Index + iBank), TUint8(i), 0);
        });
    }
}

void CTestRyxAdjust::operatingHoursUnreadAreNotWritten()
{
    CUser oUser;
    {
        // Unread counters take no step and no reset: nothing may overwrite the controller's hours from 0.
        abort(0x2700, 29, true);
        CWidgetAdjustmentOperatingHours oPage(nullptr);
        settle();
        abort(0x2700, 29, false);
        for (NCommon::CLcdToolbuttonSpinbox* poCounter : {oPage.sparkPlugs(), oPage.engine()})
            for (QToolButton* poButton : poCounter->findChildren<QToolButton*>())
                QTest::mouseClick(poButton, Qt::LeftButton);
        settle();
        QTest::mouseClick(oPage.form()->btnSparkPlugHours, Qt::LeftButton);
        settle();
        QTest::mouseClick(oPage.form()->btnEngineHours, Qt::LeftButton);
        settle();
        QTest::qWait(2 * CWidgetAdjustmentOperatingHours::m_iWRITE_DELAY_MS);
        QCOMPARE(rawWrites(), QVector<TWrite>());
        QVERIFY(oUser.m_oBoxes.isEmpty());
    }
    {
        // Resetting the engine hours asks first; No keeps them.
        CWidgetAdjustmentOperatingHours oPage(nullptr);
        settle();
        QCOMPARE(oPage.engine()->intValue(), 4321);
        oPage.form()->btnEngineHours->click();
        settle();
        QCOMPARE(oUser.m_oBoxes.size(), 1);
        QTest::qWait(2 * CWidgetAdjustmentOperatingHours::m_iWRITE_DELAY_MS);
        QCOMPARE(rawWrites(), QVector<TWrite>());
        QCOMPARE(oPage.engine()->intValue(), 4321);
        oUser.m_bYes = true;
        oPage.form()->btnEngineHours->click();
        settle();
        QCOMPARE(oUser.m_oBoxes.size(), 2);
        QTRY_COMPARE(rawWrites(), (QVector<TWrite>{{0x2700, 29, 0}}));
    }
    m_poSims->with([&] {
        m_poSim->setU32(0x2700, 29, 4321);
        m_poSim->setU16(0x2700, 31, 321);
    });
}

void CTestRyxAdjust::selftestWithoutLayoutStartsOnlyAll()
{
    // The layout becomes unreadable (a configuration change while the controller does not answer its reads).
    auto* poCommon = qobject_cast<CRyxCommonHandler*>(handler());
    QVERIFY(poCommon != nullptr);
    abort(0x2FFF, 1, true);
    publishDeviceStatus(0x05);
    QTRY_COMPARE(handler()->getDeviceStatus(), TDeviceStatus(0x05));
    poCommon->reinitializeConfig();
    QVERIFY(!poCommon->isOutputConfigurationCached());
    publishDeviceStatus(0x01);
    QTRY_COMPARE(handler()->getDeviceStatus(), TDeviceStatus(0x01));
    m_poSims->with([&] { m_poSim->clearTransfers(); });

    CUser oUser;
    oUser.m_bYes = true;
    {
        CWidgetAdjustmentSelftest oPage(nullptr);
        settle();
        QCOMPARE(oPage.outputCount(), 0);
        oPage.form()->btnCylinderFwd->click();
        settle();
        oPage.form()->btnCylinderRev->click();
        settle();
        QCOMPARE(oPage.form()->lineEditCylinder->text(), QString("ALL"));
        QCOMPARE(rawWrites(), QVector<TWrite>());
    }
    // One output cannot be started, all of them can, and Start names them.
    QVERIFY(!handler()->runSelfTest(true, 3, 100));
    QVERIFY(!handler()->selectSelfTestOutput(3));
    QCOMPARE(rawWrites(), QVector<TWrite>());
    QVERIFY(handler()->runSelfTest(true, 255, 100));
    QCOMPARE(rawWrites(), (QVector<TWrite>{{0x2000, 7, 100},
                                           {0x2000, 5, 255},
                                           {0x2000, 6, 255},
                                           {0x2000, 4, 1},
                                           {0x2000, 1, 1},
                                           {0x2000, 2, 2}}));
    QVERIFY(handler()->runSelfTest(false, 255, 255));
    abort(0x2FFF, 1, false);
    TOutputConfiguration oLayout;
    QTRY_VERIFY(handler()->readOutputConfiguration(oLayout));
}

void CTestRyxAdjust::selftestOutputsInNumberOrder()
{
    CWidgetAdjustmentSelftest oPage(nullptr);
    settle();
    QStringList aNames;
    for (TUint16 u16Output : oPage.outputOrder())
        aNames << handler()->getOutputName(u16Output);
    // The controller's names share a letter and differ in their number: 1, 2, ... 12, never 1, 10, 11, 12, 2.
    QVERIFY(!aNames.isEmpty());
    const QString oLetter = aNames.first().left(1);
    QStringList aExpected;
    for (int i = 1; i <= CSimRyx3::m_iOUTPUTS; ++i)
        aExpected << oLetter + QString::number(i);
    QCOMPARE(aNames, aExpected);
}

void CTestRyxAdjust::heldStepWithNothingSelectedShowsOneBox()
{
    // The box takes the release of the finger still on the button: the repeat ends before it opens.
    CUser oUser;
    CWidgetAdjustmentVoltage oPage(nullptr);
    settle();
    QToolButton* poUp = oPage.findChild<QToolButton*>(QStringLiteral("poUpButton"));
    QVERIFY(poUp != nullptr);
    QTest::mousePress(poUp, Qt::LeftButton);
    QTRY_COMPARE(oUser.m_oBoxes.size(), 1);
    QCOMPARE(NCommon::CStepRepeat::activeCount(), 0);
    QVERIFY(!poUp->isDown());
    QTest::qWait(5 * NCommon::CAbstractNumberSubpage::m_iREPEAT_MS);
    QCOMPARE(oUser.m_oBoxes.size(), 1);
    QTest::mouseRelease(poUp, Qt::LeftButton);
    settle();
    QCOMPARE(rawWrites(), QVector<TWrite>());
}

void CTestRyxAdjust::boxWhileSelftestStepIsHeldStopsTheRepeat()
{
    // A box that opens while "+10" is held takes the release: the repeat must end before it opens.
    m_poSims->with([&] { m_poSim->setU32(0x2800, 2, 100000); });
    CUser oUser;
    CWidgetAdjustmentSelftest oPage(nullptr);
    settle();
    m_poSims->with([&] { m_poSim->clearTransfers(); });
    QTest::mousePress(oPage.form()->btnSelftestFFwd, Qt::LeftButton);
    QTRY_VERIFY(writes().size() >= 2);
    CMessageBox::warning(QStringLiteral("meanwhile"));
    QCOMPARE(oUser.m_oBoxes.size(), 1);
    QCOMPARE(NCommon::CStepRepeat::activeCount(), 0);
    settle();
    const int iWrites = writes().size();
    QTest::qWait(5 * CWidgetAdjustmentSelftest::m_iREPEAT_MS);
    QCOMPARE(writes().size(), iWrites);
    QTest::mouseRelease(oPage.form()->btnSelftestFFwd, Qt::LeftButton);
    m_poSims->with([&] { m_poSim->setU32(0x2800, 2, CSimRyxController::m_uCYCLE_TIME_US); });
}

void CTestRyxAdjust::unreadCycleTimeDefaultIsAChoice()
{
    // An unreadable cycle time shows "---"; steps and Start offer the default and write nothing unless it is
    // chosen, and then build on it.
    abort(0x2800, 2, true);
    CUser oUser;
    CWidgetAdjustmentSelftest oPage(nullptr);
    settle();
    QCOMPARE(shownText(oPage.form()->lcdSelftest), g_oNO_VALUE);
    m_poSims->with([&] { m_poSim->clearTransfers(); });
    oPage.form()->btnSelftestFwd->click();
    settle();
    QCOMPARE(oUser.m_oBoxes.size(), 1);
    QCOMPARE(shownText(oPage.form()->lcdSelftest), g_oNO_VALUE);
    oUser.m_bYes = true;
    // Yes to the caution question, No to the default that follows it.
    oUser.m_oMeanwhile = [&] { oUser.m_oMeanwhile = [&] { oUser.m_bYes = false; }; };
    oPage.startButton()->click();
    settle();
    QCOMPARE(oUser.m_oBoxes.size(), 3);
    QCOMPARE(rawWrites(), QVector<TWrite>());
    bool bRunning = true;
    m_poSims->with([&] { bRunning = m_poSim->selfTestRunning(); });
    QVERIFY(!bRunning);
    // Chosen: the step starts from the default.
    oUser.m_bYes = true;
    abort(0x2800, 2, false);
    oPage.form()->btnSelftestFwd->click();
    settle();
    QCOMPARE(oUser.m_oBoxes.size(), 4);
    QCOMPARE(rawWrites(), (QVector<TWrite>{{0x2800, 2, 501000}}));
    QCOMPARE(shownText(oPage.form()->lcdSelftest), QString("501"));
    m_poSims->with([&] { m_poSim->setU32(0x2800, 2, CSimRyxController::m_uCYCLE_TIME_US); });
}

void CTestRyxAdjust::refusedDefaultCycleTimeIsNoValue_data()
{
    QTest::addColumn<bool>("start");
    QTest::newRow("step") << false;
    QTest::newRow("start") << true;
}

void CTestRyxAdjust::refusedDefaultCycleTimeIsNoValue()
{
    // The default chosen for an unreadable cycle time is refused by the controller too: the page says so and
    // shows no cycle time, and the next step asks for the default again.
    QFETCH(bool, start);
    abort(0x2800, 2, true);
    CUser oUser;
    oUser.m_bYes = true;
    CWidgetAdjustmentSelftest oPage(nullptr);
    settle();
    if (start)
        oPage.startButton()->click();
    else
        oPage.form()->btnSelftestFwd->click();
    settle();
    const QString oRefused = QStringLiteral("The controller did not take the cycle time.");
    QCOMPARE(oUser.m_oBoxes.size(), start ? 3 : 2);
    QCOMPARE(oUser.m_oBoxes.last(), oRefused);
    QCOMPARE(shownText(oPage.form()->lcdSelftest), g_oNO_VALUE);
    QVERIFY(!oPage.isCycleTimeKnown());
    bool bRunning = true;
    m_poSims->with([&] { bRunning = m_poSim->selfTestRunning(); });
    QVERIFY(!bRunning);
    oUser.m_oBoxes.clear();
    oPage.form()->btnSelftestRev->click();
    settle();
    QCOMPARE(oUser.m_oBoxes.size(), 2);
    QCOMPARE(oUser.m_oBoxes.last(), oRefused);
    abort(0x2800, 2, false);
    m_poSims->with([&] { m_poSim->setU32(0x2800, 2, CSimRyxController::m_uCYCLE_TIME_US); });
}

NCommon::CAbstractSubpage* CTestRyxAdjust::adjustmentPage(int a_iKind)
{
    switch (a_iKind) {
    case CAdjustmentFactory::eSELFTEST:
        return new CWidgetAdjustmentSelftest(nullptr);
    case CAdjustmentFactory::eHOURS:
        return new CWidgetAdjustmentOperatingHours(nullptr);
    case CAdjustmentFactory::eANGLES:
        return new CWidgetAdjustmentAngles(nullptr);
    case CAdjustmentFactory::eENERGY:
        return new CWidgetAdjustmentEnergy(nullptr);
    case CAdjustmentFactory::eRESET:
        return new CWidgetAdjustmentReset(nullptr);
    case CAdjustmentFactory::eVOLTAGE:
        return new CWidgetAdjustmentVoltage(nullptr);
    default:
        return new CWidgetAdjustmentIndiTiming(nullptr);
    }
}

void CTestRyxAdjust::pagesWithoutAControllerDoNothing_data()
{
    pagesOfASilentControllerKeepTheScreen_data();
}

void CTestRyxAdjust::pagesWithoutAControllerDoNothing()
{
    // The controller gone (lost from the bus, removed) while its page is asked for: the page opens, every button of
    // it does nothing, and it closes.
    QFETCH(int, kind);
    CUser oUser;
    oUser.m_bYes = true;
    // Any other dialog a button opens is cancelled.
    NCommon::CDialogHook::setHook([](QDialog& a_roDialog) {
        a_roDialog.reject();
        return true;
    });
    CDeviceManager::getInstance()->setMomentaryDevice(nullptr);
    std::unique_ptr<NCommon::CAbstractSubpage> poPage(adjustmentPage(kind));
    poPage->show();
    settle();
    for (QAbstractButton* poButton : poPage->findChildren<QAbstractButton*>()) {
        if (poButton->isEnabled())
            poButton->click();
    }
    settle();
    poPage.reset();
    CDeviceManager::getInstance()->setMomentaryDevice(handler());
}

void CTestRyxAdjust::pagesOfASilentControllerKeepTheScreen_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("self test") << int(CAdjustmentFactory::eSELFTEST);
    QTest::newRow("timing adjustment") << int(CAdjustmentFactory::eANGLES);
    QTest::newRow("energy") << int(CAdjustmentFactory::eENERGY);
    QTest::newRow("reset position") << int(CAdjustmentFactory::eRESET);
    QTest::newRow("operating hours") << int(CAdjustmentFactory::eHOURS);
    QTest::newRow("voltage calibration") << int(CAdjustmentFactory::eVOLTAGE);
    QTest::newRow("individual timing") << int(CAdjustmentFactory::eINDI_TIMING);
}

void CTestRyxAdjust::pagesOfASilentControllerKeepTheScreen()
{
    // A controller that does not answer: opening a page, stepping on it and leaving it never hold the GUI thread
    // for a transfer's time-out.
    QFETCH(int, kind);
    m_poSims->with([&] { m_poSim->setSdoSilent(true); });
    CUser oUser;
    std::unique_ptr<NCommon::CAbstractSubpage> poPage;
    const double dOpenMs = longestWaitStretchMs([&] { poPage.reset(adjustmentPage(kind)); }, 700);
    QVERIFY2(dOpenMs < NBench::g_dMAX_WAIT_MS, qPrintable(QString::number(dOpenMs)));
    if (auto* poSelftest = qobject_cast<CWidgetAdjustmentSelftest*>(poPage.get()))
        QCOMPARE(shownText(poSelftest->form()->lcdSelftest), g_oNO_VALUE);
    // A step of a value that was never read asks the controller again and waits for nothing.
    if (auto* poAngles = qobject_cast<CWidgetAdjustmentAngles*>(poPage.get())) {
        const double dStepMs = longestWaitStretchMs([&] { poAngles->form()->btnTimingFFwd->click(); }, 100);
        QVERIFY2(dStepMs < NBench::g_dMAX_WAIT_MS, qPrintable(QString::number(dStepMs)));
        QCOMPARE(shownText(poAngles->form()->lcdTimingCorrection), g_oNO_VALUE);
    }
    const double dLeaveMs = longestWaitStretchMs([&] { poPage.reset(); }, 0);
    QVERIFY2(dLeaveMs < NBench::g_dMAX_WAIT_MS, qPrintable(QString::number(dLeaveMs)));
    m_poSims->with([&] { m_poSim->setSdoSilent(false); });
    settle();
    NCommon::CDeviceRequests::waitForWorker();
    settle();
}

void CTestRyxAdjust::controllerBackWithOtherValues_data()
{
    QTest::addColumn<int>("kind");
    // Switched off until the heartbeat times out, or rebooted with its heartbeat going on: only the boot-up says so.
    QTest::addColumn<bool>("reboot");
    const std::pair<const char*, int> aKinds[] = {{"timing correction", CAdjustmentFactory::eANGLES},
                                                  {"operating hours", CAdjustmentFactory::eHOURS},
                                                  {"reset position", CAdjustmentFactory::eRESET},
                                                  {"energy", CAdjustmentFactory::eENERGY}};
    for (const auto& roKind : aKinds) {
        QTest::newRow(roKind.first) << roKind.second << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, rebooted").arg(QLatin1String(roKind.first))))
            << roKind.second << true;
    }
}

// The controller is switched off under an open adjustment page of the program's sections and a controller with
// other values comes back on its node: the page shows "---" while it is gone, then what the controller now holds,
// and a step builds on that, never on what the page had read before.
void CTestRyxAdjust::controllerBackWithOtherValues()
{
    QFETCH(int, kind);
    QFETCH(bool, reboot);
    // The values before the loss, and those of the controller that comes back.
    const auto setValues = [&](bool a_bBefore) {
        m_poSims->with([&] {
            m_poSim->setU16(0x2800, 1, TUint16(a_bBefore ? 25 : 0)); // 0.5 or 0.0
            m_poSim->setU16(0x2700, 31, a_bBefore ? 813 : 812);
            m_poSim->setU16(0x2800, 7, 0);
            m_poSim->setResetPositionBase(a_bBefore ? -150 : -100); // -3.0 or -2.0
            m_poSim->setU16(0x2230, 19, a_bBefore ? 60 : 50, false);
        });
    };
    setValues(true);
    NCore::CDeviceGUIHandler::setHandlerBuilder(NCore::CDeviceGUIHandler::eSECTION_IGNITION,
                                                [](QWidget* a_poParent, int) -> NCommon::CMenuHandler* {
                                                    return new CRyxGuiHandler(a_poParent);
                                                });
    // Whatever the outcome, the next test finds the controller on and with the values of the others.
    const std::shared_ptr<void> oRestore(nullptr, [this](void*) {
        NCore::CDeviceGUIHandler::setHandlerBuilder(NCore::CDeviceGUIHandler::eSECTION_IGNITION, nullptr);
        m_poSims->with([&] {
            if (!m_poSim->isPowered())
                m_poSim->powerOn();
            m_poSim->setU16(0x2800, 1, 0);
            m_poSim->setU16(0x2700, 31, 321);
            m_poSim->setU16(0x2800, 7, 0);
            m_poSim->setResetPositionBase(0);
            m_poSim->setU16(0x2230, 19, 50, false);
        });
        awaitBackWithStatus(0x01);
    });
    QWidget oArea;
    oArea.resize(NCommon::CBasePage::m_iPAGE_WIDTH, NCommon::CBasePage::m_iPAGE_HEIGHT);
    oArea.show();
    {
        NCore::CDeviceGUIHandler oRoot(&oArea);
        NCommon::CSubpageHandler* poSeries = openAdjustmentPage(oRoot, kind);
        QVERIFY(poSeries != nullptr);
        NCommon::CAbstractSubpage* poPage = poSeries->currentPage();
        // What the page shows of the value the step changes.
        const std::function<QString()> shownValue = [&]() -> QString {
            switch (kind) {
            case CAdjustmentFactory::eANGLES:
                return shownText(static_cast<CWidgetAdjustmentAngles*>(poPage)->form()->lcdTimingCorrection);
            case CAdjustmentFactory::eHOURS: {
                NCommon::CLcdToolbuttonSpinbox* poCounter =
                    static_cast<CWidgetAdjustmentOperatingHours*>(poPage)->sparkPlugs();
                return poCounter->isEnabled() ? QString::number(poCounter->intValue()) : g_oNO_VALUE;
            }
            case CAdjustmentFactory::eRESET:
                return shownText(static_cast<CWidgetAdjustmentReset*>(poPage)->form()->lcdResetValue);
            default:
                return shownText(static_cast<CWidgetAdjustmentEnergy*>(poPage)->form()->lcdScheduleADuration);
            }
        };
        const auto stepUp = [&] {
            switch (kind) {
            case CAdjustmentFactory::eANGLES:
                static_cast<CWidgetAdjustmentAngles*>(poPage)->form()->btnTimingFwd->click();
                break;
            case CAdjustmentFactory::eHOURS:
                static_cast<CWidgetAdjustmentOperatingHours*>(poPage)->sparkPlugs()->onButtonUpClicked();
                break;
            case CAdjustmentFactory::eRESET:
                static_cast<CWidgetAdjustmentReset*>(poPage)->form()->btnFwd->click();
                break;
            default:
                static_cast<CWidgetAdjustmentEnergy*>(poPage)->form()->buttons[0][2]->click();
                break;
            }
        };
        const QStringList aBefore{"0.5", "813", "3.0", "60"};
        const QStringList aAfter{"0.0", "812", "2.0", "50"};
        const int iRow = kind == CAdjustmentFactory::eANGLES  ? 0
                         : kind == CAdjustmentFactory::eHOURS ? 1
                         : kind == CAdjustmentFactory::eRESET ? 2
                                                              : 3;
        QCOMPARE(shownValue(), aBefore.at(iRow));

        QSignalSpy oDown(CDeviceManager::getInstance(), &CDeviceManager::evDeviceDown);
        const QString oLost = QStringLiteral("\t%1\tConnection lost").arg(g_u8NODE);
        const int iLost = m_poBus->eventLog().count(oLost);
        if (reboot) {
            // The heartbeat the panel set goes on from the boot-up, well within the consumer's time.
            setValues(false);
            m_poSims->with([&] {
                m_poSim->clearTransfers();
                m_poSim->powerOn();
            });
            QTRY_COMPARE_WITH_TIMEOUT(oDown.count(), 1, 10000);
        } else {
            m_poSims->with([&] { m_poSim->powerOff(); });
            QTRY_VERIFY_WITH_TIMEOUT(poPage->isDeviceLost(), 30000);
            QCOMPARE(shownValue(), g_oNO_VALUE);
            setValues(false);
            m_poSims->with([&] {
                m_poSim->clearTransfers();
                m_poSim->powerOn();
            });
        }
        QTRY_VERIFY_WITH_TIMEOUT(isUp(handler()), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!poPage->isDeviceLost(), 30000);
        QCOMPARE(oDown.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(m_poBus->eventLog().count(oLost), iLost + 1, 30000);
        settle();
        QCOMPARE(poSeries->currentPage(), poPage);
        QCOMPARE(shownValue(), aAfter.at(iRow));
        stepUp();
        settle();
        QTRY_COMPARE(writes().size(), kind == CAdjustmentFactory::eENERGY ? 5 : 1);
        const QVector<TWrite> aExpected[4] = {{{0x2800, 1, 5}},
                                              {{0x2700, 31, 813}},
                                              {{0x2800, 7, 5}},
                                              {{0x2000, 1, 1}, {0x2000, 4, 0}, {0x2000, 5, 0}, {0x2000, 6, 1},
                                               {0x2000, 2, 16}}};
        QCOMPARE(rawWrites(), aExpected[iRow]);
    }
}

void CTestRyxAdjust::controllerBackWithAnotherLayout_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("reboot");
    const std::pair<const char*, int> aKinds[] = {{"self test", CAdjustmentFactory::eSELFTEST},
                                                  {"voltage calibration", CAdjustmentFactory::eVOLTAGE},
                                                  {"individual timing", CAdjustmentFactory::eINDI_TIMING}};
    for (const auto& roKind : aKinds) {
        QTest::newRow(roKind.first) << roKind.second << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, rebooted").arg(QLatin1String(roKind.first))))
            << roKind.second << true;
    }
}

// The controller that comes back has eight outputs where the one before had twelve: the open page drops the outputs
// it had while the controller is gone and shows and writes those of the controller that is back.
void CTestRyxAdjust::controllerBackWithAnotherLayout()
{
    QFETCH(int, kind);
    QFETCH(bool, reboot);
    const auto setOutputs = [&](TUint8 a_u8Count) {
        m_poSims->with([&] {
            m_poSim->setU8(0x2202, 1, a_u8Count, false);
            m_poSim->setU8(0x2200, 23, a_u8Count, false);
        });
    };
    NCore::CDeviceGUIHandler::setHandlerBuilder(NCore::CDeviceGUIHandler::eSECTION_IGNITION,
                                                [](QWidget* a_poParent, int) -> NCommon::CMenuHandler* {
                                                    return new CRyxGuiHandler(a_poParent);
                                                });
    const std::shared_ptr<void> oRestore(nullptr, [&](void*) {
        NCore::CDeviceGUIHandler::setHandlerBuilder(NCore::CDeviceGUIHandler::eSECTION_IGNITION, nullptr);
        setOutputs(CSimRyx3::m_iOUTPUTS);
        m_poSims->with([&] {
            if (!m_poSim->isPowered())
                m_poSim->powerOn();
        });
        if (!QTest::qWaitFor([this] { return isUp(handler()); }, 30000))
            qWarning("the controller did not come back");
        // The next tests find the layout of twelve outputs again: a configuration change makes it read anew.
        publishDeviceStatus(0x05);
        if (!QTest::qWaitFor([this] { return handler()->getLiveValues().m_tDeviceStatus == 0x05; }, 10000))
            qWarning("the controller sent no status");
        publishDeviceStatus(0x01);
        if (!QTest::qWaitFor([this] { return handler()->getLiveValues().m_tDeviceStatus == 0x01; }, 10000))
            qWarning("the controller sent no status");
        if (!QTest::qWaitFor(
                [this] {
                    TOutputConfiguration oLayout;
                    return handler()->readOutputConfiguration(oLayout)
                           && oLayout.m_u8OutputCount == CSimRyx3::m_iOUTPUTS;
                },
                10000))
            qWarning("the layout of twelve outputs did not come back");
    });
    QWidget oArea;
    oArea.resize(NCommon::CBasePage::m_iPAGE_WIDTH, NCommon::CBasePage::m_iPAGE_HEIGHT);
    oArea.show();
    NCore::CDeviceGUIHandler oRoot(&oArea);
    NCommon::CSubpageHandler* poSeries = openAdjustmentPage(oRoot, kind);
    QVERIFY(poSeries != nullptr);
    NCommon::CAbstractSubpage* poPage = poSeries->currentPage();
    auto* poSelftest = qobject_cast<CWidgetAdjustmentSelftest*>(poPage);
    auto* poValues = qobject_cast<CAdjustmentOutputValues*>(poPage);
    QVERIFY(poSelftest != nullptr || poValues != nullptr);
    const auto outputs = [&] { return poSelftest ? poSelftest->outputCount() : poValues->displayCount(); };
    QCOMPARE(outputs(), CSimRyx3::m_iOUTPUTS);

    QSignalSpy oDown(CDeviceManager::getInstance(), &CDeviceManager::evDeviceDown);
    if (!reboot) {
        m_poSims->with([&] { m_poSim->powerOff(); });
        QTRY_VERIFY_WITH_TIMEOUT(poPage->isDeviceLost(), 30000);
        QCOMPARE(outputs(), 0);
    }
    setOutputs(8);
    m_poSims->with([&] {
        m_poSim->clearTransfers();
        m_poSim->powerOn();
    });
    QTRY_COMPARE_WITH_TIMEOUT(oDown.count(), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(isUp(handler()), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!poPage->isDeviceLost(), 30000);
    settle();
    QCOMPARE(poSeries->currentPage(), poPage);
    QCOMPARE(outputs(), 8);
    // Down from all outputs selects the last of the new layout; a step of all values writes each of its outputs.
    if (poSelftest) {
        poSelftest->form()->btnCylinderRev->click();
        settle();
        QCOMPARE(rawWrites(), (QVector<TWrite>{{0x2000, 5, 0}, {0x2000, 6, 7}, {0x2000, 4, 4}, {0x2000, 1, 1},
                                               {0x2000, 2, 2}}));
        QCOMPARE(poSelftest->form()->lineEditCylinder->text(), QString("Z8"));
    } else {
        poValues->selectA();
        poValues->upButton()->click();
        settle();
        QCOMPARE(writes().size(), 8);
    }
}

// Another controller boots on the node at once, its heartbeat going on: the panel refuses it, and from its boot-up on
// the device is lost everywhere, so the open page builds nothing on what it showed and writes nothing to it.
void CTestRyxAdjust::refusedControllerAfterABootUpIsLost()
{
    NCore::CDeviceGUIHandler::setHandlerBuilder(NCore::CDeviceGUIHandler::eSECTION_IGNITION,
                                                [](QWidget* a_poParent, int) -> NCommon::CMenuHandler* {
                                                    return new CRyxGuiHandler(a_poParent);
                                                });
    CSimRyxGeneration* poOther = nullptr;
    const std::shared_ptr<void> oRestore(nullptr, [&](void*) {
        NCore::CDeviceGUIHandler::setHandlerBuilder(NCore::CDeviceGUIHandler::eSECTION_IGNITION, nullptr);
        m_poSims->with([&] {
            if (poOther != nullptr)
                poOther->powerOff();
            if (!m_poSim->isPowered())
                m_poSim->powerOn();
        });
        awaitBackWithStatus(0x01);
    });
    m_poSims->with([&] { m_poSim->setU16(0x2800, 1, 25); });
    QWidget oArea;
    oArea.resize(NCommon::CBasePage::m_iPAGE_WIDTH, NCommon::CBasePage::m_iPAGE_HEIGHT);
    oArea.show();
    NCore::CDeviceGUIHandler oRoot(&oArea);
    NCommon::CSubpageHandler* poSeries = openAdjustmentPage(oRoot, CAdjustmentFactory::eANGLES);
    QVERIFY(poSeries != nullptr);
    auto* poPage = qobject_cast<CWidgetAdjustmentAngles*>(poSeries->currentPage());
    QVERIFY(poPage != nullptr);
    QCOMPARE(shownText(poPage->form()->lcdTimingCorrection), QString("0.5"));

    CDeviceManager* poManager = CDeviceManager::getInstance();
    QSignalSpy oDown(poManager, &CDeviceManager::evDeviceDown);
    const QString oNode = QStringLiteral("\t%1\t").arg(g_u8NODE);
    const int iRefused = m_poBus->eventLog().count(oNode + QStringLiteral("Device Verification failed"));
    m_poSims->with([&] {
        m_poSim->powerOff();
        poOther = &m_poSims->addModel<CSimRyxGeneration>(g_u8NODE, CSimRyxGeneration::eGeneration5);
        poOther->setU16(0x1017, 0, 500);
        poOther->setU16(0x2800, 1, TUint16(-50));
        poOther->clearTransfers();
    });
    QTRY_COMPARE_WITH_TIMEOUT(m_poBus->eventLog().count(oNode + QStringLiteral("Device Verification failed")),
                              iRefused + 1, 30000);
    QTRY_COMPARE(oDown.count(), 1);
    QTRY_VERIFY(poPage->isDeviceLost());
    QCOMPARE(poManager->getDeviceState(), int(NCommunication::CDeviceManager::eDevices_AllLost));
    QTRY_VERIFY_WITH_TIMEOUT(m_poBus->eventLog().contains(oNode + QStringLiteral("Connection lost")), 30000);

    poPage->form()->btnTimingFwd->click();
    settle();
    QVector<CSimRyxController::TTransfer> aWritten;
    m_poSims->with([&] {
        for (const CSimRyxController::TTransfer& ro : poOther->writes())
            if (ro.m_u16Index >= 0x2000)
                aWritten.append(ro);
    });
    QCOMPARE(asWrites(aWritten), QVector<TWrite>{});
    QVERIFY(poPage->isDeviceLost());
    QVERIFY(!isUp(handler()));
}

void CTestRyxAdjust::writeWithoutAnswerIsReadAgain_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("timing correction") << int(CAdjustmentFactory::eANGLES);
    QTest::newRow("cycle time of the self test") << int(CAdjustmentFactory::eSELFTEST);
}

// A controller answers past the panel's time-out: a write it took all the same is neither said to be refused nor
// hidden behind the value from before; the page reads the value again and shows it as read.
void CTestRyxAdjust::writeWithoutAnswerIsReadAgain()
{
    QFETCH(int, kind);
    CUser oUser;
    m_poSims->with([&] {
        m_poSim->setU16(0x2800, 1, 0);
        m_poSim->setU32(0x2800, 2, 2000);
    });
    std::unique_ptr<NCommon::CAbstractSubpage> poPage(adjustmentPage(kind));
    auto* poAngles = qobject_cast<CWidgetAdjustmentAngles*>(poPage.get());
    auto* poSelftest = qobject_cast<CWidgetAdjustmentSelftest*>(poPage.get());
    settle();
    const auto shownValue = [&] {
        return shownText(poAngles ? poAngles->form()->lcdTimingCorrection : poSelftest->form()->lcdSelftest);
    };
    QCOMPARE(shownValue(), poAngles ? QString("0.0") : QString("2"));
    // Slow for the write only: its answer comes after the time-out; the read after it has its answer.
    m_poSims->with([&] {
        m_poSim->clearTransfers();
        m_poSim->setSdoDelayUs(800000);
    });
    if (poAngles)
        poAngles->form()->btnTimingFFwd->click();
    else
        poSelftest->form()->btnSelftestFwd->click();
    QTRY_VERIFY_WITH_TIMEOUT(!writes().isEmpty(), 10000);
    m_poSims->with([&] { m_poSim->setSdoDelayUs(0); });
    settle();
    QTRY_COMPARE(oUser.m_oBoxes, QStringList{noAnswerText()});
    QCOMPARE(shownValue(), poAngles ? QString("0.5") : QString("3"));
    // The next step builds on what was read.
    if (poAngles)
        poAngles->form()->btnTimingFFwd->click();
    else
        poSelftest->form()->btnSelftestFwd->click();
    settle();
    QCOMPARE(rawWrites().size(), 2);
    const TWrite oSecond = poAngles ? TWrite{0x2800, 1, 50} : TWrite{0x2800, 2, 4000};
    QCOMPARE(rawWrites().last(), oSecond);
    QCOMPARE(oUser.m_oBoxes.size(), 1);
    m_poSims->with([&] {
        m_poSim->setU16(0x2800, 1, 0);
        m_poSim->setU32(0x2800, 2, CSimRyxController::m_uCYCLE_TIME_US);
    });
}

// The number of cycles cannot be read back: one the controller did not answer for is shown as unknown, never as
// taken.
void CTestRyxAdjust::cyclesWithoutAnswerAreUnknown()
{
    CUser oUser;
    CWidgetAdjustmentSelftest oPage(nullptr);
    settle();
    QCOMPARE(oPage.form()->textCycles->text(), QString("Unlimited"));
    m_poSims->with([&] { m_poSim->setSdoDelayUs(800000); });
    oPage.form()->btnCyclesFwd->click();
    QTRY_COMPARE_WITH_TIMEOUT(oUser.m_oBoxes, QStringList{noAnswerText()}, 10000);
    m_poSims->with([&] { m_poSim->setSdoDelayUs(0); });
    settle();
    QCOMPARE(oPage.form()->textCycles->text(), g_oNO_VALUE);
    // The count asked stays the user's choice; a refused one leaves the last one taken on show.
    oPage.form()->btnCyclesFwd->click();
    settle();
    QCOMPARE(oPage.form()->textCycles->text(), QString("2"));
    abort(0x2000, 2, true);
    oPage.form()->btnCyclesFwd->click();
    settle();
    abort(0x2000, 2, false);
    QCOMPARE(oPage.form()->textCycles->text(), QString("2"));
    QCOMPARE(oUser.m_oBoxes.size(), 1);
}

void CTestRyxAdjust::selftestCommandsWithoutAnswer_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("output") << "output";
    QTest::newRow("start") << "start";
    QTest::newRow("stop") << "stop";
}

// The controller's commands answer past the time-out: the output chosen, the start and the stop are said to have
// no answer, never to be refused, and an output the controller may or may not have taken is shown as unknown.
void CTestRyxAdjust::selftestCommandsWithoutAnswer()
{
    QFETCH(QString, command);
    CUser oUser;
    oUser.m_bYes = true;
    CWidgetAdjustmentSelftest oPage(nullptr);
    settle();
    if (command == QLatin1String("stop"))
        oPage.onDeviceStatus(0x08);
    m_poSims->with([&] { m_poSim->setSdoDelayUs(800000, 0x2000); });
    if (command == QLatin1String("output"))
        oPage.form()->btnCylinderFwd->click();
    else if (command == QLatin1String("start"))
        oPage.startButton()->click();
    else
        oPage.stopButton()->click();
    // Start asks first whether the fuel is off.
    QTRY_COMPARE_WITH_TIMEOUT(oUser.m_oBoxes.size(), command == QLatin1String("start") ? 2 : 1, 10000);
    m_poSims->with([&] { m_poSim->setSdoDelayUs(0); });
    settle();
    QCOMPARE(oUser.m_oBoxes.last(), noAnswerText());
    if (command == QLatin1String("output"))
        QCOMPARE(oPage.form()->lineEditCylinder->text(), g_oNO_VALUE);
    bool bRunning = false;
    m_poSims->with([&] { bRunning = m_poSim->selfTestRunning(); });
    if (bRunning)
        QVERIFY(handler()->runSelfTest(false, 255, 255));
}

// The controller steps the energies itself: a second press while the read-back of the first is awaited must not
// step again from a value the user has not seen.
void CTestRyxAdjust::energySecondPressDuringReadBackSendsNothing()
{
    CWidgetAdjustmentEnergy oPage(nullptr);
    settle();
    QCOMPARE(shownText(oPage.form()->lcdScheduleADuration), QString("50"));
    m_poSims->with([&] {
        m_poSim->clearTransfers();
        m_poSim->setSdoDelayUs(50000);
    });
    oPage.form()->buttons[0][2]->click(); // A duration up
    // The step is on its way: its read-back is awaited.
    QTRY_VERIFY(!writes().isEmpty());
    oPage.form()->buttons[0][2]->click();
    settle();
    m_poSims->with([&] { m_poSim->setSdoDelayUs(0); });
    QCOMPARE(rawWrites(),
             (QVector<TWrite>{{0x2000, 1, 1}, {0x2000, 4, 0}, {0x2000, 5, 0}, {0x2000, 6, 1}, {0x2000, 2, 16}}));
    QCOMPARE(shownText(oPage.form()->lcdScheduleADuration), QString("51"));
    m_poSims->with([&] { m_poSim->setU16(0x2230, 19, 50, false); });
}

void CTestRyxAdjust::gallery_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("language");
    // Every page in the three languages: the English rows keep their plain names.
    for (const char* pcPage : {"selftest", "timing", "hours", "energy", "voltage", "reset", "individualtiming"}) {
        QTest::newRow(pcPage) << QString::fromLatin1(pcPage) << 44;
        QTest::addRow("%s_de", pcPage) << QString::fromLatin1(pcPage) << 49;
        QTest::addRow("%s_pl", pcPage) << QString::fromLatin1(pcPage) << 48;
    }
}

void CTestRyxAdjust::gallery()
{
    QFETCH(QString, page);
    QFETCH(int, language);
    QVERIFY(NConfig::CSystemConfiguration::instance()->setLanguageCode(TUint16(language)));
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
        settle();
        if (auto* poValues = qobject_cast<CAdjustmentOutputValues*>(poPage.get()))
            poValues->toggleChannel(1);
        showForPicture(poPage.get());
        const QString oName =
            QStringLiteral("ryxadjust_%1_%2").arg(QString::fromLatin1(QTest::currentDataTag()), bNight ? "night" : "day");
        QUILLORIN_SAVE_GALLERY(poPage.get(), oDir, oName);
    }
    NConfig::CSystemConfiguration::instance()->setNightMode(false);
    NConfig::CSystemConfiguration::instance()->setLanguageCode(44);
    m_poSims->with([&] {
        m_poSim->setU8(0x2744, 2, 0);
        m_poSim->setU8(0x2738, 4, 0);
    });
    QVERIFY2(oSheetWarnings.messages().isEmpty(), qPrintable(oSheetWarnings.messages().join(QLatin1Char('\n'))));
}

void CTestRyxAdjust::decisionBelongsToItsDeviceSession_data()
{
    QTest::addColumn<QString>("modal");
    // What happens to the controller while the modal is open: nothing, a reboot, or another controller on its node;
    // a reboot the shell does not hear of (nothing closes the modal: the gate alone stands); the controller is lost
    // as the modal opens (from a page's headline) and comes back before the answer, or in the very pass of the GUI
    // thread that handles the answer (the shell hears of it only afterwards).
    QTest::addColumn<QString>("meanwhile");
    for (const char* pcModal : {"engine hours reset", "self test start", "misfire reset", "PIN keypad of the misfire reset",
                                "message log acknowledgement"}) {
        QStringList aMeanwhile{"nothing", "reboot", "replaced", "reboot, shell deaf"};
        if (QByteArray(pcModal).contains("misfire") || QByteArray(pcModal).contains("message log"))
            aMeanwhile << "lost, back" << "lost, back in the answer's pass";
        for (const QString& roMeanwhile : aMeanwhile)
            QTest::addRow("%s, %s", pcModal, qPrintable(roMeanwhile)) << QString::fromLatin1(pcModal) << roMeanwhile;
    }
}

// A question, keypad or selection of a controller's page belongs to the controller's session in which it opened:
// the controller reboots, or another one takes its node, while it is open, and the user answers it once the
// controller is back. The controller takes no write (the devices' witness counts every write), the modal was closed
// and the panel said why; answered without a return, the same modal writes. Where nothing closed it (the shell
// did not hear, or heard only after the answer) the controller takes no write either.
void CTestRyxAdjust::decisionBelongsToItsDeviceSession()
{
    QFETCH(QString, modal);
    QFETCH(QString, meanwhile);
    const bool bReturn = meanwhile != "nothing";
    const bool bLostFirst = meanwhile.startsWith("lost");
    const bool bSamePass = meanwhile.endsWith("pass");
    // Closed by the shell, which hears of the return while the modal is open.
    const bool bClosedByShell = bReturn && !bSamePass && !meanwhile.endsWith("deaf");
    const bool bPin = modal.startsWith("PIN");
    NAccess::CAccessLevel* poLevel = NAccess::CAccessLevel::getInstance();
    NCore::CDeviceGUIHandler::setHandlerBuilder(NCore::CDeviceGUIHandler::eSECTION_IGNITION,
                                                [](QWidget* a_poParent, int) -> NCommon::CMenuHandler* {
                                                    return new CRyxGuiHandler(a_poParent);
                                                });
    const std::shared_ptr<void> oRestore(nullptr, [this, poLevel](void*) {
        NCore::CDeviceGUIHandler::setHandlerBuilder(NCore::CDeviceGUIHandler::eSECTION_IGNITION, nullptr);
        NCommon::CDialogHook::setHook(nullptr);
        CMessageBox::setHook(nullptr);
        poLevel->setAccessControl(false);
        // The first controller back on its node, the other one gone: the panel has seen it boot before it is up.
        QSignalSpy oDown(CDeviceManager::getInstance(), &CDeviceManager::evDeviceDown);
        bool bBooted = false;
        m_poSims->with([&] {
            if (m_poOther != nullptr && m_poOther->isPowered())
                m_poOther->powerOff();
            if (!m_poSim->isPowered()) {
                m_poSim->powerOn();
                bBooted = true;
            }
        });
        if (bBooted && !QTest::qWaitFor([&] { return oDown.count() > 0; }, 30000))
            qWarning("the controller's boot-up was not seen");
        awaitBackWithStatus(0x01);
    });
    // What the controller took of the decision so far, whichever controller holds the node.
    const auto taken = [&]() -> int {
        int iTaken = 0;
        m_poSims->with([&] {
            for (CSimRyx3* poSim : {m_poSim, m_poOther}) {
                if (poSim == nullptr)
                    continue;
                if (modal == "engine hours reset") {
                    for (const CSimRyxController::TTransfer& ro : poSim->writes())
                        iTaken += ro.m_u16Index == 0x2700 && ro.m_u8Sub == 29 ? 1 : 0;
                } else if (modal == "self test start") {
                    iTaken += poSim->selfTestRunning() ? 1 : 0;
                } else if (modal == "message log acknowledgement") {
                    iTaken += poSim->alarmAcknowledgements();
                } else {
                    iTaken += poSim->commandCount(12);
                }
            }
        });
        return iTaken;
    };

    QWidget oArea;
    oArea.resize(NCommon::CBasePage::m_iPAGE_WIDTH, NCommon::CBasePage::m_iPAGE_HEIGHT);
    oArea.show();
    NCore::CDeviceGUIHandler oRoot(&oArea);
    NCommon::CBasePage* poPage = nullptr;
    std::function<void()> oOpen;
    if (modal == "engine hours reset" || modal == "self test start") {
        NCommon::CSubpageHandler* poSeries = openAdjustmentPage(
            oRoot, modal == "self test start" ? CAdjustmentFactory::eSELFTEST : CAdjustmentFactory::eHOURS);
        QVERIFY(poSeries != nullptr);
        poPage = poSeries->currentPage();
        if (auto* poHours = qobject_cast<CWidgetAdjustmentOperatingHours*>(poPage)) {
            QTRY_VERIFY(poHours->engine()->isEnabled());
            oOpen = [poHours] { poHours->form()->btnEngineHours->click(); };
        } else {
            auto* poSelftest = qobject_cast<CWidgetAdjustmentSelftest*>(poPage);
            QVERIFY(poSelftest != nullptr);
            oOpen = [poSelftest] { poSelftest->startButton()->click(); };
        }
    } else {
        oRoot.onControlUnitSelected();
        if (modal == "message log acknowledgement")
            poPage = new NRYX4::CMessageLogPage(&oArea);
        else
            poPage = new CMissfirePage(&oArea);
        poPage->show();
        settle();
        oOpen = [poPage] { emit poPage->evHeadlineClicked(); };
    }
    const QPointer<NCommon::CBasePage> poAlive(poPage);
    if (bPin) {
        poLevel->setAccessControl(true);
        poLevel->logout();
    }
    m_poSims->with([&] {
        m_poSim->clearTransfers();
        if (m_poOther != nullptr)
            m_poOther->clearTransfers();
    });
    const int iTakenBefore = taken();
    if (meanwhile.endsWith("deaf"))
        QObject::disconnect(CDeviceManager::getInstance(), nullptr, &oRoot, nullptr);
    if (bLostFirst) {
        m_poSims->with([&] { m_poSim->powerOff(); });
        QTRY_VERIFY_WITH_TIMEOUT(poAlive && poAlive->isDeviceLost(), 30000);
        settle();
    }

    // The modal the user decides in: the controller's return (if any) comes while it is open, the answer after.
    QStringList aNotices;
    int iWritesBefore = -1;
    bool bDecided = false;
    bool bClosed = false;
    const auto decide = [&](QWidget& a_roModal, const std::function<void()>& a_oAnswer) {
        bDecided = true;
        QCOMPARE(NCommon::CDecision::openCount(), 1);
        QSignalSpy oUp(CDeviceManager::getInstance(), &CDeviceManager::evDevicelUp);
        if (meanwhile.startsWith("reboot") || bLostFirst) {
            m_poSims->with([&] { m_poSim->powerOn(); });
        } else if (meanwhile == "replaced") {
            m_poSims->with([&] {
                m_poSim->powerOff();
                if (m_poOther == nullptr)
                    m_poOther = &m_poSims->addModel<CSimRyx3>(g_u8NODE);
                else
                    m_poOther->powerOn();
            });
        }
        if (bSamePass) {
            QVERIFY(passUntilUp(dynamic_cast<CNode*>(handler()), 30000));
            QCOMPARE(oUp.count(), 0);
        } else if (bReturn) {
            QTRY_VERIFY_WITH_TIMEOUT(oUp.count() > 0 && isUp(handler()), 30000);
            settle();
        }
        bClosed = !a_roModal.isEnabled();
        m_poSims->with([&] {
            m_poSim->clearTransfers();
            if (m_poOther != nullptr)
                m_poOther->clearTransfers();
        });
        iWritesBefore = NSimCanOpen::CSimSlave::witness().m_iChecked;
        a_oAnswer();
    };
    NCommon::CDialogHook::setHook([&](QDialog& a_roDialog) {
        if (auto* poPad = qobject_cast<NCommon::CPinKeyboard*>(&a_roDialog)) {
            const auto enter = [poPad] {
                for (const QChar cDigit : QStringLiteral("7391"))
                    poPad->findChild<QPushButton*>(QStringLiteral("btnNum") + cDigit)->click();
                poPad->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
            };
            if (bPin && !bDecided)
                decide(a_roDialog, enter);
            else
                enter();
            return true;
        }
        if (auto* poActions = qobject_cast<NRYX4::CMessageLogDialog*>(&a_roDialog)) {
            decide(a_roDialog, [poActions] { poActions->btnAlerts->click(); });
            return true;
        }
        return false;
    });
    CMessageBox::setHook([&](QMessageBox& a_roBox) {
        QAbstractButton* poYes = a_roBox.button(QMessageBox::Yes);
        if (poYes == nullptr) {
            aNotices.append(a_roBox.text());
            a_roBox.accept();
        } else if (!bPin && !bDecided) {
            decide(a_roBox, [poYes] { poYes->click(); });
        } else {
            poYes->click();
        }
        return true;
    });
    oOpen();
    settle();
    QTest::qWait(2 * CWidgetAdjustmentOperatingHours::m_iWRITE_DELAY_MS);
    settle();
    QVERIFY(bDecided);
    QVERIFY(iWritesBefore >= 0);
    QCOMPARE(NCommon::CDecision::openCount(), 0);
    // What the controllers took since the answer, as each records it: every write to their own objects but the
    // entry selections of a message log read (0x2F80, 0x2F90). A bring-up the panel repeats under load rewrites the
    // communication objects below 0x2000; the witness judges those.
    int iWrites = 0;
    m_poSims->with([&] {
        for (CSimRyx3* poSim : {m_poSim, m_poOther})
            if (poSim != nullptr)
                for (const CSimRyxController::TTransfer& ro : poSim->writes())
                    iWrites += ro.m_u16Index >= 0x2000 && ro.m_u16Index != 0x2F80 && ro.m_u16Index != 0x2F90 ? 1 : 0;
    });
    QVERIFY2(NSimCanOpen::CSimSlave::witness().m_oWrong.isEmpty(), qPrintable(CPanelBus::wrongWrites()));
    if (bReturn) {
        QVERIFY2(iWrites == 0, qPrintable(QStringLiteral("%1 writes after the answer").arg(iWrites)));
        QCOMPARE(taken(), iTakenBefore);
        QCOMPARE(bClosed, bClosedByShell);
        if (bClosedByShell)
            QCOMPARE(aNotices, QStringList{NCommon::CBasePage::decisionsClosedText()});
        else
            QVERIFY2(!aNotices.contains(NCommon::CBasePage::decisionsClosedText()), qPrintable(aNotices.join('\n')));
    } else {
        QVERIFY(iWrites > 0);
        QTRY_VERIFY_WITH_TIMEOUT(taken() > iTakenBefore, 10000);
        QVERIFY(!bClosed);
        QVERIFY2(aNotices.isEmpty(), qPrintable(aNotices.join('\n')));
    }
    NCommon::CDialogHook::setHook(nullptr);
    CMessageBox::setHook(nullptr);
    // The controller as the other tests find it.
    if (modal == "self test start" && !bReturn) {
        auto* poSelftest = qobject_cast<CWidgetAdjustmentSelftest*>(poPage);
        QTRY_VERIFY(poSelftest->stopButton()->isEnabled());
        poSelftest->stopButton()->click();
        settle();
    }
    m_poSims->with([&] { m_poSim->setU32(0x2700, 29, 4321); });
}

// The shell ends a keypad in its own modal loop (no test hook answers it), as at a device's loss or return: exec()
// gives Rejected whatever was typed into it, so a PIN typed before the end opens nothing and nothing is sent.
void CTestRyxAdjust::endedKeypadIsRejected()
{
    NAccess::CAccessLevel* poLevel = NAccess::CAccessLevel::getInstance();
    poLevel->setAccessControl(true);
    poLevel->logout();
    const std::shared_ptr<void> oRestore(nullptr, [poLevel](void*) {
        CMessageBox::setHook(nullptr);
        poLevel->setAccessControl(false);
    });
    // From a timer in the keypad's loop: the PIN typed in, then the end.
    int iEnded = -1;
    const auto endOnceOpen = [this, &iEnded] {
        auto* poTimer = new QTimer(this);
        connect(poTimer, &QTimer::timeout, poTimer, [poTimer, &iEnded] {
            auto* poPad = qobject_cast<NCommon::CPinKeyboard*>(QApplication::activeModalWidget());
            if (poPad == nullptr)
                return;
            for (const QChar cDigit : QStringLiteral("7391"))
                poPad->findChild<QPushButton*>(QStringLiteral("btnNum") + cDigit)->click();
            iEnded = NCommon::CDecision::endAll();
            poTimer->stop();
            poTimer->deleteLater();
        });
        poTimer->start(10);
    };
    {
        NCommon::CPinKeyboard oPad(NCommon::CPinKeyboard::eMODE_ENTER, QStringLiteral("PIN"), 4, 0);
        endOnceOpen();
        QCOMPARE(oPad.exec(), int(QDialog::Rejected));
        QCOMPARE(iEnded, 1);
    }
    // The PIN the misfire reset asks for after its question.
    CMessageBox::setHook([](QMessageBox& a_roBox) {
        if (QAbstractButton* poYes = a_roBox.button(QMessageBox::Yes))
            poYes->click();
        else
            a_roBox.accept();
        return true;
    });
    CMissfirePage oPage(nullptr);
    settle();
    const int iWitnessed = NSimCanOpen::CSimSlave::witness().m_iChecked;
    int iResets = 0;
    m_poSims->with([&] { iResets = m_poSim->commandCount(12); });
    iEnded = -1;
    endOnceOpen();
    emit oPage.evHeadlineClicked();
    QCOMPARE(iEnded, 1);
    settle();
    QTest::qWait(200);
    QVERIFY(poLevel->getAccessLevel() < 1);
    QCOMPARE(NSimCanOpen::CSimSlave::witness().m_iChecked, iWitnessed);
    int iResetsAfter = 0;
    m_poSims->with([&] { iResetsAfter = m_poSim->commandCount(12); });
    QCOMPARE(iResetsAfter, iResets);
}

QTEST_MAIN(CTestRyxAdjust)
#include "tst_ryxadjust.moc"
