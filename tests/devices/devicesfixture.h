#pragma once

// Shared set-up of the device tests: a virtual CAN hub on a free port, the panel's CANopen interface on it
// (QUILLORIN_CAN), simulated CANopen slaves driven in real time by a thread of their own, and a sniffer.

#include "communication/CANopen/canopeninterface.h"
#include "communication/CANopen/node.h"
#include "communication/can/virtualcanhub.h"
#include "communication/can/virtualcaninterface.h"
#include "communication/devicemanager.h"
#include "common/base/logfile.h"
#include "communication/logger/loggerbase.h"
#include "platform/storedfile.h"
#include "queuedsignal.h"
#include "simslave.h"
#include "testroot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace NDevicesTest {

// Simulated slaves on the hub, each on its own channel connection, processed as frames come and when due.
class CSimBus
{
public:
    explicit CSimBus(const QString& a_oHub) : m_oHub(a_oHub) {}
    ~CSimBus() { stop(); }

    NSimCanOpen::CSimSlave& add(TUint8 a_u8Node, bool a_bPowerOn = true)
    {
        std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
        requireFree(a_u8Node);
        auto poDriver = hubConnection();
        auto poSlave = std::make_unique<NSimCanOpen::CSimSlave>(*poDriver, a_u8Node);
        if (a_bPowerOn)
            poSlave->powerOn();
        NSimCanOpen::CSimSlave& roSlave = *poSlave;
        // Until the hub has taken the channel, frames to the new slave would be lost.
        for (int i = 0; i < 100 && !poDriver->isConnected(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        m_aDrivers.push_back(std::move(poDriver));
        m_aSlaves.push_back(std::move(poSlave));
        wake();
        return roSlave;
    }
    // A device model of its own kind on the node's own connection, powered on once the hub has its channel.
    template <class TModel, class... TArgs>
    TModel& addModel(TUint8 a_u8Node, TArgs&&... a_oArgs)
    {
        std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
        requireFree(a_u8Node);
        auto poDriver = hubConnection();
        auto poModel = std::make_unique<TModel>(*poDriver, a_u8Node, std::forward<TArgs>(a_oArgs)...);
        for (int i = 0; i < 100 && !poDriver->isConnected(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        poModel->powerOn();
        TModel& roModel = *poModel;
        m_aDrivers.push_back(std::move(poDriver));
        m_aSlaves.push_back(std::move(poModel));
        wake();
        return roModel;
    }
    void start()
    {
        m_bRun = true;
        m_oThread = std::thread([this] {
            QElapsedTimer oTimer;
            oTimer.start();
            qint64 iLastUs = 0;
            std::vector<NCan::CVirtualCanInterface*> apDrivers;
            TUint uSleepUs = 0;
            while (m_bRun) {
                NCan::CVirtualCanInterface::waitForAnyFrame(apDrivers, uSleepUs);
                std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
                const qint64 iNowUs = oTimer.nsecsElapsed() / 1000;
                uSleepUs = m_uMAX_SLEEP_US;
                for (auto& rpSlave : m_aSlaves) {
                    rpSlave->process(TUint(iNowUs - iLastUs));
                    uSleepUs = std::min(uSleepUs, rpSlave->dueUs());
                }
                iLastUs = iNowUs;
                apDrivers.clear();
                for (auto& rpDriver : m_aDrivers)
                    apDrivers.push_back(rpDriver.get());
            }
        });
    }
    void stop()
    {
        m_bRun = false;
        wake();
        if (m_oThread.joinable())
            m_oThread.join();
    }
    // Runs a change of the model switched on at the node between two process steps; false when there is none of
    // that kind.
    template <class TModel>
    bool withModel(TUint8 a_u8Node, const std::function<void(TModel&)>& a_oChange)
    {
        std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
        for (auto& rpSlave : m_aSlaves)
            if (auto* poModel = dynamic_cast<TModel*>(rpSlave.get()))
                if (poModel->nodeId() == a_u8Node && poModel->isPowered()) {
                    a_oChange(*poModel);
                    wake();
                    return true;
                }
        return false;
    }
    // Every slave switched off, each giving its node up for the next test.
    void powerOffAll()
    {
        std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
        for (auto& rpSlave : m_aSlaves)
            rpSlave->powerOff();
        wake();
    }
    // Runs a change of the slaves between two process steps.
    void with(const std::function<void()>& a_oChange)
    {
        std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
        a_oChange();
        wake();
    }

private:
    // A slave's own connection; the hub tells with each frame what its sender had received of the slave's.
    std::unique_ptr<NCan::CVirtualCanInterface> hubConnection() const
    {
        auto poDriver = std::make_unique<NCan::CVirtualCanInterface>("can0", m_oHub, false);
        poDriver->askSeenCounts();
        return poDriver;
    }
    // The slave thread sleeps until a frame comes or a slave is due; a change or a new slave ends its sleep (at
    // the latest this long), and so does stop().
    static constexpr TUint m_uMAX_SLEEP_US = 50000;
    void wake()
    {
        std::lock_guard<std::recursive_mutex> oLock(m_oMutex);
        if (!m_aDrivers.empty())
            m_aDrivers.front()->wake();
    }

    // Two devices on one node both answer, and a test would talk to the one it did not set up; one switched off
    // gives the node up.
    void requireFree(TUint8 a_u8Node) const
    {
        for (const auto& rpSlave : m_aSlaves)
            if (rpSlave->nodeId() == a_u8Node && rpSlave->isPowered())
                qFatal("CSimBus: node %d already holds a simulated device", int(a_u8Node));
    }

    QString m_oHub;
    std::recursive_mutex m_oMutex;
    std::vector<std::unique_ptr<NCan::CVirtualCanInterface>> m_aDrivers;
    std::vector<std::unique_ptr<NSimCanOpen::CSimSlave>> m_aSlaves;
    std::atomic<bool> m_bRun{false};
    std::thread m_oThread;
};

// Collects the frames of the bus.
class CSniffer
{
public:
    explicit CSniffer(const QString& a_oHub) : m_oCan("can0", a_oHub, false) { m_oCan.Open(NCan::BAUD_250K); }
    QVector<NCan::TCanFrame> take()
    {
        NCan::TCanFrame oFrame;
        while (m_oCan.read_nb(oFrame))
            m_aFrames.append(oFrame);
        QVector<NCan::TCanFrame> aResult;
        aResult.swap(m_aFrames);
        return aResult;
    }
    // Waits until a frame with that id arrives; the frames before it are kept for take().
    bool waitFor(TUint a_u32Id, NCan::TCanFrame& a_roFrame, int a_iTimeoutMs)
    {
        QElapsedTimer oTimer;
        oTimer.start();
        while (oTimer.elapsed() < a_iTimeoutMs) {
            NCan::TCanFrame oFrame;
            while (m_oCan.read_nb(oFrame)) {
                if (oFrame.m_u32Id == a_u32Id) {
                    a_roFrame = oFrame;
                    return true;
                }
            }
            QTest::qWait(5);
        }
        return false;
    }

private:
    NCan::CVirtualCanInterface m_oCan;
    QVector<NCan::TCanFrame> m_aFrames;
};

// The panel's frame interface on the hub, whose reception a test can hold: the frames that come meanwhile wait, and
// the first process call after the release takes them all, as the panel does when they arrive together.
class CHoldableCanInterface : public NCan::CVirtualCanInterface
{
public:
    using NCan::CVirtualCanInterface::CVirtualCanInterface;

    bool read_nb(NCan::TCanFrame& a_roFrame) override
    {
        if (!m_bHeldOrWaiting)
            return NCan::CVirtualCanInterface::read_nb(a_roFrame);
        std::lock_guard<std::mutex> oLock(m_oHeldMutex);
        if (m_bHolding) {
            NCan::TCanFrame oFrame;
            while (NCan::CVirtualCanInterface::read_nb(oFrame))
                m_aHeld.append(oFrame);
            return false;
        }
        if (m_aHeld.isEmpty()) {
            m_bHeldOrWaiting = false;
            return NCan::CVirtualCanInterface::read_nb(a_roFrame);
        }
        a_roFrame = m_aHeld.takeFirst();
        return true;
    }
    bool waitForFrame(TUint a_uTimeoutUs) override
    {
        {
            std::lock_guard<std::mutex> oLock(m_oHeldMutex);
            if (!m_bHolding && !m_aHeld.isEmpty())
                return true;
        }
        return NCan::CVirtualCanInterface::waitForFrame(a_uTimeoutUs);
    }

    void hold()
    {
        std::lock_guard<std::mutex> oLock(m_oHeldMutex);
        m_bHolding = true;
        m_bHeldOrWaiting = true;
    }
    void release()
    {
        {
            std::lock_guard<std::mutex> oLock(m_oHeldMutex);
            m_bHolding = false;
        }
        wake();
    }
    // Whether a frame with the id and first data byte waits among the held ones.
    bool holds(TUint a_u32Id, TUint8 a_u8First) const
    {
        std::lock_guard<std::mutex> oLock(m_oHeldMutex);
        return std::any_of(m_aHeld.cbegin(), m_aHeld.cend(), [&](const NCan::TCanFrame& a_roFrame) {
            return a_roFrame.m_u32Id == a_u32Id && a_roFrame.m_u8Len > 0 && a_roFrame.m_au8Data[0] == a_u8First;
        });
    }

private:
    mutable std::mutex m_oHeldMutex;
    bool m_bHolding = false;
    std::atomic<bool> m_bHeldOrWaiting{false};
    QVector<NCan::TCanFrame> m_aHeld;
};

// The panel's side: root, hub, interface started once per test program at node id 1.
class CPanelBus
{
public:
    static constexpr TUint8 m_u8PANEL_ID = 1;

    CPanelBus()
    {
        m_oRoot.mkdir(QStringLiteral("/usr/local/share/quillorin"));
        m_oHub.start();
        qputenv("QUILLORIN_CAN", m_oHub.address().toLatin1());
        m_oSim = std::make_unique<CSimBus>(m_oHub.address());
        m_oSim->start();
        NCommon::NLog::CLogFile::instance()->init();
        // As the application does: the stack runs on the frame interface handed in before its start.
        auto* poInterface = NCommunication::NCANopen::CCanOpenInterface::getInstance();
        auto poCan = std::make_unique<CHoldableCanInterface>("can0", m_oHub.address(), false);
        m_poCan = poCan.get();
        poInterface->setCanInterface(std::move(poCan));
        m_iInitResult = poInterface->InitStack(m_u8PANEL_ID);
    }
    ~CPanelBus()
    {
        NCommunication::NCANopen::CCanOpenInterface::getInstance()->shutdown();
        m_oSim->stop();
        // The simulated devices' witness: no write may reach a device before the panel read its identity after
        // its latest boot-up, nor a device that presents an identity the panel refuses.
        const QString oWrong = wrongWrites();
        if (!oWrong.isEmpty())
            qFatal("The simulated devices took wrong writes:\n%s", qPrintable(oWrong));
    }

    // The wrong writes the simulated devices of this test program took so far, one a line; empty when none.
    static QString wrongWrites() { return NSimCanOpen::CSimSlave::witness().m_oWrong.join(QLatin1Char('\n')); }

    int initResult() const { return m_iInitResult; }
    QString hub() const { return m_oHub.address(); }
    // The panel's reception, to be held while a test lines frames up for it.
    CHoldableCanInterface& panelCan() { return *m_poCan; }
    CSimBus& sim() { return *m_oSim; }
    const CTestRoot& root() const { return m_oRoot; }
    QString eventLog() const
    {
        QFile oFile(NCommon::NLog::CLogFile::instance()->filePath());
        return oFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(oFile.readAll()) : QString();
    }

private:
    CTestRoot m_oRoot;
    NCan::CVirtualCanHub m_oHub;
    std::unique_ptr<CSimBus> m_oSim;
    CHoldableCanInterface* m_poCan = nullptr;
    int m_iInitResult = -1;
};

// The set-up of a recording device: the bring-up sped up, the device manager made before the panel's bus, the SD
// card's folder below the root and a simulated TModel at a_u8Node; null when the stack does not start.
template <class TModel>
TModel* startRecordingBus(std::unique_ptr<CPanelBus>& a_rpoBus, TUint8 a_u8Node)
{
    NCommunication::NCANopen::CNode::setTimeScale(0.02);
    NCommunication::CDeviceManager::getInstance();
    a_rpoBus = std::make_unique<CPanelBus>();
    if (a_rpoBus->initResult() != 0 || !a_rpoBus->root().mkdir(NCommunication::NLogger::CLoggerBase::m_oParentDirName))
        return nullptr;
    TModel* poModel = nullptr;
    CSimBus& roSims = a_rpoBus->sim();
    roSims.with([&] { poModel = &roSims.template addModel<TModel>(a_u8Node); });
    return poModel;
}

inline NCommunication::NCANopen::CCanOpenInterface* canInterface()
{
    return NCommunication::NCANopen::CCanOpenInterface::getInstance();
}

// Up as the panel counts it. State 7 with an operational heartbeat is not enough: the first heartbeat after a
// boot-up reports that state and then starts the bring-up again, and a wait may end between the two.
inline bool isUp(const NCommunication::NCANopen::CNode* a_poNode)
{
    return a_poNode != nullptr && a_poNode->isReportedUp()
           && a_poNode->getState() == NCommunication::NCANopen::CNode::eStep_Operational;
}

// Runs the GUI thread one pass at a time until a_poNode is up and returns in the pass in which it came up: what
// the device told its listeners through queued connections (the device manager, the shell, the pages) is still to
// come, as when the GUI thread was held at that moment. False when it did not come up within a_iMs.
inline bool passUntilUp(const NCommunication::NCANopen::CNode* a_poNode, int a_iMs)
{
    QElapsedTimer oTimer;
    oTimer.start();
    while (!isUp(a_poNode)) {
        if (oTimer.elapsed() > a_iMs)
            return false;
        // One pass: what it posts waits for the next one.
        QCoreApplication::processEvents();
        if (!isUp(a_poNode))
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace NDevicesTest

#include "communication/CANopen/commoncandevice.h"

namespace NDevicesTest {

// A device with two receive PDOs of the panel (COB-ID bases 0x180 and 0x200), otherwise like a generic one.
class CTestDevice : public NCommunication::NCANopen::CCommonCanDevice
{
public:
    CTestDevice(TUint8 a_u8NodeId, TUint16 a_u16ObdIndex = 0x2400)
    {
        NCommunication::NCANopen::TNodeConfig oConfig;
        oConfig.m_u8NodeId = a_u8NodeId;
        oConfig.m_iDeviceClass = NConfig::eDeviceClass_TemperatureModule;
        oConfig.m_eDeviceType = NConfig::eDeviceType_Varnotek20;
        oConfig.m_u16LocalObdIndex = a_u16ObdIndex;
        m_iAttach = attach(oConfig);
    }

    static tPdoParam row(TUint a_uCobBase)
    {
        tPdoParam oRow{};
        oRow.m_u8ValidMask = kPdoMaskAll;
        oRow.m_u32Direction = kPdoDirectionReceive;
        oRow.m_u32CobId = a_uCobBase;
        oRow.m_u8TransType = 255;
        return oRow;
    }

    QString getTypeName() const override { return QStringLiteral("Test"); }
    bool onEmergency(const tEmcyMsg&) override { return true; }
    int setLocalPdoVariables() override { return 0; }
    TUint16 setLocalPdoMapping(TUint16 a_u16NextIndex) override
    {
        const tPdoParam aRows[2] = {row(0x180), row(0x200)};
        m_bMappingOk = setPdoMappingLocal(a_u16NextIndex, getLocalObdIndex(), aRows, 2, nullptr, 0);
        return a_u16NextIndex;
    }
    bool setRemoteSdoClient() override { return setRemoteHeartBeat(500) == 0; }
    bool readConfiguration() override { return true; }
    bool verifyDevice(TUint, TUint, TUint) override { return true; }
    bool isPdoMappingOk() override { return m_bMappingOk; }
    void releasePdos() override { releaseCOBs(); }
    void onDeviceAdded() override {}
    void setFahrenheit(bool) override {}
    QDateTime getLoggingStartTime() override { return QDateTime(); }
    bool switchLogging(int a_iMode) override
    {
        m_aiSwitches.append(a_iMode);
        return m_bSwitchOk;
    }

    int m_iAttach = -1;
    bool m_bMappingOk = false;
    bool m_bSwitchOk = true;
    QVector<int> m_aiSwitches;
};

// What a device recording tells the operator while the watch lives: its refusals in the event log and the
// panel's notifications (the watch installs the loggers' notifier).
class CRecordingWatch
{
public:
    CRecordingWatch() : m_iFirst(NCommon::NLog::CLogFile::instance()->count())
    {
        NCommunication::NLogger::CLoggerBase::setFailureNotifier(
            [this](const QString& a_oText) { m_oNotices << a_oText; });
    }
    ~CRecordingWatch() { NCommunication::NLogger::CLoggerBase::setFailureNotifier(nullptr); }
    CRecordingWatch(const CRecordingWatch&) = delete;
    CRecordingWatch& operator=(const CRecordingWatch&) = delete;

    // A device whose recording was refused for a_iErrno on the card folder a_oCard: retries add nothing while
    // the fault lasts (several periods at the tests' time scale); once it is gone, the recording runs by itself,
    // and the refusal was told once.
    void verifyRecordsOnceTheCardIsBack(NCommunication::NCANopen::CCommonCanDevice* a_poDevice, const QString& a_oCard,
                                        int a_iErrno)
    {
        QCOMPARE(a_poDevice->getRecordingState(), 2);
        QVERIFY(!a_poDevice->getLoggingStartTime().isValid());
        QTest::qWait(2000);
        QVERIFY(!a_poDevice->getLoggingStartTime().isValid());
        NPlatform::CMediumFaults::set(a_oCard, 0);
        QTRY_VERIFY_WITH_TIMEOUT(a_poDevice->getLoggingStartTime().isValid(), 10000);
        QCOMPARE(a_poDevice->getRecordingState(), 1);
        verifyRefusedOnce(a_iErrno,
                          a_poDevice->getTypeName() + QLatin1Char(' ') + QString::number(a_poDevice->getNodeId()));
    }

private:
    // One refusal in the event log naming the cause a_iErrno, and the same text on the panel once, with the
    // device (type and node) in front.
    void verifyRefusedOnce(int a_iErrno, const QString& a_oDevice)
    {
        const NCommon::NLog::CLogFile* poLog = NCommon::NLog::CLogFile::instance();
        QStringList oRefused;
        for (int i = m_iFirst; i < poLog->count(); ++i)
            if (poLog->at(i).m_oText.startsWith(QStringLiteral("Try to activate logging was refused.")))
                oRefused << poLog->at(i).m_oText;
        QCOMPARE(oRefused.size(), 1);
        QVERIFY2(oRefused.first().contains(QString::fromLocal8Bit(std::strerror(a_iErrno))),
                 qPrintable(oRefused.first()));
        QTRY_COMPARE(m_oNotices.size(), 1);
        QCOMPARE(m_oNotices.first(), a_oDevice + QStringLiteral(": ") + oRefused.first());
    }

    const int m_iFirst;
    QStringList m_oNotices;
};

inline TUint localU32(TUint16 a_u16Index, TUint8 a_u8Sub)
{
    TUint uValue = 0;
    canInterface()->readLocalObject(a_u16Index, a_u8Sub, &uValue, 4);
    return uValue;
}

} // namespace NDevicesTest

namespace NDevicesTest {

// A configured device as the settings hand it over: type (with its bus) and node id.
inline NConfig::CDeviceInfo deviceInfo(NConfig::eDeviceType a_eType, TUint16 a_u16NodeId)
{
    NConfig::CDeviceInfo oInfo;
    oInfo.setType(a_eType);
    oInfo.m_u16NodeId = a_u16NodeId;
    return oInfo;
}

} // namespace NDevicesTest
