// The channel setup page against the simulated scanner: each change reaches the file and, over SDO, the
// scanner; after the panel restarts (a new handler from the file) the bring-up writes the same settings again.
#include "devicesfixture.h"
#include "simvarnotek.h"

#include "varnotek/varnotek_channel_preferences.h"
#include "varnotek/varnotek_status.h"

#include "access/level/accesslevel.h"
#include "common/base/devicerequests.h"
#include "common/messagebox.h"
#include "communication/CANopen/varnotek/tervamicvarnotek.h"
#include "communication/devicemanager.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QThread>
#include <QComboBox>
#include <QLCDNumber>
#include <QMessageBox>
#include <QToolButton>
#include <QtTest>

#include <atomic>

using namespace NDevicesTest;
using NCommunication::CDeviceManager;
using NCommunication::NCANopen::CNode;
using NCommunication::NCANopen::CTervamicVarnotek;
using NSimCanOpen::CSimVarnotek;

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

bool isUp(const CNode* a_poNode)
{
    return a_poNode->getState() == CNode::eStep_Operational && a_poNode->getNmtState() == kNodeStateOperational;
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
        CMessageBox::setHook([this](QMessageBox& a_roBox) {
            m_oBoxes << a_roBox.text();
            if (!a_roBox.buttons().isEmpty())
                a_roBox.buttons().first()->click();
            return true;
        });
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
        m_poBus->sim().with([&] { poScanner = &m_poBus->sim().addModel<CSimVarnotek>(80); });
        CTervamicVarnotek* poDevice = bringUp();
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
            QCOMPARE(oPage.limitDisplay(1)->intValue(), 121);
            QCOMPARE(oPage.limitDisplay(2)->intValue(), 220);
            // Warning low 20 below warning high would be refused: the old value stays with the message.
            m_oBoxes.clear();
            for (int i = 0; i < 7; ++i)
                apButtons.at(8 + 3)->click(); // fast up warning low: -20, 0, ... 100, then 120 is refused
            QVERIFY(m_oBoxes.contains(QStringLiteral("Observe the 10\u00B0C distance to the other limits.")));
            QCOMPARE(oPage.limitDisplay(0)->intValue(), 100);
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
        }
        QCOMPARE(m_oBoxes, QStringList({"The device did not take the setting."}));
    }

    void statusPagesReadOffTheGuiThreadAndNotWhileDown()
    {
        // Every status read runs beside the GUI thread; once the scanner is down the pages read nothing.
        constexpr TUint8 u8NODE = 81;
        CSimVarnotek* poScanner = nullptr;
        m_poBus->sim().with([&] { poScanner = &m_poBus->sim().addModel<CSimVarnotek>(u8NODE); });
        CTervamicVarnotek* poDevice = bringUp(u8NODE);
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

    void leavingAStatusPageNeverWaitsForItsRead()
    {
        // A read under way when the page goes ends in the worker; the page's going does not wait for it.
        constexpr TUint8 u8NODE = 82;
        CSimVarnotek* poScanner = nullptr;
        m_poBus->sim().with([&] { poScanner = &m_poBus->sim().addModel<CSimVarnotek>(u8NODE); });
        CTervamicVarnotek* poDevice = bringUp(u8NODE);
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
        QElapsedTimer oLeave;
        oLeave.start();
        delete poPage;
        const qint64 iLeaveMs = oLeave.elapsed();
        NCommon::CDeviceRequests::waitForWorker();
        NVarnotek::CStatusReader::setTransfer(nullptr);
        QVERIFY2(iLeaveMs < 200, qPrintable(QString::number(iLeaveMs)));
        CDeviceManager::getInstance()->setMomentaryDevice(nullptr);
        QVERIFY(CDeviceManager::getInstance()->removeCANopenDevice(u8NODE));
    }

private:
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
