// The message log page, its actions dialog, the status page and the live trends against simulated ignition
// controllers on the virtual bus: the log ring with wrapping 16-bit indexes mirrored in order with the catalog
// texts, following new entries, the acknowledge commands behind the access gate, the status message list, the
// trends' curves and menus, and the gallery.
#include "ryx/livetrends.h"
#include "ryx/messagelogdialog.h"
#include "ryx/messagelogpage.h"
#include "ryx/ryxguihandler.h"
#include "ryx/statuspage.h"
#include "ryx/data/messagecatalog.h"
#include "ryx/data/messagelogbuffer.h"

#include "access/level/accesslevel.h"
#include "chart/dynamiclinechart.h"
#include "common/base/devicerequests.h"
#include "common/keypad/dialoghook.h"
#include "common/messagebox.h"
#include "common/subpagehandler.h"
#include "common/toolbutton.h"
#include "communication/CANopen/ryx/ryxmodels.h"
#include "communication/devicemanager.h"
#include "config/systemconfiguration.h"
#include "core/devicelink.h"
#include "platform/backgroundcall.h"
#include "devicesfixture.h"
#include "gallerycheck.h"
#include "ryxbusfixture.h"
#include "simryx3.h"
#include "simryxgeneration.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QLabel>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QMessageBox>
#include <QTranslator>
#include <QTreeView>
#include <QXmlStreamReader>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <memory>

using namespace NDevicesTest;
using namespace NCommunication::NCANopen;
using namespace NRYX;
using NCommunication::CDeviceManager;
using NRYX::NRYX4::CMessageLogDialog;
using NRYX::NRYX4::CMessageLogPage;
using NRYX::NRYX4::CRyxStatusPage;
using NRYX::NStatusMessageList::CStatusMessageList;
using NSimCanOpen::CSimRyx3;
using NSimCanOpen::CSimRyxController;
using NSimCanOpen::CSimRyxGeneration;

namespace {

// Catalog parses seen, by the thread that ran them.
std::atomic<int> g_iParsedOnGuiThread{0};
// Counts catalog messages logged from a thread other than the GUI thread. Both counters are atomic
// because a Qt message handler runs in whichever thread logs. pagesOpenWhileTheirCatalogLoads()
// sets them to 0 before it builds a page and then expects 1 here and 0 in the other.
std::atomic<int> g_iParsedBeside{0};
// The handler that was installed before noteCatalogParse(). It is kept for two uses: messages of
// other categories are passed on to it, and the test's scope guard installs it again.
QtMessageHandler g_pfnPreviousHandler = nullptr;

// Qt calls a message handler in the thread that logs, so the current thread here is the one that
// parsed. Each message of the category counts as one parse, which holds only as long as a parse
// logs exactly one message under it. Counted messages are swallowed and do not reach the test's
// output.
void noteCatalogParse(QtMsgType a_eType, const QMessageLogContext& a_roContext, const QString& a_oText)
{
    // qstrcmp() also copes with a null category: it compares as different, so the message goes to
    // the previous handler.
    if (qstrcmp(a_roContext.category, "quillorin.catalog") != 0) {
        g_pfnPreviousHandler(a_eType, a_roContext, a_oText);
        return;
    }
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        ++g_iParsedOnGuiThread;
    else
        ++g_iParsedBeside;
}

// Both simulated controllers are on the bus from the start, but only this one is registered with
// the device manager. Node 31 is registered by the last test, after this node has been removed.
constexpr TUint8 g_u8NODE = 30;
constexpr TUint8 g_u8NODE_100 = 31;
// Upper bound for the waits on the bus. The QTRY macros return as soon as their condition holds,
// so a generous value costs time only when a test fails.
constexpr int g_iWAIT_MS = 30000;

// A warning whose text carries the number n: "Number of trigger signals (n) counted does not match ...".
QByteArray numbered(int a_iNumber)
{
    // The first argument is the operating time in microseconds, the second the wall clock in
    // milliseconds since 1970. numbered(5) thus stands at 10 h 0 min 5 s and 1765000005000 ms, and
    // consecutive numbers lie one second apart on both clocks. Category 2 is shown as "Warning",
    // and value 10 carries the number that the text prints.
    return CSimRyxController::CRecord::message(3600000000ull * 10 + quint64(a_iNumber) * 1000000ull,
                                               1765000000000ll + a_iNumber * 1000ll, 2, 0x1001)
        .add(10, quint64(a_iNumber))
        .bytes();
}

// The English catalog text for numbered(), spelled out in full. The tests compare whole cells with
// it, so a change of this message in the catalog has to be made here too.
QString numberedText(int a_iNumber)
{
    return QStringLiteral("Number of trigger signals (%1) counted does not match the configured value.").arg(a_iNumber);
}

// Oldest first, as setMessageLog() is given them: numberedLog(10, 4) holds the numbers 10 to 13. A
// count of 0 gives an empty log.
QList<QByteArray> numberedLog(int a_iFrom, int a_iCount)
{
    QList<QByteArray> aRecords;
    for (int i = 0; i < a_iCount; ++i)
        aRecords.append(numbered(a_iFrom + i));
    return aRecords;
}

// The texts of numberedLog() for the same arguments, in the order in which the page lists them
// from top to bottom. expectedTexts(8, 75) covers the numbers 8 to 82.
QStringList expectedTexts(int a_iFrom, int a_iCount)
{
    QStringList aTexts;
    for (int i = 0; i < a_iCount; ++i)
        aTexts.append(numberedText(a_iFrom + i));
    return aTexts;
}

// Reads the display role of one column, top row first. A cell without a value becomes an empty
// string instead of being left out, so the length of the list is always the row count.
QStringList column(const QAbstractItemModel* a_poModel, int a_iColumn)
{
    QStringList aTexts;
    for (int i = 0; i < a_poModel->rowCount(); ++i)
        aTexts.append(a_poModel->data(a_poModel->index(i, a_iColumn)).toString());
    return aTexts;
}

// Two minutes of samples before the trend was opened, as it shows them once it has been open a while: every
// output moves a little around its latest value.
void fillHistory(CRyxLiveTrend* a_poTrend)
{
    // An output without a reading is NaN here. NaN plus the waves added below stays NaN, so such
    // an output is not given an invented curve.
    const QVector<double> af64Latest = a_poTrend->currentValues();
    QVector<double> af64Values(af64Latest.size());
    // Counts down so that the samples are added with rising time stamps, from 115 s to 1 s before
    // the chart's start time.
    for (int iSecond = 115; iSecond >= 1; --iSecond) {
        for (int i = 0; i < af64Latest.size(); ++i)
            af64Values[i] = af64Latest[i] + 0.4 * std::sin(iSecond / 12.0) + 0.1 * std::sin(iSecond / 5.0 + i);
        // The two sine waves together move a value by at most 0.5 around its latest reading. The
        // index in the second wave shifts its phase for each output, so the curves do not run in
        // parallel.
        a_poTrend->chart()->addValues(af64Values.constData(), a_poTrend->chart()->startTime().addSecs(-iSecond),
                                      quint8(af64Values.size()));
    }
}

// The size is set before show(), so the first layout already has the panel's page size. Processing
// the events runs the pending layout and paint work. It does not wait for the controller's
// answers, so a page may still be busy afterwards.
void showForPicture(QWidget* a_poPage)
{
    a_poPage->resize(NCommon::CBasePage::m_iPAGE_WIDTH, NCommon::CBasePage::m_iPAGE_HEIGHT);
    a_poPage->show();
    QApplication::processEvents();
}

} // namespace

// All tests share one bus, one simulated controller and the program's singletons, and QtTest runs
// the slots in the order of their declaration. A test therefore has to put back what it changed in
// the simulator, the language, the night mode, the hooks and the access control, or the tests
// after it start from a different state. The notes on the first and the last slot mark the two
// places where the order itself matters.
class CTestRyxMsgPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    // First, while the controller has sent no process data.
    void trendCurvesStartAtNaN();
    void angleTrendAxisHoldsTheLimitsAndTheValues_data();
    void angleTrendAxisHoldsTheLimitsAndTheValues();
    void logMirrorsTheNewestEntriesInOrder_data();
    void logMirrorsTheNewestEntriesInOrder();
    void newEntriesFollowAndReplaceTheOldest();
    void emptyLogIsFollowedOnceItFills();
    void entriesArrivingDuringTheFirstReadingFollow();
    void restoredConnectionReadsTheLogAnew();
    void unreadableEntriesAreSkipped();
    void unreadableLogIsSaid();
    void autoScrollOffKeepsTheView();
    void partlyShownRowKeepsItsTime_data();
    void partlyShownRowKeepsItsTime();
    void acknowledgeCommandsBehindTheAccessGate();
    void unansweredAcknowledgementIsSaid_data();
    void unansweredAcknowledgementIsSaid();
    void headingOpensTheActions();
    void statusListKeepsCodesSortedAndUnique();
    void catalogTextsTranslated_data();
    void catalogTextsTranslated();
    void messagesInThePanelsLanguage_data();
    void messagesInThePanelsLanguage();
    void statusPageFollowsTheStatusWords();
    void statusPageSaysWhenItCannotRead();
    void pagesAskNothingOfARefusedController();
    void pagesOpenWhileTheirCatalogLoads_data();
    void pagesOpenWhileTheirCatalogLoads();
    void trendMenusAndBack();
    void guiHandlerOpensTheSeries();
    void actionsDialogFollowsTheNight();
    void gallery_data();
    void gallery();
    // Last: the panel takes one ignition controller, so the third generation makes way for the 100 series.
    void hundredSeriesRingStatusAndTrendsMenu();

private:
    // Looks the device up on each call instead of keeping a pointer, because tests add and remove
    // controllers. The result is null when no device is registered at the node or when it is no
    // ignition controller.
    IRyxCommunicationHandler* handler(TUint8 a_u8Node = g_u8NODE) const
    {
        return qobject_cast<IRyxCommunicationHandler*>(CDeviceManager::getInstance()->getDevice(a_u8Node));
    }
    // Registers the node and waits until it is usable, then checks that the device created for it
    // really is an ignition handler.
    void addController(NConfig::eDeviceType a_eType, TUint8 a_u8Node);
    void setLog(const QList<QByteArray>& a_aRecords, TUint16 a_u16Oldest)
    {
        // The recorded transfers are dropped together with the old log, so readIndexes()
        // afterwards reports only what was read from the new one. Call this before the page is
        // constructed, since the page starts reading by itself.
        m_poSims->with([&] {
            m_poSim->setMessageLog(a_aRecords, a_u16Oldest);
            m_poSim->clearTransfers();
        });
    }
    // The indexes the page selected in 0x2F80 sub 3, in order.
    QList<TUint16> readIndexes()
    {
        // The index is sent low byte first: the bytes DC FF give 0xDC | 0xFF << 8 = 65500. The
        // casts to TUint8 are needed because char may be signed, and a byte such as DC would
        // otherwise extend its sign over the high byte.
        QList<TUint16> aIndexes;
        m_poSims->with([&] {
            for (const CSimRyxController::TTransfer& roWrite : m_poSim->writes())
                if (roWrite.m_u16Index == 0x2F80 && roWrite.m_u8Sub == 3)
                    aIndexes.append(TUint16(TUint8(roWrite.m_oValue.at(0)) | TUint8(roWrite.m_oValue.at(1)) << 8));
        });
        return aIndexes;
    }

    // Declared before m_poSims, so that the simulators are destroyed first even without
    // cleanupTestCase(), which resets the two in the same order.
    std::unique_ptr<CPanelBus> m_poBus;
    std::unique_ptr<CSimBus> m_poSims;
    // Points to a model that belongs to m_poSims, so it is not deleted here and is dangling once
    // m_poSims is reset. The tests touch the model inside m_poSims->with().
    CSimRyx3* m_poSim = nullptr;
    CSimRyxGeneration* m_poSim100 = nullptr;
};

void CTestRyxMsgPages::initTestCase()
{
    // The tests compare English texts and formatted numbers, so the default locale is fixed
    // instead of being taken from the machine. It is set first, before the translator and the
    // languages are loaded.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    NConfig::CSystemConfiguration::instance()->installTranslator();
    NConfig::CSystemConfiguration::instance()->loadLanguages();
    QVERIFY(NTestSupport::startIgnitionBus(m_poBus, m_poSims));
    // Both models are created here, but creating a model does not register it with the device
    // manager. That is done by addController(), below for the third generation and in the last
    // test for the 100 series.
    m_poSims->with([&] {
        m_poSim = &m_poSims->addModel<CSimRyx3>(g_u8NODE);
        m_poSim100 = &m_poSims->addModel<CSimRyxGeneration>(g_u8NODE_100, CSimRyxGeneration::eGeneration100);
    });
    addController(NConfig::eDeviceType_RYX3, g_u8NODE);
    // The pages get only a parent widget in their constructor, no device. They work on the device
    // manager's momentary device, which has to be set before a page is built.
    CDeviceManager::getInstance()->setMomentaryDevice(handler());
}

// Shared by initTestCase() and the last test. The second check catches a node that came up but
// whose device is not an IRyxCommunicationHandler, which every later handler() call relies on.
void CTestRyxMsgPages::addController(NConfig::eDeviceType a_eType, TUint8 a_u8Node)
{
    QVERIFY(NTestSupport::addIgnitionController(a_eType, a_u8Node, g_iWAIT_MS));
    QVERIFY(handler(a_u8Node) != nullptr);
}

// The momentary device is withdrawn before its node is removed, so the manager does not go on
// pointing at it. Both nodes are removed because it depends on the tests that ran which of them is
// registered. The simulators go last but one, since they sit on the bus.
void CTestRyxMsgPages::cleanupTestCase()
{
    CDeviceManager::getInstance()->setMomentaryDevice(nullptr);
    CDeviceManager::getInstance()->removeCANopenDevice(g_u8NODE);
    CDeviceManager::getInstance()->removeCANopenDevice(g_u8NODE_100);
    m_poSims.reset();
    m_poBus.reset();
}

// QtTest calls this before every test function and every data row. Each of them thus starts with
// the third-generation controller as the momentary device. If that node is not registered, the
// current choice is left alone.
void CTestRyxMsgPages::init()
{
    if (handler() != nullptr)
        CDeviceManager::getInstance()->setMomentaryDevice(handler());
}

// "oldest" is the ring index of the first entry, and "firstRead" the index of the newest one,
// which the page has to read first: oldest + count - 1 in 16 bits. For the wrapped row that is
// 65531 + 10 - 1 = 65540, and less 65536 it is 4.
void CTestRyxMsgPages::logMirrorsTheNewestEntriesInOrder_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("oldest");
    QTest::addColumn<int>("firstRead");
    QTest::newRow("200 entries, newest 75") << 200 << 0 << 199;
    QTest::newRow("range 10 to 20") << 10 << 10 << 19;
    QTest::newRow("end wrapped below the first index") << 10 << 65531 << 4;
    QTest::newRow("one entry") << 1 << 7 << 7;
}

// Checks two things separately: what the page shows, through the model, and how it got there,
// through the indexes the simulator saw being selected.
void CTestRyxMsgPages::logMirrorsTheNewestEntriesInOrder()
{
    QFETCH(int, count);
    QFETCH(int, oldest);
    QFETCH(int, firstRead);
    setLog(numberedLog(0, count), TUint16(oldest));
    // A heartbeat missed on a loaded machine drops and restores the connection, which rightly reads the log anew.
    QSignalSpy oRestored(handler(), &NCommunication::IDevice::evConnectionRestored);
    // The constructor only starts the reading. The answers come in through the event loop, which
    // the QTRY line below keeps running.
    CMessageLogPage oPage(nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!oPage.isInitializing(), g_iWAIT_MS);
    QVERIFY(!oPage.isBusyShown());
    // With 200 entries the page keeps the newest 75, so the expected numbers are 125 to 199. A
    // shorter log is shown whole.
    const int iShown = qMin(count, CMessageLogPage::m_iMAX_ITEMS);
    QCOMPARE(column(oPage.getMessageLogBuffer(), 3), expectedTexts(count - iShown, iShown));
    // value(0) yields an empty string for an empty list, so a missing row shows up as a failed
    // comparison and not as an access beyond the end.
    QCOMPARE(column(oPage.getMessageLogBuffer(), 2).value(0), QStringLiteral("Warning"));
    // The whole log is read backwards, newest first, across the wrap of the indexes, and nothing beyond it.
    QList<TUint16> aExpected;
    // The subtraction goes below zero in int, and the cast brings it back into the ring: with
    // firstRead 4 the sixth index is 4 - 5 = -1, which becomes 65535. All 200 indexes are expected
    // in the first row, although only 75 entries are shown.
    for (int i = 0; i < count; ++i)
        aExpected.append(TUint16(firstRead - i));
    const QList<TUint16> aRead = readIndexes();
    // After a restored connection the list also holds the indexes of the interrupted reading. Only
    // the last "count" of them, the complete second reading, are compared then.
    QCOMPARE(oRestored.isEmpty() ? aRead : aRead.mid(aRead.size() - count), aExpected);
    QCOMPARE(oPage.headline(), QStringLiteral("Message Log"));
    QCOMPARE(oPage.getMessageLogBuffer()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Message"));
}

// The 80 entries start at index 65500 and end at 65579 - 65536 = 43, and the page shows the
// numbers 5 to 79 of them. The three entries added later get the indexes 44 to 46. A page that
// compared indexes as plain numbers would take the end 43 to lie before the start.
void CTestRyxMsgPages::newEntriesFollowAndReplaceTheOldest()
{
    // The ring's end wraps while the page follows it.
    setLog(numberedLog(0, 80), TUint16(65500));
    CMessageLogPage oPage(nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!oPage.isInitializing(), g_iWAIT_MS);
    // Once the first reading is done, this timer is what notices new entries, by asking for the
    // range of the ring again.
    QVERIFY(oPage.rangeTimer()->isActive());
    m_poSims->with([&] {
        for (int i = 80; i < 83; ++i)
            m_poSim->appendMessage(numbered(i));
    });
    // The numbers 0 to 82 have been written by now. The limit of 75 rows leaves 8 to 82, so each
    // new row at the bottom has pushed one out at the top.
    QTRY_COMPARE_WITH_TIMEOUT(column(oPage.getMessageLogBuffer(), 3), expectedTexts(8, 75), g_iWAIT_MS);
    // The oldest entries leave the controller's ring; the page keeps what it shows.
    m_poSims->with([&] {
        // The ring now holds ten entries at most, fewer than the page shows. The rows 9 to 83
        // expected below prove that the page does not drop rows just because the controller no
        // longer has them.
        m_poSim->setMessageLogCapacity(10);
        m_poSim->appendMessage(numbered(83));
    });
    QTRY_COMPARE_WITH_TIMEOUT(column(oPage.getMessageLogBuffer(), 3), expectedTexts(9, 75), g_iWAIT_MS);
    // The simulator is shared, so later tests need a ring that holds their whole log again.
    m_poSims->with([&] { m_poSim->setMessageLogCapacity(1000); });
}

// A ring without entries has no newest index to start from. The first entry appended has to be
// picked up from this state, and the second one shows that normal following works afterwards.
void CTestRyxMsgPages::emptyLogIsFollowedOnceItFills()
{
    setLog({}, 0);
    CMessageLogPage oPage(nullptr);
    // Nothing to read back: the page is not busy once the range has been read.
    QTRY_VERIFY_WITH_TIMEOUT(!oPage.isBusyShown(), g_iWAIT_MS);
    // Leaves time for a row that would arrive late. Without the pause a count of 0 could merely
    // mean that the check came too early.
    QTest::qWait(50);
    QCOMPARE(oPage.getMessageLogBuffer()->rowCount(), 0);
    // The very first entry must appear once and without an empty row before it, which is why the
    // whole column is compared and not only the row count.
    m_poSims->with([&] { m_poSim->appendMessage(numbered(1)); });
    QTRY_COMPARE_WITH_TIMEOUT(column(oPage.getMessageLogBuffer(), 3), expectedTexts(1, 1), g_iWAIT_MS);
    m_poSims->with([&] { m_poSim->appendMessage(numbered(2)); });
    QTRY_COMPARE_WITH_TIMEOUT(column(oPage.getMessageLogBuffer(), 3), expectedTexts(1, 2), g_iWAIT_MS);
}

// Covers the overlap of the two ways in which rows arrive: the backward reading at the start and
// the following of new entries. The entry that arrives in between has to end up in the list once,
// after the other five.
void CTestRyxMsgPages::entriesArrivingDuringTheFirstReadingFollow()
{
    setLog(numberedLog(0, 5), 100);
    CMessageLogPage oPage(nullptr);
    // No event has been processed since the constructor, so the backward reading cannot have
    // finished. The entry appended next therefore falls into the gap this test is about.
    QVERIFY(oPage.isInitializing());
    // A range poll before the backward reading has run only stores the grown range.
    m_poSims->with([&] { m_poSim->appendMessage(numbered(5)); });
    // The slot is called directly, because waiting for the timer would let the first reading
    // finish before the poll.
    oPage.onUpdateRangeTimer();
    QTRY_COMPARE_WITH_TIMEOUT(column(oPage.getMessageLogBuffer(), 3), expectedTexts(0, 6), g_iWAIT_MS);
}

// The two connection signals are emitted by hand, so the device itself stays connected and the log
// can be exchanged in between at a known moment. Rows stay readable while the connection is down
// and are replaced only when it is back.
void CTestRyxMsgPages::restoredConnectionReadsTheLogAnew()
{
    setLog(numberedLog(0, 3), 0);
    CMessageLogPage oPage(nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!oPage.isInitializing(), g_iWAIT_MS);
    // Created after the first reading, so it counts only the removal that the restored connection
    // causes.
    QSignalSpy oRemoved(oPage.getMessageLogBuffer(), &QAbstractItemModel::rowsRemoved);
    emit handler()->evConnectionLost();
    QCOMPARE(oPage.getMessageLogBuffer()->rowCount(), 3);
    // With the connection down no further entry may be requested, so the timer that drives the
    // reading must have stopped as soon as the signal was handled.
    QVERIFY(!oPage.fetchTimer()->isActive());
    // Meanwhile the controller restarted with another log.
    setLog(numberedLog(10, 4), 0);
    emit handler()->evConnectionRestored();
    // The old rows are gone in a single block before the emit returns. Rows of the old and the new
    // log are therefore never mixed, although both logs start at index 0.
    QCOMPARE(oRemoved.count(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!oPage.isInitializing(), g_iWAIT_MS);
    QCOMPARE(column(oPage.getMessageLogBuffer(), 3), expectedTexts(10, 4));
}

// Entry 1 has no bytes at all. The page reads backwards, 3, 2, 1, 0, so entry 0 appears only if
// the reading goes on past the bad one. The skipped entry leaves no blank row behind.
void CTestRyxMsgPages::unreadableEntriesAreSkipped()
{
    QList<QByteArray> aLog = numberedLog(0, 4);
    aLog[1] = QByteArray();
    setLog(aLog, 0);
    CMessageLogPage oPage(nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!oPage.isInitializing(), g_iWAIT_MS);
    QCOMPARE(column(oPage.getMessageLogBuffer(), 3), (QStringList{numberedText(0), numberedText(2), numberedText(3)}));
}

// With scrolling on, the view stands at its end after loading. With scrolling off, a new row must
// leave the position alone, even though the list grows below it.
void CTestRyxMsgPages::autoScrollOffKeepsTheView()
{
    setLog(numberedLog(0, 60), 0);
    CMessageLogPage oPage(nullptr);
    showForPicture(&oPage);
    QTRY_VERIFY_WITH_TIMEOUT(!oPage.isInitializing(), g_iWAIT_MS);
    QScrollBar* poBar = oPage.view()->verticalScrollBar();
    // The scroll range exists only after the view has laid out its rows, hence the waiting form of
    // the check. 60 rows have to exceed the height of the view, or the rest of the test would
    // prove nothing.
    QTRY_VERIFY(poBar->maximum() > 0);
    QTRY_COMPARE(poBar->value(), poBar->maximum());

    // The dialog does not know the page: it receives the current state as an argument and reports
    // a change by signal. The connection is made here because the test opens the dialog itself.
    CMessageLogDialog oDialog(nullptr, oPage.isAutoScroll());
    connect(&oDialog, &CMessageLogDialog::evActivateScolling, &oPage, &CMessageLogPage::onAutoScroll);
    QVERIFY(oDialog.cbScrolling->isChecked());
    oDialog.cbScrolling->click();
    QVERIFY(!oPage.isAutoScroll());
    poBar->setValue(0);
    m_poSims->with([&] { m_poSim->appendMessage(numbered(60)); });
    // 61 rows are still below the limit of 75, so no row is removed at the top. A movement of the
    // view could then only come from automatic scrolling.
    QTRY_COMPARE_WITH_TIMEOUT(oPage.getMessageLogBuffer()->rowCount(), 61, g_iWAIT_MS);
    // A scroll to the end may be posted and not yet run. It gets its chance here, before the
    // position is checked.
    QApplication::processEvents();
    QCOMPARE(poBar->value(), 0);
}

void CTestRyxMsgPages::partlyShownRowKeepsItsTime_data()
{
    QTest::addColumn<bool>("cutAtTheTop");
    QTest::newRow("cut at the top") << true;
    QTest::newRow("cut at the bottom") << false;
}

// The finger scrolls the log pixel by pixel. Of a long message whose row shows only in part, the lines that show go
// with the time of the message, whichever edge cuts the row.
void CTestRyxMsgPages::partlyShownRowKeepsItsTime()
{
    QFETCH(bool, cutAtTheTop);
    using CRecord = CSimRyxController::CRecord;
    QList<QByteArray> aLog;
    // Twelve copies of a long message with id 0x1002 make the rows several lines high and the list
    // longer than the view, so that row 5 can be cut at either edge.
    for (int i = 0; i < 12; ++i)
        aLog.append(CRecord::message(3600000000ull * (i + 1), 1765000000000ll + i * 1000ll, 1, 0x1002)
                        .add(10, quint64(i))
                        .bytes());
    setLog(aLog, 0);
    CMessageLogPage oPage(nullptr);
    showForPicture(&oPage);
    QTRY_VERIFY_WITH_TIMEOUT(!oPage.isInitializing(), g_iWAIT_MS);
    QTreeView* poView = oPage.view();
    QTRY_VERIFY(poView->verticalScrollBar()->maximum() > 0);
    // Automatic scrolling must be off before the bar is moved, or the view could jump back to the
    // end.
    oPage.onAutoScroll(false);
    QApplication::processEvents();
    // Row 5 with only 20 px of it in sight, at the top or at the bottom of the list.
    const QModelIndex oRow = poView->model()->index(5, 3);
    // visualRect() is relative to the viewport, so adding the scroll bar's value gives the
    // position within the whole list, in pixels. This holds because the view scrolls by pixels and
    // not by rows.
    const int iTop = poView->visualRect(oRow).top() + poView->verticalScrollBar()->value();
    const int iHeight = poView->visualRect(oRow).height();
    // The row has to be clearly higher than the 20 px that stay in sight. Otherwise the visible
    // strip could contain the whole message and the time would be seen in any case.
    QVERIFY2(iHeight > 60, qPrintable(QString::number(iHeight)));
    const int iShown = 20;
    // With a row at 500 px that is 100 px high and a viewport of 400 px, the value is 580 for the
    // cut at the top, which leaves 580 to 600 in sight. For the cut at the bottom it is 120, and
    // the viewport then ends at 520.
    poView->verticalScrollBar()->setValue(cutAtTheTop ? iTop + iHeight - iShown
                                                      : iTop + iShown - poView->viewport()->height());
    QApplication::processEvents();
    const QRect oRowRect = poView->visualRect(oRow);
    // The scroll bar limits a value to its range without a word. This check makes sure that the
    // wanted position was really reached before pixels are counted.
    QCOMPARE(oRowRect.intersected(poView->viewport()->rect()).height(), iShown);
    const QImage oPicture = poView->viewport()->grab().toImage();
    // Dark pixels of text in the part of a cell that shows.
    const auto ink = [&](int a_iColumn) {
        // The cell is reduced to its visible part, since pixels outside the viewport are not in
        // the picture.
        const QRect oCell = poView->visualRect(oRow.sibling(5, a_iColumn)).intersected(poView->viewport()->rect());
        int iInk = 0;
        // Lightness runs from 0 to 255. Below 100 only the strokes of the text are meant to count,
        // not the light ground.
        for (int iY = oCell.top(); iY <= oCell.bottom(); ++iY)
            for (int iX = oCell.left(); iX <= oCell.right(); ++iX)
                iInk += QColor(oPicture.pixel(iX, iY)).lightness() < 100 ? 1 : 0;
        return iInk;
    };
    // The message column is checked first, as proof that the strip contains text at all. Only then
    // does a lack of dark pixels in column 1 mean that the time is missing.
    QVERIFY(ink(3) > 20);
    QVERIFY2(ink(1) > 20, qPrintable(QStringLiteral("%1 dark pixels of the time").arg(ink(1))));
}

// Goes through the dialog twice: with access control on and the prompt cancelled, when nothing may
// reach the controller, and with access control off, when both commands must arrive although the
// dialog is already gone.
void CTestRyxMsgPages::acknowledgeCommandsBehindTheAccessGate()
{
    int iAlarms = 0;
    int iErrors = 0;
    // The simulator counts over the whole run, so the numbers before the clicks are the base for
    // the comparisons below.
    m_poSims->with([&] {
        iAlarms = m_poSim->alarmAcknowledgements();
        iErrors = m_poSim->errorAcknowledgements();
    });
    // Held by pointer because the dialog has to be destroyed in the middle of the test, while its
    // requests are still on their way.
    auto poDialog = std::make_unique<CMessageLogDialog>(nullptr, true);
    CMessageLogDialog& oDialog = *poDialog;
    QCOMPARE(oDialog.windowTitle(), QStringLiteral("Actions"));
    // Operator level needed: a cancelled PIN prompt sends nothing.
    NAccess::CAccessLevel::getInstance()->setAccessControl(true);
    int iPrompts = 0;
    // Stands in for the user at the prompt. Without the hook the modal dialog would block the
    // test. Each click has to ask on its own, so two prompts are expected.
    NCommon::CDialogHook::setHook([&iPrompts](QDialog& a_roDialog) {
        ++iPrompts;
        a_roDialog.reject();
        return true;
    });
    oDialog.btnAlerts->click();
    oDialog.btnErrors->click();
    // The hook and the access control are put back before the first comparison, because a failed
    // QCOMPARE leaves the function at once and would pass them on to the next test.
    NCommon::CDialogHook::setHook(nullptr);
    NAccess::CAccessLevel::getInstance()->setAccessControl(false);
    QCOMPARE(iPrompts, 2);
    m_poSims->with([&] {
        QCOMPARE(m_poSim->alarmAcknowledgements(), iAlarms);
        QCOMPARE(m_poSim->errorAcknowledgements(), iErrors);
        m_poSim->clearTransfers();
    });

    oDialog.btnAlerts->click();
    oDialog.btnErrors->click();
    // The user closes the actions at once: both acknowledgements still reach the controller, in order.
    poDialog.reset();
    // Requests run beside the GUI thread. First all outstanding ones have to be finished, then the
    // worker has to be idle, and only after that are the simulator's counters final.
    QTRY_VERIFY_WITH_TIMEOUT(NCommon::CDeviceRequests::pendingAll() == 0, g_iWAIT_MS);
    NCommon::CDeviceRequests::waitForWorker();
    m_poSims->with([&] {
        QCOMPARE(m_poSim->alarmAcknowledgements(), iAlarms + 1);
        QCOMPARE(m_poSim->errorAcknowledgements(), iErrors + 1);
        // Argument 0 to sub 1, then the command code to sub 2.
        QVector<QPair<int, TUint>> aWrites;
        for (const CSimRyxController::TTransfer& roWrite : m_poSim->writes())
            aWrites.append({roWrite.m_u8Sub, TUint(TUint8(roWrite.m_oValue.at(0)))});
        // The pairs are sub-index and first byte of the value. Both commands use the same two
        // sub-indexes, so the exact sequence matters: if the writes of the two acknowledgements
        // were interleaved, a command code could meet the argument of the other. The code 21
        // belongs to the alerts button and 2 to the errors button.
        QCOMPARE(aWrites, (QVector<QPair<int, TUint>>{{1, 0}, {2, 21}, {1, 0}, {2, 2}}));
        QVERIFY(!m_poSim->selfTestRunning());
    });
}

void CTestRyxMsgPages::unansweredAcknowledgementIsSaid_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("refused") << false;
    QTest::newRow("no answer") << true;
}

// The two rows fail in different ways: a silent controller lets the request run into its timeout,
// while a refusal comes back at once as an abort of the command write to 0x2000 sub 2. The user
// must be told the same in both cases.
void CTestRyxMsgPages::unansweredAcknowledgementIsSaid()
{
    // The user closes the actions at once; an acknowledgement the controller did not take is said all the same.
    QFETCH(bool, silent);
    QStringList aBoxes;
    // Collects the text of each message box and accepts it, so that no box stays open and blocks
    // the run.
    CMessageBox::setHook([&aBoxes](QMessageBox& a_roBox) {
        aBoxes.append(a_roBox.text());
        a_roBox.accept();
        return true;
    });
    m_poSims->with([&] {
        if (silent)
            m_poSim->setSdoSilent(true);
        else
            m_poSim->setSdoAbort(0x2000, 2, 0x08000020);
    });
    auto poDialog = std::make_unique<CMessageLogDialog>(nullptr, true);
    poDialog->btnAlerts->click();
    poDialog->btnErrors->click();
    poDialog.reset();
    QTRY_VERIFY_WITH_TIMEOUT(NCommon::CDeviceRequests::pendingAll() == 0, g_iWAIT_MS);
    // The simulator answers normally again before anything is compared. A failure here then does
    // not make the following tests fail as well.
    m_poSims->with([&] {
        m_poSim->setSdoSilent(false);
        m_poSim->clearSdoAbort(0x2000, 2);
    });
    CMessageBox::setHook(nullptr);
    const QString oRefused = QStringLiteral("The controller did not take the acknowledgement.");
    // Two clicks, two boxes: the failures are reported one by one and not merged, although the
    // dialog that sent the requests no longer exists.
    QCOMPARE(aBoxes, (QStringList{oRefused, oRefused}));
}

// Only the range object, 0x2F80 sub 1, is refused, so the page cannot even learn whether there are
// entries. It has to say so instead of looking like a log without messages.
void CTestRyxMsgPages::unreadableLogIsSaid()
{
    // A log whose range cannot be read is no empty log; once it can be read, its entries follow.
    setLog(numberedLog(0, 3), 0);
    m_poSims->with([&] { m_poSim->setSdoAbort(0x2F80, 1, 0x06020000); });
    CMessageLogPage oPage(nullptr);
    // isVisible() is true only for a widget whose parents are shown as well, so the page must be
    // shown before the label can be checked.
    oPage.resize(680, 480);
    oPage.show();
    // The label lies on the list's viewport and is found by its object name. It has to exist from
    // the start and is merely shown and hidden.
    auto* poUnread = oPage.view()->viewport()->findChild<QLabel*>(QStringLiteral("unread"));
    QVERIFY(poUnread != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(poUnread->isVisible(), g_iWAIT_MS);
    QCOMPARE(poUnread->text(), QStringLiteral("The message log could not be read."));
    QVERIFY(!oPage.isBusyShown());
    QUILLORIN_CHECK_GALLERY(&oPage, QStringLiteral("ryxmsg_log_unread"));
    // Nothing is triggered by hand afterwards. The page has to ask for the range again on its own,
    // load the three entries and hide the label.
    m_poSims->with([&] { m_poSim->clearSdoAbort(0x2F80, 1); });
    QTRY_COMPARE_WITH_TIMEOUT(column(oPage.getMessageLogBuffer(), 3), expectedTexts(0, 3), g_iWAIT_MS);
    QVERIFY(!poUnread->isVisible());
    setLog({}, 0);
}

// Opens the dialog the way the page does, through its heading, whereas autoScrollOffKeepsTheView()
// builds dialog and connection itself. This test therefore covers the page's own wiring.
void CTestRyxMsgPages::headingOpensTheActions()
{
    setLog({}, 0);
    CMessageLogPage oPage(nullptr);
    QStringList aTitles;
    // The hook plays the user: it notes the title, toggles the scrolling box and closes the
    // dialog. It runs within the emit below, so the results can be checked right after it.
    NCommon::CDialogHook::setHook([&aTitles](QDialog& a_roDialog) {
        aTitles.append(a_roDialog.windowTitle());
        auto* poDialog = qobject_cast<CMessageLogDialog*>(&a_roDialog);
        if (poDialog != nullptr)
            poDialog->cbScrolling->click();
        a_roDialog.reject();
        return true;
    });
    emit oPage.evHeadlineClicked();
    NCommon::CDialogHook::setHook(nullptr);
    QCOMPARE(aTitles, QStringList{"Actions"});
    // The dialog was rejected, yet the setting changed. The check box takes effect at the click
    // and does not wait for a confirmation.
    QVERIFY(!oPage.isAutoScroll());
}

// Works on the list model alone, with items made by hand and without the controller. The key of a
// row is the code passed to updateMessage(). The message id inside the item only selects the text.
void CTestRyxMsgPages::statusListKeepsCodesSortedAndUnique()
{
    NMessageCatalog::CMessageCatalog oCatalog;
    QVERIFY(oCatalog.load(QStringLiteral(":/message_catalogs/ryx4.xml")));
    CStatusMessageList oList(&oCatalog, nullptr);
    // Builds an item from the ids that matter here: 2 is the category, 3 the message id in the
    // catalog, and 4 a further value whose lowest bit decides whether the row is greyed.
    auto item = [](quint64 a_u64Code, quint64 a_u64Value4) {
        NIdValueList::CIdValueList oValues;
        oValues.append(NIdValueList::TIdValue(quint64(2), quint64(15)));
        oValues.append(NIdValueList::TIdValue(quint64(3), a_u64Code));
        oValues.append(NIdValueList::TIdValue(quint64(4), a_u64Value4));
        NMessageLog::CMessageLogItem oItem;
        oItem.setValues(oValues);
        return oItem;
    };
    // Added out of order on purpose. The expected order below can only come from the model sorting
    // the codes itself.
    for (TUint uCode : {0x0105u, 0x0001u, 0x0103u, 0x0200u, 0x0104u})
        oList.updateMessage(uCode, item(1020, 0));
    QCOMPARE(oList.codes(), (QList<TUint>{0x0001, 0x0103, 0x0104, 0x0105, 0x0200}));
    QSignalSpy oChanged(&oList, &QAbstractItemModel::dataChanged);
    // The code is in the list already, so its row is changed in place: one dataChanged, still five
    // rows, and the new text in row 2, where 0x0104 stands after sorting.
    oList.updateMessage(0x0104, item(1040, 1));
    QCOMPARE(oChanged.count(), 1);
    QCOMPARE(oList.codes().size(), 5);
    QCOMPARE(oList.data(oList.index(2, 2)).toString(), QStringLiteral("Pickup configuration invalid."));
    // Further value bit 0: drawn greyed.
    QCOMPARE(oList.data(oList.index(2, 2), Qt::ForegroundRole).value<QBrush>().color(),
             QPalette().color(QPalette::Disabled, QPalette::WindowText));
    // 0x0103 has bit 0 clear. The model then returns no colour at all, which leaves the normal
    // text colour to the view.
    QVERIFY(!oList.data(oList.index(1, 2), Qt::ForegroundRole).isValid());
    QCOMPARE(oList.data(oList.index(0, 0), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignTop));
    // An item without values removes the row of its code, just as removeMessage() does. Removing a
    // code that is not listed, 0x0300, must change nothing. Of the five codes 0x0103 and 0x0200
    // are gone afterwards.
    oList.updateMessage(0x0103, NMessageLog::CMessageLogItem());
    oList.removeMessage(0x0200);
    oList.removeMessage(0x0300);
    QCOMPARE(oList.codes(), (QList<TUint>{0x0001, 0x0104, 0x0105}));
    QCOMPARE(oList.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Status Message"));
    QVERIFY(!oList.index(0, 3).isValid());
    QCOMPARE(oList.rowCount(oList.index(0, 0)), 0);
}

void CTestRyxMsgPages::catalogTextsTranslated_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("de") << "de";
    QTest::newRow("pl") << "pl";
}

// Every text of the shipped catalogs has its translation, with the same parameter tags: a tag left out would show
// its value after the text, one added would show "not available".
void CTestRyxMsgPages::catalogTextsTranslated()
{
    QFETCH(QString, code);
    NMessageCatalog::CMessageCatalog oCatalog; // makes the catalogs' resources known
    QTranslator oTranslator;
    QVERIFY(oTranslator.load(QStringLiteral(":/message_catalogs/message_catalogs_%1.qm").arg(code)));
    // The hexadecimal form has to come first in the alternation. With the decimal form in front,
    // "#0x10" would be matched as "#0" and two different tags could look the same.
    static const QRegularExpression s_oTag(QStringLiteral("#0x[0-9a-fA-F]+|#[0-9]+|##"));
    // Sorted, because a translation may name the values in another order. Repeated tags stay in
    // the list, so their number has to agree too.
    const auto tags = [](const QString& a_oText) {
        QStringList aTags;
        for (QRegularExpressionMatchIterator it = s_oTag.globalMatch(a_oText); it.hasNext();)
            aTags.append(it.next().captured());
        aTags.sort();
        return aTags;
    };
    QStringList aOpen;
    int iTexts = 0;
    for (const char* pcFile : {":/message_catalogs/ryx4.xml", ":/message_catalogs/ryx6.xml"}) {
        QFile oFile(QString::fromLatin1(pcFile));
        QVERIFY(oFile.open(QIODevice::ReadOnly));
        QXmlStreamReader oReader(&oFile);
        while (!oReader.atEnd()) {
            // Only start tags carry the attributes of interest. The elements named "unit" are
            // passed over and need no translation.
            if (oReader.readNext() != QXmlStreamReader::StartElement || oReader.name() == QLatin1String("unit"))
                continue;
            for (const char* pcAttribute : {"text", "name", "default_text"}) {
                // The name of an enum is left out of the check, while its other texts and the
                // names of other elements are included.
                if (oReader.name() == QLatin1String("enum") && QLatin1String(pcAttribute) == QLatin1String("name"))
                    continue;
                const QString oText = oReader.attributes().value(QLatin1String(pcAttribute)).toString();
                if (oText.isEmpty())
                    continue;
                ++iTexts;
                // The context has to be exactly the class name under which the texts were
                // extracted. A text not found under it gives an empty result and is listed as
                // open.
                const QString oTranslation =
                    oTranslator.translate("NRYX::NMessageCatalog::CMessageCatalog", oText.toUtf8().constData());
                if (oTranslation.isEmpty() || tags(oTranslation) != tags(oText))
                    aOpen.append(oText);
            }
        }
        // atEnd() also becomes true after a parse error, so the loop would end early and quietly
        // on a broken file. This check tells the two cases apart.
        QVERIFY2(!oReader.hasError(), qPrintable(oReader.errorString()));
    }
    // Guards against a run that finds hardly any texts, for instance after a renaming of the
    // attributes, and would otherwise pass with an empty list of open ones.
    QVERIFY(iTexts > 200);
    // The open texts are collected over both catalogs and reported together, one per line, so a
    // single run shows the whole list.
    QVERIFY2(aOpen.isEmpty(), qPrintable(aOpen.join(QLatin1Char('\n'))));
}

void CTestRyxMsgPages::messagesInThePanelsLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("status");
    // The German text names the supply voltage before the limit: each value keeps its own unit.
    QTest::newRow("de") << 49 << QStringList{"Warnung", "Fehler", "Alarm"}
                        << QStringList{"Die Anzahl der gezählten Triggersignale (5) stimmt nicht mit dem konfigurierten "
                                       "Wert überein.",
                                       "Die Ausgangsleistung (412,5 W) hat bei einer Versorgungsspannung von 24,5 V die "
                                       "Dauergrenze (400,0 W) überschritten.",
                                       "Alarm 1 \"Oil pressure\" ausgelöst."}
                        << "Ungültige Spulendaten empfangen.";
    QTest::newRow("pl") << 48 << QStringList{"Ostrzeżenie", "Błąd", "Alarm"}
                        << QStringList{"Liczba zliczonych sygnałów wyzwalających (5) nie zgadza się z wartością "
                                       "skonfigurowaną.",
                                       "Moc wyjściowa (412,5 W) przekroczyła granicę pracy ciągłej (400,0 W) przy "
                                       "napięciu zasilania 24,5 V.",
                                       "Alarm 1 „Oil pressure” wyzwolony."}
                        << "Odebrano nieprawidłowe dane cewek.";
}

// The controller's messages read in the panel's language, on the message log and on the status page.
void CTestRyxMsgPages::messagesInThePanelsLanguage()
{
    QFETCH(int, language);
    QFETCH(QStringList, categories);
    QFETCH(QStringList, messages);
    QFETCH(QString, status);
    using CRecord = CSimRyxController::CRecord;
    // Set before the pages are built. The codes are 49 for German, 48 for Polish and 44 for
    // English, which is put back at the end.
    QVERIFY(NConfig::CSystemConfiguration::instance()->setLanguageCode(TUint16(language)));
    // Three records, oldest first, with the categories 2, 1 and 3: warning, error and alarm. The
    // second holds 412.5, 400 and 24.5 as the values 10, 11 and 12. The translations print value
    // 12 at a different place and with a decimal comma, so both the order of the tags and the
    // number format are tested.
    setLog({numbered(5),
            CRecord::message(3600000000ull, 1765000001000ll, 1, 0x1019).add(10, 412.5f).add(11, 400.0f)
                .add(12, 24.5f).bytes(),
            CRecord::message(3600000000ull, 1765000002000ll, 3, 0x1001).add(10, quint64(1))
                .add(11, QStringLiteral("Oil pressure")).bytes()},
           0);
    m_poSims->with([&] { m_poSim->setStatusMessage(0x0003, CRecord::message(0, 1765000000000ll, 15, 1020).bytes()); });
    {
        // The inner block destroys both pages before the language changes back and the simulator
        // is emptied.
        CMessageLogPage oPage(nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!oPage.isInitializing(), g_iWAIT_MS);
        QCOMPARE(column(oPage.getMessageLogBuffer(), 2), categories);
        QCOMPARE(column(oPage.getMessageLogBuffer(), 3), messages);
        CRyxStatusPage oStatus(nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(column(oStatus.getStatusMessageList(), 2), QStringList{status}, g_iWAIT_MS);
    }
    // The other tests compare English texts.
    NConfig::CSystemConfiguration::instance()->setLanguageCode(44);
    m_poSims->with([&] {
        m_poSim->setMessageLog({});
        m_poSim->clearStatusMessage(0x0003);
    });
}

// Follows one page through the life of its messages: two at once, one replaced by another, one
// whose record is missing, and finally none. The page is the same throughout, so every step also
// tests the change from the state before.
void CTestRyxMsgPages::statusPageFollowsTheStatusWords()
{
    using CRecord = CSimRyxController::CRecord;
    // The higher code is set first, but the list has to show 0x0003 above 0x0102.
    m_poSims->with([&] {
        m_poSim->setStatusMessage(0x0102, CRecord::message(7200000000ull, 1765000000000ll, 15, 1040).bytes());
        m_poSim->setStatusMessage(0x0003, CRecord::message(3600000000ull, 1765000000000ll, 15, 1020).bytes());
    });
    CRyxStatusPage oPage(nullptr);
    QCOMPARE(oPage.headline(), QStringLiteral("State"));
    QTRY_COMPARE_WITH_TIMEOUT(column(oPage.getStatusMessageList(), 2),
                              (QStringList{"Invalid coil data received.", "Pickup configuration invalid."}), g_iWAIT_MS);
    // The operating time is kept in microseconds: 3600000000 is exactly one hour. The trailing
    // space is part of the cell's text.
    QCOMPARE(column(oPage.getStatusMessageList(), 0).value(0), QStringLiteral("1:00:00.000 "));
    // Date and time a word space apart, as everywhere on the panel, so the column stays narrow.
    QCOMPARE(column(oPage.getStatusMessageList(), 1).value(0), QStringLiteral(" 2025-12-06 05:46:40 "));
    // The period is only checked here. Below, the test calls updateStatusMessages() itself and so
    // does not have to wait up to five seconds for every step.
    QCOMPARE(oPage.updateTimer()->interval(), 5000);
    // A cleared bit removes its message at the next reading of the words; a new one is added in order.
    m_poSims->with([&] {
        m_poSim->clearStatusMessage(0x0003);
        m_poSim->setStatusMessage(0x0101, CRecord::message(0, 1765000000000ll, 15, 1030).bytes());
    });
    oPage.updateStatusMessages();
    // 0x0101 takes the first row although it was added last, because the rows follow their codes
    // and not the time of arrival.
    QTRY_COMPARE_WITH_TIMEOUT(oPage.getStatusMessageList()->codes(), (QList<TUint>{0x0101, 0x0102}), g_iWAIT_MS);
    QCOMPARE(oPage.getStatusMessageList()->data(oPage.getStatusMessageList()->index(0, 2)).toString(),
             QStringLiteral("Configuration invalid. Using previous configuration."));
    // A bit without a record drops out of the list.
    m_poSims->with([&] { m_poSim->setStatusMessage(0x0101, QByteArray()); });
    oPage.updateStatusMessages();
    QTRY_COMPARE_WITH_TIMEOUT(oPage.getStatusMessageList()->codes(), QList<TUint>{0x0102}, g_iWAIT_MS);
    // Without any message the list says so instead of showing a blank table.
    oPage.resize(680, 480);
    oPage.show();
    auto* poEmpty = oPage.view()->viewport()->findChild<QLabel*>(QStringLiteral("noMessages"));
    QVERIFY(poEmpty != nullptr);
    // One message is still listed, so the note must stay hidden even though the page itself is
    // visible now.
    QVERIFY(!poEmpty->isVisible());
    m_poSims->with([&] {
        m_poSim->clearStatusMessage(0x0101);
        m_poSim->clearStatusMessage(0x0102);
    });
    oPage.updateStatusMessages();
    QTRY_VERIFY_WITH_TIMEOUT(oPage.getStatusMessageList()->codes().isEmpty(), g_iWAIT_MS);
    QVERIFY(poEmpty->isVisible());
    QCOMPARE(poEmpty->text(), QStringLiteral("No messages"));
    QUILLORIN_CHECK_GALLERY(&oPage, QStringLiteral("ryxmsg_status_empty"));
}

// The same label serves two purposes: "No messages" after a successful reading without results,
// and this text when the words cannot be read. The test goes from failed to successful and back to
// failed.
void CTestRyxMsgPages::statusPageSaysWhenItCannotRead()
{
    // Unread status words are no state: not "No messages" before the answer, nor after a failed reading, nor the
    // messages of an earlier reading.
    using CRecord = CSimRyxController::CRecord;
    // Refuses or allows the reading of the status words at 0x2F91 sub 1. The messages themselves
    // can still be read.
    const auto refuseWords = [this](bool a_bOn) {
        m_poSims->with([&] {
            if (a_bOn)
                m_poSim->setSdoAbort(0x2F91, 1, 0x06020000);
            else
                m_poSim->clearSdoAbort(0x2F91, 1);
        });
    };
    refuseWords(true);
    CRyxStatusPage oPage(nullptr);
    oPage.resize(680, 480);
    oPage.show();
    auto* poEmpty = oPage.view()->viewport()->findChild<QLabel*>(QStringLiteral("noMessages"));
    QVERIFY(poEmpty != nullptr);
    // Nothing has been answered yet at this point, so neither of the two texts would be true.
    QVERIFY(!poEmpty->isVisible());
    const QString oUnread = QStringLiteral("The state could not be read.");
    QTRY_VERIFY_WITH_TIMEOUT(poEmpty->isVisible(), g_iWAIT_MS);
    QCOMPARE(poEmpty->text(), oUnread);
    refuseWords(false);
    m_poSims->with([&] { m_poSim->setStatusMessage(0x0003, CRecord::message(0, 1765000000000ll, 15, 1020).bytes()); });
    oPage.updateStatusMessages();
    QTRY_COMPARE_WITH_TIMEOUT(oPage.getStatusMessageList()->codes(), QList<TUint>{0x0003}, g_iWAIT_MS);
    QVERIFY(!poEmpty->isVisible());
    refuseWords(true);
    oPage.updateStatusMessages();
    QTRY_VERIFY_WITH_TIMEOUT(poEmpty->isVisible(), g_iWAIT_MS);
    QCOMPARE(poEmpty->text(), oUnread);
    // The message read a moment ago has to leave the list, since after a failed reading nobody
    // knows whether it still applies.
    QVERIFY(oPage.getStatusMessageList()->codes().isEmpty());
    QUILLORIN_CHECK_GALLERY(&oPage, QStringLiteral("ryxmsg_status_unread"));
    refuseWords(false);
    m_poSims->with([&] { m_poSim->clearStatusMessage(0x0003); });
}

// The message log and the State page are open, an alert active, when the controller falls silent and another
// model boots at its node: nothing of the pages reaches the newcomer, neither before its refusal nor while it stays
// refused (the devices' witness sees no write, and the newcomer is asked nothing after its refusal); once the
// controller is back, both pages read it again.
void CTestRyxMsgPages::pagesAskNothingOfARefusedController()
{
    using CRecord = CSimRyxController::CRecord;
    setLog(numberedLog(0, 20), 0);
    m_poSims->with([&] { m_poSim->setStatusMessage(0x0003, CRecord::message(0, 1765000000000ll, 15, 1020).bytes()); });
    CMessageLogPage oLog(nullptr);
    CRyxStatusPage oState(nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(oLog.getMessageLogBuffer()->rowCount(), 20, g_iWAIT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(oState.getStatusMessageList()->codes(), QList<TUint>{0x0003}, g_iWAIT_MS);
    // The witness collects over the whole run of the program, so only growth beyond this size
    // counts as a write by this test.
    const int iWrong = NSimCanOpen::CSimSlave::witness().m_oWrong.size();
    // Counts the log lines that hold this node number between tabs, followed by the refusal text.
    // The count before the exchange is the base, since the event log may already contain such
    // lines.
    const auto refusals = [this] {
        return m_poBus->eventLog().count(QStringLiteral("\t%1\tDevice Verification failed").arg(g_u8NODE));
    };
    const int iRefusals = refusals();
    QSignalSpy oDown(CDeviceManager::getInstance(), &CDeviceManager::evDeviceDown);
    m_poSims->with([&] { m_poSim->powerOff(); });
    // The manager must have noticed the loss before the other model appears at the same node.
    // Otherwise the change could pass as a short interruption.
    QTRY_COMPARE_WITH_TIMEOUT(oDown.count(), 1, g_iWAIT_MS);
    CSimRyxGeneration* poNewcomer = nullptr;
    m_poSims->with([&] {
        poNewcomer = &m_poSims->addModel<CSimRyxGeneration>(g_u8NODE, CSimRyxGeneration::eGeneration5);
        poNewcomer->setRefusedIdentity(true);
    });
    QTRY_COMPARE_WITH_TIMEOUT(refusals(), iRefusals + 1, g_iWAIT_MS);
    // Identifying the newcomer takes some requests, and these are allowed. Only requests after the
    // refusal are forbidden, so the count is taken at this moment and compared after the pause.
    int iAsked = 0;
    m_poSims->with([&] { iAsked = poNewcomer->sdoRequests(); });
    // Longer than the log's range period and the State page's round.
    QTest::qWait(5500);
    int iAskedLater = 0;
    m_poSims->with([&] { iAskedLater = poNewcomer->sdoRequests(); });
    QCOMPARE(iAskedLater, iAsked);
    QVERIFY2(NSimCanOpen::CSimSlave::witness().m_oWrong.size() == iWrong, qPrintable(CPanelBus::wrongWrites()));
    // Both models use node 30, so the newcomer has to be off before the old controller comes back.
    // Clearing the transfers makes sure that the indexes found below were read after the return.
    m_poSims->with([&] {
        poNewcomer->powerOff();
        m_poSim->clearTransfers();
        m_poSim->powerOn();
    });
    QTRY_VERIFY_WITH_TIMEOUT(isUp(qobject_cast<CNode*>(handler())), g_iWAIT_MS);
    // Any selected index proves that the open log page has started to read again without being
    // reopened.
    QTRY_VERIFY_WITH_TIMEOUT(!readIndexes().isEmpty(), g_iWAIT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(oState.getStatusMessageList()->codes(), QList<TUint>{0x0003}, 3 * g_iWAIT_MS);
    m_poSims->with([&] { m_poSim->clearStatusMessage(0x0003); });
}

// Each page is run twice, once until its messages are shown and once destroyed right after its
// first picture, while the catalog may still be loading.
void CTestRyxMsgPages::pagesOpenWhileTheirCatalogLoads_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("leaveAtOnce");
    for (const char* pcPage : {"status", "messagelog"}) {
        QTest::addRow("%s", pcPage) << QString::fromLatin1(pcPage) << false;
        QTest::addRow("%s left at once", pcPage) << QString::fromLatin1(pcPage) << true;
    }
}

void CTestRyxMsgPages::pagesOpenWhileTheirCatalogLoads()
{
    // Parsing the message catalog is no part of a page's first picture: the page is painted with its busy sign
    // while the catalog is parsed beside the GUI thread, and names the controller's messages once it is in. A page
    // left before then never sees its catalog.
    QFETCH(QString, page);
    QFETCH(bool, leaveAtOnce);
    using CRecord = CSimRyxController::CRecord;
    setLog({numbered(5)}, 0);
    m_poSims->with([&] { m_poSim->setStatusMessage(0x0003, CRecord::message(0, 1765000000000ll, 15, 1020).bytes()); });
    // Calls begun elsewhere may still be running. The wait further down is satisfied once no more
    // are running than at this point.
    const int iCallsBefore = NPlatform::CBackgroundCall::running();
    // What counts is where the parse ran, not that something was started beside the GUI thread.
    QLoggingCategory::setFilterRules(QStringLiteral("quillorin.catalog.debug=true"));
    // Each data row expects its own single parse, so the counters start from 0 for every row.
    g_iParsedOnGuiThread = 0;
    g_iParsedBeside = 0;
    g_pfnPreviousHandler = qInstallMessageHandler(&noteCatalogParse);
    // Runs on every way out, including the early return of a failed check, so the counting handler
    // never outlives this test.
    const auto oRestore = qScopeGuard([] {
        qInstallMessageHandler(g_pfnPreviousHandler);
        QLoggingCategory::setFilterRules(QString());
    });
    std::unique_ptr<QWidget> poPage;
    if (page == "status")
        poPage.reset(new CRyxStatusPage(nullptr));
    else
        poPage.reset(new CMessageLogPage(nullptr));
    showForPicture(poPage.get());
    // Looked for right after the first picture. If the constructor had waited for the catalog, the
    // busy sign could already be gone.
    QVERIFY(poPage->findChild<CShowStatus_X*>() != nullptr);
    if (leaveAtOnce) {
        // The page goes while its catalog may still be parsed. The result then has no receiver,
        // and the test passes only if the late answer does no harm.
        poPage.reset();
    } else if (auto* poStatus = qobject_cast<CRyxStatusPage*>(poPage.get())) {
        QTRY_COMPARE_WITH_TIMEOUT(column(poStatus->getStatusMessageList(), 2),
                                  QStringList{"Invalid coil data received."}, g_iWAIT_MS);
    } else if (auto* poLog = qobject_cast<CMessageLogPage*>(poPage.get())) {
        QTRY_COMPARE_WITH_TIMEOUT(column(poLog->getMessageLogBuffer(), 3), expectedTexts(5, 1), g_iWAIT_MS);
    }
    // Also needed for the page left at once: its parse runs to the end and has to be counted
    // before the counters are compared.
    QTRY_VERIFY_WITH_TIMEOUT(NPlatform::CBackgroundCall::running() <= iCallsBefore, g_iWAIT_MS);
    QCOMPARE(g_iParsedBeside.load(), 1);
    QCOMPARE(g_iParsedOnGuiThread.load(), 0);
    if (poPage)
        QVERIFY(poPage->findChild<CShowStatus_X*>() == nullptr);
    poPage.reset();
    // Destroying the page does not end requests already handed to the worker. They have to finish
    // before the simulator's messages are cleared.
    NCommon::CDeviceRequests::waitForWorker();
    m_poSims->with([&] {
        m_poSim->setMessageLog({});
        m_poSim->clearStatusMessage(0x0003);
    });
}

void CTestRyxMsgPages::trendCurvesStartAtNaN()
{
    CFiringAnglesTrend oTrend(nullptr);
    const int iOutputs = CSimRyx3::m_iOUTPUTS;
    QCOMPARE(oTrend.chart()->m_u8CurveCount, quint8(iOutputs));
    QCOMPARE(oTrend.chart()->m_oNames.value(0), handler()->getOutputLabel(0));
    // Without process data every curve waits at NaN.
    for (double dValue : oTrend.currentValues())
        QVERIFY(std::isnan(dValue));
    // The chart may have received samples when it was built, so the size now is the base and only
    // the growth is checked.
    const int iSamples = oTrend.chart()->curveData(0).m_oValue.size();
    // A short vector sets its outputs only; every update adds one point to every curve that has a value.
    oTrend.updateBankA({-12.0f, 20.0f});
    // Only the first two outputs were given. The third stays NaN, which shows that a short vector
    // neither clears nor zeroes the rest.
    QCOMPARE(oTrend.currentValues().value(0), -12.0);
    QCOMPARE(oTrend.currentValues().value(1), 20.0);
    QVERIFY(std::isnan(oTrend.currentValues().value(2)));
    oTrend.updateBankB({});
    // Two updates, two points: the one for bank B carried no values but still drew the known
    // values again. Output 2 has never had a value and so has no point.
    QCOMPARE(oTrend.chart()->curveData(0).m_oValue.size(), iSamples + 2);
    QCOMPARE(oTrend.chart()->curveData(2).m_oValue.size(), 0);
    // Once the active schedule's limits (-30 and -15 degrees) are read, the axis is fixed between them, widened
    // above to hold the values already drawn.
    QTRY_VERIFY_WITH_TIMEOUT(!oTrend.chart()->m_bAutoScale, g_iWAIT_MS);
    // The limits are read in the background, which is why the end of the automatic scaling is
    // awaited first. The lower limit -30 already covers -12. The value 20 lies above -15, and the
    // axis ends one degree beyond it, at 21.
    QCOMPARE(oTrend.chart()->m_f64YMin, -30.0);
    QCOMPARE(oTrend.chart()->m_f64YMax, 21.0);
}

void CTestRyxMsgPages::angleTrendAxisHoldsTheLimitsAndTheValues_data()
{
    // Limits in degrees as sub 3 and sub 4 of the schedule hold them; the 12 outputs' angles spread evenly from
    // the first to the last.
    QTest::addColumn<int>("schedule");
    // The axis starts from the two limits, whichever is larger, and is widened to one degree
    // beyond values outside them: -33 and -12 against -30 and -15 give -34 and -11.
    QTest::addColumn<double>("sub3");
    QTest::addColumn<double>("sub4");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("last");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<double>("axisMin");
    QTest::addColumn<double>("axisMax");
    // Angles before top dead centre are negative: the limits of the schedule bracket them and are the axis.
    QTest::newRow("limits bracket the values") << 0 << -30.0 << -15.0 << -23.5 << -20.5 << true << -30.0 << -15.0;
    // The larger limit stands in sub 3 here. The result must be the same as in the row before.
    QTest::newRow("limits in reverse order") << 0 << -15.0 << -30.0 << -23.5 << -20.5 << true << -30.0 << -15.0;
    QTest::newRow("schedule B's limits") << 1 << -28.0 << -12.0 << -23.5 << -20.5 << true << -28.0 << -12.0;
    QTest::newRow("values beyond both limits") << 0 << -30.0 << -15.0 << -33.0 << -12.0 << true << -34.0 << -11.0;
    // Narrower than the chart's span of 10: widened around the middle of limits and values.
    QTest::newRow("narrow limits") << 0 << -23.0 << -21.0 << -22.5 << -21.5 << true << -27.0 << -17.0;
    // Neither A nor B active: both limits read as 0, the axis starts from 0 to 100 and holds the values.
    QTest::newRow("no active schedule") << 2 << -30.0 << -15.0 << -23.5 << -20.5 << true << -24.5 << 100.0;
    // The axis values of this row are placeholders. Without readable limits the test only checks
    // that the chart goes on scaling by itself.
    QTest::newRow("limits unreadable") << 0 << -30.0 << -15.0 << -23.5 << -20.5 << false << 0.0 << 0.0;
}

void CTestRyxMsgPages::angleTrendAxisHoldsTheLimitsAndTheValues()
{
    QFETCH(int, schedule);
    QFETCH(double, sub3);
    QFETCH(double, sub4);
    QFETCH(double, first);
    QFETCH(double, last);
    QFETCH(bool, readable);
    QFETCH(double, axisMin);
    QFETCH(double, axisMax);
    const int iOutputs = CSimRyx3::m_iOUTPUTS;
    // Angles and limits are held in steps of 0.02 degrees: -23.5 becomes -1175. The result is
    // rounded because the division may end just beside the whole number, and a plain cast would
    // then lose a step.
    auto raw = [](double a_dDegrees) { return qint16(std::lround(a_dDegrees / 0.02)); };
    // Output 0 gets exactly "first" and output 11 exactly "last", with equal steps between them.
    // These two are the extremes that the axis has to hold.
    auto angle = [&](int a_i) { return first + (last - first) * a_i / (iOutputs - 1); };
    // The object whose sub 4 is refused in the unreadable row. Schedule 1 is B at 0x2240, and any
    // other number uses A at 0x2230.
    const TUint16 u16Schedule = schedule == 1 ? 0x2240 : 0x2230;
    QVector<TUint> aSimLimits;
    // Remembers the simulator's own limits in the order 0x2230 sub 3, sub 4, 0x2240 sub 3, sub 4.
    // The loop at the end depends on this order.
    m_poSims->with([&] {
        for (TUint16 u16Index : {TUint16(0x2230), TUint16(0x2240)})
            aSimLimits << m_poSim->u32(u16Index, 3) << m_poSim->u32(u16Index, 4);
        for (TUint16 u16Index : {TUint16(0x2230), TUint16(0x2240)}) {
            m_poSim->setU16(u16Index, 3, TUint16(raw(sub3)), false);
            m_poSim->setU16(u16Index, 4, TUint16(raw(sub4)), false);
        }
        if (!readable)
            m_poSim->setSdoAbort(u16Schedule, 4, 0x06020000);
        m_poSim->setActiveSchedule(TUint8(schedule));
        for (int i = 0; i < iOutputs; ++i)
            m_poSim->setOutputRaw(i, 0, 60, 30, raw(angle(i)), 80);
        m_poSim->publish();
    });
    // The trend takes its first values from the handler when it is built, so the new angles and
    // the schedule have to be there before. Otherwise the axis would be fitted to those of the row
    // before.
    QTRY_VERIFY_WITH_TIMEOUT(handler()->getLiveValues().m_oBankA.m_af32FiringAngles.value(iOutputs - 1)
                                 == TFloat32(last),
                             g_iWAIT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(int(handler()->getLiveValues().m_eSchedule), schedule, g_iWAIT_MS);
    {
        CFiringAnglesTrend oTrend(nullptr);
        QCOMPARE(oTrend.currentValues().value(iOutputs - 1), last);
        if (readable) {
            QTRY_VERIFY_WITH_TIMEOUT(!oTrend.chart()->m_bAutoScale, g_iWAIT_MS);
            QCOMPARE(oTrend.chart()->m_f64YMin, axisMin);
            QCOMPARE(oTrend.chart()->m_f64YMax, axisMax);
            // The fields of the chart are the wanted axis, and the scale division is what Qwt
            // really draws. Both are compared, so that rounding to neat steps by the plot would be
            // noticed.
            QCOMPARE(oTrend.chart()->axisScaleDiv(QwtPlot::yLeft).lowerBound(), axisMin);
            QCOMPARE(oTrend.chart()->axisScaleDiv(QwtPlot::yLeft).upperBound(), axisMax);
        } else {
            // Without limits the chart keeps scaling from its values.
            NCommon::CDeviceRequests::waitForWorker();
            // The refused answer has to be delivered before the check. Without this the flag would
            // still be set simply because nothing had arrived yet.
            QApplication::processEvents();
            QVERIFY(oTrend.chart()->m_bAutoScale);
        }
    }
    m_poSims->with([&] {
        m_poSim->clearSdoAbort(u16Schedule, 4);
        // Unpacks the four saved limits: i / 2 selects the object and i % 2 the sub-index, so i =
        // 2 is 0x2240 sub 3.
        for (int i = 0; i < 4; ++i)
            m_poSim->setU16(i < 2 ? 0x2230 : 0x2240, TUint8(3 + i % 2), TUint16(aSimLimits.at(i)), false);
        m_poSim->setActiveSchedule(0);
        m_poSim->publish();
    });
    // The next row must not see this row's schedule, so the handler has to have received the reset
    // first.
    QTRY_COMPARE_WITH_TIMEOUT(int(handler()->getLiveValues().m_eSchedule), 0, g_iWAIT_MS);
}

// Covers the two levels of the plot handler. Back from a trend returns to the menu and stays
// inside the handler. Only Back from the menu itself asks the parent to take over.
void CTestRyxMsgPages::trendMenusAndBack()
{
    auto buttons = [](QWidget* a_poMenu) {
        QStringList aTexts;
        for (NCommon::CToolButton* poButton : a_poMenu->findChildren<NCommon::CToolButton*>())
            aTexts.append(poButton->text());
        return aTexts;
    };
    {
        CRyxPlotSubmenuHandler oHandler(nullptr);
        QSignalSpy oUp(&oHandler, &NCommon::CMenuHandler::evMoveOneLevelUp);
        QVERIFY(oHandler.isInMenu());
        QCOMPARE(buttons(oHandler.currentWidget()), (QStringList{"Firing Angles", "High Voltages"}));
        // Emits the menu's signal in place of a click on the button. The wait allows for a page
        // that is exchanged later from the event loop.
        emit qobject_cast<CPlotSubmenu*>(oHandler.currentWidget())->evOpenSecondaryVoltagesTrend();
        QTRY_VERIFY(qobject_cast<CSecondaryVoltageTrend*>(oHandler.currentWidget()) != nullptr);
        QVERIFY(!oHandler.isInMenu());
        oHandler.onBackButton();
        QVERIFY(qobject_cast<CPlotSubmenu*>(oHandler.currentWidget()) != nullptr);
        // Going back from the trend must not already have been reported to the parent, or one
        // press would skip the menu.
        QCOMPARE(oUp.count(), 0);
        oHandler.onBackButton();
        QCOMPARE(oUp.count(), 1);
    }
}

// The handler gets its message log and plot pages through static builders, which have to be set
// before the pages are opened. The order of the pages behind the message log entry is fixed by
// this test: the State page first, the log as the next one.
void CTestRyxMsgPages::guiHandlerOpensTheSeries()
{
    // As the program installs them.
    CRyxGuiHandler::setMessageLogFactoryBuilder([](QWidget* a_poParent) -> NCommon::IAbstractSubpageFactory* {
        return new CMessageFactory(a_poParent);
    });
    CRyxGuiHandler::setPlotHandlerBuilder(
        [](QWidget* a_poParent) -> NCommon::CMenuHandler* { return new CRyxPlotSubmenuHandler(a_poParent); });
    setLog({}, 0);
    CRyxGuiHandler oHandler(nullptr);
    oHandler.onMessageLogPage();
    QVERIFY(oHandler.currentSubpageHandler() != nullptr);
    QVERIFY(qobject_cast<CRyxStatusPage*>(oHandler.currentSubpageHandler()->currentPage()) != nullptr);
    oHandler.currentSubpageHandler()->onNext();
    QVERIFY(qobject_cast<CMessageLogPage*>(oHandler.currentSubpageHandler()->currentPage()) != nullptr);
    oHandler.onBackButton();
    QVERIFY(oHandler.isMainMenu());
    oHandler.onPlotPage();
    QVERIFY(qobject_cast<CRyxPlotSubmenuHandler*>(oHandler.currentPlotHandler()) != nullptr);
    emit oHandler.currentPlotHandler()->evMoveOneLevelUp();
    QTRY_VERIFY(oHandler.isMainMenu());
    // The builders are static and outlive oHandler, so they are cleared for the tests that follow.
    CRyxGuiHandler::setMessageLogFactoryBuilder({});
    CRyxGuiHandler::setPlotHandlerBuilder({});
}

// The actions dialog opens above the dark pages at night: its own ground is dark then, light by day.
void CTestRyxMsgPages::actionsDialogFollowsTheNight()
{
    // The mode is set before the dialog is built, and each mode gets a new dialog. The test
    // therefore covers the colours at opening, not a change while it is open.
    for (const bool bNight : {false, true}) {
        NConfig::CSystemConfiguration::instance()->setNightMode(bNight);
        CMessageLogDialog oDialog(nullptr, true);
        oDialog.show();
        QApplication::processEvents();
        const QImage oPicture = oDialog.grab().toImage();
        long long llSum = 0;
        for (int iY = 0; iY < oPicture.height(); ++iY)
            for (int iX = 0; iX < oPicture.width(); ++iX)
                llSum += QColor(oPicture.pixel(iX, iY)).lightness();
        // The mean lightness over the whole picture, from 0 to 255. Text and buttons hardly shift
        // it, and the gap between 110 and 150 keeps a medium grey from passing in either mode.
        // qMax() avoids a division by zero for an empty picture.
        const long long llMean = llSum / qMax(1, oPicture.width() * oPicture.height());
        QVERIFY2(bNight ? llMean < 110 : llMean > 150, qPrintable(QString::number(llMean)));
    }
    NConfig::CSystemConfiguration::instance()->setNightMode(false);
}

void CTestRyxMsgPages::gallery_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("language");
    // Six pages in three languages make 18 rows. The row's name becomes part of the picture's file
    // name in gallery(), so renaming a row renames its pictures.
    for (const char* pcPage : {"messagelog", "actions", "status", "trendsmenu", "anglestrend", "voltagetrend"}) {
        QTest::newRow(pcPage) << QString::fromLatin1(pcPage) << 44;
        QTest::addRow("%s_de", pcPage) << QString::fromLatin1(pcPage) << 49;
        QTest::addRow("%s_pl", pcPage) << QString::fromLatin1(pcPage) << 48;
    }
}

void CTestRyxMsgPages::gallery()
{
    QFETCH(QString, page);
    QFETCH(int, language);
    QVERIFY(NConfig::CSystemConfiguration::instance()->setLanguageCode(TUint16(language)));
    const QString oDir = QStringLiteral(QUILLORIN_GALLERY_DIR);
    QDir().mkpath(oDir);
    // Created before any page, so that it also catches the style sheet warnings raised while the
    // pages are built. They are checked at the very end.
    NGallery::CSheetWarnings oSheetWarnings;
    using CRecord = CSimRyxController::CRecord;
    // 1234 operating hours in microseconds. The records below add their offsets in microseconds
    // here and in milliseconds to the wall clock, so both advance together.
    const quint64 u64Hours = 1234ull * 3600000000ull;
    const qint64 i64Time = 1765810800000ll;
    const QList<QByteArray> aLog = {
        CRecord::message(u64Hours, i64Time, 4, 0x1001).add(10, 24.1f).add(11, quint64(2)).add(12, quint64(1))
            .add(13, quint64(0)).add(14, quint64(15)).bytes(),
        CRecord::message(u64Hours + 5000000, i64Time + 5000, 4, 0x1002).bytes(),
        CRecord::message(u64Hours + 60000000, i64Time + 60000, 2, 0x1003).bytes(),
        CRecord::message(u64Hours + 90000000, i64Time + 90000, 3, 0x1001).add(10, quint64(1))
            .add(11, QStringLiteral("Oil pressure")).bytes(),
        CRecord::message(u64Hours + 95000000, i64Time + 95000, 1, 0x1009).add(10, quint64(1812)).add(11, quint64(7))
            .add(13, quint64(1800)).bytes(),
        CRecord::message(u64Hours + 99000000, i64Time + 99000, 3, 0x1003).bytes(),
        CRecord::message(u64Hours + 99500000, i64Time + 99500, 4, 0x1008).bytes(),
    };
    m_poSims->with([&] {
        m_poSim->setMessageLog(aLog, 4000);
        // Two messages for the State page. The second carries value 4 with bit 0 set and is
        // therefore drawn greyed, so the picture shows both styles.
        m_poSim->setStatusMessage(0x0001, CRecord::message(u64Hours, i64Time, 15, 1040).bytes());
        m_poSim->setStatusMessage(0x0102, CRecord::message(u64Hours + 3000000, i64Time + 3000, 15, 1070)
                                              .add(10, 2.5f).add(11, 3.5f).add(12, 3.8f).add(4, quint64(1)).bytes());
        m_poSim->setSpeed(1500);
        // Angles as a running controller sends them: about 22 degrees before top dead centre, each output at its own
        // offset of up to 1.5 degrees.
        for (int i = 0; i < CSimRyx3::m_iOUTPUTS; ++i)
            m_poSim->setOutputRaw(i, 0, 60, 30,
                                  qint16(-1095 + std::lround(-75 + 150.0 * ((7 * i) % CSimRyx3::m_iOUTPUTS)
                                                                     / (CSimRyx3::m_iOUTPUTS - 1))),
                                  TUint8(80 + i));
        // The raw angles just set run from -1170 to -1020, which is -23.4 to -20.4 degrees. Since
        // 7 and 12 have no common factor, (7 * i) % 12 takes each value from 0 to 11 once, so the
        // offsets are spread evenly but do not rise with the output number.
        m_poSim->publish();
    });
    QTRY_VERIFY_WITH_TIMEOUT(handler()->getLiveValues().m_u16Speed == 1500, g_iWAIT_MS);
    for (const bool bNight : {false, true}) {
        NConfig::CSystemConfiguration::instance()->setNightMode(bNight);
        std::unique_ptr<QWidget> poPage;
        if (page == "messagelog")
            poPage.reset(new CMessageLogPage(nullptr));
        else if (page == "actions")
            poPage.reset(new CMessageLogDialog(nullptr, true));
        else if (page == "status")
            poPage.reset(new CRyxStatusPage(nullptr));
        else if (page == "trendsmenu")
            poPage.reset(new CPlotSubmenu(nullptr));
        else if (page == "anglestrend")
            poPage.reset(new CFiringAnglesTrend(nullptr));
        else
            poPage.reset(new CSecondaryVoltageTrend(nullptr));
        // The dialog keeps its own size, while the pages are brought to the size of the panel.
        if (page == "actions") {
            poPage->show();
            QApplication::processEvents();
        } else {
            showForPicture(poPage.get());
        }
        // Three rounds of process data, with time in between for the page to take them in and draw
        // them.
        for (int i = 0; i < 3; ++i) {
            m_poSims->with([&] { m_poSim->publish(); });
            QTest::qWait(400);
        }
        if (auto* poLog = qobject_cast<CMessageLogPage*>(poPage.get())) {
            QTRY_COMPARE_WITH_TIMEOUT(poLog->getMessageLogBuffer()->rowCount(), aLog.size(), g_iWAIT_MS);
            // The messages are what the log is read for: their column is the widest by half again.
            QApplication::processEvents();
            auto* poView = poLog->findChild<QTreeView*>();
            QVERIFY(poView != nullptr);
            // Written without fractions: twice the message column against three times the other,
            // so a time column of 100 px requires at least 150 px for the messages.
            for (int iColumn = 0; iColumn < 3; ++iColumn)
                QVERIFY2(2 * poView->columnWidth(3) >= 3 * poView->columnWidth(iColumn),
                         qPrintable(QStringLiteral("column %1: %2, messages %3")
                                        .arg(iColumn)
                                        .arg(poView->columnWidth(iColumn))
                                        .arg(poView->columnWidth(3))));
        }
        if (auto* poStatus = qobject_cast<CRyxStatusPage*>(poPage.get()))
            QTRY_COMPARE_WITH_TIMEOUT(poStatus->getStatusMessageList()->rowCount(), 2, g_iWAIT_MS);
        // The history is added only now, around the values received meanwhile. The chart's timer
        // slot is then called directly, so that the picture does not depend on when the timer
        // fires.
        if (auto* poTrend = qobject_cast<CRyxLiveTrend*>(poPage.get())) {
            fillHistory(poTrend);
            poTrend->chart()->onTimeout();
        }
        QApplication::processEvents();
        // The row "status_de" at night gives ryxmsg_status_de_night.
        const QString oName =
            QStringLiteral("ryxmsg_%1_%2").arg(QString::fromLatin1(QTest::currentDataTag()), bNight ? "night" : "day");
        QUILLORIN_SAVE_GALLERY(poPage.get(), oDir, oName);
    }
    NConfig::CSystemConfiguration::instance()->setNightMode(false);
    NConfig::CSystemConfiguration::instance()->setLanguageCode(44);
    m_poSims->with([&] {
        m_poSim->setMessageLog({});
        m_poSim->clearStatusMessage(0x0001);
        m_poSim->clearStatusMessage(0x0102);
    });
    QVERIFY2(oSheetWarnings.messages().isEmpty(), qPrintable(oSheetWarnings.messages().join(QLatin1Char('\n'))));
}

// Repeats the main checks on another generation. The ring starts at index 65535, so its three
// entries lie at 65535, 0 and 1, and the one appended later at 2. The wrap therefore falls inside
// the very first reading.
void CTestRyxMsgPages::hundredSeriesRingStatusAndTrendsMenu()
{
    // The momentary device is cleared before the node is removed, and the new one is set only
    // after it has come up. From here on handler() without an argument returns null.
    CDeviceManager::getInstance()->setMomentaryDevice(nullptr);
    CDeviceManager::getInstance()->removeCANopenDevice(g_u8NODE);
    addController(NConfig::eDeviceType_RYX100, g_u8NODE_100);
    CDeviceManager::getInstance()->setMomentaryDevice(handler(g_u8NODE_100));
    m_poSims->with([&] {
        m_poSim100->setMessageLog(numberedLog(0, 3), 65535);
        m_poSim100->setStatusMessage(0x0001, CSimRyxController::CRecord::message(0, 0, 15, 1020).bytes());
    });
    {
        CMessageLogPage oPage(nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!oPage.isInitializing(), g_iWAIT_MS);
        QCOMPARE(column(oPage.getMessageLogBuffer(), 3), expectedTexts(0, 3));
        m_poSims->with([&] { m_poSim100->appendMessage(numbered(3)); });
        QTRY_COMPARE_WITH_TIMEOUT(column(oPage.getMessageLogBuffer(), 3), expectedTexts(0, 4), g_iWAIT_MS);
    }
    {
        CRyxStatusPage oPage(nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(column(oPage.getStatusMessageList(), 2), QStringList{"Invalid coil data received."},
                                  5000);
    }
    // The demo's script: three entries at the start, one every 20 s, the alarm with its status message while the
    // alert lasts, and an entry for each acknowledgement.
    m_poSims->with([&] {
        m_poSim100->setMessageLog({});
        m_poSim100->clearStatusMessage(0x0001);
        m_poSim100->setScripted(true);
        m_poSim100->advance(1);
        m_poSim100->advance(80000);
        // The script is stopped before the page opens, so that the log grows only through the
        // acknowledgement sent below.
        m_poSim100->setScripted(false);
    });
    {
        CMessageLogPage oPage(nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!oPage.isInitializing(), g_iWAIT_MS);
        // Sent after the first reading is done. The last line expected, "All alarms reset.", thus
        // has to reach the page as a new entry.
        handler(g_u8NODE_100)->sendCommand21();
        const QStringList aExpected{"Device (firmware 2.1.0.15) started at a supply voltage of 24.1 V.",
                                    "Date and time set.",
                                    "Configuration received (valid = 1, data changed = 0).",
                                    "Configuration changed.",
                                    "Alarm 1 \"Oil pressure\" triggered.",
                                    "All alarms reset."};
        QTRY_COMPARE_WITH_TIMEOUT(column(oPage.getMessageLogBuffer(), 3), aExpected, g_iWAIT_MS);
        CRyxStatusPage oStatus(nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(column(oStatus.getStatusMessageList(), 2), QStringList{"Pickup configuration invalid."},
                                  5000);
    }
    // It measures no secondary voltages.
    CPlotSubmenu oMenu(nullptr);
    // The menu is built for the momentary device. On the third generation it had two buttons, as
    // trendMenusAndBack() checks, and here only the angles may be left.
    QStringList aButtons;
    for (NCommon::CToolButton* poButton : oMenu.findChildren<NCommon::CToolButton*>())
        aButtons.append(poButton->text());
    QCOMPARE(aButtons, QStringList{"Firing Angles"});
}

// The pages are widgets, so this test needs the full QApplication that QTEST_MAIN creates.
QTEST_MAIN(CTestRyxMsgPages)
#include "tst_ryxmsg_pages.moc"
