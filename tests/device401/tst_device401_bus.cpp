// The I/O module handlers on the virtual bus with simulated CiA 401, CiA 404 and ZTarn modules, created by the
// device manager: channel counts and names, inputs reaching the dispatcher, outputs reaching the module, and
// channel functions through the function file.
#include "devicesfixture.h"
#include "simiomodules.h"

#include "communication/CANopen/io/profile404.h"
#include "communication/CANopen/io/ztarn.h"
#include "communication/devicemanager.h"
#include "common/base/devicerequests.h"
#include "common/jsoncrcfile.h"
#include "core/services/dispatcher.h"
#include "device401/dev401functionfile.h"
#include "device401/device401iopages.h"
#include "eventloopprobe.h"
#include "queuedsignal.h"

#include <QFile>
#include <QButtonGroup>
#include <QJsonArray>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSlider>
#include <QSignalSpy>
#include <QtTest>

using namespace NDevicesTest;
using NCommunication::CDeviceManager;
using NCommunication::NCANopen::CNode;
using NCommunication::NCANopen::CProfile401;
using NCommunication::NCANopen::CProfile404;
using NCore::CDispatcher;

namespace {

QByteArray le16(int a_iValue)
{
    return QByteArray(1, char(a_iValue & 0xFF)) + QByteArray(1, char((a_iValue >> 8) & 0xFF));
}

void writeFunctionFile(TUint8 a_u8Node, const QJsonObject& a_oObject)
{
    QJsonObject oObject = a_oObject;
    QVERIFY(NCommon::CJsonCrcFile(CProfile401::getConfigurationPath(a_u8Node)).write(oObject, false));
}

} // namespace

class CTestDevice401Bus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cia401CountsInputsAndOutputs();
    void ztarnLiveZero();
    void cia404DescriptionsAndPdoSetUp();
    void bindingsSurviveRestartAndDamagedFileKeepsThem();
    void inputsAreReadAgainAfterAReturn_data();
    void inputsAreReadAgainAfterAReturn();
    void outputsAtAReturn();
    void toggleStartsFromTheModulesState_data();
    void toggleStartsFromTheModulesState();
    void stepStartsFromTheModulesValue_data();
    void stepStartsFromTheModulesValue();
    void stepTakenBeforeTheReturnIsHeardSendsNothing_data();
    void stepTakenBeforeTheReturnIsHeardSendsNothing();

private:
    CProfile401* bringUp(TUint8 a_u8Node, NConfig::eDeviceType a_eType);
    // Generous: under AddressSanitizer on a loaded machine a late heartbeat restarts a module's start-up.
    static bool waitFor(const std::function<bool()>& a_oCondition, int a_iMs = 60000);
    static QVector<NSimIo::TOutputWrite> writesTo(NSimIo::CSimIoModule& a_roModule, TUint16 a_u16Index,
                                                  TUint8 a_u8Sub);
    // The value of the last write to the output; empty before the first. The module's outputs are written with the
    // panel's state at every bring-up, so a test waits for the value it expects.
    static QByteArray lastWrite(NSimIo::CSimIoModule& a_roModule, TUint16 a_u16Index, TUint8 a_u8Sub);
    // A module of the kind with one hand-set analog output, its handler up; the output's object and its raw
    // value of a dispatcher value.
    struct TAnalogOut
    {
        NSimIo::CSimIoModule* m_poModule = nullptr;
        CProfile401* m_poDevice = nullptr;
        TUint16 m_u16Index = 0;
        TUint8 m_u8Sub = 0;
        std::function<int(int)> m_oRaw;
    };
    TAnalogOut analogOutModule(const QString& a_oKind, TUint8 a_u8Node);
    // Reboots the module holding a_iRaw at its output and waits until its handler is up again.
    bool reboot(const TAnalogOut& a_roOut, int a_iRaw);

    std::unique_ptr<CPanelBus> m_poBus;
    std::unique_ptr<CSimBus> m_poSim;
};

void CTestDevice401Bus::initTestCase()
{
    CNode::setTimeScale(0.02);
    CDeviceManager::getInstance();
    CProfile401::setFunctionFileStore(NDevice401::CDev401FunctionFile::instance());
    m_poBus = std::make_unique<CPanelBus>();
    QCOMPARE(m_poBus->initResult(), 0);
    m_poSim = std::make_unique<CSimBus>(m_poBus->hub());
    m_poSim->start();
}

void CTestDevice401Bus::cleanupTestCase()
{
    for (TUint8 u8Node : {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38})
        CDeviceManager::getInstance()->removeCANopenDevice(u8Node);
    m_poBus.reset();
    m_poSim.reset();
}

bool CTestDevice401Bus::waitFor(const std::function<bool()>& a_oCondition, int a_iMs)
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

QVector<NSimIo::TOutputWrite> CTestDevice401Bus::writesTo(NSimIo::CSimIoModule& a_roModule, TUint16 a_u16Index,
                                                          TUint8 a_u8Sub)
{
    QVector<NSimIo::TOutputWrite> aResult;
    for (const NSimIo::TOutputWrite& roWrite : a_roModule.outputWrites())
        if (roWrite.m_u16Index == a_u16Index && roWrite.m_u8Sub == a_u8Sub)
            aResult.append(roWrite);
    return aResult;
}

QByteArray CTestDevice401Bus::lastWrite(NSimIo::CSimIoModule& a_roModule, TUint16 a_u16Index, TUint8 a_u8Sub)
{
    const QVector<NSimIo::TOutputWrite> aWrites = writesTo(a_roModule, a_u16Index, a_u8Sub);
    return aWrites.isEmpty() ? QByteArray() : aWrites.last().m_oValue;
}

CProfile401* CTestDevice401Bus::bringUp(TUint8 a_u8Node, NConfig::eDeviceType a_eType)
{
    CDeviceManager* poManager = CDeviceManager::getInstance();
    if (poManager->addCANopenDevice(deviceInfo(a_eType, a_u8Node), 1) != 0)
        return nullptr;
    auto* poDevice = qobject_cast<CProfile401*>(poManager->getDevice(a_u8Node));
    if (poDevice == nullptr || !waitFor([&] { return isUp(poDevice); }, 60000))
        return nullptr;
    return poDevice;
}

void CTestDevice401Bus::cia401CountsInputsAndOutputs()
{
    NSimIo::CSimCiA401* poModule = nullptr;
    m_poSim->with([&] { poModule = &m_poSim->addModel<NSimIo::CSimCiA401>(20, 1, 2, 8, 2, QByteArray("IO-X 8/16")); });
    writeFunctionFile(20, {{"DiIn-Function", QJsonArray{"nil", "NOX1_ENABLE_IN"}},
                           {"DiOut-Function", QJsonArray{"QLX_WARNING_OUT"}},
                           {"AnaIn-Function", QJsonArray{"NOX1_LOAD_IN", "nil", "NOX2_LOAD_IN"}},
                           {"AnaOut-Function", QJsonArray{"nil", "NOX1_ACTUAL_OUT"}}});
    CProfile401* poDevice = bringUp(20, NConfig::eDeviceType_CiA401);
    QVERIFY(poDevice != nullptr);
    QCOMPARE(poDevice->getTypeName(), QString("IO-X 8/16"));
    QCOMPARE(int(poDevice->getChannelCounts().m_u8DigitalInputs), 8);
    QCOMPARE(int(poDevice->getChannelCounts().m_u8DigitalOutputs), 16);
    QCOMPARE(int(poDevice->getChannelCounts().m_u8AnalogInputs), 8);
    QCOMPARE(int(poDevice->getChannelCounts().m_u8AnalogOutputs), 2);
    QCOMPARE(poDevice->getFunction(CProfile401::eKind_DigitalIn, 1), NCore::NOX1_ENABLE_IN);
    QCOMPARE(poDevice->getFunction(CProfile401::eKind_AnalogIn, 2), NCore::NOX2_LOAD_IN);

    // Analog inputs: raw 32767 is full scale; values of the second PDO are forwarded with their own PDO.
    m_poSim->with([&] {
        poModule->setAnalogInput(0, 32767);
        poModule->setAnalogInput(2, 100);
    });
    QVERIFY(waitFor([] { return CDispatcher::read(NCore::NOX1_LOAD_IN) == 20000u; }));
    QVERIFY(waitFor([] { return CDispatcher::read(NCore::NOX2_LOAD_IN) == 61u; }));
    QCOMPARE(poDevice->getAnalogInputs().value(0), qint16(32767));
    QCOMPARE(poDevice->getAnalogInputTexts().value(2), QString("100"));

    // Digital inputs: only changed bits of bound channels are written.
    CQueuedValues<int> oChanged(CDispatcher::getInstance(), &CDispatcher::changed);
    CQueuedCount oDigital(poDevice, &CProfile401::siDigitalInRefreshe);
    m_poSim->with([&] { poModule->setDigitalInputs(0x02); });
    QVERIFY(waitFor([] { return CDispatcher::readBool(NCore::NOX1_ENABLE_IN); }));
    const int iDigitalBefore = oDigital.count();
    m_poSim->with([&] { poModule->setDigitalInputs(0x03); });
    QVERIFY(waitFor([&] { return oDigital.count() > iDigitalBefore; }));
    QTest::qWait(50);
    int iEnableWrites = 0;
    for (const int iId : oChanged.values())
        iEnableWrites += iId == NCore::NOX1_ENABLE_IN ? 1 : 0;
    QCOMPARE(iEnableWrites, 1);
    QCOMPARE(poDevice->getDigitalInputs(), QByteArray(1, char(0x03)));

    // Outputs follow their dispatcher entries with the handler's raw values.
    QObject oWriter;
    QVERIFY(CDispatcher::getInstance()->attach_writer(&oWriter, NCore::NOX1_ACTUAL_OUT));
    QVERIFY(CDispatcher::getInstance()->attach_writer(&oWriter, NCore::QLX_WARNING_OUT));
    QCOMPARE(poDevice->getFunction(CProfile401::eKind_AnalogOut, 1), NCore::NOX1_ACTUAL_OUT);
    CDispatcher::getInstance()->writeAnalog(&oWriter, NCore::NOX1_ACTUAL_OUT, 20000);
    QVERIFY(waitFor([&] { return lastWrite(*poModule, 0x6411, 2) == le16(32767); }));
    CDispatcher::getInstance()->writeAnalog(&oWriter, NCore::NOX1_ACTUAL_OUT, 10000);
    QVERIFY(waitFor([&] { return writesTo(*poModule, 0x6411, 2).last().m_oValue == le16(16384); }));
    CDispatcher::getInstance()->write(&oWriter, NCore::NOX1_ACTUAL_OUT, 30000);
    QVERIFY(waitFor([&] { return writesTo(*poModule, 0x6411, 2).last().m_oValue == le16(0); }));
    CDispatcher::getInstance()->writeDigital(&oWriter, NCore::QLX_WARNING_OUT, true);
    QVERIFY(waitFor([&] { return lastWrite(*poModule, 0x6200, 1) == QByteArray(1, char(0x01)); }));
    QCOMPARE(poDevice->getDigitalOutputs(), QByteArray("\x01\x00", 2));

    // While the module is down, outputs change the image only.
    m_poSim->with([&] { poModule->powerOff(); });
    QVERIFY(waitFor([&] { return poDevice->getState() < CNode::eStep_Start; }, 60000));
    const int iWrites = poModule->outputWrites().size();
    poDevice->setAnalogOutput(0, 20000);
    QTest::qWait(100);
    QCOMPARE(poModule->outputWrites().size(), iWrites);
    QCOMPARE(poDevice->getAnalogOutputs().value(0), qint16(32767));
    m_poSim->with([&] { poModule->powerOn(); });
    QVERIFY(waitFor([&] { return isUp(poDevice); }, 60000));

    // A module that answers no transfer: the values the dispatcher hands the GUI thread go out beside it, so its
    // event loop waits for none of them (each wait of a gap summed, against the 600 ms of one unanswered write).
    // Answering again, the module gets the next value.
    m_poSim->with([&] { poModule->setSdoSilent(true); });
    CDispatcher::getInstance()->writeAnalog(&oWriter, NCore::NOX1_ACTUAL_OUT, 4000);
    const double dLongestMs = NBench::longestEventLoopWaitMs(1000);
    QVERIFY2(dLongestMs < NBench::g_dMAX_WAIT_MS, qPrintable(QString::number(dLongestMs)));
    NCommon::CDeviceRequests::waitForWorker();
    m_poSim->with([&] { poModule->setSdoSilent(false); });
    CDispatcher::getInstance()->writeAnalog(&oWriter, NCore::NOX1_ACTUAL_OUT, 10000);
    QVERIFY(waitFor([&] { return writesTo(*poModule, 0x6411, 2).last().m_oValue == le16(16384); }));

    CDispatcher::getInstance()->detach_writer(&oWriter, NCore::DIS_NIL);
}

void CTestDevice401Bus::ztarnLiveZero()
{
    NSimIo::CSimZTarn* poModule = nullptr;
    m_poSim->with([&] { poModule = &m_poSim->addModel<NSimIo::CSimZTarn>(22); });
    writeFunctionFile(22, {{"AnaIn-Function", QJsonArray{"NOX2_LOAD_IN"}},
                           {"AnaOut-Function", QJsonArray{"NOX2_ACTUAL_OUT"}}});
    // The first module's binding of NOX2_LOAD_IN has to go first: an entry has one writer.
    CDeviceManager::getInstance()->removeCANopenDevice(20);
    CProfile401* poDevice = bringUp(22, NConfig::eDeviceType_ZTarn);
    QVERIFY(poDevice != nullptr);
    QCOMPARE(poDevice->getTypeName(), QString("ZTarn"));
    QCOMPARE(poDevice->getFunction(CProfile401::eKind_AnalogIn, 0), NCore::NOX2_LOAD_IN);
    m_poSim->with([&] { poModule->setAnalogInput(0, 12000); });
    QVERIFY(waitFor([] { return CDispatcher::read(NCore::NOX2_LOAD_IN) == 10000u; }));

    QObject oWriter;
    QVERIFY(CDispatcher::getInstance()->attach_writer(&oWriter, NCore::NOX2_ACTUAL_OUT));
    CDispatcher::getInstance()->writeAnalog(&oWriter, NCore::NOX2_ACTUAL_OUT, 10000);
    QVERIFY(waitFor([&] { return lastWrite(*poModule, 0x6411, 7) == le16(12000); }));
    CDispatcher::getInstance()->write(&oWriter, NCore::NOX2_ACTUAL_OUT, 30000);
    QVERIFY(waitFor([&] { return writesTo(*poModule, 0x6411, 7).last().m_oValue == le16(28000); }));
    CDispatcher::getInstance()->detach_writer(&oWriter, NCore::DIS_NIL);
    CDeviceManager::getInstance()->removeCANopenDevice(22);
    // The removed handler left no writer behind.
    QVERIFY(!CDispatcher::isAttached(NCore::NOX2_LOAD_IN));
}

void CTestDevice401Bus::cia404DescriptionsAndPdoSetUp()
{
    NSimIo::CSimCiA404* poModule = nullptr;
    const QVector<NSimIo::CSimCiA404::TChannel> aInputs = {
        {0x34, 0x00040000u | 0xFD000000u, 2}, {0x2D, 0xFD260000u, 1}, {0x1E, 0x002D0000u, 1}};
    const QVector<NSimIo::CSimCiA404::TChannel> aOutputs = {{0x15, 0xFD040000u, 2}};
    m_poSim->with([&] { poModule = &m_poSim->addModel<NSimIo::CSimCiA404>(21, aInputs, aOutputs, 1); });
    writeFunctionFile(21, {{"AnaIn-Function", QJsonArray{"NOX1_LOAD_IN"}},
                           {"DiIn-Function", QJsonArray{"NOX1_ENABLE_IN"}},
                           {"AnaOut-Function", QJsonArray{"NOX1_AVERAGE_OUT"}}});
    auto* poDevice = qobject_cast<CProfile404*>(bringUp(21, NConfig::eDeviceType_CiA404));
    QVERIFY(poDevice != nullptr);
    QVERIFY(poDevice->getChannelCounts().m_bCiA404);
    QCOMPARE(int(poDevice->getChannelCounts().m_u8AnalogInputs), 3);
    QCOMPARE(int(poDevice->getChannelCounts().m_u8AnalogOutputs), 1);
    QCOMPARE(int(poDevice->getChannelCounts().m_u8DigitalInputs), 8);
    QCOMPARE(poDevice->getAnalogInputType(0), QString("4-20 mA"));
    QCOMPARE(poDevice->getAnalogInputUnits(), (QVector<QString>{"mA", "mV", QString::fromUtf8("°C")}));
    QCOMPARE(poDevice->getAnalogOutputType(0), QString("4-20 mA"));
    QCOMPARE(poDevice->getAnalogOutputType(4), QString("---"));
    QCOMPARE(poDevice->getChannelCounts().m_aAnalogOutputTypes.size(), 7);

    // The panel set the module's transmit PDOs up: analog inputs on 0x280 + node, digital inputs on 0x180.
    TUint uCob0 = 0;
    TUint uCob2 = 0;
    m_poSim->with([&] {
        uCob0 = poModule->u32(0x1800, 1);
        uCob2 = poModule->u32(0x1802, 1);
    });
    QCOMPARE(uCob0 & 0x800007FFu, 0x280u + 21);
    QCOMPARE(uCob2 & 0x800007FFu, 0x180u + 21);
    // Every COB-ID the module was given, in order of first appearance per PDO (a bring-up repeated under load
    // writes the same again): the unused PDOs stay off on their own identifiers, never on the SDO answer's 0x580.
    QMap<TUint16, QVector<TUint>> aCobWrites;
    m_poSim->with([&] {
        for (const NSimIo::TOutputWrite& roWrite : poModule->allWrites()) {
            if (roWrite.m_u16Index < 0x1800 || roWrite.m_u16Index > 0x1803 || roWrite.m_u8Sub != 1)
                continue;
            TUint uCob = 0;
            for (int i = 0; i < roWrite.m_oValue.size() && i < 4; ++i)
                uCob |= TUint(TUint8(roWrite.m_oValue.at(i))) << (8 * i);
            if (!aCobWrites[roWrite.m_u16Index].contains(uCob))
                aCobWrites[roWrite.m_u16Index].append(uCob);
        }
    });
    QCOMPARE(aCobWrites.value(0x1800), (QVector<TUint>{0xC0000000u | (0x280 + 21), 0x40000000u | (0x280 + 21)}));
    QCOMPARE(aCobWrites.value(0x1801), (QVector<TUint>{0xC0000000u | (0x380 + 21)}));
    QCOMPARE(aCobWrites.value(0x1802), (QVector<TUint>{0xC0000000u | (0x380 + 21), 0xC0000000u | (0x180 + 21),
                                                       0x40000000u | (0x180 + 21)}));
    QCOMPARE(aCobWrites.value(0x1803), (QVector<TUint>{0xC0000000u | (0x480 + 21)}));

    m_poSim->with([&] {
        poModule->setAnalogInput(0, 1200);
        poModule->setAnalogInput(1, qint16(0xEEEE));
        poModule->setDigitalInputs(0x01);
    });
    QVERIFY(waitFor([] { return CDispatcher::read(NCore::NOX1_LOAD_IN) == 10000u; }));
    QVERIFY(waitFor([] { return CDispatcher::readBool(NCore::NOX1_ENABLE_IN); }));
    QVERIFY(waitFor([&] { return poDevice->getAnalogInputTexts().value(1) == "A"; }));
    QCOMPARE(poDevice->getAnalogInputTexts().value(0), QString(" 12.00"));

    QObject oWriter;
    QVERIFY(CDispatcher::getInstance()->attach_writer(&oWriter, NCore::NOX1_AVERAGE_OUT));
    CDispatcher::getInstance()->writeAnalog(&oWriter, NCore::NOX1_AVERAGE_OUT, 10000);
    QVERIFY(waitFor([&] { return lastWrite(*poModule, 0x7300, 1) == le16(1200); }));
    // The invalid value goes out as the output type's own raw value above its range (4-20 mA: 28.00 mA).
    CDispatcher::getInstance()->write(&oWriter, NCore::NOX1_AVERAGE_OUT, 30000);
    QVERIFY(waitFor([&] { return lastWrite(*poModule, 0x7300, 1) == le16(2800); }));
    CDispatcher::getInstance()->detach_writer(&oWriter, NCore::DIS_NIL);
    CDeviceManager::getInstance()->removeCANopenDevice(21);
}

void CTestDevice401Bus::bindingsSurviveRestartAndDamagedFileKeepsThem()
{
    NSimIo::CSimCiA401* poModule = nullptr;
    m_poSim->with([&] { poModule = &m_poSim->addModel<NSimIo::CSimCiA401>(23, 1, 1, 2, 1); });
    QFile::remove(NCommon::CJsonCrcFile(CProfile401::getConfigurationPath(23)).fileName(false));
    CProfile401* poDevice = bringUp(23, NConfig::eDeviceType_CiA401);
    QVERIFY(poDevice != nullptr);
    QCOMPARE(poDevice->getFunction(CProfile401::eKind_AnalogIn, 1), NCore::DIS_NIL);

    // A binding the dispatcher refuses (the entry has another writer) is not made, and is saved as "nil".
    QObject oOther;
    QVERIFY(CDispatcher::getInstance()->attach_writer(&oOther, NCore::NOX2_LOAD_IN));
    poDevice->setFunction(NCore::NOX2_LOAD_IN, 0);
    QCOMPARE(poDevice->getFunction(CProfile401::eKind_AnalogIn, 0), NCore::DIS_NIL);
    CDispatcher::getInstance()->detach_writer(&oOther, NCore::DIS_NIL);

    poDevice->setFunction(NCore::NOX1_LOAD_IN, 1);
    poDevice->setFunction(NCore::NOX2_OPERATING, 7);
    QVERIFY(poDevice->saveConfiguration());
    QJsonObject oSaved;
    QCOMPARE(NCommon::CJsonCrcFile(CProfile401::getConfigurationPath(23)).load(oSaved, false), 0);
    QCOMPARE(oSaved.value("AnaIn-Function").toArray(), (QJsonArray{"nil", "NOX1_LOAD_IN"}));
    QCOMPARE(oSaved.value("DiOut-Function").toArray().size(), 8);

    // A panel restart: a new handler reads the file.
    CDeviceManager::getInstance()->removeCANopenDevice(23);
    QVERIFY(!CDispatcher::isAttached(NCore::NOX1_LOAD_IN));
    poDevice = bringUp(23, NConfig::eDeviceType_CiA401);
    QVERIFY(poDevice != nullptr);
    QCOMPARE(poDevice->getFunction(CProfile401::eKind_AnalogIn, 1), NCore::NOX1_LOAD_IN);
    QCOMPARE(poDevice->getFunction(CProfile401::eKind_DigitalOut, 7), NCore::NOX2_OPERATING);

    // A file changed outside the panel: the bindings stay as they are and the event log says so.
    QFile oFile(NCommon::CJsonCrcFile(CProfile401::getConfigurationPath(23)).fileName(false));
    QVERIFY(oFile.open(QIODevice::ReadOnly));
    QByteArray oText = oFile.readAll();
    oFile.close();
    // Cut off in the middle, as a failing card would leave it.
    oText.truncate(oText.size() / 2);
    QVERIFY(oFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    oFile.write(oText);
    oFile.close();
    QVERIFY(!poDevice->loadConfiguration());
    QCOMPARE(poDevice->getFunction(CProfile401::eKind_DigitalOut, 7), NCore::NOX2_OPERATING);
    QCOMPARE(poDevice->getFunction(CProfile401::eKind_AnalogIn, 1), NCore::NOX1_LOAD_IN);
    QVERIFY(waitFor([&] { return m_poBus->eventLog().contains("Function file damaged"); }));
    CDeviceManager::getInstance()->removeCANopenDevice(23);
}

void CTestDevice401Bus::inputsAreReadAgainAfterAReturn_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<bool>("reboot");
    QTest::newRow("switched off and on") << 24 << false;
    QTest::newRow("rebooted, heartbeat going on") << 25 << true;
}

// A module sends its inputs only when they change, and they changed while it was away: after its return the panel
// has what the module now holds, not what it sent before.
void CTestDevice401Bus::inputsAreReadAgainAfterAReturn()
{
    QFETCH(int, node);
    QFETCH(bool, reboot);
    const TUint8 u8Node = TUint8(node);
    NSimIo::CSimCiA401* poModule = nullptr;
    m_poSim->with([&] { poModule = &m_poSim->addModel<NSimIo::CSimCiA401>(u8Node, 1, 0, 4, 0, QByteArray("IO-In")); });
    writeFunctionFile(u8Node, {{"DiIn-Function", QJsonArray{"NOX2_ENABLE_IN"}}});
    CProfile401* poDevice = bringUp(u8Node, NConfig::eDeviceType_CiA401);
    QVERIFY(poDevice != nullptr);
    m_poSim->with([&] {
        poModule->setDigitalInputs(0x05);
        poModule->setAnalogInput(1, 1234);
    });
    QVERIFY(waitFor([&] {
        return poDevice->getDigitalInputs() == QByteArray(1, char(0x05)) && poDevice->getAnalogInputs().value(1) == 1234;
    }));
    QVERIFY(waitFor([] { return CDispatcher::readBool(NCore::NOX2_ENABLE_IN); }));

    QSignalSpy oDown(CDeviceManager::getInstance(), &CDeviceManager::evDeviceDown);
    // What the module holds now, without a change it would send.
    const auto change = [&] {
        poModule->setObject(0x6000, 1, QByteArray(1, char(0x0A)));
        poModule->setObject(0x6401, 2, le16(4321), false);
    };
    if (!reboot) {
        m_poSim->with([&] { poModule->powerOff(); });
        QVERIFY(waitFor([&] { return oDown.count() == 1; }));
    }
    m_poSim->with([&] {
        change();
        poModule->powerOn();
    });
    QVERIFY(waitFor([&] { return oDown.count() == 1 && isUp(poDevice); }));
    QCOMPARE(poDevice->getDigitalInputs(), QByteArray(1, char(0x0A)));
    QCOMPARE(poDevice->getAnalogInputs().value(1), qint16(4321));
    QVERIFY(waitFor([] { return !CDispatcher::readBool(NCore::NOX2_ENABLE_IN); }));
    QVERIFY(CDeviceManager::getInstance()->removeCANopenDevice(u8Node));
    m_poSim->with([&] { poModule->powerOff(); });
}

// A module boots with its outputs off. At its return the output that follows the panel's warning gets the panel's
// present state, set while the module was away; the one set by hand is shown as the module reports it.
void CTestDevice401Bus::outputsAtAReturn()
{
    constexpr TUint8 u8NODE = 26;
    NSimIo::CSimCiA401* poModule = nullptr;
    m_poSim->with([&] { poModule = &m_poSim->addModel<NSimIo::CSimCiA401>(u8NODE, 1, 1, 0, 0, QByteArray("IO-Out")); });
    writeFunctionFile(u8NODE, {{"DiOut-Function", QJsonArray{"QLX_WARNING_OUT"}}});
    QObject oWarning;
    QVERIFY(CDispatcher::getInstance()->attach_writer(&oWarning, NCore::QLX_WARNING_OUT));
    const auto oDetach = qScopeGuard([&] { CDispatcher::getInstance()->detach_writer(&oWarning, NCore::QLX_WARNING_OUT); });
    QVERIFY(CDispatcher::getInstance()->write(&oWarning, NCore::QLX_WARNING_OUT, 0));
    CProfile401* poDevice = bringUp(u8NODE, NConfig::eDeviceType_CiA401);
    QVERIFY(poDevice != nullptr);
    const auto moduleOutputs = [&] {
        TUint uByte = 0;
        m_poSim->with([&] { uByte = poModule->u32(0x6200, 1); });
        return uByte;
    };
    // Channel 6 set by hand, as Test/Toggle does.
    poDevice->setDigitalOutput(5, true);
    QVERIFY(waitFor([&] { return moduleOutputs() == 0x20u; }));

    QSignalSpy oDown(CDeviceManager::getInstance(), &CDeviceManager::evDeviceDown);
    m_poSim->with([&] { poModule->powerOff(); });
    QVERIFY(waitFor([&] { return oDown.count() == 1; }));
    // The warning comes while the module is away.
    QVERIFY(CDispatcher::getInstance()->write(&oWarning, NCore::QLX_WARNING_OUT, 1));
    QTest::qWait(300);
    m_poSim->with([&] {
        poModule->storeValue(0x6200, 1, 0);
        poModule->powerOn();
    });
    QVERIFY(waitFor([&] { return isUp(poDevice); }));
    QVERIFY(waitFor([&] { return moduleOutputs() == 0x01u; }));
    QVERIFY(waitFor([&] { return poDevice->getDigitalOutputs() == QByteArray(1, char(0x01)); }));
    QVERIFY(CDeviceManager::getInstance()->removeCANopenDevice(u8NODE));
    m_poSim->with([&] { poModule->powerOff(); });
}

void CTestDevice401Bus::toggleStartsFromTheModulesState_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<bool>("pressedBefore");
    // The output as the module holds it after a reboot, or -1: no reboot.
    QTest::addColumn<int>("rebootedWith");
    // The test channel is chosen after the reboot.
    QTest::addColumn<bool>("chosenAfter");
    QTest::addColumn<int>("firstPressWrites");
    QTest::newRow("pressed on, rebooted with the output off") << 27 << true << 0x00 << false << 0x02;
    QTest::newRow("not pressed, rebooted with the output on") << 28 << false << 0x02 << false << 0x00;
    QTest::newRow("chosen after a reboot with the output on") << 29 << false << 0x02 << true << 0x00;
    QTest::newRow("pressed on, no loss") << 30 << true << -1 << false << 0x00;
}

// The toggle of a test output flips what the module reports, not what the button held before the module rebooted.
void CTestDevice401Bus::toggleStartsFromTheModulesState()
{
    QFETCH(int, node);
    QFETCH(bool, pressedBefore);
    QFETCH(int, rebootedWith);
    QFETCH(bool, chosenAfter);
    QFETCH(int, firstPressWrites);
    const TUint8 u8Node = TUint8(node);
    NSimIo::CSimCiA401* poModule = nullptr;
    m_poSim->with([&] { poModule = &m_poSim->addModel<NSimIo::CSimCiA401>(u8Node, 0, 1, 0, 0, QByteArray("IO-Test")); });
    writeFunctionFile(u8Node, {{"DiOut-Function", QJsonArray{}}});
    CProfile401* poDevice = bringUp(u8Node, NConfig::eDeviceType_CiA401);
    // The page goes before its device, as the program closes it; the module gives its node up.
    std::unique_ptr<NDevice401::CDevice401DigitalOutputsPage> poPage;
    const auto oEnd = qScopeGuard([&] {
        poPage.reset();
        NCommon::CDeviceRequests::waitForWorker();
        CDeviceManager::getInstance()->removeCANopenDevice(u8Node);
        m_poSim->with([&] { poModule->powerOff(); });
    });
    QVERIFY(poDevice != nullptr);
    poPage = std::make_unique<NDevice401::CDevice401DigitalOutputsPage>(poDevice, nullptr);
    if (!chosenAfter)
        poPage->testGroup()->button(1)->click();
    if (pressedBefore) {
        poPage->toggleButton()->click();
        QVERIFY(waitFor([&] { return lastWrite(*poModule, 0x6200, 1) == QByteArray(1, char(0x02)); }));
    }
    if (rebootedWith >= 0) {
        QSignalSpy oDown(CDeviceManager::getInstance(), &CDeviceManager::evDeviceDown);
        m_poSim->with([&] {
            poModule->storeValue(0x6200, 1, rebootedWith);
            poModule->powerOn();
        });
        QVERIFY(waitFor([&] { return oDown.count() == 1 && isUp(poDevice); }));
        QVERIFY(waitFor([&] { return poDevice->getDigitalOutputs() == QByteArray(1, char(rebootedWith)); }));
    }
    // The page has heard what the module reported.
    NCommon::CDeviceRequests::waitForWorker();
    QCoreApplication::processEvents();
    m_poSim->with([&] { poModule->clearOutputWrites(); });
    if (chosenAfter)
        poPage->testGroup()->button(1)->click();
    poPage->toggleButton()->click();
    QVERIFY(waitFor([&] { return !writesTo(*poModule, 0x6200, 1).isEmpty(); }));
    QCOMPARE(writesTo(*poModule, 0x6200, 1).first().m_oValue, QByteArray(1, char(firstPressWrites)));
}

CTestDevice401Bus::TAnalogOut CTestDevice401Bus::analogOutModule(const QString& a_oKind, TUint8 a_u8Node)
{
    TAnalogOut oOut;
    NConfig::eDeviceType eType = NConfig::eDeviceType_CiA401;
    if (a_oKind == "404") {
        eType = NConfig::eDeviceType_CiA404;
        const QVector<NSimIo::CSimCiA404::TChannel> aOutputs = {{0x15, 0xFD040000u, 2}};
        m_poSim->with([&] { oOut.m_poModule = &m_poSim->addModel<NSimIo::CSimCiA404>(a_u8Node, QVector<NSimIo::CSimCiA404::TChannel>(), aOutputs, 0); });
        oOut.m_u16Index = 0x7300;
        oOut.m_u8Sub = 1;
        // 4-20 mA in hundredths: 400 is 0, 2000 is 20000.
        oOut.m_oRaw = [](int a_iValue) { return 400 + a_iValue * 1600 / 20000; };
    } else if (a_oKind == "ZTarn") {
        eType = NConfig::eDeviceType_ZTarn;
        m_poSim->with([&] { oOut.m_poModule = &m_poSim->addModel<NSimIo::CSimZTarn>(a_u8Node); });
        oOut.m_u16Index = 0x6411;
        oOut.m_u8Sub = 7;
        oOut.m_oRaw = [](int a_iValue) { return NCommunication::NCANopen::CzTarn::scaleAnalogOutput(qint16(a_iValue)); };
    } else {
        m_poSim->with([&] { oOut.m_poModule = &m_poSim->addModel<NSimIo::CSimCiA401>(a_u8Node, 0, 0, 0, 1, QByteArray("IO-Ana")); });
        oOut.m_u16Index = 0x6411;
        oOut.m_u8Sub = 1;
        oOut.m_oRaw = [](int a_iValue) { return CProfile401::scaleAnalogOutput(qint16(a_iValue)); };
    }
    writeFunctionFile(a_u8Node, {{"AnaOut-Function", QJsonArray{}}});
    oOut.m_poDevice = bringUp(a_u8Node, eType);
    return oOut;
}

bool CTestDevice401Bus::reboot(const TAnalogOut& a_roOut, int a_iRaw)
{
    QSignalSpy oDown(CDeviceManager::getInstance(), &CDeviceManager::evDeviceDown);
    m_poSim->with([&] {
        a_roOut.m_poModule->storeValue(a_roOut.m_u16Index, a_roOut.m_u8Sub, a_iRaw);
        a_roOut.m_poModule->powerOn();
    });
    return waitFor([&] { return oDown.count() == 1 && isUp(a_roOut.m_poDevice); });
}

void CTestDevice401Bus::stepStartsFromTheModulesValue_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("node");
    // The slider's position set before (0-200, hundreds of the output's value), or -1: not set.
    QTest::addColumn<int>("setBefore");
    // The output's value as the module holds it after a reboot, or -1: no reboot.
    QTest::addColumn<int>("rebootedWith");
    QTest::addColumn<bool>("chosenAfter");
    // The value a page step (+10) writes.
    QTest::addColumn<int>("stepWrites");
    QTest::newRow("401, set to 50, rebooted at 0") << "401" << 31 << 50 << 0 << false << 1000;
    QTest::newRow("401, not set, rebooted at 80") << "401" << 32 << -1 << 8000 << false << 9000;
    QTest::newRow("401, chosen after a reboot at 80") << "401" << 33 << -1 << 8000 << true << 9000;
    QTest::newRow("401, set to 50, no loss") << "401" << 34 << 50 << -1 << false << 6000;
    QTest::newRow("404, set to 50, rebooted at 20") << "404" << 35 << 50 << 2000 << false << 3000;
    QTest::newRow("ZTarn, set to 50, rebooted at 20") << "ZTarn" << 36 << 50 << 2000 << false << 3000;
}

// A step on a hand-set analog output moves on from what the module reports, not from where the slider stood
// before the module rebooted.
void CTestDevice401Bus::stepStartsFromTheModulesValue()
{
    QFETCH(QString, kind);
    QFETCH(int, node);
    QFETCH(int, setBefore);
    QFETCH(int, rebootedWith);
    QFETCH(bool, chosenAfter);
    QFETCH(int, stepWrites);
    const TUint8 u8Node = TUint8(node);
    const TAnalogOut oOut = analogOutModule(kind, u8Node);
    std::unique_ptr<NDevice401::CDevice401AnalogOutputsPage> poPage;
    const auto oEnd = qScopeGuard([&] {
        poPage.reset();
        NCommon::CDeviceRequests::waitForWorker();
        CDeviceManager::getInstance()->removeCANopenDevice(u8Node);
        m_poSim->with([&] { oOut.m_poModule->powerOff(); });
    });
    QVERIFY(oOut.m_poDevice != nullptr);
    poPage = std::make_unique<NDevice401::CDevice401AnalogOutputsPage>(oOut.m_poDevice, nullptr);
    if (!chosenAfter)
        poPage->testGroup()->button(0)->click();
    if (setBefore >= 0) {
        poPage->slider()->setValue(setBefore);
        QVERIFY(waitFor([&] {
            return lastWrite(*oOut.m_poModule, oOut.m_u16Index, oOut.m_u8Sub) == le16(oOut.m_oRaw(setBefore * 100));
        }));
    }
    if (rebootedWith >= 0)
        QVERIFY(reboot(oOut, oOut.m_oRaw(rebootedWith)));
    // The page has heard what the module reported.
    NCommon::CDeviceRequests::waitForWorker();
    QCoreApplication::processEvents();
    if (rebootedWith >= 0)
        QTRY_COMPARE_WITH_TIMEOUT(int(oOut.m_poDevice->getAnalogOutputValues().value(0)), rebootedWith, 30000);
    m_poSim->with([&] { oOut.m_poModule->clearOutputWrites(); });
    if (chosenAfter)
        poPage->testGroup()->button(0)->click();
    poPage->slider()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QVERIFY(waitFor([&] { return !writesTo(*oOut.m_poModule, oOut.m_u16Index, oOut.m_u8Sub).isEmpty(); }));
    QCOMPARE(writesTo(*oOut.m_poModule, oOut.m_u16Index, oOut.m_u8Sub).first().m_oValue,
             le16(oOut.m_oRaw(stepWrites)));
}

void CTestDevice401Bus::stepTakenBeforeTheReturnIsHeardSendsNothing_data()
{
    QTest::addColumn<bool>("analog");
    QTest::addColumn<int>("node");
    QTest::newRow("analog step") << true << 37;
    QTest::newRow("digital toggle") << false << 38;
}

// A step or toggle taken on the value from before a reboot, in the moment the module is back but its outputs not
// yet read again, reaches the module with nothing: it was built on what the module no longer holds.
void CTestDevice401Bus::stepTakenBeforeTheReturnIsHeardSendsNothing()
{
    QFETCH(bool, analog);
    QFETCH(int, node);
    const TUint8 u8Node = TUint8(node);
    TAnalogOut oOut;
    if (analog) {
        oOut = analogOutModule("401", u8Node);
    } else {
        NSimIo::CSimCiA401* poModule = nullptr;
        m_poSim->with([&] { poModule = &m_poSim->addModel<NSimIo::CSimCiA401>(u8Node, 0, 1, 0, 0, QByteArray("IO-Dig")); });
        writeFunctionFile(u8Node, {{"DiOut-Function", QJsonArray{}}});
        oOut = TAnalogOut{poModule, bringUp(u8Node, NConfig::eDeviceType_CiA401), 0x6200, 1, nullptr};
    }
    std::unique_ptr<NDevice401::CDevice401AnalogOutputsPage> poAnalog;
    std::unique_ptr<NDevice401::CDevice401DigitalOutputsPage> poDigital;
    QSemaphore oHold;
    NCommon::CDeviceRequests oBlocker(nullptr);
    const auto oEnd = qScopeGuard([&] {
        oHold.release();
        poAnalog.reset();
        poDigital.reset();
        NCommon::CDeviceRequests::waitForWorker();
        CDeviceManager::getInstance()->removeCANopenDevice(u8Node);
        m_poSim->with([&] { oOut.m_poModule->powerOff(); });
    });
    QVERIFY(oOut.m_poDevice != nullptr);
    // Set before the reboot: half way, or on.
    QByteArray oSet = le16(analog ? oOut.m_oRaw(5000) : 0);
    if (analog) {
        poAnalog = std::make_unique<NDevice401::CDevice401AnalogOutputsPage>(oOut.m_poDevice, nullptr);
        poAnalog->testGroup()->button(0)->click();
        poAnalog->slider()->setValue(50);
    } else {
        poDigital = std::make_unique<NDevice401::CDevice401DigitalOutputsPage>(oOut.m_poDevice, nullptr);
        poDigital->testGroup()->button(1)->click();
        poDigital->toggleButton()->click();
        oSet = QByteArray(1, char(0x02));
    }
    QVERIFY(waitFor([&] { return lastWrite(*oOut.m_poModule, oOut.m_u16Index, oOut.m_u8Sub) == oSet; }));
    NCommon::CDeviceRequests::waitForWorker();
    QCoreApplication::processEvents();

    // The requests wait: the module's outputs are read again only after the step has been asked.
    oBlocker.run(nullptr, [&] { oHold.acquire(); });
    m_poSim->with([&] { oOut.m_poModule->clearOutputWrites(); });
    QVERIFY(reboot(oOut, 0));
    const int iPending = NCommon::CDeviceRequests::pendingAll();
    if (analog) {
        poAnalog->slider()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(poAnalog->slider()->value(), 60);
    } else {
        poDigital->toggleButton()->click();
    }
    QVERIFY(waitFor([&] { return NCommon::CDeviceRequests::pendingAll() > iPending; }));
    oHold.release();
    // The page hears the module's outputs read again.
    NCommon::CDeviceRequests::waitForWorker();
    QCoreApplication::processEvents();
    if (analog) {
        QTRY_COMPARE_WITH_TIMEOUT(poAnalog->slider()->value(), 0, 30000);
        QCOMPARE(int(oOut.m_poDevice->getAnalogOutputValues().value(0)), 0);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!poDigital->toggleButton()->isChecked(), 30000);
        QCOMPARE(oOut.m_poDevice->getDigitalOutputs(), QByteArray(1, char(0)));
    }
    QVERIFY(writesTo(*oOut.m_poModule, oOut.m_u16Index, oOut.m_u8Sub).isEmpty());

    // The next one moves on from the module's value.
    if (analog)
        poAnalog->slider()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    else
        poDigital->toggleButton()->click();
    QVERIFY(waitFor([&] { return !writesTo(*oOut.m_poModule, oOut.m_u16Index, oOut.m_u8Sub).isEmpty(); }));
    QCOMPARE(writesTo(*oOut.m_poModule, oOut.m_u16Index, oOut.m_u8Sub).first().m_oValue,
             analog ? le16(oOut.m_oRaw(1000)) : QByteArray(1, char(0x02)));
}

QTEST_MAIN(CTestDevice401Bus)
#include "tst_device401_bus.moc"
