/*
 * Exercises the settings service CSystemConfiguration: its setters, its storage in
 * "Configuration.xml", its reaction to card events, and its deferred device changes. init() gives
 * a test its own root folder, signal handler and media watcher, and makeConfig() builds a service
 * on the latter two. Tests drive that service through setters, direct card events, or folders made
 * and removed below the root. Fake device controls record or hold back what the service asks of
 * the bus, while a recorder takes the place of the user at message boxes. The singleton, the
 * digital output handler, the default locale and the box hook are process-wide, so what a test
 * does to them can reach the next one.
 */
#include "access/level/accesslevel.h"
#include "common/keypad/icons.h"
#include "common/messagebox.h"
#include "communication/digitaloutputhandler.h"
#include "config/model/devicecontrol.h"
#include "config/systemconfiguration.h"
#include "core/services/inotiffy.h"
#include "core/services/signalhandler.h"
#include "core/settingslink.h"
#include "platform/storedfile.h"
#include "screensaver/screensaver.h"
#include "testroot.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

#include <cerrno>

#include <functional>
#include <memory>

using NConfig::CDeviceInfo;
using NConfig::CSystemConfiguration;

namespace {

// This is the path as the service knows it. The root's readFile() and writeFile() and the data's
// readXml() take it like this, while plain Qt calls need m_poRoot->path() around it.
const QString g_oCONFIG = QStringLiteral("/usr/local/share/quillorin/Configuration.xml");

// Records what the settings service asks of the device manager and the CANopen interface.
class CFakeDeviceControl : public NConfig::IDeviceControl
{
public:
    void setLogging(TUint8 a_u8NodeId, int a_iMode) override
    {
        // Tests compare these strings literally, for example "setLogging 5 2" for node 5 and mode
        // 2, so the wording and the argument order are part of the checks.
        m_oCalls << QStringLiteral("setLogging %1 %2").arg(a_u8NodeId).arg(a_iMode);
    }
    void setLoggingState(TUint8 a_u8NodeId, int a_iState) override
    {
        m_oCalls << QStringLiteral("setLoggingState %1 %2").arg(a_u8NodeId).arg(a_iState);
    }
    bool registerCOB(TUint16 a_u16Id) override
    {
        // An id that is already in the set is refused and stays registered. That is how a test
        // makes a node id count as taken by another device.
        if (m_oCobs.contains(a_u16Id))
            return false;
        m_oCobs.insert(a_u16Id);
        return true;
    }
    void unregisterCOB(TUint16 a_u16Id) override { m_oCobs.remove(a_u16Id); }
    int setNodeId(TUint8 a_u8NodeId) override
    {
        m_oCalls << QStringLiteral("setNodeId %1").arg(a_u8NodeId);
        return 0;
    }
    int setBaudrate(int a_iIndex) override
    {
        // Indexes 2 to 5 are kept and others fall back to 3, so 1 becomes 3 and 5 stays 5. The
        // result is 0 in both cases; the index in effect has to be read through getBaudrate().
        m_iBaudrate = (a_iIndex >= 2 && a_iIndex <= 5) ? a_iIndex : 3;
        return 0;
    }
    int getBaudrate() override { return m_iBaudrate; }

    QStringList m_oCalls;
    QSet<TUint16> m_oCobs;
    int m_iBaudrate = 3;
};

// A device manager whose changes wait in their release (a node that does not answer) until the test lets them
// finish or the program ends without them; it refuses what the test says.
class CHeldChanges : public CFakeDeviceControl
{
public:
    // Queues the change and its completion as one unit and runs neither. Both functions are
    // captured by copy because they have to outlive this call, and the completion runs directly
    // after the change.
    bool changeDevices(std::function<void()> a_oChange, std::function<void()> a_oDone) override
    {
        m_aHeld.append([a_oChange, a_oDone] {
            a_oChange();
            a_oDone();
        });
        return true;
    }
    // Lets the oldest held change finish.
    void finishOne()
    {
        // The entry leaves the list before it runs, because its completion may call
        // changeDevices() again and append to the same list, as the edit in
        // deviceChangeIsSavedBeforeItRuns() does. The list must not be empty here.
        const std::function<void()> oChange = m_aHeld.takeFirst();
        oChange();
    }
    // The 5 stands for any non-zero result, since the callers in this test compare with 0. A
    // refused call does not reach the base class, so it is neither recorded nor applied.
    int setNodeId(TUint8 a_u8NodeId) override { return m_bRefuse ? 5 : CFakeDeviceControl::setNodeId(a_u8NodeId); }
    int setBaudrate(int a_iIndex) override { return m_bRefuse ? 5 : CFakeDeviceControl::setBaudrate(a_iIndex); }
    NConfig::EAddResult addCANopenDevice(const CDeviceInfo& a_roDevice, int) override
    {
        // A refused device is not remembered, so holdsDevice() keeps answering false for it.
        if (m_bRefuse)
            return NConfig::eRegisterFailed;
        m_oHeldDevices << a_roDevice.m_u16NodeId;
        return NConfig::eAdded;
    }
    // While refusing, the short circuit leaves the set untouched. Otherwise QSet::remove()
    // supplies the answer: true if the node was there, false if it was not.
    bool removeCANopenDevice(TUint8 a_u8NodeId) override { return !m_bRefuse && m_oHeldDevices.remove(a_u8NodeId); }
    bool holdsDevice(const CDeviceInfo& a_roDevice) override
    {
        return m_oHeldDevices.contains(a_roDevice.m_u16NodeId);
    }

    // Oldest first. Changes still in the list when the object goes are dropped without running,
    // which is how a program end during the release looks to the service.
    QList<std::function<void()>> m_aHeld;
    QSet<TUint16> m_oHeldDevices;
    // Looked at when a change runs, not when it is queued, so a test can queue a change first and
    // decide afterwards whether it is refused.
    bool m_bRefuse = false;
};

// The logging flag decides whether the service addresses the device when recording starts or
// stops. With nodes 5 and 40 flagged and node 80 not, only 5 and 40 get a setLogging call.
CDeviceInfo device(NConfig::eDeviceType a_eType, TUint16 a_u16Node, bool a_bLogging)
{
    CDeviceInfo oDevice(a_eType);
    oDevice.m_u16NodeId = a_u16Node;
    oDevice.m_bLogging = a_bLogging;
    return oDevice;
}

// Counts the boxes shown and answers each at once, unless a test gives its own answer.
struct TBoxRecorder
{
    TBoxRecorder()
    {
        // The hook captures this, so the recorder has to stay at its address for as long as the
        // hook is set. Title and text are noted before the answer is chosen, and m_oAnswer is
        // looked up per box, so a test may assign it after construction.
        CMessageBox::setHook([this](QMessageBox& a_roBox) {
            m_oTitles << a_roBox.windowTitle();
            m_oTexts << a_roBox.text();
            return m_oAnswer ? m_oAnswer(a_roBox) : true;
        });
    }
    // The hook is process-wide. Left in place, it would call into a destroyed recorder when the
    // next box is shown.
    ~TBoxRecorder() { CMessageBox::setHook(nullptr); }

    QStringList m_oTitles;
    QStringList m_oTexts;
    // Its result goes back to CMessageBox: true counts as answered at once, while false lets the
    // box open and run its own event loop until something closes it.
    std::function<bool(QMessageBox&)> m_oAnswer;
};

using TCardSteps = QList<QPair<int, bool>>;

} // namespace

// Each private slot is a test, and a slot with the suffix _data supplies the rows for the slot of
// the same name. Qt Test calls init() and cleanup() around every row, so rows do not share a root,
// a signal handler or a watcher.
class TstSettings : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CTestRoot> m_poRoot;
    std::unique_ptr<NCore::CSignalHandler> m_poSignals;
    std::unique_ptr<NCore::CINotiffy> m_poWatcher;

    // The service receives plain pointers to the signal handler and the watcher, so it must be
    // gone before cleanup() resets them. Tests keep the result in a local variable, which also
    // goes when a failing QVERIFY returns early.
    std::unique_ptr<CSystemConfiguration> makeConfig()
    {
        auto poConfig = std::make_unique<CSystemConfiguration>(m_poSignals.get(), m_poWatcher.get());
        NCore::attachSettings(poConfig.get());
        return poConfig;
    }

private slots:
    void init()
    {
        // The root comes first, as the folders below are made in it. No card folder is made here,
        // so a service starts without a card unless the test adds "/media/mmcblk1p1" before
        // makeConfig().
        m_poRoot = std::make_unique<CTestRoot>();
        QVERIFY(m_poRoot->mkdir("/usr/local/share/quillorin"));
        QVERIFY(m_poRoot->mkdir("/media"));
        m_poSignals = std::make_unique<NCore::CSignalHandler>();
        m_poWatcher = std::make_unique<NCore::CINotiffy>();
        // The process-wide service exists before any box asks it for the pop-up setting.
        CSystemConfiguration::instance()->setPopUps(true);
    }

    void cleanup()
    {
        // Taken down in the reverse order of init(), so the watcher and the signal handler go
        // while the root they worked in still exists.
        m_poWatcher.reset();
        m_poSignals.reset();
        m_poRoot.reset();
    }

    void defaultsAndSingleton()
    {
        QCOMPARE(singlton_SystemConfig, CSystemConfiguration::instance());
        auto poConfig = makeConfig();
        QCOMPARE(poConfig->m_oVersion, QStringLiteral("2.2.0"));
        QVERIFY(!poConfig->isDemoMode());
        QVERIFY(!poConfig->isSdCardMounted()); // no card below the root
        QCOMPARE(poConfig->getLogStartDelay(), 5000);
        // This default is also the node in the "setLoggingState 66 ..." calls that the card tests
        // expect for the panel itself.
        QCOMPARE(poConfig->getNodeId(), 66u);
        QCOMPARE(CSystemConfiguration::getType("RYX4"), 6);

        // The process-wide service listens to the process-wide signal handler.
        QSignalSpy oMount(CSystemConfiguration::instance(), &CSystemConfiguration::evSdCardMount);
        // Emitted on the singleton handler, not on m_poSignals, so it is the process-wide service
        // that has to answer. The count is read on the next line, so the signal must get through
        // without an event loop.
        emit NCore::CSignalHandler::instance()->evSignalHangup();
        QCOMPARE(oMount.count(), 1);
        QCOMPARE(oMount.at(0).at(0).toBool(), false);
    }

    // Which setters write "Configuration.xml" at once and which leave it to their caller.
    void settersStoreOrNot_data()
    {
        // The number selects the case in the switch of settersStoreOrNot(), so rows and cases have
        // to be changed together.
        QTest::addColumn<int>("setter");
        QTest::addColumn<bool>("stores");
        QTest::newRow("setPopUps") << 0 << false;
        QTest::newRow("setDemoMode") << 1 << false;
        QTest::newRow("setScreensaver") << 2 << false;
        QTest::newRow("setNightMode") << 3 << false;
        QTest::newRow("setAccessControl") << 4 << false;
        QTest::newRow("setNodeId") << 5 << false;
        QTest::newRow("setBaudRate") << 6 << false;
        QTest::newRow("onAccessControl") << 7 << true;
        QTest::newRow("setGPO") << 8 << true;
        QTest::newRow("saveCounterConfig") << 9 << true;
    }
    void settersStoreOrNot()
    {
        QFETCH(int, setter);
        QFETCH(bool, stores);
        auto poConfig = makeConfig();
        // Built for every row but used by case 9 alone. The values differ from a default
        // configuration, so the comparison there cannot pass on an untouched one.
        NCounter::THourCounterConfig oCounters;
        oCounters.m_bEnable = true;
        NCounter::TCounterConfig oCounter;
        oCounter.m_eSource = 3;
        oCounter.m_oName = QStringLiteral("Engine");
        oCounters.m_oCounters << oCounter;

        switch (setter) {
        case 0:
            poConfig->setPopUps(false);
            QVERIFY(!poConfig->getPopUps());
            break;
        case 1:
            poConfig->setDemoMode(true);
            QVERIFY(poConfig->isDemoMode());
            break;
        case 2:
            poConfig->setScreensaver(2, 15);
            QCOMPARE(poConfig->getScreensaverMode(), 2);
            QCOMPARE(poConfig->getScreensaverTimeout(), 15u);
            break;
        case 3:
            poConfig->setNightMode(true);
            QVERIFY(poConfig->isNightMode());
            break;
        case 4:
            poConfig->setAccessControl(true);
            QVERIFY(poConfig->getAccessControl());
            break;
        case 5:
            // No device control is attached in this test, so the id has to be accepted, with
            // result 0, without a bus behind the service. The same holds for the bit rate in the
            // next case.
            QCOMPARE(poConfig->setNodeId(12), 0);
            QCOMPARE(poConfig->getNodeId(), 12u);
            break;
        case 6:
            QCOMPARE(poConfig->setBaudRate(4), 0);
            QCOMPARE(poConfig->getBaudRate(), 4);
            break;
        case 7:
            poConfig->onAccessControl(true);
            QVERIFY(poConfig->getAccessControl());
            break;
        case 8:
            poConfig->setGPO(true);
            QVERIFY(poConfig->getGPO());
            QVERIFY(NCommunication::NDigitalIO::CDigitalOutputHandler::getInstance()->isEnabled());
            // The output handler is shared by the whole process, so it is switched off again for
            // the tests that follow.
            NCommunication::NDigitalIO::CDigitalOutputHandler::getInstance()->setEnabled(false);
            break;
        case 9:
            QVERIFY(poConfig->saveCounterConfig(oCounters));
            QCOMPARE(poConfig->m_oHourCounter, oCounters);
            break;
        }
        // The root is new for each row and holds no configuration, so the mere existence of the
        // file tells whether the setter stored. The other setters take effect in memory and wait
        // for a save().
        QCOMPARE(QFile::exists(m_poRoot->path(g_oCONFIG)), stores);
        if (stores) {
            // What was stored is what the service holds.
            NConfig::TSystemConfigData oRead;
            QVERIFY(oRead.readXml(g_oCONFIG));
            QCOMPARE(oRead.m_bAccessControl, poConfig->getAccessControl());
            QCOMPARE(oRead.m_bGPO, poConfig->getGPO());
            QCOMPARE(oRead.m_oHourCounter, poConfig->m_oHourCounter);
        }
    }

    void saveFailureIsReported()
    {
        auto poConfig = makeConfig();
        QVERIFY(poConfig->save());
        // Kept from the successful save, to be put back and compared further down.
        const QByteArray oBefore = m_poRoot->readFile(g_oCONFIG);

        // The product folder is gone: nothing can be stored.
        QVERIFY(QDir(m_poRoot->path("/usr/local/share/quillorin")).removeRecursively());
        QVERIFY(!poConfig->save());

        // A setter that stores at once tells the user.
        TBoxRecorder oBoxes;
        // The setter returns nothing, so the warning box is the sign of the failed store. The
        // failing saveCounterConfig() below both returns false and shows a second box, which
        // brings the count to 2.
        poConfig->onAccessControl(true);
        QCOMPARE(oBoxes.m_oTitles, QStringList{QStringLiteral("Warning")});
        QVERIFY(!poConfig->saveCounterConfig(NCounter::THourCounterConfig()));
        QCOMPARE(oBoxes.m_oTitles.size(), 2);

        // A failed replacement keeps the old file.
        QVERIFY(m_poRoot->writeFile(g_oCONFIG, oBefore));
        // A folder now occupies the name "Configuration.xml.tmp", and the "blocker" inside keeps
        // it from being empty, so a plain rmdir cannot clear it. The new content therefore cannot
        // be written beside the old file.
        QVERIFY(QDir().mkpath(m_poRoot->path(g_oCONFIG + ".tmp/blocker")));
        poConfig->setNightMode(true);
        QVERIFY(!poConfig->save());
        QCOMPARE(m_poRoot->readFile(g_oCONFIG), oBefore);
    }

    void revertChangesRestoresFile()
    {
        auto poConfig = makeConfig();
        poConfig->loadLanguages();
        poConfig->setPopUps(false);
        poConfig->setNightMode(true);
        QVERIFY(poConfig->setLanguageCode(49));
        // From here the file holds pop-ups off, night mode on, language 49 and the screen saver
        // defaults. The setters below then make memory differ from it in all four.
        QVERIFY(poConfig->save());

        poConfig->setPopUps(true);
        poConfig->setNightMode(false);
        poConfig->setScreensaver(3, 42);
        QVERIFY(poConfig->setLanguageCode(48));
        // Created after the switch to 48, so the one signal counted below comes from
        // revertChanges() going back to 49.
        QSignalSpy oLanguage(poConfig.get(), &CSystemConfiguration::evLanguageChanged);
        poConfig->revertChanges();
        QVERIFY(!poConfig->getPopUps());
        QVERIFY(poConfig->isNightMode());
        // Mode 0 and 10 minutes are the defaults that save() wrote, because setScreensaver(3, 42)
        // was called after it.
        QCOMPARE(poConfig->getScreensaverMode(), 0);
        QCOMPARE(poConfig->getScreensaverTimeout(), 10u);
        QCOMPARE(poConfig->m_u16CountryCode, TUint16(49));
        QCOMPARE(oLanguage.count(), 1);
        QCOMPARE(QLocale().language(), QLocale::German);

        // Fields the file lacks keep their values.
        QVERIFY(m_poRoot->writeFile(g_oCONFIG, "<Configuration><NodeID>12</NodeID></Configuration>"));
        poConfig->revertChanges();
        // The replacement file names only the node id, so 12 comes from the file while night mode
        // stays on from the previous revert.
        QCOMPARE(poConfig->getNodeId(), 12u);
        QVERIFY(poConfig->isNightMode());
        QVERIFY(poConfig->setLanguageCode(44));
        // The default locale belongs to the process. Without this the German or the following
        // language setting would carry over into later tests.
        QLocale::setDefault(QLocale::c());
    }

    // A card that is there counts as mounted even when it takes nothing at start (full, failing): its
    // recordings stay wanted, and each device's start is refused with the reason and retried until it writes.
    void sdCardProbe_data()
    {
        // The value is an errno code that the card folder is made to fail with, and 0 means no
        // fault.
        QTest::addColumn<int>("fault");
        QTest::newRow("writable") << 0;
        QTest::newRow("full") << int(ENOSPC);
        QTest::newRow("failing") << int(EIO);
    }
    void sdCardProbe()
    {
        QFETCH(int, fault);
        QVERIFY(!makeConfig()->isSdCardMounted());
        QVERIFY(m_poRoot->mkdir("/media/mmcblk1p1"));
        // The fault has to be in place before the service is built, because the state is asked for
        // right after construction.
        NPlatform::CMediumFaults::set(m_poRoot->path("/media/mmcblk1p1"), fault);
        const bool bMounted = makeConfig()->isSdCardMounted();
        // Cleared before the result is checked: a failing QVERIFY returns at once and would leave
        // the fault set for later tests.
        NPlatform::CMediumFaults::set(m_poRoot->path("/media/mmcblk1p1"), 0);
        QVERIFY(bMounted);
        // Nothing is left on the card.
        QCOMPARE(QDir(m_poRoot->path("/media/mmcblk1p1")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList());
    }

    // Insertion through the media watcher below the root: recording restarts after the delay, removal stops it
    // at once and tells the user once.
    void sdCardInsertionAndRemoval()
    {
        auto poConfig = makeConfig();
        CFakeDeviceControl oControl;
        poConfig->setDeviceControl(&oControl);
        poConfig->m_oAttachedDevices << device(NConfig::eDeviceType_RYX4, 5, true)
                                     << device(NConfig::eDeviceType_Varnotek20, 80, false)
                                     << device(NConfig::eDeviceType_Brisol16, 40, true);
        // Far below the default of 5000 ms to keep the test short, yet long enough for the polling
        // below to catch the state in which the start is still pending.
        poConfig->setLogStartDelay(300);
        QSignalSpy oMount(poConfig.get(), &CSystemConfiguration::evSdCardMount);
        TBoxRecorder oBoxes;
        m_poWatcher->init();
        // A folder made before the watch is running could go unnoticed, so the test waits for it
        // first.
        QTRY_VERIFY(m_poWatcher->isWatching());

        QElapsedTimer oClock;
        // Started before the folder is made, so the measured time includes the whole delay and the
        // lower bound of 300 ms holds however late the event arrives.
        oClock.start();
        QVERIFY(m_poRoot->mkdir("/media/mmcblk1p1"));
        QTRY_VERIFY(poConfig->isLogStartPending());
        QVERIFY(!poConfig->isSdCardMounted());
        QTRY_VERIFY(poConfig->isSdCardMounted());
        QVERIFY(oClock.elapsed() >= 300);
        // The flagged devices come first, in list order, and the panel's own node 66 last.
        // Starting is mode 2 for a device and state 0 for the panel; stopping, further down, is 0
        // and 2.
        QCOMPARE(oControl.m_oCalls,
                 (QStringList{"setLogging 5 2", "setLogging 40 2", "setLoggingState 66 0"}));
        QCOMPARE(oMount.count(), 1);
        QCOMPARE(oMount.at(0).at(0).toBool(), true);

        oControl.m_oCalls.clear();
        // QDir::rmdir() succeeds only on an empty folder, so this also shows that starting the
        // recording left nothing on the card.
        QVERIFY(QDir().rmdir(m_poRoot->path("/media/mmcblk1p1")));
        QTRY_VERIFY(!poConfig->isSdCardMounted());
        QCOMPARE(oControl.m_oCalls,
                 (QStringList{"setLogging 5 0", "setLogging 40 0", "setLoggingState 66 2"}));
        QCOMPARE(oMount.count(), 2);
        QCOMPARE(oMount.at(1).at(0).toBool(), false);
        // The notice follows the event, outside it.
        QTRY_COMPARE(oBoxes.m_oTexts, QStringList{QStringLiteral("Data logging stopped due to medium removal.")});
        QCOMPARE(oBoxes.m_oTitles, QStringList{QStringLiteral("Notification")});

        // A second removal report changes nothing but is still signalled.
        poConfig->onEventSDCard(false);
        QCOMPARE(oMount.count(), 3);
        // Gives a notice that might have been queued the chance to appear before the boxes are
        // counted.
        QCoreApplication::processEvents();
        QCOMPARE(oBoxes.m_oTexts.size(), 1);
    }

    void secondInsertionDoesNotExtendDelay()
    {
        auto poConfig = makeConfig();
        poConfig->setLogStartDelay(600);
        QSignalSpy oMount(poConfig.get(), &CSystemConfiguration::evSdCardMount);
        QElapsedTimer oClock;
        oClock.start();
        poConfig->onEventSDCard(true);
        // At 350 ms the first delay of 600 ms has 250 ms left. If the second insertion is ignored
        // the start comes at 600 ms; if it restarted the delay it would come at 350 + 600 = 950
        // ms.
        QTest::qWait(350);
        poConfig->onEventSDCard(true);
        QTRY_VERIFY_WITH_TIMEOUT(poConfig->isSdCardMounted(), 5000);
        const qint64 iElapsed = oClock.elapsed();
        QVERIFY2(iElapsed < 950, qPrintable(QString::number(iElapsed))); // a restarted delay ends at 950 at best
        // Passes the 950 ms mark at which a separate second start would fire: at least 600 + 400 =
        // 1000 ms have gone by when the signals are counted.
        QTest::qWait(400);
        QCOMPARE(oMount.count(), 1);
    }

    void hangupStopsAtOnce()
    {
        auto poConfig = makeConfig();
        CFakeDeviceControl oControl;
        poConfig->setDeviceControl(&oControl);
        poConfig->m_oAttachedDevices << device(NConfig::eDeviceType_RYX4, 5, true);
        poConfig->setLogStartDelay(50);
        poConfig->onEventSDCard(true);
        QTRY_VERIFY(poConfig->isSdCardMounted());

        TBoxRecorder oBoxes;
        oControl.m_oCalls.clear();
        // The state and the calls are checked on the next lines without an event loop, so the stop
        // must happen inside the emission. Only the notice may come later.
        emit m_poSignals->evSignalHangup();
        QVERIFY(!poConfig->isSdCardMounted());
        QCOMPARE(oControl.m_oCalls, (QStringList{"setLogging 5 0", "setLoggingState 66 2"}));
        QTRY_COMPARE(oBoxes.m_oTexts.size(), 1);

        // Recording comes back only with the next insertion.
        QTest::qWait(100);
        QVERIFY(!poConfig->isSdCardMounted());
        poConfig->onEventSDCard(true);
        QTRY_VERIFY(poConfig->isSdCardMounted());
    }

    void removalWithoutRecordingDevices_data()
    {
        QTest::addColumn<bool>("recording");
        QTest::addColumn<bool>("popUps");
        QTest::addColumn<int>("boxes");
        QTest::newRow("no recording device") << false << true << 0;
        QTest::newRow("pop-ups off") << true << false << 0;
        QTest::newRow("recording, pop-ups on") << true << true << 1;
    }
    void removalWithoutRecordingDevices()
    {
        QFETCH(bool, recording);
        QFETCH(bool, popUps);
        QFETCH(int, boxes);
        // With the folder there before construction, the service starts as mounted, without an
        // insertion event or a delay.
        QVERIFY(m_poRoot->mkdir("/media/mmcblk1p1"));
        auto poConfig = makeConfig();
        QVERIFY(poConfig->isSdCardMounted());
        CFakeDeviceControl oControl;
        poConfig->setDeviceControl(&oControl);
        poConfig->m_oAttachedDevices << device(NConfig::eDeviceType_RYX4, 5, recording);
        poConfig->setPopUps(popUps);
        QSignalSpy oMount(poConfig.get(), &CSystemConfiguration::evSdCardMount);
        TBoxRecorder oBoxes;
        poConfig->onEventSDCard(false);
        // The signal is expected in every row, whether or not a device was recording and whether
        // or not a box is shown.
        QCOMPARE(oMount.count(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(oBoxes.m_oTexts.size(), boxes);
        // The panel's stop call depends on a recording device alone. The row with pop-ups off
        // still expects it, although no box appears.
        QCOMPARE(oControl.m_oCalls.contains("setLoggingState 66 2"), recording);
    }

    // Card events while the removal notice is open (its own event loop, as on the panel): the card's state follows
    // the folder as it is then, whatever the notice. Steps: ms after the pull, and the card there (true) or not.
    void cardEventsWhileTheRemovalNoticeIsOpen_data()
    {
        QTest::addColumn<TCardSteps>("steps");
        QTest::addColumn<bool>("mounted");
        QTest::newRow("put back 1 s after the pull") << TCardSteps{{1000, true}} << true;
        QTest::newRow("put back and pulled again before recording starts")
            << TCardSteps{{500, true}, {650, false}} << false;
    }
    void cardEventsWhileTheRemovalNoticeIsOpen()
    {
        QFETCH(TCardSteps, steps);
        QFETCH(bool, mounted);
        QVERIFY(m_poRoot->mkdir("/media/mmcblk1p1"));
        auto poConfig = makeConfig();
        QVERIFY(poConfig->isSdCardMounted());
        CFakeDeviceControl oControl;
        poConfig->setDeviceControl(&oControl);
        poConfig->m_oAttachedDevices << device(NConfig::eDeviceType_RYX4, 5, true);
        // In the second row the card returns at 500 ms, which puts the start at about 800 ms, and
        // is pulled at 650 ms while that start is still pending.
        poConfig->setLogStartDelay(300);
        m_poWatcher->init();
        QTRY_VERIFY(m_poWatcher->isWatching());
        TBoxRecorder oBoxes;
        // Begins as the opposite of the expected state, so the waiting comparison below cannot
        // pass until the timer in the answer has written the real one.
        bool bMountedWhileOpen = !mounted;
        QStringList oCallsWhileOpen;
        oBoxes.m_oAnswer = [&](QMessageBox& a_roBox) {
            // The box is the context object of the timers, so those still pending are dropped if
            // it is destroyed. The step's value is copied into the lambda, which runs long after
            // this loop has ended.
            for (const QPair<int, bool>& roStep : steps)
                QTimer::singleShot(roStep.first, &a_roBox, [this, bPresent = roStep.second] {
                    QVERIFY(bPresent ? m_poRoot->mkdir("/media/mmcblk1p1")
                                     : QDir(m_poRoot->path("/media/mmcblk1p1")).removeRecursively());
                });
            // Late enough for the slowest row: the card returns at 1000 ms and recording starts
            // some 300 ms later. The state is taken before close(), so it is the one reached while
            // the notice was open.
            QTimer::singleShot(2000, &a_roBox, [&] {
                bMountedWhileOpen = poConfig->isSdCardMounted();
                oCallsWhileOpen = oControl.m_oCalls;
                a_roBox.close();
            });
            // False leaves the box open with its own event loop, in which the timers above run.
            return false;
        };
        QVERIFY(QDir().rmdir(m_poRoot->path("/media/mmcblk1p1")));
        QTRY_COMPARE(oBoxes.m_oTexts, QStringList{QStringLiteral("Data logging stopped due to medium removal.")});
        QTRY_COMPARE(bMountedWhileOpen, mounted);
        const QStringList oStarted{"setLogging 5 0", "setLoggingState 66 2", "setLogging 5 2", "setLoggingState 66 0"};
        // With the card back, the stop pair is followed by the start pair. Otherwise mid(0, 2)
        // leaves the stop pair alone, because the second pull came before recording had started.
        QCOMPARE(oCallsWhileOpen, mounted ? oStarted : QStringList(oStarted.mid(0, 2)));
        // Nothing that waited starts later either.
        QTest::qWait(500);
        QCOMPARE(poConfig->isSdCardMounted(), mounted);
        QCOMPARE(oControl.m_oCalls, oCallsWhileOpen);
    }

    // A listener of the card's events that runs an event loop of its own (as a page's question does) while a
    // removal and an insertion come: each reaches every listener in its order, and the state follows the last.
    void cardEventsWhileAListenerRunsALoop_data()
    {
        QTest::addColumn<bool>("cardAtStart");
        QTest::addColumn<QList<bool>>("whileLooping");
        QTest::newRow("put in, then pulled and put back") << false << QList<bool>{false, true};
        QTest::newRow("pulled, then put back and pulled") << true << QList<bool>{true, false};
    }
    void cardEventsWhileAListenerRunsALoop()
    {
        QFETCH(bool, cardAtStart);
        QFETCH(QList<bool>, whileLooping);
        if (cardAtStart)
            QVERIFY(m_poRoot->mkdir("/media/mmcblk1p1"));
        auto poConfig = makeConfig();
        QCOMPARE(poConfig->isSdCardMounted(), cardAtStart);
        CFakeDeviceControl oControl;
        poConfig->setDeviceControl(&oControl);
        poConfig->m_oAttachedDevices << device(NConfig::eDeviceType_RYX4, 5, true);
        // Shorter than the 100 ms between the steps below, so an insertion is complete before the
        // next event comes.
        poConfig->setLogStartDelay(20);
        // Keeps the removal notice away, so that the listener's loop is the only nested one here.
        poConfig->setPopUps(false);
        QList<bool> oHeard;
        bool bLooped = false;
        connect(poConfig.get(), &CSystemConfiguration::evSdCardMount, this, [&](bool a_bMounted) {
            oHeard << a_bMounted;
            // Only the first event opens the loop. Those arriving while it runs are just noted;
            // without the guard each of them would nest a further loop.
            if (bLooped)
                return;
            bLooped = true;
            QEventLoop oLoop;
            int iStep = 0;
            QTimer oSteps;
            oSteps.setInterval(100);
            // With two events, the first comes at about 100 ms, the second at 200 ms, and the
            // third tick ends the loop.
            connect(&oSteps, &QTimer::timeout, &oLoop, [&] {
                if (iStep < whileLooping.size())
                    poConfig->onEventSDCard(whileLooping.at(iStep++));
                else
                    oLoop.quit();
            });
            oSteps.start();
            oLoop.exec();
        });
        poConfig->onEventSDCard(!cardAtStart);
        // For the first row this is true, false, true: the event that opened the loop, then the
        // two sent from inside it, with none lost, repeated or swapped.
        QTRY_COMPARE(oHeard, QList<bool>{!cardAtStart} + whileLooping);
        QCOMPARE(poConfig->isSdCardMounted(), whileLooping.last());
        const QString oRecording = QStringLiteral("setLogging 5 %1").arg(int(NConfig::eRecording_Record));
        const QString oOff = QStringLiteral("setLogging 5 %1").arg(int(NConfig::eRecording_Off));
        // The trailing space in the filter leaves out "setLoggingState". The last call to the
        // device has to match the last event, so the outer event, which finishes after the nested
        // ones, must not put its older state back.
        QCOMPARE(oControl.m_oCalls.filter(QStringLiteral("setLogging ")).last(),
                 whileLooping.last() ? oRecording : oOff);
        QTest::qWait(100);
        QCOMPARE(poConfig->isSdCardMounted(), whileLooping.last());
    }

    void looksFollowNightMode()
    {
        auto poConfig = makeConfig();
        const QString oDay = CSystemConfiguration::dayStyleSheet();
        const QString oNight = CSystemConfiguration::nightStyleSheet();
        // There is one rule per line, so this counts rules. A rule added to one sheet has to be
        // added to the other, and both numbers raised.
        QCOMPARE(oDay.split('\n', Qt::SkipEmptyParts).size(), 44);
        QCOMPARE(oNight.split('\n', Qt::SkipEmptyParts).size(), 44);
        // Scroll bars, their arrows, slider handles and the room around check and radio marks are 48 px.
        QVERIFY(oDay.contains("QScrollBar:vertical { border: 2px solid grey; width: 48px; margin: 48px 0 48px 0; }\n"));
        QVERIFY(oDay.contains("QScrollBar::add-line:vertical { height: 48px;"));
        QVERIFY(oDay.contains("QSlider::handle:horizontal { width: 48px; margin: -18px 0;"));
        QVERIFY(oDay.contains("QCheckBox::indicator { width:30px; height: 30px; margin: 9px; }\n"));
        QVERIFY(oNight.contains("QRadioButton::indicator { width: 26px; height: 26px; margin: 9px;"));
        QVERIFY(oDay.startsWith("QWidget { font: 12pt; }\n"));
        QVERIFY(oDay.contains("QTreeWidget::item { margin: 2 px; }\n"));
        QVERIFY(oDay.contains("QFrame, QRadioButton, QCheckBox { background-color: rgba(0, 0, 0, 0); }\n"));
        QVERIFY(oDay.endsWith("QCheckBox::indicator:checked { image: url(:/png/enabled.svg); }\n"));
        QVERIFY(oNight.endsWith("QCheckBox::indicator:checked { image: url(:/png/enabled_night.svg); }\n"));
        QVERIFY(oNight.contains("QGroupBox { border: 1px solid rgb(180, 180, 180); border-radius: 7px; }\n"));
        // Rules without a night form repeat the day form.
        QVERIFY(oNight.contains("QComboBox QAbstractItemView { margin: 1px; border: 3px solid gray; border-radius: "
                                "5; padding: 5px; }\n"));
        // Every picture a sheet names is there, named with its suffix (without one, each page that sets the sheet
        // would sniff the picture's content type again).
        NCommon::initIconResources();
        // Captures what stands between the parentheses of url(...), which is a resource path such
        // as ":/png/enabled.svg".
        const QRegularExpression oUrl(QStringLiteral("url\\(([^)]*)\\)"));
        int iUrls = 0;
        for (const QString& roSheet : {oDay, oNight}) {
            for (auto it = oUrl.globalMatch(roSheet); it.hasNext(); ++iUrls) {
                const QString oFile = it.next().captured(1);
                QVERIFY2(QFile::exists(oFile) && !QFileInfo(oFile).suffix().isEmpty(), qPrintable(oFile));
            }
        }
        // Counted over both sheets together. It also keeps the loop above from passing without
        // having found a single picture.
        QCOMPARE(iUrls, 12);

        QCOMPARE(poConfig->getStyleSheet(), oDay);
        QCOMPARE(poConfig->getPalette().color(QPalette::Button), QColor(225, 225, 225));
        poConfig->setNightMode(true);
        QCOMPARE(poConfig->getStyleSheet(), oNight);
        QCOMPARE(poConfig->getPalette().color(QPalette::Button), QColor(95, 95, 95));
    }

    // The last check relies on disconnect() returning false when no such connection exists, so it
    // proves the link to the access level without starting the screen saver. It removes that link
    // as well, so nothing that needs it may follow.
    void screenSaverSettings()
    {
        auto poConfig = makeConfig();
        poConfig->setScreensaver(2, 5);
        QWidget oWindow;
        poConfig->createScreenSaver(&oWindow);
        NScreenSaver::CScreenSaver* poSaver = poConfig->getScreenSaver();
        QVERIFY(poSaver);
        // The window owns the screen saver. As oWindow is declared after poConfig, it is destroyed
        // first and takes the screen saver with it, so poSaver must not be used beyond this
        // function.
        QCOMPARE(poSaver->parent(), &oWindow);
        QCOMPARE(poSaver->getMode(), 2);
        // The setting is in minutes and the screen saver counts milliseconds: 5 * 60000 = 300000.
        QCOMPARE(poSaver->getIdleInterval(), 5 * 60000);

        poConfig->setScreensaver(7, 200);
        // The screen saver limits what it is given: mode 7 becomes 0 and 200 minutes become 99.
        // The service itself keeps 7 and 200, as the two getters show.
        QCOMPARE(poSaver->getMode(), 0);
        QCOMPARE(poSaver->getIdleInterval(), 99 * 60000);
        QCOMPARE(poConfig->getScreensaverMode(), 7);
        QCOMPARE(poConfig->getScreensaverTimeout(), 200u);

        // Starting the screen saver logs the user out.
        QVERIFY(QObject::disconnect(poSaver, &NScreenSaver::CScreenSaver::activated,
                                    NAccess::CAccessLevel::getInstance(), &NAccess::CAccessLevel::onLoginTimeout));
    }

    void nodeIdAndBaudRate()
    {
        auto poConfig = makeConfig();
        CFakeDeviceControl oControl;
        poConfig->setDeviceControl(&oControl);
        // Reserves the panel's own id, as on a running bus. Setting 66 again would otherwise
        // collide with itself.
        QVERIFY(oControl.registerCOB(66));
        QVERIFY(oControl.registerCOB(30)); // a device

        QCOMPARE(poConfig->setNodeId(66), 0); // its own id is released first
        // Result 7 reports an id that is in use, while 3, below, reports one outside 1 to 127. A
        // refusal leaves both the id and its reservation as they were.
        QCOMPARE(poConfig->setNodeId(30), 7);
        QCOMPARE(poConfig->getNodeId(), 66u);
        QVERIFY(oControl.m_oCobs.contains(66)); // still reserved for the panel
        QCOMPARE(poConfig->setNodeId(0), 3);
        QCOMPARE(poConfig->setNodeId(128), 3);
        QCOMPARE(poConfig->setNodeId(300), 3); // not cut to 44
        QCOMPARE(poConfig->getNodeId(), 66u);
        QCOMPARE(poConfig->setNodeId(70), 0);
        QCOMPARE(poConfig->getNodeId(), 70u);
        QVERIFY(!oControl.m_oCobs.contains(66));
        // The refused values 30, 0, 128 and 300 are missing here: they are turned down before the
        // device control is asked to change the node.
        QCOMPARE(oControl.m_oCalls, (QStringList{"setNodeId 66", "setNodeId 70"}));

        // Written straight to the field, past the setter, as an index outside 2 to 5.
        // getBaudRate() then answers 3 and also corrects the field.
        poConfig->m_eBaudRate = 1;
        QCOMPARE(poConfig->getBaudRate(), 3);
        QCOMPARE(poConfig->m_eBaudRate, 3);
        QCOMPARE(poConfig->setBaudRate(5), 0);
        QCOMPARE(poConfig->getBaudRate(), 5);
    }

    // A device change that the user saved is in "Configuration.xml" before its slow part begins, so a program end
    // during the release keeps it; one the manager then refuses leaves the file as it was.
    void deviceChangeIsSavedBeforeItRuns_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("refused");
        const char* const apcNames[] = {"device added", "device removed", "panel node id", "bit rate", "device edited"};
        // Change 4, the edit, is the default branch of both switches in the test. Each change gets
        // one row in which it is accepted and one in which it is refused.
        for (int iChange = 0; iChange < 5; ++iChange) {
            QTest::addRow("%s", apcNames[iChange]) << iChange << false;
            QTest::addRow("%s, refused", apcNames[iChange]) << iChange << true;
        }
    }

    void deviceChangeIsSavedBeforeItRuns()
    {
        QFETCH(int, change);
        QFETCH(bool, refused);
        auto poConfig = makeConfig();
        CHeldChanges oControl;
        poConfig->setDeviceControl(&oControl);
        const auto onBus = [](NConfig::eDeviceType a_eType, TUint16 a_u16Node) {
            CDeviceInfo oDevice;
            oDevice.setType(a_eType);
            oDevice.m_u16NodeId = a_u16Node;
            return oDevice;
        };
        const CDeviceInfo oScanner = onBus(NConfig::eDeviceType_Varnotek20, 80);
        const CDeviceInfo oController = onBus(NConfig::eDeviceType_RYX3, 30);
        TBoxRecorder oBoxes;
        // This direct way leaves nothing in the held list; the size of 1 checked further down
        // counts the deferred change alone.
        QVERIFY(poConfig->addDevice(oScanner));
        QVERIFY(poConfig->save());

        // What the file says of the change: the added device listed, the removed one gone, the id, the bit rate.
        const auto fileShowsChange = [&] {
            // The file is read anew on each call, into a fresh object, so the answer does not come
            // from the service's memory. A file that cannot be read counts as not showing the
            // change.
            NConfig::TSystemConfigData oFile;
            if (!oFile.readXml(g_oCONFIG))
                return false;
            switch (change) {
            case 0: return oFile.m_oAttachedDevices.contains(oController);
            case 1: return !oFile.m_oAttachedDevices.contains(oScanner);
            case 2: return oFile.m_uNodeId == 70u;
            case 3: return oFile.m_eBaudRate == 5;
            // Compares the whole list, so an edit counts only when the scanner is gone and the
            // controller is there in the same file.
            default: return oFile.m_oAttachedDevices == QList<CDeviceInfo>{oController};
            }
        };
        QVERIFY(!fileShowsChange());
        // Counts completions, so that one that is missing or reported twice is noticed. The
        // callbacks hold these locals by reference, which works because the held changes are
        // finished inside this function.
        int iDone = 0;
        bool bOk = false;
        switch (change) {
        case 0:
            QVERIFY(poConfig->addDeviceLater(oController, [&](bool a_bOk) { ++iDone, bOk = a_bOk; }));
            break;
        case 1:
            QVERIFY(poConfig->removeDeviceLater(oScanner, [&](bool a_bOk) { ++iDone, bOk = a_bOk; }));
            break;
        case 2:
            QVERIFY(poConfig->setNodeIdLater(70, [&](int a_iResult) { ++iDone, bOk = a_iResult == 0; }));
            break;
        case 3:
            QVERIFY(poConfig->setBaudRateLater(5, [&](int a_iResult) { ++iDone, bOk = a_iResult == 0; }));
            break;
        // The edit hands its successor, &oController, to the removal. That is how the file can
        // already list the controller in the scanner's place before either step has run.
        default:
            // As the devices page edits: the scanner goes, the controller comes in its place.
            QVERIFY(poConfig->removeDeviceLater(
                oScanner,
                [&](bool a_bRemoved) {
                    // Counts here only when no second step follows. If the removal is refused,
                    // iDone becomes 1 and bOk stays false; if it succeeds, the inner callback does
                    // the counting once the controller is added.
                    if (!a_bRemoved || !poConfig->addDeviceLater(oController, [&](bool a_bOk) { ++iDone, bOk = a_bOk; }))
                        ++iDone;
                },
                &oController));
            break;
        }
        // The release runs: the program could end now.
        QCOMPARE(oControl.m_aHeld.size(), 1);
        QCOMPARE(iDone, 0);
        QVERIFY(fileShowsChange());

        // Set after the change was queued and saved, so the refusal comes when the change runs and
        // the file written earlier has to be taken back.
        oControl.m_bRefuse = refused;
        oControl.finishOne();
        // An edit's second step waits in its own release.
        if (change == 4 && !refused) {
            // The removal is through and its callback has queued the addition. The file must not
            // fall back to an in-between state without the controller.
            QCOMPARE(iDone, 0);
            QVERIFY(fileShowsChange());
            oControl.finishOne();
        }
        QCOMPARE(iDone, 1);
        QCOMPARE(bOk, !refused);
        QCOMPARE(fileShowsChange(), !refused);
        // The service holds what the file says.
        QVERIFY(poConfig->save());
        QCOMPARE(fileShowsChange(), !refused);
    }

    void documentationPath()
    {
        auto poConfig = makeConfig();
        // There is no "ControlUnits.xml" yet, so the name of type 6 serves as the path.
        QCOMPARE(poConfig->getDocumentationPath(6), QStringLiteral("RYX4"));
        QVERIFY(m_poRoot->writeFile("/usr/local/share/quillorin/ControlUnits.xml",
                                    "<?xml version=\"1.0\"?>\n<ControlUnits>\n"
                                    "<DeviceType Name=\"RYX4\"><Documentation Path=\"ryx4book\"/></DeviceType>\n"
                                    "</ControlUnits>\n"));
        // The same type now gives the path from the file, so the earlier answer must not have been
        // kept. Type 8 is not listed there and still falls back to its name.
        QCOMPARE(poConfig->getDocumentationPath(6), QStringLiteral("ryx4book"));
        QCOMPARE(poConfig->getDocumentationPath(8), QStringLiteral("RYX5"));
    }

    void printsReports_data()
    {
        QTest::addColumn<bool>("service");
        QTest::newRow("configuration") << false;
        QTest::newRow("service") << true;
    }
    void printsReports()
    {
        QFETCH(bool, service);
        auto poConfig = makeConfig();
        poConfig->m_oAttachedDevices << device(NConfig::eDeviceType_RYX4, 5, true);
        QVERIFY(m_poRoot->mkdir("/media/sda1"));
        QVERIFY(poConfig->printPdf("/media/sda1/report.pdf", service));
        QVERIFY(m_poRoot->readFile("/media/sda1/report.pdf").startsWith("%PDF"));
        // An override cursor set during printing must be taken back after a success as well as
        // after the failure below, or the application would keep showing it.
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!poConfig->printPdf("/media/missing/report.pdf", service));
        QVERIFY(!QApplication::overrideCursor());
    }
};

// Supplies main() with an application object, which the widgets, palettes and message boxes in
// these tests need before they can be created.
QTEST_MAIN(TstSettings)
#include "tst_settings.moc"
