// The temperature-scanner handler on the virtual bus with the simulated scanner, created by the device
// manager: the bring-up writes and their failures, temperatures, emergency messages and the alarm outputs, the
// refused 4-channel module, setters that reach the device, and the recording.
#include "builtintranslation.h"
#include "devicesfixture.h"
#include "simvarnotek.h"

#include "communication/CANopen/varnotek/tervamicvarnotek.h"
#include "communication/devicemanager.h"
#include "communication/digitaloutputhandler.h"
#include "communication/digitaloutputvirtual.h"
#include "communication/logger/varnoteklogger.h"
#include "communication/logger/varnotekreader.h"
#include "platform/clock.h"
#include "platform/storedfile.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sys/stat.h>

using namespace NDevicesTest;
using NCommunication::CDeviceManager;
using NCommunication::NCANopen::CAxtc20Varnotek;
using NCommunication::NCANopen::CNode;
using NCommunication::NCANopen::CTervamicVarnotek;
using NSimCanOpen::CSimVarnotek;
using NSimCanOpen::TSdoWrite;

namespace {

class CFakeOutput : public NCommunication::NDigitalIO::CDigitalOutputVirtual
{
public:
    bool init() override { return true; }
    bool isActive() override { return m_bOn; }
    void activate(bool a_bOn) override { m_bOn = a_bOn; }
    std::atomic<bool> m_bOn{false};
};

// Low byte first, as SDO data lies on the bus: le(1000, 2) gives e8 03. Signed limits are cast to
// TUint16 by the caller, so -200 becomes 0xFF38 and then 38 ff.
QByteArray le(TUint a_uValue, int a_iBytes)
{
    QByteArray oData;
    for (int i = 0; i < a_iBytes; ++i)
        oData.append(char(TUint8(a_uValue >> (8 * i))));
    return oData;
}

// Polls with the event loop running, so queued signals reach the spies between two looks; a plain
// sleep would hold them back. The condition is looked at before the clock, so one that already
// holds succeeds at once, and false means that it did not hold within the time.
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

// The writes of a whole bring-up for a record of 20 channels: (type, enabled, three limits in tenths) each.
struct TChannelSetUp
{
    // The defaults are what a channel gets when its entry names nothing but type K: type 2,
    // switched off, limits -20.0, 120.0 and 240.0 degrees. The three limits are the low warning,
    // the high warning and the alert, in the order of objects 0x4000, 0x4010 and 0x4020.
    TUint16 m_u16Type = 2;
    TUint8 m_u8Enabled = 0;
    qint16 m_ai16Limits[3] = {-200, 1200, 2400};
};

// Builds the expected list in the exact order of the bring-up: heartbeat and filter, six objects
// for each channel, then the transmit PDOs. With 20 channels that makes 2 + 120 + 53 = 175 writes.
// The sub-index of a channel is its index plus one.
QVector<TSdoWrite> bringUpWrites(TUint8 a_u8Node, const QVector<TChannelSetUp>& a_roChannels)
{
    QVector<TSdoWrite> aWrites;
    aWrites.append({0x1017, 0, le(500, 2)});
    aWrites.append({0x5010, 0, le(50, 1)});
    for (int i = 0; i < a_roChannels.size(); ++i) {
        const TUint8 u8Sub = TUint8(i + 1);
        aWrites.append({0x2000, u8Sub, le(1, 1)});
        aWrites.append({0x6110, u8Sub, le(a_roChannels[i].m_u16Type, 2)});
        aWrites.append({0x6112, u8Sub, le(a_roChannels[i].m_u8Enabled, 1)});
        aWrites.append({0x4000, u8Sub, le(TUint16(a_roChannels[i].m_ai16Limits[0]), 2)});
        aWrites.append({0x4010, u8Sub, le(TUint16(a_roChannels[i].m_ai16Limits[1]), 2)});
        aWrites.append({0x4020, u8Sub, le(TUint16(a_roChannels[i].m_ai16Limits[2]), 2)});
    }
    // The ids of k = 4 to 7 use the same four bases plus one: node 80 (0x50) has 0x1D0 for k = 0
    // and 0x1D1 for k = 4.
    const TUint auBases[4] = {0x180, 0x280, 0x380, 0x480};
    for (int k = 0; k < 8; ++k) {
        const TUint uCob = auBases[k % 4] + TUint(k / 4) + a_u8Node;
        const TUint16 u16Comm = TUint16(0x1800 + k);
        // Bit 31 marks the PDO as not valid, which it has to be while its settings change; bit 30
        // bars remote requests.
        aWrites.append({u16Comm, 1, le(uCob | 0xC0000000u, 4)});
        // Twenty channels at four to a PDO need five PDOs. The last three are switched off and get
        // no mapping.
        if (k >= 5)
            continue;
        const TUint16 u16Map = TUint16(0x1A00 + k);
        // Sub-index 3, the inhibit time, counts in units of 100 microseconds, so 1000 is 100 ms;
        // sub-index 5, the event timer, counts in milliseconds, so 5000 is 5 s.
        aWrites.append({u16Comm, 3, le(1000, 2)});
        aWrites.append({u16Comm, 5, le(5000, 2)});
        // The count goes to 0 before the entries are changed and to 4 after them, since a mapping
        // in force may not be edited.
        aWrites.append({u16Map, 0, le(0, 1)});
        // An entry holds index 0x7130, the channel as sub-index and the length of 0x10 bits. For k
        // = 1 and i = 0 the channel is 5, which gives 0x71300510; four such values fill the eight
        // bytes of a frame.
        for (int i = 0; i < 4; ++i)
            aWrites.append({u16Map, TUint8(i + 1), le(0x71300010u | TUint(4 * k + i + 1) << 8, 4)});
        aWrites.append({u16Map, 0, le(4, 1)});
        // Written again with bit 31 clear, which switches the PDO on. Sub-index 1 of PDOs k = 0 to
        // 4 is therefore written twice in a bring-up, and other tests count 0x1804 on that ground.
        aWrites.append({u16Comm, 1, le(0x40000000u | uCob, 4)});
    }
    return aWrites;
}

QString describe(const QVector<TSdoWrite>& a_roWrites, int a_iFrom)
{
    QStringList oText;
    for (int i = a_iFrom; i < a_roWrites.size() && i < a_iFrom + 4; ++i)
        oText << QStringLiteral("%1/%2=%3")
                     .arg(a_roWrites[i].m_u16Index, 0, 16)
                     .arg(a_roWrites[i].m_u8Sub)
                     .arg(QString::fromLatin1(a_roWrites[i].m_oValue.toHex()));
    return oText.join(QLatin1Char(' '));
}

int count(const QVector<TSdoWrite>& a_roWrites, TUint16 a_u16Index, TUint8 a_u8Sub)
{
    int iCount = 0;
    for (const TSdoWrite& roWrite : a_roWrites)
        iCount += roWrite.m_u16Index == a_u16Index && roWrite.m_u8Sub == a_u8Sub ? 1 : 0;
    return iCount;
}

const QString g_oCARD = QStringLiteral("/media/mmcblk1p1");

} // namespace

Q_DECLARE_METATYPE(QVector<TFloat32>)

class CTestScannerBus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void bringUpWritesTheConfiguration();
    void channelSetUpWhileThePagesEdit();
    void damagedFileKeepsTheScannersSettings_data();
    void damagedFileKeepsTheScannersSettings();
    void cutFileThenEditSavesOnlyKnownChannels();
    void channelAbortDoesNotFailBringUp_data();
    void channelAbortDoesNotFailBringUp();
    void setUpEntriesInThePanelsLanguage_data();
    void setUpEntriesInThePanelsLanguage();
    void heartbeatOrPdoAbortFailsAndIsRetried_data();
    void heartbeatOrPdoAbortFailsAndIsRetried();
    void temperaturesDecode();
    void emergencyMessagesAndAlarmOutputs();
    void removedDuringAlarmReleasesOutputs();
    void fourChannelModuleIsRefused();
    void stopAtTheLeaveReachesOnlyTheScannerThatIsUp_data();
    void stopAtTheLeaveReachesOnlyTheScannerThatIsUp();
    void settersReachTheDevice();
    void recordingHeaderAndLines();
    void fullCardIsRecordedOnceSpaceReturns();
    void fullCardWhileRecordingKeepsTheLines();

private:
    CSimVarnotek& addScanner(TUint8 a_u8Node, int a_iChannels = 20);
    CTervamicVarnotek* addDevice(TUint8 a_u8Node);
    CTervamicVarnotek* bringUp(TUint8 a_u8Node);

    std::unique_ptr<CPanelBus> m_poBus;
    // Nodes that cleanup still has to remove. A test that removes a device itself takes the node
    // off this list.
    QList<TUint8> m_oNodes;
    QList<CSimVarnotek*> m_oScanners;
    CFakeOutput m_oWarning;
    CFakeOutput m_oError;
};

void CTestScannerBus::initTestCase()
{
    qRegisterMetaType<QVector<TFloat32>>("QVector<TFloat32>");
    CNode::setTimeScale(0.02);
    CDeviceManager::getInstance();
    auto* poOutputs = NCommunication::NDigitalIO::CDigitalOutputHandler::getInstance();
    // The fakes go in before init, so that init already works on them. The handler is a singleton
    // while the fakes are members of this object, so cleanupTestCase hands it null pointers before
    // they are gone.
    poOutputs->setOutputs(&m_oWarning, &m_oError);
    poOutputs->init();
    poOutputs->setEnabled(true);
    m_poBus = std::make_unique<CPanelBus>();
    QCOMPARE(m_poBus->initResult(), 0);
}

void CTestScannerBus::cleanupTestCase()
{
    m_poBus.reset();
    NCommunication::NDigitalIO::CDigitalOutputHandler::getInstance()->setOutputs(nullptr, nullptr);
}

// Runs after each test function and each data row, also after a failed one. The panel's devices go
// first, while their scanners are still on the bus; the scanners are then switched off within
// with(), as other changes to them are.
void CTestScannerBus::cleanup()
{
    for (TUint8 u8Node : qAsConst(m_oNodes))
        CDeviceManager::getInstance()->removeCANopenDevice(u8Node);
    m_oNodes.clear();
    // A later case may use the same node id with a scanner of its own.
    m_poBus->sim().with([&] {
        for (CSimVarnotek* poScanner : qAsConst(m_oScanners))
            poScanner->powerOff();
    });
    m_oScanners.clear();
}

// The model is created inside with() and belongs to the simulation. It does not go when the
// panel's device is removed, which is why a test can start the same scanner twice through one
// reference.
CSimVarnotek& CTestScannerBus::addScanner(TUint8 a_u8Node, int a_iChannels)
{
    CSimVarnotek* poScanner = nullptr;
    m_poBus->sim().with([&] { poScanner = &m_poBus->sim().addModel<CSimVarnotek>(a_u8Node, a_iChannels); });
    m_oScanners << poScanner;
    return *poScanner;
}

// Does not wait for the bring-up. The node is noted once the manager has taken the device, so
// cleanup does not remove one that was refused; a device of another type gives a null pointer but
// is still noted.
CTervamicVarnotek* CTestScannerBus::addDevice(TUint8 a_u8Node)
{
    CDeviceManager* poManager = CDeviceManager::getInstance();
    if (poManager->addCANopenDevice(deviceInfo(NConfig::eDeviceType_Varnotek20, a_u8Node), 1) != 0)
        return nullptr;
    m_oNodes << a_u8Node;
    return qobject_cast<CTervamicVarnotek*>(poManager->getDevice(a_u8Node));
}

// Null stands for two cases, a device that was not added and one that was not up within 30 s. In
// the second the node is already in m_oNodes, so cleanup takes the device away.
CTervamicVarnotek* CTestScannerBus::bringUp(TUint8 a_u8Node)
{
    CTervamicVarnotek* poDevice = addDevice(a_u8Node);
    return poDevice != nullptr && waitFor([&] { return isUp(poDevice); }, 30000) ? poDevice : nullptr;
}

// Writes a configuration file, starts the scanner on it and compares the recorded SDO writes one
// by one with bringUpWrites. Order, sub-index, length and value all count.
void CTestScannerBus::bringUpWritesTheConfiguration()
{
    // The panel's file: channel 1 type J, enabled, a lower limit that needs rounding; channel 20 type E.
    QVector<TChannelSetUp> aChannels(20);
    // 37.7778 degrees are 377.778 tenths and go out as 378. The file counts channels from Id 0,
    // the objects from sub-index 1, so Id 19 is sub-index 20.
    aChannels[0] = {1, 1, {378, 900, 1500}};
    aChannels[19] = {9, 0, {-200, 1200, 2400}};
    QByteArray oChannels;
    for (int i = 0; i < 20; ++i) {
        QByteArray oBody = "<SensorType>K</SensorType>";
        if (i == 0)
            oBody = "<SensorType>J</SensorType><SensorEnable>true</SensorEnable><WarningLow>37.7778 \xc2\xb0"
                    "C</WarningLow><WarningHigh>90 \xc2\xb0" "C</WarningHigh><AlertHigh>150 \xc2\xb0" "C</AlertHigh>";
        if (i == 19)
            oBody = "<SensorType>E</SensorType>";
        oChannels += "<Channel Id=\"" + QByteArray::number(i) + "\">" + oBody + "</Channel>";
    }
    QVERIFY(m_poBus->root().writeFile(CTervamicVarnotek::getConfigurationFileName(80),
                                      "<?xml version=\"1.0\"?><VarnotekConfiguration><Channels Number=\"20\">"
                                          + oChannels + "</Channels></VarnotekConfiguration>"));
    CSimVarnotek& roScanner = addScanner(80);
    CTervamicVarnotek* poDevice = bringUp(80);
    QVERIFY(poDevice != nullptr);
    QCOMPARE(poDevice->getTypeName(), QStringLiteral("Varnotek20"));
    QVERIFY(poDevice->isPdoMappingOk());
    QCOMPARE(poDevice->getNumberOfGroups(), 4u);

    // The first heartbeat of the node counts as its return and starts the bring-up once more: the sequence of the
    // step it overtook ends where the gate cut it, the last one is whole; between them only the base's heartbeat
    // repair.
    const QVector<TSdoWrite> aExpected = bringUpWrites(80, aChannels);
    QVector<TSdoWrite> aWrites = roScanner.sdoWrites();
    // Takes out the heartbeat writes of 1000 ms alone; the 500 ms write that opens a sequence
    // stays and serves as its start mark below.
    aWrites.erase(std::remove(aWrites.begin(), aWrites.end(), TSdoWrite{0x1017, 0, le(1000, 2)}), aWrites.end());
    QVERIFY2(aWrites.size() >= aExpected.size(), qPrintable(QString::number(aWrites.size())));
    int iWhole = 0;
    int iNext = 0;
    // Follows the expected list with iNext. A write that does not fit but equals the first
    // expected one starts the sequence afresh; another misfit fails. If a first run is cut after
    // 40 writes and a full one of 175 follows, iWhole ends at 1 and iNext at 0.
    for (int i = 0; i < aWrites.size(); ++i) {
        if (!(aWrites[i] == aExpected[iNext]) && iNext > 0 && aWrites[i] == aExpected[0])
            iNext = 0;
        QVERIFY2(aWrites[i] == aExpected[iNext], qPrintable(QStringLiteral("write %1: %2, expected %3")
                                                                .arg(i)
                                                                .arg(describe(aWrites, i), describe(aExpected, iNext))));
        if (++iNext == aExpected.size()) {
            ++iWhole;
            iNext = 0;
        }
    }
    QCOMPARE(iNext, 0);
    QVERIFY(iWhole >= 1);
    QCOMPARE(roScanner.limit(0, 0), qint16(378));
    QCOMPARE(roScanner.sensorType(19), TUint16(9));
}

void CTestScannerBus::channelSetUpWhileThePagesEdit()
{
    // The channel set-up runs in the bring-up worker while the pages edit names and tags and read the channels
    // in the GUI thread (run under the thread sanitizer, a shared record is reported).
    addScanner(84);
    CTervamicVarnotek* poDevice = addDevice(84);
    QVERIFY(poDevice != nullptr);
    QElapsedTimer oClock;
    oClock.start();
    int iEdits = 0;
    // The edits have to fall into the bring-up, so addDevice is used instead of bringUp and the
    // loop runs until the device is up. Without a pass through the loop nothing was tested, hence
    // the check of iEdits.
    while (!isUp(poDevice) && oClock.elapsed() < 30000) {
        QVector<QString> aNames(20);
        QVector<QString> aTags(20);
        for (int i = 0; i < 20; ++i) {
            aNames[i] = QStringLiteral("Cylinder %1.%2").arg(i + 1).arg(iEdits);
            aTags[i] = QStringLiteral("C%1").arg(iEdits % 7);
        }
        poDevice->setChannelNames(aNames, false);
        poDevice->setChannelTags(aTags, false);
        QCOMPARE(poDevice->getChannelNames().size(), 20);
        QVERIFY(!poDevice->getChannelTag(3).isEmpty());
        poDevice->getThreshold(1, 4);
        ++iEdits;
        QCoreApplication::processEvents();
    }
    QVERIFY(isUp(poDevice));
    QVERIFY(iEdits > 0);
    // The names of the last pass must have survived: a bring-up that put back names from its own
    // start would show an older number.
    QCOMPARE(poDevice->getChannelNames().at(0), QStringLiteral("Cylinder 1.%1").arg(iEdits - 1));
}

void CTestScannerBus::damagedFileKeepsTheScannersSettings_data()
{
    // What sits at the file's place, and how many channels it still delivers.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("delivered");
    QTest::newRow("cut inside channel 4") << "cut" << 3;
    QTest::newRow("over the size cap") << "oversize" << 0;
    QTest::newRow("FIFO") << "fifo" << 0;
    QTest::newRow("directory") << "directory" << 0;
    QTest::newRow("dangling link") << "dangling" << 0;
}

// Puts something unusable in the file's place and starts the scanner twice. The point is that the
// scanner is not overwritten with defaults: channels that could not be read get no write at all,
// while the rest of the bring-up still runs.
void CTestScannerBus::damagedFileKeepsTheScannersSettings()
{
    QFETCH(QString, kind);
    QFETCH(int, delivered);
    // All 20 channels on, shutdown at 520 degrees, error routing.
    QByteArray oChannels;
    for (int i = 0; i < 20; ++i)
        oChannels += "<Channel Id=\"" + QByteArray::number(i)
                     + "\"><SensorType>K</SensorType><SensorEnable>true</SensorEnable><WarningLow>-20 \xc2\xb0"
                       "C</WarningLow><WarningHigh>400 \xc2\xb0" "C</WarningHigh><AlertHigh>520 \xc2\xb0"
                       "C</AlertHigh></Channel>";
    const QByteArray oWhole = "<?xml version=\"1.0\"?><VarnotekConfiguration><Channels Number=\"20\">" + oChannels
                              + "</Channels><DigitalOutputs><ErrorChannels>1,2,3,4,5</ErrorChannels>"
                                "</DigitalOutputs></VarnotekConfiguration>";
    const QString oFile = CTervamicVarnotek::getConfigurationFileName(82);
    const QString oReal = m_poBus->root().path(oFile);
    const auto removeAll = [&oReal] {
        for (const QString& roPath : {oReal, oReal + QStringLiteral(".bad"), oReal + QStringLiteral(".bad.1")}) {
            QDir(roPath).removeRecursively();
            QFile::remove(roPath);
        }
    };
    removeAll();
    if (kind == QLatin1String("cut")) {
        // Channel Id 3 keeps its type and its enable entry and loses the limits. Such a half
        // channel must not be written either.
        const int iCut = oWhole.indexOf("<WarningLow>", oWhole.indexOf("<Channel Id=\"3\">"));
        QVERIFY(m_poBus->root().writeFile(oFile, oWhole.left(iCut)));
    } else if (kind == QLatin1String("oversize")) {
        // The document itself is whole and followed by blanks, 1,126,400 bytes of them, so the
        // size alone is what stands against it.
        QVERIFY(m_poBus->root().writeFile(oFile, oWhole + QByteArray(1100 * 1024, ' ')));
    } else if (kind == QLatin1String("fifo")) {
        // Opening a FIFO for reading waits for a writer, and none comes here. A reader that simply
        // opened the file would hang, and the bring-up below would run out of time.
        QVERIFY(::mkfifo(QFile::encodeName(oReal).constData(), 0600) == 0);
    } else if (kind == QLatin1String("dangling")) {
        QVERIFY(QFile::link(oReal + QStringLiteral(".nowhere"), oReal));
    } else {
        QVERIFY(QDir().mkpath(oReal));
    }

    CSimVarnotek& roScanner = addScanner(82);
    CTervamicVarnotek* poDevice = bringUp(82);
    QVERIFY(poDevice != nullptr);
    const QVector<TSdoWrite> aWrites = roScanner.sdoWrites();
    // A whole bring-up writes 0x1804 sub-index 1 twice, close to its end. This shows that missing
    // channel writes were left out and not just not reached yet.
    QVERIFY(count(aWrites, 0x1804, 1) >= 2);
    for (int iChannel = 1; iChannel <= 20; ++iChannel) {
        const bool bDelivered = iChannel <= delivered;
        for (const TUint16 u16Index : {0x2000, 0x6110, 0x6112, 0x4000, 0x4010, 0x4020})
            QVERIFY2((count(aWrites, u16Index, TUint8(iChannel)) > 0) == bDelivered,
                     qPrintable(QStringLiteral("channel %1 object %2").arg(iChannel).arg(u16Index, 0, 16)));
    }
    // The entry says what was done: the channels the file still delivered were written, the others not.
    const QString oSaid = delivered == 0
                              ? QStringLiteral("Varnotek82.xml is damaged; the scanner keeps its own settings.")
                              : QStringLiteral("Varnotek82.xml is damaged; the settings of channels 1-%1 as read from "
                                               "it are written, the scanner keeps its own settings for the others.")
                                    .arg(delivered);
    QVERIFY2(m_poBus->eventLog().contains(oSaid), qPrintable(m_poBus->eventLog()));
    // exists follows links and is false for a dangling one, so a moved link is found by isSymLink.
    QVERIFY(QFileInfo::exists(oReal + QStringLiteral(".bad")) || QFileInfo(oReal + QStringLiteral(".bad")).isSymLink());
    // A cut file is copied and stays for the next start; what cannot be read is moved out of the way.
    if (kind == QLatin1String("cut"))
        QCOMPARE(m_poBus->root().readFile(oFile + QStringLiteral(".bad")), m_poBus->root().readFile(oFile));
    else
        QVERIFY(!QFileInfo::exists(oReal) && !QFileInfo(oReal).isSymLink());

    // The next start: what was set aside still keeps the scanner's own settings, and says so; a cut file is read
    // as far as before and adds no second copy.
    CDeviceManager::getInstance()->removeCANopenDevice(82);
    m_oNodes.removeAll(82);
    // The same scanner model goes on, so its record is emptied between the starts; otherwise the
    // writes of the first start would pass for those of the second.
    m_poBus->sim().with([&] { roScanner.clearSdoWrites(); });
    QVERIFY(bringUp(82) != nullptr);
    const QVector<TSdoWrite> aSecond = roScanner.sdoWrites();
    QVERIFY(count(aSecond, 0x1804, 1) >= 2);
    for (int iChannel = 1; iChannel <= 20; ++iChannel)
        for (const TUint16 u16Index : {0x2000, 0x6110, 0x6112, 0x4000, 0x4010, 0x4020})
            QVERIFY2((count(aSecond, u16Index, TUint8(iChannel)) > 0) == (iChannel <= delivered),
                     qPrintable(QStringLiteral("second start: channel %1 object %2").arg(iChannel).arg(u16Index, 0, 16)));
    // The file's place is empty again by now. That the .bad beside it still counts is what keeps
    // this start from writing defaults.
    if (kind != QLatin1String("cut"))
        QVERIFY2(m_poBus->eventLog().contains(QStringLiteral(
                     "Varnotek82.xml was set aside; the scanner keeps its own settings until the set-up is saved.")),
                 qPrintable(m_poBus->eventLog()));
    QVERIFY(!QFileInfo::exists(oReal + QStringLiteral(".bad.1")));
    removeAll();
}

// A cut file, then one channel set on the scanner page and saved: the file holds the channels read and the one
// set, nothing padded; the next start writes just those to the scanner.
void CTestScannerBus::cutFileThenEditSavesOnlyKnownChannels()
{
    QByteArray oChannels;
    for (int i = 0; i < 20; ++i)
        oChannels += "<Channel Id=\"" + QByteArray::number(i)
                     + "\"><SensorType>K</SensorType><SensorEnable>true</SensorEnable><WarningLow>-20 \xc2\xb0"
                       "C</WarningLow><WarningHigh>400 \xc2\xb0" "C</WarningHigh><AlertHigh>520 \xc2\xb0"
                       "C</AlertHigh></Channel>";
    const QByteArray oWhole = "<?xml version=\"1.0\"?><VarnotekConfiguration><Channels Number=\"20\">" + oChannels
                              + "</Channels></VarnotekConfiguration>";
    const QString oFile = CTervamicVarnotek::getConfigurationFileName(83);
    // Cut as in the test before: Ids 0 to 2 are whole, Id 3 is begun.
    QVERIFY(m_poBus->root().writeFile(oFile, oWhole.left(oWhole.indexOf("<WarningLow>", oWhole.indexOf("<Channel Id=\"3\">")))));
    CSimVarnotek& roScanner = addScanner(83);
    CTervamicVarnotek* poDevice = bringUp(83);
    QVERIFY(poDevice != nullptr);
    // Index 9 is channel 10, one that the cut file did not deliver. Setting it makes it known, so
    // it joins the saved channels.
    QVERIFY(poDevice->setChannelEnabled(9, true, true));
    const QByteArray oSaved = m_poBus->root().readFile(oFile);
    // Three channels read and the one just set. Id 9 is saved with type K although the test set no
    // type, while Id 10 stays an empty element and so remains unknown at the next start.
    QCOMPARE(oSaved.count("<SensorEnable>"), 4);
    QVERIFY(oSaved.contains("<Channel Id=\"9\"><SensorType>K</SensorType><SensorEnable>true</SensorEnable>"));
    QVERIFY(oSaved.contains("<Channel Id=\"10\"/>"));

    CDeviceManager::getInstance()->removeCANopenDevice(83);
    m_oNodes.removeAll(83);
    m_poBus->sim().with([&] { roScanner.clearSdoWrites(); });
    QVERIFY(bringUp(83) != nullptr);
    const QVector<TSdoWrite> aWrites = roScanner.sdoWrites();
    QVERIFY(count(aWrites, 0x1804, 1) >= 2);
    for (int iChannel = 1; iChannel <= 20; ++iChannel)
        QVERIFY2((count(aWrites, 0x6112, TUint8(iChannel)) > 0) == (iChannel <= 3 || iChannel == 10),
                 qPrintable(QStringLiteral("channel %1").arg(iChannel)));
    // The first start may have logged the damage; the file saved since is whole, so the second
    // must not add another entry.
    QVERIFY(!m_poBus->eventLog().contains(QStringLiteral("Varnotek83.xml is damaged"))
            || m_poBus->eventLog().count(QStringLiteral("Varnotek83.xml is damaged")) == 1);
}

// index and sub name the object that refuses. The check object must have been written checkCount
// times per bring-up, which tells how far the channel set-up came and how often it was tried; the
// next object must not have been written at all.
void CTestScannerBus::channelAbortDoesNotFailBringUp_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("sub");
    QTest::addColumn<int>("checkIndex");
    QTest::addColumn<int>("checkSub");
    QTest::addColumn<int>("checkCount");
    QTest::addColumn<int>("nextIndex");
    QTest::addColumn<int>("nextSub");
    QTest::newRow("sensor type") << 0x6110 << 5 << 0x2000 << 5 << 1 << 0x6112 << 5;
    // The limits are tried as a group: a refused 0x4010 makes the attempt begin again at 0x4000,
    // which therefore appears three times. After a refused sensor type the channel is not begun
    // again, so its 0x2000 appears once.
    QTest::newRow("limit, three attempts") << 0x4010 << 2 << 0x4000 << 2 << 3 << 0x2000 << 3;
    QTest::newRow("filter") << 0x5010 << 0 << 0x6110 << 1 << 0 << 0x2000 << 1;
}

void CTestScannerBus::channelAbortDoesNotFailBringUp()
{
    QFETCH(int, index);
    QFETCH(int, sub);
    QFETCH(int, checkIndex);
    QFETCH(int, checkSub);
    QFETCH(int, checkCount);
    QFETCH(int, nextIndex);
    QFETCH(int, nextSub);
    CSimVarnotek& roScanner = addScanner(81);
    m_poBus->sim().with([&] { roScanner.setSdoAbort(TUint16(index), TUint8(sub), 0x06090030); });
    CTervamicVarnotek* poDevice = bringUp(81);
    QVERIFY(poDevice != nullptr);
    const QVector<TSdoWrite> aWrites = roScanner.sdoWrites();
    // Per bring-up (there may be two, see above): the channel set-up ended at the refused write, and the
    // transmit PDOs were still set up.
    const int iBringUps = count(aWrites, 0x1804, 1) / 2;
    // Two writes to 0x1804 sub-index 1 make one bring-up, so a count of 4 stands for 2 and the
    // expected counts grow with it.
    QVERIFY(iBringUps >= 1);
    QCOMPARE(count(aWrites, TUint16(checkIndex), TUint8(checkSub)), checkCount * iBringUps);
    QCOMPARE(count(aWrites, TUint16(nextIndex), TUint8(nextSub)), 0);
    QVERIFY(!m_poBus->eventLog().contains("Varnotek20\t81\tConfiguration-Error"));
    // The device keeps settings of its own: the event log says so.
    QVERIFY(m_poBus->eventLog().contains("Varnotek20\t81\tChannel set-up refused (SDO abort 0x06090030)"));
}

void CTestScannerBus::setUpEntriesInThePanelsLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("damaged");
    QTest::addColumn<QString>("refused");
    QTest::newRow("en") << "en"
                        << "Varnotek90.xml is damaged; the settings of channels 1-3 as read from it are written, the "
                           "scanner keeps its own settings for the others."
                        << "Channel set-up refused (SDO abort 0x06090030)";
    QTest::newRow("de") << "de"
                        << "Varnotek90.xml ist beschädigt; die daraus gelesenen Einstellungen der Kanäle 1-3 werden "
                           "geschrieben, für die übrigen behält der Scanner seine eigenen Einstellungen."
                        << "Kanaleinrichtung abgelehnt (SDO-Abbruch 0x06090030)";
    QTest::newRow("pl") << "pl"
                        << "Varnotek90.xml jest uszkodzony; zapisywane są odczytane z niego ustawienia kanałów 1-3, "
                           "dla pozostałych skaner zachowuje własne ustawienia."
                        << "Odrzucono konfigurację kanałów (przerwanie SDO 0x06090030)";
}

// The entries of the file and channel set-up are written in the panel's language; the file's name stays.
void CTestScannerBus::setUpEntriesInThePanelsLanguage()
{
    QFETCH(QString, code);
    QFETCH(QString, damaged);
    QFETCH(QString, refused);
    QByteArray oChannels;
    for (int i = 0; i < 20; ++i)
        oChannels += "<Channel Id=\"" + QByteArray::number(i)
                     + "\"><SensorType>K</SensorType><SensorEnable>true</SensorEnable></Channel>";
    const QByteArray oWhole =
        "<?xml version=\"1.0\"?><VarnotekConfiguration><Channels Number=\"20\">" + oChannels + "</Channels>";
    // Cut inside channel 4: channels 1 to 3 are read whole.
    const QString oFile = CTervamicVarnotek::getConfigurationFileName(90);
    const int iCut = oWhole.indexOf("<SensorEnable>", oWhole.indexOf("<Channel Id=\"3\">"));
    QVERIFY(m_poBus->root().writeFile(oFile, oWhole.left(iCut)));
    const NCommon::NLog::CLogFile* poLog = NCommon::NLog::CLogFile::instance();
    // The log runs on over the rows, so the search starts at its present end and takes entries of
    // this node alone.
    const int iFirst = poLog->count();
    const auto entries = [&] {
        QStringList oTexts;
        for (int i = iFirst; i < poLog->count(); ++i)
            if (poLog->at(i).m_u16NodeId == 90)
                oTexts << poLog->at(i).m_oText;
        return oTexts;
    };
    {
        CBuiltInTranslation oTranslation(code);
        QVERIFY(oTranslation.isInstalled());
        CSimVarnotek& roScanner = addScanner(90);
        // Channel 2 is one of the three the file delivers. Refusing a channel beyond them would
        // leave no trace, as it is not written.
        m_poBus->sim().with([&] { roScanner.setSdoAbort(0x6110, 2, 0x06090030); });
        QVERIFY(bringUp(90) != nullptr);
        // Awaited while oTranslation still lives, since an entry written after the end of the
        // block might come out in another language.
        QTRY_VERIFY2(entries().contains(damaged) && entries().contains(refused), qPrintable(entries().join('\n')));
    }
    const QString oReal = m_poBus->root().path(oFile);
    // A .bad file left behind would count as a set-aside file for the next row, which uses the
    // same node.
    for (const QString& roPath : {oReal, oReal + QStringLiteral(".bad")})
        QFile::remove(roPath);
}

void CTestScannerBus::heartbeatOrPdoAbortFailsAndIsRetried_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("sub");
    QTest::newRow("heartbeat") << 0x1017 << 0;
    QTest::newRow("transmit PDO mapping") << 0x1A02 << 3;
}

// The counterpart to the channel aborts: a refused heartbeat or PDO write fails the bring-up,
// which goes back to the communication reset and tries again until the refusal is lifted.
void CTestScannerBus::heartbeatOrPdoAbortFailsAndIsRetried()
{
    QFETCH(int, index);
    QFETCH(int, sub);
    CSimVarnotek& roScanner = addScanner(82);
    m_poBus->sim().with([&] { roScanner.setSdoAbort(TUint16(index), TUint8(sub), 0x08000020); });
    CTervamicVarnotek* poDevice = addDevice(82);
    QVERIFY(poDevice != nullptr);
    // Looks in the trace for the first fall back from the SDO step to the communication reset and
    // gives the interval noted there; 0 stands for no such step yet.
    auto failedStep = [&] {
        for (const CNode::TStep& roStep : poDevice->stepTrace())
            if (roStep.m_iFrom == CNode::eStep_SdoClient && roStep.m_iTo == CNode::eStep_ResetComm)
                return roStep.m_iIntervalMs;
        return 0;
    };
    QVERIFY(waitFor([&] { return failedStep() != 0; }, 20000));
    QCOMPARE(failedStep(), 30000);
    QVERIFY(m_poBus->eventLog().contains("Varnotek20\t82\tConfiguration-Error"));
    QVERIFY(!isUp(poDevice));
    // Nothing is restarted by the test; the node's own retry has to bring it up now.
    m_poBus->sim().with([&] { roScanner.clearSdoAbort(TUint16(index), TUint8(sub)); });
    QVERIFY(waitFor([&] { return isUp(poDevice); }, 30000));
}

// A raw value is in sixteenths of a kelvin: 6000 / 16 = 375 K = 101.85 degrees C, 0 is -273.15 and
// 4370 gives 273.125 K, which is -0.025. Three codes stand for a missing value and become NaN.
void CTestScannerBus::temperaturesDecode()
{
    CSimVarnotek& roScanner = addScanner(83);
    CTervamicVarnotek* poDevice = bringUp(83);
    QVERIFY(poDevice != nullptr);
    QSignalSpy oSpy(poDevice, &CTervamicVarnotek::evTemperatureValuesRefreshed);
    m_poBus->sim().with([&] {
        for (int i = 0; i < 20; ++i)
            roScanner.setTemperature(i, 400 + i);
        roScanner.setRaw(0, 6000);
        roScanner.setRaw(1, 0);
        roScanner.setRaw(2, 4370);
        roScanner.setRaw(3, CSimVarnotek::m_u16OPEN);
        roScanner.setRaw(4, CSimVarnotek::m_u16OVERLOAD);
        roScanner.setRaw(19, CSimVarnotek::m_u16NO_VALUE);
        roScanner.publish();
    });
    QVERIFY(waitFor([&] { return oSpy.count() >= 1; }));
    // The wait after the first signal gives a second one time to show, so that the count of one
    // means something.
    QTest::qWait(300);
    // The five PDOs of one set give one vector.
    QCOMPARE(oSpy.count(), 1);
    const QVector<TFloat32> oValues = oSpy.at(0).at(0).value<QVector<TFloat32>>();
    QCOMPARE(oValues.size(), 20);
    QCOMPARE(oValues[0], 101.85f);
    QCOMPARE(oValues[1], -273.15f);
    QVERIFY(std::fabs(oValues[2] + 0.025f) < 1e-4f);
    QVERIFY(std::isnan(oValues[3]) && std::isnan(oValues[4]) && std::isnan(oValues[19]));
    // 410 degrees are not a whole number of sixteenths: 683.15 K becomes 10930 and reads back as
    // 409.975.
    QVERIFY(std::fabs(oValues[10] - 410.0f) < 0.05f);
    QCOMPARE(poDevice->getTemperatures(), oValues);

    // A Fahrenheit panel gets degrees F from the next set on; the no-value codes stay NaN.
    poDevice->setFahrenheit(true);
    m_poBus->sim().with([&] { roScanner.publish(); });
    QVERIFY(waitFor([&] { return oSpy.count() >= 2; }));
    const QVector<TFloat32> oFahrenheit = oSpy.at(1).at(0).value<QVector<TFloat32>>();
    // The same raw values as before: 101.85 * 1.8 + 32 = 215.33, and absolute zero is -459.67.
    QVERIFY(std::fabs(oFahrenheit[0] - 215.33f) < 0.01f);
    QVERIFY(std::fabs(oFahrenheit[1] + 459.67f) < 0.01f);
    QVERIFY(std::isnan(oFahrenheit[4]));
    QCOMPARE(poDevice->getUnitText(), QString(QChar(0x2109)));
    poDevice->setFahrenheit(false);
}

// Sends one scanner's emergency messages in turn and checks the log line and both outputs after
// each. The outputs keep their state from message to message, so the expected values build on the
// rows before and the order of the table matters.
void CTestScannerBus::emergencyMessagesAndAlarmOutputs()
{
    CSimVarnotek& roScanner = addScanner(85);
    CTervamicVarnotek* poDevice = bringUp(85);
    QVERIFY(poDevice != nullptr);
    poDevice->setWarningChannels({3}, false);
    poDevice->setErrorChannels({4}, false);
    // m_iChannel and m_iKind go into the message. The last two fields are the state of the outputs
    // after this message, not what it switches by itself.
    struct TCase
    {
        TUint16 m_u16Code;
        int m_iChannel;
        int m_iKind;
        const char* m_pcText;
        bool m_bWarning;
        bool m_bError;
    };
    // Channel 3 is routed to the warning and channel 4 to the error. Kinds 16 and 32, the low and
    // high limits, concern the warning and kind 64, the shutdown, the error. The warning comes on
    // with the third row, the error with the fourth, and both hold until code 0x0000 clears them.
    const TCase aCases[] = {
        {0xF011, 4, 32, "Exceeded high limit on Ch. 4", false, false},   // not routed to the warning
        {0xF011, 3, 64, "Exceeded shutdown limit on Ch. 3", false, false}, // only in the warning list
        {0xF011, 3, 16, "Exceeded low limit on Ch. 3", true, false},
        {0xF011, 4, 64, "Exceeded shutdown limit on Ch. 4", true, true},
        {0xF011, 7, 99, "Exceeded limit of kind 0x63 on Ch. 7", true, true},
        {0x8110, 0, 0, "CAN overrun", true, true},
        {0x8130, 0, 0, "Guard error", true, true},
        {0xF001, 12, 0, "Input overload on Channel 12", true, true},
        {0xFF00, 20, 0, "Frozen data on Channel 20", true, true},
        {0x1234, 0, 0, "Unknown error", true, true},
        {0x0000, 0, 0, "Errors reset", false, false},
    };
    for (const TCase& roCase : aCases) {
        QByteArray oManufacturer(5, '\0');
        oManufacturer[0] = char(roCase.m_iChannel);
        oManufacturer[1] = char(roCase.m_iKind);
        m_poBus->sim().with([&] { roScanner.sendEmcy(roCase.m_u16Code, 0x81, oManufacturer); });
        const QString oLine = QStringLiteral("Varnotek20\t85\t") + QLatin1String(roCase.m_pcText);
        // The log line is awaited first. Where the outputs are not to change, their check would
        // pass at once, and the line shows that the message has come in.
        QVERIFY2(waitFor([&] { return m_poBus->eventLog().contains(oLine); }), roCase.m_pcText);
        QVERIFY2(waitFor([&] { return m_oWarning.m_bOn == roCase.m_bWarning && m_oError.m_bOn == roCase.m_bError; }),
                 roCase.m_pcText);
    }
}

void CTestScannerBus::removedDuringAlarmReleasesOutputs()
{
    CSimVarnotek& roScanner = addScanner(86);
    CTervamicVarnotek* poDevice = bringUp(86);
    QVERIFY(poDevice != nullptr);
    poDevice->setWarningChannels({3}, false);
    poDevice->setErrorChannels({4}, false);
    for (const int iKind : {16, 64}) {
        QByteArray oManufacturer(5, '\0');
        oManufacturer[0] = char(iKind == 16 ? 3 : 4);
        oManufacturer[1] = char(iKind);
        m_poBus->sim().with([&] { roScanner.sendEmcy(0xF011, 0x81, oManufacturer); });
    }
    QVERIFY(waitFor([&] { return m_oWarning.m_bOn && m_oError.m_bOn; }));
    QVERIFY(CDeviceManager::getInstance()->removeCANopenDevice(86));
    m_oNodes.removeAll(86);
    // No reset message was sent; taking the device away has to release both outputs by itself, or
    // an alarm would stay with nobody left to clear it.
    QVERIFY(waitFor([&] { return !m_oWarning.m_bOn && !m_oError.m_bOn; }));
}

void CTestScannerBus::fourChannelModuleIsRefused()
{
    addScanner(84, 4);
    CTervamicVarnotek* poDevice = addDevice(84);
    QVERIFY(poDevice != nullptr);
    QVERIFY(waitFor([&] { return m_poBus->eventLog().contains("Varnotek20\t84\tDevice Verification failed"); }, 20000));
    QVERIFY(m_poBus->eventLog().contains("Varnotek20\t84\tFound Vendor=000004c1 Product=00010114"));
    // A pause, then the state: the device must stay at the verification and not go on to configure
    // a module it refused.
    QTest::qWait(200);
    QCOMPARE(poDevice->getState(), int(CNode::eStep_Verify));
}

void CTestScannerBus::stopAtTheLeaveReachesOnlyTheScannerThatIsUp_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("orderedEnd");
    QTest::newRow("a refused module, the scanner deleted") << 87 << true << false;
    QTest::newRow("a refused module, the program's ordered end") << 88 << true << true;
    QTest::newRow("the scanner up, deleted") << 87 << false << false;
    QTest::newRow("the scanner up, the program's ordered end") << 88 << false << true;
}

// A scanner leaves the panel, deleted on the Devices page or at the program's ordered end: the NMT stop addressed to
// its node goes to the scanner that is up, never to a 4-channel module the panel refused there.
void CTestScannerBus::stopAtTheLeaveReachesOnlyTheScannerThatIsUp()
{
    QFETCH(int, node);
    QFETCH(bool, refused);
    QFETCH(bool, orderedEnd);
    const TUint8 u8Node = TUint8(node);
    const int iWrong = NSimCanOpen::CSimSlave::witness().m_oWrong.size();
    // Made first: the hub has taken its channel by the time it is read.
    CSniffer oSniffer(m_poBus->hub());
    CSimVarnotek& roModule = addScanner(u8Node, refused ? 4 : 20);
    m_poBus->sim().with([&] { roModule.setRefusedIdentity(refused); });
    const auto refusals = [&] {
        return m_poBus->eventLog().count(QStringLiteral("Varnotek20\t%1\tDevice Verification failed").arg(node));
    };
    // The same node comes up in more than one row and the log may hold its earlier refusals, so
    // the wait is for one more than before.
    const int iRefusals = refusals();
    CTervamicVarnotek* poDevice = addDevice(u8Node);
    QVERIFY(poDevice != nullptr);
    if (refused)
        QVERIFY(waitFor([&] { return refusals() > iRefusals; }, 20000));
    else
        QVERIFY(waitFor([&] { return isUp(poDevice); }, 30000));
    // Empties the sniffer of the bring-up's frames, so what is read after the removal belongs to
    // the removal.
    oSniffer.take();
    if (orderedEnd)
        CDeviceManager::getInstance()->removeAllDevices();
    else
        QVERIFY(CDeviceManager::getInstance()->removeCANopenDevice(u8Node));
    m_oNodes.removeAll(u8Node);
    QTest::qWait(300);
    // An NMT command has id 0, the command in the first byte and the node in the second. A stop
    // for node 0 would concern every node and is not counted here, but on a refused module it
    // would show in the state checked below.
    int iStops = 0;
    for (const NCan::TCanFrame& roFrame : oSniffer.take())
        iStops += roFrame.m_u32Id == 0 && roFrame.m_au8Data[0] == kNmtCmdStop && roFrame.m_au8Data[1] == u8Node ? 1 : 0;
    tNodeState u8State = 0;
    m_poBus->sim().with([&] { u8State = roModule.state(); });
    QCOMPARE(iStops, refused ? 0 : 1);
    QCOMPARE(u8State == kNodeStateStopped, !refused);
    QVERIFY2(NSimCanOpen::CSimSlave::witness().m_oWrong.size() == iWrong, qPrintable(CPanelBus::wrongWrites()));
}

void CTestScannerBus::settersReachTheDevice()
{
    CSimVarnotek& roScanner = addScanner(86);
    CTervamicVarnotek* poDevice = bringUp(86);
    QVERIFY(poDevice != nullptr);
    const QString oFile = m_poBus->root().path(CTervamicVarnotek::getConfigurationFileName(86));

    // Spacing to the alert limit (240): 230 and 229.5 (rounded to 230) are refused, 229 is taken and sent.
    QCOMPARE(poDevice->setThreshold(1, 0, true, 230.0), int(CTervamicVarnotek::eThreshold_Spacing));
    QCOMPARE(poDevice->setThreshold(1, 0, true, 229.5), int(CTervamicVarnotek::eThreshold_Spacing));
    QCOMPARE(poDevice->setThreshold(1, 0, true, 229.0), int(CTervamicVarnotek::eThreshold_Ok));
    // The limit may go out after setThreshold has returned, so its arrival is awaited;
    // setSensorType and setChannelEnabled below are checked right after their return.
    QVERIFY(waitFor([&] { return roScanner.limit(1, 0) == 2290; }));
    // Kinds run from 0 to 2, low warning, high warning and alert; channel indices from 0 to 19.
    QCOMPARE(poDevice->setThreshold(3, 0, true, 1.0), int(CTervamicVarnotek::eThreshold_BadKind));
    QCOMPARE(poDevice->setThreshold(0, 20, true, 1.0), int(CTervamicVarnotek::eThreshold_BadIndex));
    // Whole degrees times ten must fit the signed 16-bit object.
    QCOMPARE(poDevice->setThreshold(2, 0, true, 3277.0), int(CTervamicVarnotek::eThreshold_OutOfRange));
    // 3277 * 10 = 32770 is over 32767, 3276 * 10 = 32760 is not.
    QCOMPARE(poDevice->setThreshold(2, 0, true, 3276.0), int(CTervamicVarnotek::eThreshold_Ok));
    QVERIFY(waitFor([&] { return roScanner.limit(2, 0) == 32760; }));
    // A Fahrenheit entry is rounded in degrees F first: 100.4 F -> 100 F -> 37.78 C -> 378 tenths.
    poDevice->setFahrenheit(true);
    QCOMPARE(poDevice->setThreshold(0, 1, false, 100.4), int(CTervamicVarnotek::eThreshold_Ok));
    QVERIFY(waitFor([&] { return roScanner.limit(0, 1) == 378; }));
    // The record keeps 37.7778 and not the 37.8 that was sent; 37.8 would come back as 100.04
    // degrees F and miss the tolerance.
    QVERIFY(std::fabs(poDevice->getThreshold(0, 1) - 100.0) < 1e-3);
    poDevice->setFahrenheit(false);

    QVERIFY(poDevice->setSensorType(CTervamicVarnotek::eType_T, 5, true));
    QVERIFY(poDevice->setChannelEnabled(5, true, true));
    QCOMPARE(roScanner.sensorType(5), TUint16(7));
    QVERIFY(roScanner.enabled(5));
    // Given unsorted and with an index beyond the 20 channels; the file below has 2 and 7, in
    // order and without 25.
    QVERIFY(poDevice->setGroupMembers(1, {7, 2, 25}));
    NCommunication::NCANopen::CVarnotekData oRead;
    QVERIFY(oRead.readFile(oFile));
    QCOMPARE(oRead.getChannel(5).sensorType, 7);
    QVERIFY(oRead.getChannel(5).enabled);
    QCOMPARE(oRead.getChannel(0).warningHigh, 229.0f);
    QCOMPARE(oRead.getGroup(1).members, QList<int>({2, 7}));

    // A refused write is reported; the record keeps the value.
    m_poBus->sim().with([&] { roScanner.setSdoAbort(0x6112, 6, 0x06010002); });
    QVERIFY(!poDevice->setChannelEnabled(5, false, false));
    QVERIFY(!poDevice->isChannelEnabled(5));

    // Store Setup: written when the device can store on command, refused when it cannot.
    QVERIFY(poDevice->storeConfiguration());
    QCOMPARE(roScanner.storeCommands(), 1);
    m_poBus->sim().with([&] { roScanner.setStoreSupported(false); });
    QVERIFY(!poDevice->storeConfiguration());
    QCOMPARE(roScanner.storeCommands(), 1);

    // Status reads.
    QVERIFY(std::fabs(poDevice->getPowerSupplyMeasured() - 24.1f) < 1e-4f);
    QCOMPARE(int(poDevice->getADCFilterFrequency()), 50);
    QCOMPARE(int(poDevice->getErrorReactDelay()), 250);
    QCOMPARE(poDevice->getColdJunctionInputProcessValue(1), 25.0f);
    QCOMPARE(poDevice->getColdJunctionScalingFactor(1), 1.0f);
    QVERIFY(std::isnan(poDevice->getColdJunctionInputFieldValue(30)));
}

void CTestScannerBus::recordingHeaderAndLines()
{
    QVERIFY(m_poBus->root().mkdir(g_oCARD));
    CSimVarnotek& roScanner = addScanner(87);
    CTervamicVarnotek* poDevice = bringUp(87);
    QVERIFY(poDevice != nullptr);
    QVector<QString> oTags(20);
    oTags[0] = QStringLiteral("A1");
    oTags[1] = QStringLiteral("B1");
    poDevice->setChannelTags(oTags, false);
    QVERIFY(poDevice->setGroupMembers(0, {1, 0}));
    QVERIFY(poDevice->setGroupMembers(2, {5}));
    QVERIFY(poDevice->setGroupMembers(1, {}));

    // Folder name, header and time stamps come from this clock, which stands still unless the test
    // moves it. It is a local object and is taken out again below, before it goes.
    NPlatform::CManualClock oClock(QDateTime(QDate(2026, 6, 1), QTime(8, 0, 0), Qt::LocalTime));
    NPlatform::setCurrentClock(&oClock);
    QSignalSpy oSpy(poDevice, &CTervamicVarnotek::evTemperatureValuesRefreshed);
    poDevice->setLoggingMode(2);
    QVERIFY(poDevice->isLogging());
    QCOMPARE(poDevice->getLoggingStartTime(), oClock.currentDateTime());
    QVERIFY(m_poBus->eventLog().contains("Varnotek20\t87\tTry to activate logging was successful."));
    // Raw 6000 = 101.85; 103.85 is exactly 2 above (no line), 104.35 beyond the band; then the thermocouple fails.
    const TUint16 au16Raws[4] = {6000, 6032, 6040, CSimVarnotek::m_u16OPEN};
    for (int i = 0; i < 4; ++i) {
        oClock.advanceMs(1000);
        m_poBus->sim().with([&] {
            roScanner.setRaw(0, au16Raws[i]);
            roScanner.publish();
        });
        QVERIFY(waitFor([&] { return oSpy.count() >= i + 1; }));
        QTest::qWait(30);
    }
    const QString oFolder = m_poBus->root().path(g_oCARD) + QStringLiteral("/Varnotek20-ID87-260601080000");
    poDevice->setLoggingMode(1);
    NPlatform::setCurrentClock(nullptr);
    QVERIFY(!poDevice->isLogging());
    QVERIFY(m_poBus->eventLog().contains("Varnotek20\t87\tTry to deactivate logging was successful."));

    QFile oHeader(oFolder + QStringLiteral("/configuration.qlx3"));
    QVERIFY(oHeader.open(QIODevice::ReadOnly));
    // Computed rather than written out, as the milliseconds for 8:00 local time depend on the time
    // zone of the machine.
    const QByteArray oStart = QByteArray::number(QDateTime(QDate(2026, 6, 1), QTime(8, 0, 0)).toMSecsSinceEpoch(), 16);
    // Twenty names need 19 commas, one between A1 and B1 and 18 after it. Four groups need three
    // semicolons; the members given as 1, 0 come out in order.
    QCOMPARE(oHeader.readAll(), "DateTime=" + oStart.rightJustified(12, '0')
                                    + "\nDeviceType=6\nDeviceId=87\nNumberCylinder=20\nDataFormat=0\nCylinderNames=A1,B1"
                                    + QByteArray(18, ',') + "\nGroups=0,1;;5;\nAdditions=CELSIUS\n\n");
    QFile oData(oFolder + QStringLiteral("/temperatures.qlx3"));
    QVERIFY(oData.open(QIODevice::ReadOnly));
    // Hexadecimal milliseconds since the start, channel, value: 3e8 is 1000, bb8 is 3000, fa0 is
    // 4000. The missing line at 2000 is the value within the band, and a failed sensor is recorded
    // as nan.
    QCOMPARE(oData.readAll(), QByteArray("        3e8\t 0\t101.85\n        bb8\t 0\t104.35\n        fa0\t 0\tnan\n"));

    NCommunication::NLogger::CVarnotekReader oReader(oFolder);
    QCOMPARE(oReader.getGroups(), QStringList({"0,1", "", "5", ""}));
}

// A card that is full when recording starts: one refusal with its reason in the event log and on the panel, then
// the recording starts by itself once space is back.
void CTestScannerBus::fullCardIsRecordedOnceSpaceReturns()
{
    const QString oCard = m_poBus->root().path(g_oCARD);
    QVERIFY(QDir().mkpath(oCard));
    addScanner(88);
    CTervamicVarnotek* poDevice = bringUp(88);
    QVERIFY(poDevice != nullptr);
    CRecordingWatch oWatch;
    NPlatform::CMediumFaults::set(oCard, ENOSPC);
    poDevice->setLoggingMode(2);
    QVERIFY(!poDevice->isLogging());
    oWatch.verifyRecordsOnceTheCardIsBack(poDevice, oCard, ENOSPC);
    // Mode 0 ends it here; the state must then be 0, where the next test reads 1 for a running
    // recording and 2 for one held up by the card.
    poDevice->setLoggingMode(0);
    QVERIFY(!poDevice->isLogging());
    QCOMPARE(poDevice->getRecordingState(), 0);
}

// A card that fills while the scanner records: the failure is in the event log at once (file and reason) and on the
// panel, once however often the write is tried; the recording keeps its lines, and once space is back the same
// recording writes them, in order, ahead of the newer ones, and says it goes on.
void CTestScannerBus::fullCardWhileRecordingKeepsTheLines()
{
    const QString oCard = m_poBus->root().path(g_oCARD);
    QVERIFY(QDir().mkpath(oCard));
    addScanner(89);
    CTervamicVarnotek* poDevice = bringUp(89);
    QVERIFY(poDevice != nullptr);
    CRecordingWatch oWatch;
    const int iFirst = NCommon::NLog::CLogFile::instance()->count();
    poDevice->setLoggingMode(2);
    // The lines are fed straight into the logger, past the bus, so the test decides when a set
    // comes and when it is written.
    NCommunication::NLogger::CVarnotekLogger* poLogger = poDevice->logger();
    QVERIFY(poLogger != nullptr);
    const QString oData = poLogger->m_oDirectory.absoluteFilePath(QStringLiteral("temperatures.qlx3"));
    poLogger->onTemperatureValues(QVector<TFloat32>(20, 100.0f));
    poLogger->forceWriteToBuffer();
    const qint64 iWritten = QFileInfo(oData).size();
    // A line has 22 bytes: 11 for the time, tab, 2 for the channel, tab, 6 for 100.00, and the
    // line end. One set of 20 channels makes 440.
    QCOMPARE(iWritten, qint64(20 * 22));

    NPlatform::CMediumFaults::set(oCard, ENOSPC);
    // Steps of 10 degrees are well beyond the band of 2, so each set produces lines for the 20
    // channels, 60 held lines in total.
    for (int i = 0; i < 3; ++i) {
        poLogger->onTemperatureValues(QVector<TFloat32>(20, 110.0f + 10.0f * i));
        poLogger->forceWriteToBuffer();
    }
    // The same logger object, so the recording was not ended and opened anew.
    QCOMPARE(poDevice->logger(), poLogger);
    QCOMPARE(poDevice->getRecordingState(), 2);
    QStringList oFailures;
    const NCommon::NLog::CLogFile* poLog = NCommon::NLog::CLogFile::instance();
    for (int i = iFirst; i < poLog->count(); ++i)
        if (poLog->at(i).m_oText.startsWith(QStringLiteral("The recording failed.")))
            oFailures << poLog->at(i).m_oText;
    QCOMPARE(oFailures.size(), 1);
    QVERIFY2(oFailures.first().contains(oData) && oFailures.first().contains(QString::fromLocal8Bit(std::strerror(ENOSPC))),
             qPrintable(oFailures.first()));
    QCOMPARE(QFileInfo(oData).size(), iWritten);

    // Space is back: the retry writes the held lines without a new line coming in.
    NPlatform::CMediumFaults::set(oCard, 0);
    QTRY_COMPARE_WITH_TIMEOUT(poDevice->getRecordingState(), 1, 10000);
    QCOMPARE(poDevice->logger(), poLogger);
    QFile oFile(oData);
    QVERIFY(oFile.open(QIODevice::ReadOnly));
    const QList<QByteArray> oLines = oFile.readAll().split('\n');
    // Four sets of 20 lines, and an empty piece behind the last line end.
    QCOMPARE(oLines.size(), 4 * 20 + 1);
    // Index 20 is the first line after the first set and 79 the last of the fourth, so the held
    // sets begin with 110 and end with 130.
    QVERIFY(oLines.at(20).endsWith("\t110.00"));
    QVERIFY(oLines.at(79).endsWith("\t130.00"));
    QVERIFY(poLog->at(poLog->count() - 1).m_oText.startsWith(QStringLiteral("The recording goes on in ")));
    poDevice->setLoggingMode(0);
}

QTEST_MAIN(CTestScannerBus)
#include "tst_scanner_bus.moc"
