// The channel setup page against the simulated scanner: each change reaches the file and, over SDO, the
// scanner; after the panel restarts (a new handler from the file) the bring-up writes the same settings again.
#include "devicesfixture.h"
#include "simvarnotek.h"

#include "eventloopprobe.h"
#include "varnotek/threshold_pages.h"
#include "varnotek/varnotek_activation.h"
#include "varnotek/varnotek_channel_preferences.h"
#include "varnotek/varnotek_preferences.h"
#include "varnotek/varnotek_status.h"

#include "access/level/accesslevel.h"
#include "common/base/devicerequests.h"
#include "common/clickablelcd.h"
#include "common/messagebox.h"
#include "communication/CANopen/varnotek/tervamicvarnotek.h"
#include "communication/devicemanager.h"
#include "common/keypad/steprepeat.h"
#include "core/deviceguihandler.h"
#include "core/devicelink.h"
#include "common/basepage.h"
#include "common/keypad/decision.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QThread>
#include <QComboBox>
#include <QFileInfo>
#include <QTimer>
#include <QImage>
#include <QLCDNumber>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <atomic>
#include <cmath>

using namespace NDevicesTest;
using NCommunication::CDeviceManager;
using NCommunication::NCANopen::CNode;
using NCommunication::NCANopen::CTervamicVarnotek;
using NSimCanOpen::CSimVarnotek;
using NSimCanOpen::TSdoWrite;

namespace {
bool waitFor(const std::function<bool()>& a_oCondition, int a_iMs = 10000)
{
    QElapsedTimer oTimer;
    oTimer.start();
    while (!a_oCondition()) {
        if (oTimer.elapsed() > a_iMs)
            return false;
        QTest::qWait(10);
    }
    return true;
}

// Whether a display shows a_oText: it looks like a twin display showing it (a display keeps numbers only).
bool shows(QLCDNumber* a_poDisplay, const QString& a_oText)
{
    // Grabbing lays the page out first: the twin takes the display's size from then.
    const QImage oShown = a_poDisplay->grab().toImage();
    QLCDNumber oTwin(a_poDisplay->digitCount(), a_poDisplay->parentWidget());
    oTwin.setSegmentStyle(a_poDisplay->segmentStyle());
    oTwin.setSmallDecimalPoint(a_poDisplay->smallDecimalPoint());
    oTwin.setFrameShape(a_poDisplay->frameShape());
    oTwin.setFrameShadow(a_poDisplay->frameShadow());
    oTwin.setMode(a_poDisplay->mode());
    oTwin.resize(a_poDisplay->size());
    oTwin.display(a_oText);
    return oTwin.grab().toImage() == oShown;
}

// The step buttons of the limit rows (shutdown, warning high, warning low), each fast-down, down, up, fast-up;
// the page's navigation buttons come first.
QList<QToolButton*> stepButtons(QWidget* a_poPage)
{
    const QList<QToolButton*> apAll = a_poPage->findChildren<QToolButton*>();
    return apAll.mid(apAll.size() - 12);
}
} // namespace

class CTestVarnotekSetupBus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        CNode::setTimeScale(0.02);
        CDeviceManager::getInstance();
        NAccess::CAccessLevel::getInstance()->setAccessControl(false);
        answerBoxes(false);
        m_poBus = std::make_unique<CPanelBus>();
        QCOMPARE(m_poBus->initResult(), 0);
    }
    void cleanupTestCase()
    {
        CDeviceManager::getInstance()->removeCANopenDevice(80);
        CMessageBox::setHook(nullptr);
        m_poBus.reset();
    }

    void channelSetupReachesFileAndScannerAndSurvivesRestart()
    {
        CSimVarnotek* poScanner = nullptr;
        CTervamicVarnotek* poDevice = addScanner(80, poScanner);
        QVERIFY(poDevice != nullptr);
        {
            NVarnotek::CVarnotekChannelPreferences oPage(nullptr, 2);
            QCOMPARE(oPage.headline(), QStringLiteral("Settings Channel 3"));
            QCOMPARE(oPage.sensorTypeBox()->currentText(), QStringLiteral("Type K"));
            oPage.sensorTypeBox()->setCurrentIndex(6); // Type T
            oPage.enabledBox()->click();
            oPage.warningBox()->click();
            oPage.groupBox(1)->click();
            // Warning high 120 -> 121 (up), shutdown 240 -> 220 (fast down).
            const QList<QToolButton*> apButtons = stepButtons(&oPage);
            apButtons.at(4 + 2)->click();
            apButtons.at(0)->click();
            // Each value shows once the device took it.
            QTRY_COMPARE_WITH_TIMEOUT(oPage.limitDisplay(1)->intValue(), 121, 10000);
            QTRY_COMPARE_WITH_TIMEOUT(oPage.limitDisplay(2)->intValue(), 220, 10000);
            // Warning low 20 below warning high would be refused: the old value stays with the message.
            m_oBoxes.clear();
            for (int i = 0; i < 7; ++i) {
                // fast up warning low: -20, 0, ... 100, then 120 is refused
                QTRY_VERIFY_WITH_TIMEOUT(apButtons.at(8 + 3)->isEnabled(), 10000);
                apButtons.at(8 + 3)->click();
            }
            QTRY_VERIFY_WITH_TIMEOUT(
                m_oBoxes.contains(QStringLiteral("Observe the 10\u00B0C distance to the other limits.")), 10000);
            QCOMPARE(oPage.limitDisplay(0)->intValue(), 100);
            QTRY_VERIFY_WITH_TIMEOUT(oPage.enabledBox()->isEnabled() && oPage.sensorTypeBox()->isEnabled(), 10000);
        }
        QVERIFY(waitFor([&] { return poScanner->sensorType(2) == 7 && poScanner->enabled(2); }));
        QCOMPARE(poScanner->limit(1, 2), qint16(1210));
        QCOMPARE(poScanner->limit(2, 2), qint16(2200));
        const qint16 i16Low = poScanner->limit(0, 2);
        NCommunication::NCANopen::CVarnotekData oFile;
        QVERIFY(oFile.readFile(m_poBus->root().path(CTervamicVarnotek::getConfigurationFileName(80))));
        QCOMPARE(oFile.getChannel(2).sensorType, 7);
        QVERIFY(oFile.getChannel(2).enabled);
        QCOMPARE(oFile.getChannel(2).warningHigh, 121.0f);
        QCOMPARE(oFile.getGroup(1).members, QList<int>({2}));
        QCOMPARE(poDevice->getWarningChannels(), QList<int>({3}));

        // The panel restarts while the scanner lost its settings: the bring-up writes them from the file.
        QVERIFY(CDeviceManager::getInstance()->removeCANopenDevice(80));
        // The scanner that was up is stopped as the panel lets it go, before it loses power.
        QVERIFY(waitFor([&] {
            tNodeState u8State = 0;
            m_poBus->sim().with([&] { u8State = poScanner->state(); });
            return u8State == kNodeStateStopped;
        }));
        m_poBus->sim().with([&] {
            poScanner->setU16(0x6110, 3, 1);
            poScanner->setU8(0x6112, 3, 0);
            poScanner->setU16(0x4010, 3, 1200);
            poScanner->powerOff();
            poScanner->powerOn();
        });
        poDevice = bringUp();
        QVERIFY(poDevice != nullptr);
        QCOMPARE(poDevice->getWarningChannels(), QList<int>({3}));
        QCOMPARE(poScanner->sensorType(2), TUint16(7));
        QVERIFY(poScanner->enabled(2));
        QCOMPARE(poScanner->limit(1, 2), qint16(1210));
        QCOMPARE(poScanner->limit(0, 2), i16Low);

        // A device write that fails is shown.
        m_poBus->sim().with([&] { poScanner->setSdoAbort(0x6112, 3, 0x06010002); });
        m_oBoxes.clear();
        {
            NVarnotek::CVarnotekChannelPreferences oPage(nullptr, 2);
            oPage.enabledBox()->click();
            QTRY_COMPARE_WITH_TIMEOUT(m_oBoxes, QStringList({"The device did not take the setting."}), 10000);
            // The box shows the setting the scanner kept.
            QVERIFY(oPage.enabledBox()->isChecked());
        }
        QVERIFY(poDevice->isChannelEnabled(2));
    }

    void statusPagesReadOffTheGuiThreadAndNotWhileDown()
    {
        // Every status read runs beside the GUI thread; once the scanner is down the pages read nothing.
        constexpr TUint8 u8NODE = 81;
        CSimVarnotek* poScanner = nullptr;
        CTervamicVarnotek* poDevice = addScanner(u8NODE, poScanner);
        QVERIFY(poDevice != nullptr);
        QThread* poGuiThread = QThread::currentThread();
        std::atomic<int> iReads{0};
        std::atomic<int> iGuiReads{0};
        NVarnotek::CStatusReader::setTransfer([&](TUint16 a_u16Client, TUint16 a_u16Index, TUint8 a_u8Sub,
                                                  void* a_pBuffer, TUint a_uSize) {
            ++iReads;
            if (QThread::currentThread() == poGuiThread)
                ++iGuiReads;
            return NCommunication::NCANopen::CCanOpenInterface::getInstance()->sdoTransfer(
                a_u16Client, kSdoUpload, a_u16Index, a_u8Sub, a_pBuffer, a_uSize, 600);
        });
        {
            NVarnotek::CSystemPage oSystem(nullptr);
            NVarnotek::CColdJunctionPage oJunctions(nullptr);
            QTRY_COMPARE_WITH_TIMEOUT(oSystem.display(0)->intValue(), 250, 10000);
            QTRY_COMPARE_WITH_TIMEOUT(oJunctions.inputDisplay(1)->value(), 24.5, 10000);
            m_poBus->sim().with([&] { poScanner->powerOff(); });
            QVERIFY(waitFor([&] { return !isUp(poDevice); }, 20000));
            QVERIFY(waitFor([&] { return !oSystem.reader()->isBusy() && !oJunctions.reader()->isBusy(); }, 20000));
            const int iReadsWhenDown = iReads;
            QTest::qWait(2 * NVarnotek::CColdJunctionPage::m_iREFRESH_MS);
            QCOMPARE(iReads.load(), iReadsWhenDown);
        }
        NVarnotek::CStatusReader::setTransfer(nullptr);
        QVERIFY(iReads > 0);
        QCOMPARE(iGuiReads.load(), 0);
        CDeviceManager::getInstance()->setMomentaryDevice(nullptr);
        QVERIFY(CDeviceManager::getInstance()->removeCANopenDevice(u8NODE));
    }

    void statusPagesShowNoValueUnlessRead()
    {
        // "---" until the scanner answered, and for every value it did not give: never 0 or "nan" as if read.
        constexpr TUint8 u8NODE = 84;
        CSimVarnotek* poScanner = nullptr;
        QVERIFY(addScanner(u8NODE, poScanner) != nullptr);
        const QString o = QStringLiteral("---");
        struct TCase
        {
            const char* m_pcName;
            QVector<QPair<TUint16, TUint8>> m_aRefused;
            QStringList m_aSystem;
            QStringList m_aJunctions; // input and auto-correct word of channels 1-10, then of 11-20
        };
        const TCase aCases[] = {
            {"nothing answered", {{0x4030, 1}, {0x3100, 1}}, {o, o, o, o}, {o, o, o, o}},
            {"a later read refused", {{0x5000, 0}, {0x2000, 5}}, {"250", o, o, o}, {"24.50", o, o, o}},
        };
        for (const TCase& roCase : aCases) {
            m_poBus->sim().with([&] {
                for (const auto& roRead : roCase.m_aRefused)
                    poScanner->setSdoAbort(roRead.first, roRead.second, 0x06020000);
            });
            NVarnotek::CSystemPage oSystem(nullptr);
            NVarnotek::CColdJunctionPage oJunctions(nullptr);
            QList<QLCDNumber*> apSystem;
            for (int i = 0; i < 4; ++i)
                apSystem << oSystem.display(i);
            const QList<QLCDNumber*> apJunctions{oJunctions.inputDisplay(0), oJunctions.autoCorrectDisplay(0),
                                                 oJunctions.inputDisplay(1), oJunctions.autoCorrectDisplay(1)};
            for (QLCDNumber* poDisplay : apSystem + apJunctions)
                QVERIFY2(shows(poDisplay, o), roCase.m_pcName);
            QVERIFY(waitFor([&] { return !oSystem.reader()->isBusy() && !oJunctions.reader()->isBusy(); }));
            for (int i = 0; i < 4; ++i) {
                QVERIFY2(shows(apSystem.at(i), roCase.m_aSystem.at(i)), roCase.m_pcName);
                QVERIFY2(shows(apJunctions.at(i), roCase.m_aJunctions.at(i)), roCase.m_pcName);
            }
            m_poBus->sim().with([&] {
                for (const auto& roRead : roCase.m_aRefused)
                    poScanner->clearSdoAbort(roRead.first, roRead.second);
            });
        }
        CDeviceManager::getInstance()->setMomentaryDevice(nullptr);
        QVERIFY(CDeviceManager::getInstance()->removeCANopenDevice(u8NODE));
    }

    void leavingAStatusPageNeverWaitsForItsRead()
    {
        // A read under way when the page goes ends in the worker; the page's going does not wait for it.
        constexpr TUint8 u8NODE = 82;
        CSimVarnotek* poScanner = nullptr;
        CTervamicVarnotek* poDevice = addScanner(u8NODE, poScanner);
        QVERIFY(poDevice != nullptr);
        std::atomic<bool> bReading{false};
        NVarnotek::CStatusReader::setTransfer([&](TUint16, TUint16, TUint8, void*, TUint) {
            bReading = true;
            // A scanner that does not answer: the transfer runs into its time-out.
            QThread::msleep(600);
            return -1;
        });
        auto* poPage = new NVarnotek::CSystemPage(nullptr);
        QVERIFY(waitFor([&] { return bReading.load(); }, 5000));
        const double dLeaveMs = NBench::waitedMs([&] { delete poPage; });
        NCommon::CDeviceRequests::waitForWorker();
        NVarnotek::CStatusReader::setTransfer(nullptr);
        QVERIFY2(dLeaveMs < NBench::g_dMAX_WAIT_MS, qPrintable(QString::number(dLeaveMs)));
        CDeviceManager::getInstance()->setMomentaryDevice(nullptr);
        QVERIFY(CDeviceManager::getInstance()->removeCANopenDevice(u8NODE));
    }

    void removingTheScannerEndsItsStatusReads()
    {
        // A scanner that answers slowly is removed while a status page reads it: what the page asked of it is
        // dropped or ended with the removal, so no read of it is tried afterwards (under the client number that
        // another device may take next). Every read counts as answered here: a read that fails ends the round
        // too, and would hide a round that the removal did not end.
        constexpr TUint8 u8NODE = 86;
        // The cold junction page reads its two blocks of ten channels: per block the input, then ten flags.
        constexpr int iROUND = 2 * (1 + 10);
        CSimVarnotek* poScanner = nullptr;
        QVERIFY(addScanner(u8NODE, poScanner) != nullptr);
        std::atomic<int> iReads{0};
        std::atomic<bool> bReading{false};
        NVarnotek::CStatusReader::setTransfer([&](TUint16 a_u16Client, TUint16 a_u16Index, TUint8 a_u8Sub,
                                                  void* a_pBuffer, TUint a_uSize) {
            ++iReads;
            bReading = true;
            NCommunication::NCANopen::CCanOpenInterface::getInstance()->sdoTransfer(
                a_u16Client, kSdoUpload, a_u16Index, a_u8Sub, a_pBuffer, a_uSize, 600);
            bReading = false;
            return 0;
        });
        // Also when a check fails, no read runs on with this function's counters once it has ended.
        const auto oOwnTransferEnds = qScopeGuard([] {
            NVarnotek::CStatusReader::setTransfer(nullptr);
            NCommon::CDeviceRequests::waitForWorker();
        });
        m_poBus->sim().with([&] { poScanner->setSdoDelayUs(50000); });
        auto poPage = std::make_unique<NVarnotek::CColdJunctionPage>(nullptr);
        QVERIFY(waitFor([&] { return iReads > 0; }, 5000));
        CDeviceManager::getInstance()->setMomentaryDevice(nullptr);
        QVERIFY(CDeviceManager::getInstance()->removeCANopenDevice(u8NODE));
        const int iAtRemoval = iReads;
        QVERIFY2(iAtRemoval < iROUND, "the removal did not end the round");
        QVERIFY(!bReading);
        NCommon::CDeviceRequests::waitForWorker();
        QCOMPARE(iReads.load(), iAtRemoval);
        poPage.reset();
    }

    void settingWritesNeverHoldTheScreen()
    {
        // A scanner that does not answer: every setting write runs into its time-out beside the GUI thread, the
        // pages keep the confirmed values and show the failure; nothing reaches the settings or the file.
        constexpr TUint8 u8NODE = 83;
        CSimVarnotek* poScanner = nullptr;
        CTervamicVarnotek* poDevice = addScanner(u8NODE, poScanner);
        QVERIFY(poDevice != nullptr);
        const QString oFile = m_poBus->root().path(CTervamicVarnotek::getConfigurationFileName(u8NODE));
        const bool bFileBefore = QFileInfo::exists(oFile);
        const int iType = poDevice->getSensorType(0);
        const bool bEnabled = poDevice->isChannelEnabled(0);
        QCOMPARE(poDevice->getThreshold(1, 0), 120.0);
        QCOMPARE(poDevice->getThreshold(2, 1), 240.0);
        m_poBus->sim().with([&] {
            poScanner->setSdoSilent(true);
            poScanner->clearSdoWrites();
        });
        const QString oRefused = QStringLiteral("The device did not take the setting.");
        m_oBoxes.clear();
        {
            NVarnotek::CVarnotekChannelPreferences oPage(nullptr, 0);
            NVarnotek::CChannelActivationPage oActivation(nullptr);
            oActivation.Init();
            NVarnotek::CThresholdsShutdownHighPage oThresholds(nullptr);
            oThresholds.selectClear();
            oThresholds.toggleChannel(1);
            const QList<QToolButton*> apButtons = stepButtons(&oPage);
            QTimer::singleShot(0, [&] {
                apButtons.at(4 + 2)->click();                 // warning high up
                oPage.sensorTypeBox()->setCurrentIndex(6);    // type T
                oActivation.checkBox(0)->click();             // channel 1 on or off
                oThresholds.increaseNumber();                 // channel 2 shutdown up
            });
            const double dLongestMs = NBench::longestEventLoopWaitMs(20000, [&] { return m_oBoxes.size() >= 4; });
            qInfo("longest GUI-thread stretch: %.1f ms", dLongestMs);
            QVERIFY2(dLongestMs < NBench::g_dMAX_WAIT_MS, qPrintable(QString::number(dLongestMs)));
            QCOMPARE(m_oBoxes, QStringList({oRefused, oRefused, oRefused, oRefused}));
            // The pages show the confirmed values again.
            QCOMPARE(oPage.limitDisplay(1)->intValue(), 120);
            QCOMPARE(oPage.sensorTypeBox()->currentIndex(), iType > 3 ? iType - 1 : iType);
            QCOMPARE(oActivation.checkBox(0)->isChecked(), bEnabled);
            QCOMPARE(oThresholds.display(1)->value(), 240.0);
        }
        QCOMPARE(poDevice->getThreshold(1, 0), 120.0);
        QCOMPARE(poDevice->getThreshold(2, 1), 240.0);
        QCOMPARE(poDevice->getSensorType(0), iType);
        QCOMPARE(poDevice->isChannelEnabled(0), bEnabled);
        QCOMPARE(QFileInfo::exists(oFile), bFileBefore);

        // Answered: the writes reach the scanner, then the settings and the file follow.
        m_poBus->sim().with([&] {
            poScanner->setSdoSilent(false);
            poScanner->clearSdoWrites();
        });
        m_oBoxes.clear();
        {
            NVarnotek::CVarnotekChannelPreferences oPage(nullptr, 0);
            NVarnotek::CChannelActivationPage oActivation(nullptr);
            oActivation.Init();
            NVarnotek::CThresholdsShutdownHighPage oThresholds(nullptr);
            const QList<QToolButton*> apButtons = stepButtons(&oPage);
            apButtons.at(4 + 2)->click();
            oPage.sensorTypeBox()->setCurrentIndex(6);
            oActivation.checkBox(0)->click();
            oThresholds.increaseNumber();
            QTRY_COMPARE_WITH_TIMEOUT(oThresholds.display(1)->value(), 241.0, 10000);
            QTRY_COMPARE_WITH_TIMEOUT(oPage.limitDisplay(1)->intValue(), 121, 10000);
            QTRY_VERIFY_WITH_TIMEOUT(oActivation.checkBox(0)->isEnabled(), 10000);
            QVERIFY(m_oBoxes.isEmpty());
        }
        QCOMPARE(poScanner->limit(1, 0), qint16(1210));
        QCOMPARE(poScanner->limit(2, 1), qint16(2410));
        QCOMPARE(poScanner->sensorType(0), TUint16(7));
        QCOMPARE(poScanner->enabled(0), !bEnabled);
        QVector<TSdoWrite> aWrites = poScanner->sdoWrites();
        aWrites.erase(std::remove_if(aWrites.begin(), aWrites.end(),
                                     [](const TSdoWrite& a_roWrite) { return a_roWrite.m_u16Index == 0x1017; }),
                      aWrites.end());
        QCOMPARE(aWrites.size(), 4);
        QCOMPARE(poDevice->getThreshold(1, 0), 121.0);
        QCOMPARE(poDevice->getThreshold(2, 1), 241.0);
        QCOMPARE(poDevice->getSensorType(0), 7);
        QCOMPARE(poDevice->isChannelEnabled(0), !bEnabled);
        NCommunication::NCANopen::CVarnotekData oSaved;
        QVERIFY(oSaved.readFile(oFile));
        QCOMPARE(oSaved.getChannel(0).warningHigh, 121.0f);
        QCOMPARE(oSaved.getChannel(1).alertHigh, 241.0f);
        QCOMPARE(oSaved.getChannel(0).sensorType, 7);
        QCOMPARE(oSaved.getChannel(0).enabled, !bEnabled);
        CDeviceManager::getInstance()->setMomentaryDevice(nullptr);
        QVERIFY(CDeviceManager::getInstance()->removeCANopenDevice(u8NODE));
    }

    void storeSetupNeverHoldsTheScreen()
    {
        // "Store Setup" reads the scanner's store object and writes the store signature beside the GUI thread:
        // with a scanner that does not answer, the GUI thread waits for neither transfer (summed over every wait
        // of the press), and the failure is told once the transfer has run out. Answered, the signature reaches
        // the scanner and nothing is said.
        constexpr TUint8 u8NODE = 85;
        CSimVarnotek* poScanner = nullptr;
        CTervamicVarnotek* poDevice = addScanner(u8NODE, poScanner);
        QVERIFY(poDevice != nullptr);
        QWidget oParent;
        NVarnotek::CVarnotekPreferencesSubmenuHandler oSetup(&oParent);
        const QString oFailed = QStringLiteral("The device could not store its configuration.");
        const QString oAsk = QStringLiteral("The configuration will be stored permanently in the device.");
        answerBoxes(true);
        for (const bool bSilent : {true, false}) {
            m_poBus->sim().with([&] { poScanner->setSdoSilent(bSilent); });
            m_oBoxes.clear();
            const int iStored = poScanner->storeCommands();
            const double dPressMs = NBench::waitedMs([&] { oSetup.onStoreCommand(); });
            QVERIFY2(dPressMs < NBench::g_dMAX_WAIT_MS, qPrintable(QString::number(dPressMs)));
            QCOMPARE(m_oBoxes, QStringList({oAsk}));
            // A second press while the first has not been answered asks nothing and sends nothing.
            oSetup.onStoreCommand();
            QCOMPARE(m_oBoxes, QStringList({oAsk}));
            QTRY_COMPARE_WITH_TIMEOUT(NCommon::CDeviceRequests::pendingAll(), 0, 5000);
            // The failure is told from the event loop once the request has ended.
            QTRY_COMPARE_WITH_TIMEOUT(m_oBoxes, bSilent ? QStringList({oAsk, oFailed}) : QStringList({oAsk}), 3000);
            QCOMPARE(poScanner->storeCommands(), iStored + (bSilent ? 0 : 1));
        }
        answerBoxes(false);
        CDeviceManager::getInstance()->setMomentaryDevice(nullptr);
        QVERIFY(CDeviceManager::getInstance()->removeCANopenDevice(u8NODE));
    }

    void storeSetupReachesOnlyAScannerThatIsUp_data()
    {
        QTest::addColumn<int>("node");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("a module of another kind boots at the node") << 90 << true;
        QTest::newRow("the scanner rebooted, its identity not read again") << 91 << false;
    }
    // "Store Setup" with the Preferences menu open while the node holds no scanner that is up: the save command
    // reaches no device (the devices' witness sees no write), and the press is told as failed.
    void storeSetupReachesOnlyAScannerThatIsUp()
    {
        QFETCH(int, node);
        QFETCH(bool, replaced);
        const TUint8 u8Node = TUint8(node);
        CSimVarnotek* poScanner = nullptr;
        CTervamicVarnotek* poDevice = addScanner(u8Node, poScanner);
        QVERIFY(poDevice != nullptr);
        QWidget oParent;
        NVarnotek::CVarnotekPreferencesSubmenuHandler oSetup(&oParent);
        answerBoxes(true);
        const auto oRestoreHook = qScopeGuard([this] { answerBoxes(false); });
        const int iWrongBefore = NSimCanOpen::CSimSlave::witness().m_oWrong.size();
        CSimVarnotek* poNewcomer = nullptr;
        const auto refusals = [] {
            const NCommon::NLog::CLogFile* poLog = NCommon::NLog::CLogFile::instance();
            int iCount = 0;
            for (int i = 0; i < poLog->count(); ++i)
                iCount += poLog->at(i).m_oText == QStringLiteral("Device Verification failed") ? 1 : 0;
            return iCount;
        };
        const int iRefusals = refusals();
        if (replaced) {
            m_poBus->sim().with([&] { poScanner->powerOff(); });
            QVERIFY(waitFor([&] { return !poDevice->isReportedUp(); }, 20000));
            m_poBus->sim().with([&] {
                poNewcomer = &m_poBus->sim().addModel<CSimVarnotek>(u8Node, 4);
                poNewcomer->setRefusedIdentity(true);
            });
            QVERIFY(waitFor([&] { return refusals() > iRefusals; }, 20000));
        } else {
            // The scanner boots and, for now, refuses to tell its identity; it answers everything else.
            m_poBus->sim().with([&] {
                poScanner->setSdoAbort(0x1018, 1, 0x06020000);
                poScanner->powerOn();
            });
            QVERIFY(waitFor([&] { return !poDevice->isReportedUp(); }, 20000));
        }
        const int iStored = (poNewcomer != nullptr ? poNewcomer : poScanner)->storeCommands();
        m_oBoxes.clear();
        oSetup.onStoreCommand();
        QTRY_COMPARE_WITH_TIMEOUT(NCommon::CDeviceRequests::pendingAll(), 0, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(m_oBoxes,
                                  QStringList({QStringLiteral("The configuration will be stored permanently in the device."),
                                               QStringLiteral("The device could not store its configuration.")}),
                                  3000);
        QTest::qWait(200);
        QCOMPARE((poNewcomer != nullptr ? poNewcomer : poScanner)->storeCommands(), iStored);
        QVERIFY2(NSimCanOpen::CSimSlave::witness().m_oWrong.size() == iWrongBefore, qPrintable(CPanelBus::wrongWrites()));
        CDeviceManager::getInstance()->setMomentaryDevice(nullptr);
        QVERIFY(CDeviceManager::getInstance()->removeCANopenDevice(u8Node));
        m_poBus->sim().with([&] {
            poScanner->clearSdoAbort(0x1018, 1);
            poScanner->powerOff();
            if (poNewcomer != nullptr)
                poNewcomer->powerOff();
        });
    }

    void decisionBelongsToItsSession_data()
    {
        QTest::addColumn<int>("node");
        QTest::addColumn<QString>("modal");
        // What happens to the scanner while the modal is open: nothing, a reboot, or another scanner on its node; a
        // reboot the shell does not hear of (nothing closes the modal: the gate alone stands); the scanner is lost as
        // the modal opens (the menu stays while it is) and comes back before the answer, or in the very pass of the
        // GUI thread that handles the answer (the shell hears of it only afterwards).
        QTest::addColumn<QString>("meanwhile");
        int iNode = 100;
        for (const char* pcModal : {"Store Setup question", "sensor type list"}) {
            QStringList aMeanwhile{"nothing", "reboot", "replaced", "reboot, shell deaf"};
            if (QByteArray(pcModal).startsWith("Store"))
                aMeanwhile << "lost, back" << "lost, back in the answer's pass";
            for (const QString& roMeanwhile : aMeanwhile)
                QTest::addRow("%s, %s", pcModal, qPrintable(roMeanwhile))
                    << iNode++ << QString::fromLatin1(pcModal) << roMeanwhile;
        }
    }
    // A modal of the scanner's section ("Store Setup" asks first; a channel's sensor type is chosen from a list):
    // the scanner returns while it is open and the user answers after: the modal was closed with the reason said,
    // and no scanner takes the store or the type (nor any write: the devices' witness). Answered without a
    // return, the scanner takes it. Where nothing closed it (the shell did not hear, or heard only after the
    // answer) no scanner takes anything either.
    void decisionBelongsToItsSession()
    {
        QFETCH(int, node);
        QFETCH(QString, modal);
        QFETCH(QString, meanwhile);
        const bool bStore = modal.startsWith("Store");
        const bool bLostFirst = meanwhile.startsWith("lost");
        const bool bSamePass = meanwhile.endsWith("pass");
        const bool bClosedByShell = meanwhile != "nothing" && !bSamePass && !meanwhile.endsWith("deaf");
        const TUint8 u8Node = TUint8(node);
        CSimVarnotek* poScanner = nullptr;
        CTervamicVarnotek* poDevice = addScanner(u8Node, poScanner);
        QVERIFY(poDevice != nullptr);
        CSimVarnotek* poNewcomer = nullptr;
        NCore::CDeviceGUIHandler::setHandlerBuilder(NCore::CDeviceGUIHandler::eSECTION_SCANNER,
                                                    [](QWidget* a_poParent, int) -> NCommon::CMenuHandler* {
                                                        return new NVarnotek::CVarnotekPreferencesSubmenuHandler(a_poParent);
                                                    });
        const auto oRestore = qScopeGuard([&] {
            NCore::CDeviceGUIHandler::setHandlerBuilder(NCore::CDeviceGUIHandler::eSECTION_SCANNER, nullptr);
            answerBoxes(false);
            CDeviceManager::getInstance()->setMomentaryDevice(nullptr);
            CDeviceManager::getInstance()->removeCANopenDevice(u8Node);
            m_poBus->sim().with([&] {
                poScanner->powerOff();
                if (poNewcomer != nullptr)
                    poNewcomer->powerOff();
            });
        });
        QWidget oArea;
        oArea.resize(NCommon::CBasePage::m_iPAGE_WIDTH, NCommon::CBasePage::m_iPAGE_HEIGHT);
        oArea.show();
        NCore::CDeviceGUIHandler oRoot(&oArea);
        oRoot.onControlUnitSelected();
        auto* poSetup = qobject_cast<NVarnotek::CVarnotekPreferencesSubmenuHandler*>(oRoot.currentHandler());
        QVERIFY(poSetup != nullptr);
        if (meanwhile.endsWith("deaf"))
            QObject::disconnect(CDeviceManager::getInstance(), nullptr, &oRoot, nullptr);
        if (bLostFirst) {
            QSignalSpy oDown(CDeviceManager::getInstance(), &CDeviceManager::evDeviceDown);
            m_poBus->sim().with([&] { poScanner->powerOff(); });
            QVERIFY(waitFor([&] { return oDown.count() > 0; }, 20000));
        }
        const QString oAsk = QStringLiteral("The configuration will be stored permanently in the device.");
        // What the scanner on the node took of the decision: stores, or channel 3 set to type T.
        const auto taken = [&] {
            int iTaken = 0;
            m_poBus->sim().with([&] {
                for (CSimVarnotek* poSim : {poScanner, poNewcomer})
                    if (poSim != nullptr)
                        iTaken += bStore ? poSim->storeCommands() : poSim->sensorType(2) == 7 ? 1 : 0;
            });
            return iTaken;
        };
        const int iTakenBefore = taken();
        int iWritesBefore = -1;
        QStringList aBoxes;
        // The scanner's return, as the modal waits.
        const auto returnMeanwhile = [&] {
            if (meanwhile == "nothing")
                return;
            QSignalSpy oUp(CDeviceManager::getInstance(), &CDeviceManager::evDevicelUp);
            m_poBus->sim().with([&] {
                if (meanwhile == "replaced") {
                    poScanner->powerOff();
                    poNewcomer = &m_poBus->sim().addModel<CSimVarnotek>(u8Node);
                } else {
                    poScanner->powerOn();
                }
            });
            if (bSamePass) {
                QVERIFY(passUntilUp(poDevice, 30000));
                QCOMPARE(oUp.count(), 0);
                return;
            }
            if (!waitFor([&] { return oUp.count() > 0 && isUp(poDevice); }, 30000))
                qWarning("the scanner did not return");
            waitFor([] { return NCommon::CDeviceRequests::pendingAll() == 0; }, 5000);
        };
        CMessageBox::setHook([&](QMessageBox& a_roBox) {
            aBoxes << a_roBox.text();
            QAbstractButton* poYes = a_roBox.button(QMessageBox::Yes);
            if (poYes == nullptr) {
                a_roBox.accept();
                return true;
            }
            returnMeanwhile();
            iWritesBefore = NSimCanOpen::CSimSlave::witness().m_iChecked;
            poYes->click();
            return true;
        });
        std::unique_ptr<NVarnotek::CVarnotekChannelPreferences> poPage;
        if (bStore) {
            poSetup->onStoreCommand();
        } else {
            poPage = std::make_unique<NVarnotek::CVarnotekChannelPreferences>(&oArea, 2);
            poPage->show();
            QComboBox* poList = poPage->sensorTypeBox();
            QVERIFY(poList->currentIndex() != 6);
            poList->showPopup();
            QTRY_VERIFY(poList->view()->isVisible());
            returnMeanwhile();
            iWritesBefore = NSimCanOpen::CSimSlave::witness().m_iChecked;
            // Type T, touched where the list shows it, if it is still shown.
            if (poList->view()->isVisible()) {
                QAbstractItemView* poView = poList->view();
                const QRect oItem = poView->visualRect(poView->model()->index(6, 0));
                QTest::mouseClick(poView->viewport(), Qt::LeftButton, Qt::NoModifier, oItem.center());
            }
        }
        QTRY_COMPARE_WITH_TIMEOUT(NCommon::CDeviceRequests::pendingAll(), 0, 5000);
        QTest::qWait(200);
        QVERIFY(iWritesBefore >= 0);
        QCOMPARE(NCommon::CDecision::openCount(), 0);
        if (meanwhile == "nothing") {
            QTRY_COMPARE_WITH_TIMEOUT(taken(), iTakenBefore + 1, 3000);
            QCOMPARE(aBoxes, bStore ? QStringList{oAsk} : QStringList());
        } else {
            QCOMPARE(NSimCanOpen::CSimSlave::witness().m_iChecked, iWritesBefore);
            QCOMPARE(taken(), iTakenBefore);
            if (bClosedByShell)
                QCOMPARE(aBoxes, bStore ? QStringList({oAsk, NCommon::CBasePage::decisionsClosedText()})
                                        : QStringList({NCommon::CBasePage::decisionsClosedText()}));
            else
                QVERIFY2(!aBoxes.contains(NCommon::CBasePage::decisionsClosedText()), qPrintable(aBoxes.join('\n')));
        }
        QVERIFY2(NSimCanOpen::CSimSlave::witness().m_oWrong.isEmpty(), qPrintable(CPanelBus::wrongWrites()));
    }

    // ▲ held on the shutdown page when the scanner reboots: the repeat ends with the lost sign, no limit changes
    // while the scanner is away, and the one its bring-up writes is the last one the page showed.
    void heldStepEndsAtTheLoss()
    {
        constexpr TUint8 u8NODE = 92;
        CSimVarnotek* poScanner = nullptr;
        CTervamicVarnotek* poDevice = addScanner(u8NODE, poScanner);
        QVERIFY(poDevice != nullptr);
        NVarnotek::CThresholdsShutdownHighPage oPage(nullptr);
        oPage.show();
        oPage.selectClear();
        oPage.toggleChannel(0);
        // The lost sign as the shell gives it to the open page.
        double dAtLoss = -1;
        NCore::NDeviceLink::connectUpDown(
            &oPage, [&](TUint8 a_u8Node) { if (a_u8Node == u8NODE) oPage.setDeviceLost(false); },
            [&](TUint8 a_u8Node) {
                if (a_u8Node != u8NODE)
                    return;
                oPage.setDeviceLost(true);
                dAtLoss = poDevice->getThreshold(2, 0);
            });
        const double dBefore = poDevice->getThreshold(2, 0);
        QTest::mousePress(oPage.upButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(poDevice->getThreshold(2, 0) >= dBefore + 2, 10000);
        m_oBoxes.clear();
        // It boots and, for a while, answers nothing: its identity cannot be read again.
        m_poBus->sim().with([&] {
            poScanner->setSdoSilent(true);
            poScanner->powerOn();
        });
        QTRY_VERIFY_WITH_TIMEOUT(dAtLoss >= 0, 10000);
        QCOMPARE(NCommon::CStepRepeat::activeCount(), 0);
        QTest::qWait(1500);
        QCOMPARE(poDevice->getThreshold(2, 0), dAtLoss);
        m_poBus->sim().with([&] { poScanner->setSdoSilent(false); });
        QVERIFY(waitFor([&] { return isUp(poDevice); }, 30000));
        QTest::mouseRelease(oPage.upButton(), Qt::LeftButton);
        QCOMPARE(poDevice->getThreshold(2, 0), dAtLoss);
        QVERIFY(waitFor([&] { return poScanner->limit(2, 0) == qint16(std::lround(dAtLoss * 10)); }));
        QVERIFY2(NSimCanOpen::CSimSlave::witness().m_oWrong.isEmpty(), qPrintable(CPanelBus::wrongWrites()));
        CDeviceManager::getInstance()->setMomentaryDevice(nullptr);
        QVERIFY(CDeviceManager::getInstance()->removeCANopenDevice(u8NODE));
        m_poBus->sim().with([&] { poScanner->powerOff(); });
    }

    void limitIsWrittenOnlyInTheSessionItWasAskedIn_data()
    {
        QTest::addColumn<int>("node");
        QTest::addColumn<bool>("askedBefore");
        QTest::newRow("asked while the scanner is away") << 93 << false;
        QTest::newRow("asked before a power cycle, its turn after the return") << 94 << true;
    }
    // A limit raised on the shutdown page for a scanner that has been up: asked while it is away, or asked before it
    // power-cycles and taken up by the requests only once it is back. Neither reaches the scanner, now or through
    // its bring-up; the page keeps the value it showed and says the setting was not taken.
    void limitIsWrittenOnlyInTheSessionItWasAskedIn()
    {
        QFETCH(int, node);
        QFETCH(bool, askedBefore);
        const TUint8 u8Node = TUint8(node);
        CSimVarnotek* poScanner = nullptr;
        CTervamicVarnotek* poDevice = addScanner(u8Node, poScanner);
        QVERIFY(poDevice != nullptr);
        NVarnotek::CThresholdsShutdownHighPage oPage(nullptr);
        oPage.selectClear();
        oPage.toggleChannel(0);
        const double dBefore = poDevice->getThreshold(2, 0);
        qint16 i16Before = 0;
        m_poBus->sim().with([&] { i16Before = poScanner->limit(2, 0); });
        const int iWrong = NSimCanOpen::CSimSlave::witness().m_oWrong.size();
        m_oBoxes.clear();
        const auto powerCycle = [&](bool a_bBack) {
            m_poBus->sim().with([&] { poScanner->powerOff(); });
            QVERIFY(waitFor([&] { return !poDevice->isReportedUp(); }, 20000));
            if (a_bBack) {
                m_poBus->sim().with([&] { poScanner->powerOn(); });
                QVERIFY(waitFor([&] { return isUp(poDevice); }, 30000));
            }
        };
        if (askedBefore) {
            // Another page's request holds the requests' worker while the scanner goes and comes back.
            NCommon::CDeviceRequests oOther(nullptr);
            const auto poHold = std::make_shared<std::atomic<bool>>(true);
            oOther.run(poHold.get(), [poHold] {
                while (*poHold)
                    QThread::msleep(2);
            });
            oPage.increaseNumber();
            powerCycle(true);
            *poHold = false;
        } else {
            powerCycle(false);
            oPage.increaseNumber();
            m_poBus->sim().with([&] { poScanner->powerOn(); });
            QVERIFY(waitFor([&] { return isUp(poDevice); }, 30000));
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_oBoxes, QStringList{QStringLiteral("The device did not take the setting.")}, 10000);
        QCOMPARE(poDevice->getThreshold(2, 0), dBefore);
        QCOMPARE(oPage.display(0)->value(), dBefore);
        QTest::qWait(300);
        qint16 i16After = 0;
        m_poBus->sim().with([&] { i16After = poScanner->limit(2, 0); });
        QCOMPARE(i16After, i16Before);
        QVERIFY2(NSimCanOpen::CSimSlave::witness().m_oWrong.size() == iWrong, qPrintable(CPanelBus::wrongWrites()));
        CDeviceManager::getInstance()->setMomentaryDevice(nullptr);
        QVERIFY(CDeviceManager::getInstance()->removeCANopenDevice(u8Node));
        m_poBus->sim().with([&] { poScanner->powerOff(); });
    }

private:
    // Every message box is noted and answered: with Yes where it asks and a_bYes holds, otherwise with its first
    // button.
    void answerBoxes(bool a_bYes)
    {
        CMessageBox::setHook([this, a_bYes](QMessageBox& a_roBox) {
            m_oBoxes << a_roBox.text();
            if (QAbstractButton* poYes = a_bYes ? a_roBox.button(QMessageBox::Yes) : nullptr)
                poYes->click();
            else if (!a_roBox.buttons().isEmpty())
                a_roBox.buttons().first()->click();
            return true;
        });
    }

    // A new simulated scanner at a_u8Node (a_rpoSim) brought up, as bringUp() says.
    CTervamicVarnotek* addScanner(TUint8 a_u8Node, CSimVarnotek*& a_rpoSim)
    {
        m_poBus->sim().with([&] { a_rpoSim = &m_poBus->sim().addModel<CSimVarnotek>(a_u8Node); });
        return bringUp(a_u8Node);
    }

    // The scanner at a_u8Node added to the device manager and, once up, made the momentary device; null when it
    // does not come up.
    CTervamicVarnotek* bringUp(TUint8 a_u8Node = 80)
    {
        CDeviceManager* poManager = CDeviceManager::getInstance();
        if (poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_Varnotek20, a_u8Node), 1) != 0)
            return nullptr;
        auto* poDevice = qobject_cast<CTervamicVarnotek*>(poManager->getDevice(a_u8Node));
        if (poDevice == nullptr || !waitFor([&] { return isUp(poDevice); }, 30000))
            return nullptr;
        poManager->setMomentaryDevice(poDevice);
        return poDevice;
    }

    std::unique_ptr<CPanelBus> m_poBus;
    QStringList m_oBoxes;
};

QTEST_MAIN(CTestVarnotekSetupBus)
#include "tst_varnotek_setup_bus.moc"
