// The CANopen interface thread and the device bring-up, end to end on the virtual bus: a hub, simulated slaves
// in a thread of their own, the panel's stack in the interface thread.

#include "communication/CANopen/canopeninterface.h"
#include "communication/CANopen/io/profile401.h"
#include "communication/CANopen/node.h"
#include "communication/can/virtualcanhub.h"
#include "communication/can/virtualcaninterface.h"
#include "communication/devicemanager.h"
#include "common/base/logfile.h"
#include "demodevices.h"
#include "device401/dev401functionfile.h"
#include "eventloopprobe.h"
#include "platform/paths.h"
#include "simslave.h"
#include "wcanchor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QProcess>
#include <QSet>
#include <QtEndian>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <numeric>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using NCommunication::CDeviceManager;
using NCommunication::NCANopen::CCanOpenInterface;
using NCommunication::NCANopen::CNode;

constexpr int g_iNODES = 8;
constexpr TUint8 g_u8FIRST_NODE = 2;

class CBenchBus
{
public:
    CBenchBus()
    {
        NPlatform::CPaths::setRoot(m_oRoot.path());
        QDir().mkpath(m_oRoot.path() + "/usr/local/share/quillorin");
        m_oHub.start();
        qputenv("QUILLORIN_CAN", m_oHub.address().toLatin1());
        for (int i = 0; i < g_iNODES; ++i) {
            m_aDrivers.push_back(std::make_unique<NCan::CVirtualCanInterface>("can0", m_oHub.address(), false));
            m_aSlaves.push_back(std::make_unique<NSimCanOpen::CSimSlave>(*m_aDrivers.back(), TUint8(g_u8FIRST_NODE + i)));
            m_aSlaves.back()->powerOn();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        m_oThread = std::thread([this] {
            QElapsedTimer oTimer;
            oTimer.start();
            qint64 iLastUs = 0;
            std::vector<NCan::CVirtualCanInterface*> apDrivers;
            for (auto& rpDriver : m_aDrivers)
                apDrivers.push_back(rpDriver.get());
            TUint uSleepUs = 0;
            while (m_bRun) {
                NCan::CVirtualCanInterface::waitForAnyFrame(apDrivers, uSleepUs);
                const qint64 iNowUs = oTimer.nsecsElapsed() / 1000;
                uSleepUs = 50000;
                for (auto& rpSlave : m_aSlaves) {
                    rpSlave->process(TUint(iNowUs - iLastUs));
                    uSleepUs = std::min(uSleepUs, rpSlave->dueUs());
                }
                iLastUs = iNowUs;
            }
        });
        NCommon::NLog::CLogFile::instance()->init();
        CDeviceManager::getInstance();
        CCanOpenInterface::getInstance()->setCanInterface(
            std::make_unique<NCan::CVirtualCanInterface>("can0", m_oHub.address(), false));
        m_iInit = CCanOpenInterface::getInstance()->InitStack(1);
    }
    ~CBenchBus()
    {
        CCanOpenInterface::getInstance()->shutdown();
        m_bRun = false;
        m_aDrivers.front()->wake();
        m_oThread.join();
        NPlatform::CPaths::setRoot(QString());
    }
    int init() const { return m_iInit; }
    QString hub() const { return m_oHub.address(); }
    QString root() const { return m_oRoot.path(); }

private:
    QTemporaryDir m_oRoot;
    NCan::CVirtualCanHub m_oHub;
    std::vector<std::unique_ptr<NCan::CVirtualCanInterface>> m_aDrivers;
    std::vector<std::unique_ptr<NSimCanOpen::CSimSlave>> m_aSlaves;
    std::atomic<bool> m_bRun{true};
    std::thread m_oThread;
    int m_iInit = -1;
};

CBenchBus* g_poBus = nullptr;

// A 4-byte expedited upload by a caller thread: start under the stack mutex, answer handled by the interface
// thread's process call, which wakes the caller.
void BM_SdoRoundTrip(benchmark::State& a_roState)
{
    CCanOpenInterface* poInterface = CCanOpenInterface::getInstance();
    NCommunication::NCANopen::TNodeConfig oNode;
    oNode.m_u8NodeId = g_u8FIRST_NODE;
    if (poInterface->addDevice(&oNode) != 0) {
        a_roState.SkipWithError("addDevice failed");
        return;
    }
    // A node removed earlier was stopped, and a stopped node serves no SDO.
    poInterface->sendNmtCommand(g_u8FIRST_NODE, kNmtCmdStart);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    int iFailures = 0;
    for (auto _ : a_roState) {
        TUint uValue = 0;
        iFailures += poInterface->sdoTransfer(oNode.m_u16SdoClient, kSdoUpload, 0x1018, 1, &uValue, 4, 600) != 0;
        benchmark::DoNotOptimize(uValue);
    }
    a_roState.counters["failures"] = iFailures;
    poInterface->removeDevice(g_u8FIRST_NODE);
}
BENCHMARK(BM_SdoRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// The vendor id the simulated slaves give in 0x1018:1, which every client of the alternating row reads.
constexpr TUint g_uSLAVE_VENDOR = 0x123;

// A Python SDO client of the hub (bench/tools/sdoreader.py) in a process of its own, one read per request; the
// client times each read itself, as its caller sees it. Debian's interpreter, where its packages are, unless
// QUILLORIN_PYTHON names another.
class CPythonReader
{
public:
    CPythonReader(const QString& a_oClient, TUint8 a_u8Node) : m_oClient(a_oClient)
    {
        const QByteArray oPython = qgetenv("QUILLORIN_PYTHON");
        m_oProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_oProcess.start(oPython.isEmpty() ? QStringLiteral("/usr/bin/python3") : QString::fromLocal8Bit(oPython),
                         {QString::fromLatin1(QUILLORIN_BENCH_TOOLS "/sdoreader.py"), "--hub", g_poBus->hub(), "--node",
                          QString::number(a_u8Node), "--index", "0x1018", "--sub", "1", "--client", a_oClient});
        const QByteArray oLine = line(10000);
        m_bReady = oLine == "ready";
        // Google Benchmark runs the row more than once; this is told the first time.
        static QSet<QString> s_oTold;
        if (!m_bReady && !s_oTold.contains(a_oClient)) {
            s_oTold.insert(a_oClient);
            std::fprintf(stderr, "bench_devices: Python client %s not run: %s\n", qPrintable(a_oClient),
                         oLine.isEmpty() ? "it did not start" : oLine.constData());
        }
    }
    ~CPythonReader()
    {
        m_oProcess.closeWriteChannel();
        if (!m_oProcess.waitForFinished(3000))
            m_oProcess.kill();
        m_oProcess.waitForFinished(1000);
    }
    CPythonReader(const CPythonReader&) = delete;
    CPythonReader& operator=(const CPythonReader&) = delete;

    bool ready() const { return m_bReady; }
    const QString& client() const { return m_oClient; }
    // One read of 0x1018:1: its value and nanoseconds; false when the client got no answer.
    bool read(TUint& a_ruValue, qint64& a_riNs)
    {
        m_oProcess.write("\n");
        const QList<QByteArray> aFields = line(3000).split(' ');
        bool bValue = false;
        bool bNs = false;
        const qint64 iValue = aFields.value(0).toLongLong(&bValue);
        a_riNs = aFields.value(1).toLongLong(&bNs);
        a_ruValue = TUint(iValue);
        return bValue && bNs && iValue >= 0;
    }

private:
    QByteArray line(int a_iWaitMs)
    {
        while (!m_oProcess.canReadLine())
            if (!m_oProcess.waitForReadyRead(a_iWaitMs))
                return {};
        return m_oProcess.readLine().trimmed();
    }

    QString m_oClient;
    QProcess m_oProcess;
    bool m_bReady = false;
};

// Microseconds of one client's reads in the alternating row, and its failed or wrong reads.
struct TReadTimes
{
    std::string m_oName;
    std::vector<double> m_adUs;
    int m_iFailures = 0;

    void add(bool a_bRead, TUint a_uValue, qint64 a_iNs)
    {
        if (a_bRead && a_uValue == g_uSLAVE_VENDOR)
            m_adUs.push_back(a_iNs / 1000.0);
        else
            ++m_iFailures;
    }
    double mean() const
    {
        return m_adUs.empty() ? 0.0 : std::accumulate(m_adUs.begin(), m_adUs.end(), 0.0) / double(m_adUs.size());
    }
};

// The same upload through the interface, alternating in each iteration with the same request sent and its answer
// awaited by a plain client of the hub that blocks on its socket (the round trip of the bus and the slave alone)
// and with the Python clients of bench/tools/sdoreader.py: "bare" (the socket alone, a lower bound of
// python-canopen's time), "python-can" (python-canopen's transport: python-can with a receive thread and a queue)
// and "canopen" (python-canopen itself, where it is installed). Each read is checked against the slave's value.
// Counters per client: mean and median microseconds, failed or wrong reads; the interface's ratio to each by
// mean and by median.
void BM_SdoRoundTripAlternating(benchmark::State& a_roState)
{
    CCanOpenInterface* poInterface = CCanOpenInterface::getInstance();
    NCommunication::NCANopen::TNodeConfig oNode;
    oNode.m_u8NodeId = g_u8FIRST_NODE;
    if (poInterface->addDevice(&oNode) != 0) {
        a_roState.SkipWithError("addDevice failed");
        return;
    }
    poInterface->sendNmtCommand(g_u8FIRST_NODE, kNmtCmdStart);
    NCan::CVirtualCanInterface oPlain("can0", g_poBus->hub(), false);
    oPlain.Open(NCan::BAUD_250K);
    std::vector<std::unique_ptr<CPythonReader>> apPython;
    for (const char* pcClient : {"bare", "python-can", "canopen"}) {
        apPython.push_back(std::make_unique<CPythonReader>(QString::fromLatin1(pcClient), g_u8FIRST_NODE));
        if (!apPython.back()->ready())
            apPython.pop_back();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    NCan::TCanFrame oRequest;
    oRequest.m_u32Id = 0x600u + g_u8FIRST_NODE;
    oRequest.m_u8Len = 8;
    oRequest.m_au8Data[0] = 0x40;
    oRequest.m_au8Data[1] = 0x18;
    oRequest.m_au8Data[2] = 0x10;
    oRequest.m_au8Data[3] = 1;
    std::vector<TReadTimes> aTimes(2 + apPython.size());
    aTimes[0].m_oName = "panel";
    aTimes[1].m_oName = "plain";
    for (size_t u = 0; u < apPython.size(); ++u)
        aTimes[2 + u].m_oName = "py_" + apPython[u]->client().toStdString();
    QElapsedTimer oClock;
    // Every client sees the answers to the others' requests, which are alike: before each read the last one's
    // answer has had time to reach every client and be passed over, so none is taken for the next read's.
    const auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); };
    for (auto _ : a_roState) {
        TUint uValue = 0;
        settle();
        oClock.start();
        bool bRead = poInterface->sdoTransfer(oNode.m_u16SdoClient, kSdoUpload, 0x1018, 1, &uValue, 4, 600) == 0;
        aTimes[0].add(bRead, uValue, oClock.nsecsElapsed());
        NCan::TCanFrame oFrame;
        settle();
        while (oPlain.read_nb(oFrame)) {
        }
        oClock.start();
        bRead = oPlain.Write(oRequest);
        for (bool bSeen = false; bRead && !bSeen;) {
            bRead = oPlain.waitReadable(600);
            while (bRead && !bSeen && oPlain.read_nb(oFrame))
                bSeen = oFrame.m_u32Id == 0x580u + g_u8FIRST_NODE && oFrame.m_au8Data[0] == 0x43;
        }
        const qint64 iPlainNs = oClock.nsecsElapsed();
        std::memcpy(&uValue, oFrame.m_au8Data + 4, 4);
        aTimes[1].add(bRead, qFromLittleEndian(uValue), iPlainNs);
        for (size_t u = 0; u < apPython.size(); ++u) {
            qint64 iNs = 0;
            settle();
            bRead = apPython[u]->read(uValue, iNs);
            aTimes[2 + u].add(bRead, uValue, iNs);
        }
    }
    const double dPanelMean = aTimes[0].mean();
    const double dPanelMedian = medianMs(aTimes[0].m_adUs);
    for (TReadTimes& roTimes : aTimes) {
        const double dMean = roTimes.mean();
        const double dMedian = medianMs(roTimes.m_adUs);
        a_roState.counters[roTimes.m_oName + "_mean_us"] = dMean;
        a_roState.counters[roTimes.m_oName + "_median_us"] = dMedian;
        a_roState.counters[roTimes.m_oName + "_failures"] = roTimes.m_iFailures;
        if (&roTimes != &aTimes[0]) {
            a_roState.counters["x_" + roTimes.m_oName + "_mean"] = dMean > 0 ? dPanelMean / dMean : 0.0;
            a_roState.counters["x_" + roTimes.m_oName + "_median"] = dMedian > 0 ? dPanelMedian / dMedian : 0.0;
        }
    }
    apPython.clear();
    poInterface->removeDevice(g_u8FIRST_NODE);
}
BENCHMARK(BM_SdoRoundTripAlternating)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// CPU time (user and system) of this process's thread with the given name, in seconds; -1 when not found.
double threadCpuSeconds(const QByteArray& a_oName)
{
    const QDir oTasks(QStringLiteral("/proc/self/task"));
    for (const QString& oTask : oTasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile oComm(oTasks.filePath(oTask + "/comm"));
        if (!oComm.open(QIODevice::ReadOnly) || oComm.readAll().trimmed() != a_oName)
            continue;
        QFile oStat(oTasks.filePath(oTask + "/stat"));
        if (!oStat.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray oLine = oStat.readAll();
        // Fields after the command's closing parenthesis: state is field 3, utime 14, stime 15.
        const QList<QByteArray> aFields = oLine.mid(oLine.lastIndexOf(')') + 2).split(' ');
        if (aFields.size() < 13)
            return -1;
        return (aFields[11].toDouble() + aFields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
    }
    return -1;
}

// Voluntary context switches of this process's thread with the given name (how often it went to sleep); -1 when
// not found.
double threadWakeUps(const QByteArray& a_oName)
{
    const QDir oTasks(QStringLiteral("/proc/self/task"));
    for (const QString& oTask : oTasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile oComm(oTasks.filePath(oTask + "/comm"));
        if (!oComm.open(QIODevice::ReadOnly) || oComm.readAll().trimmed() != a_oName)
            continue;
        QFile oStatus(oTasks.filePath(oTask + "/status"));
        if (!oStatus.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& oLine : oStatus.readAll().split('\n'))
            if (oLine.startsWith("voluntary_ctxt_switches:"))
                return oLine.mid(24).trimmed().toDouble();
        return -1;
    }
    return -1;
}

// Frames per second the interface thread sustains with three generic devices up: a peer in a thread of its own
// keeps up to 512 SDO upload requests to the panel's own server in flight and counts the answers (one received
// and one sent frame each). Counters: answers per second, the interface thread's CPU share meanwhile and the
// answers per second of that thread's own CPU time (what one core would sustain), devices lost. The peer and
// the hub, which relays every frame to all eight simulated slaves too, bound the first figure.
void BM_SdoServerFlood(benchmark::State& a_roState)
{
    CNode::setTimeScale(0.01);
    CDeviceManager* poManager = CDeviceManager::getInstance();
    std::atomic<int> iUp{0};
    std::atomic<int> iDown{0};
    const QMetaObject::Connection oUpConnection =
        QObject::connect(poManager, &CDeviceManager::evDevicelUp, [&iUp](TUint8) { ++iUp; });
    for (int i = 0; i < 3; ++i) {
        NConfig::CDeviceInfo oInfo;
        oInfo.setType(NConfig::eDeviceType_Generic);
        oInfo.m_u16NodeId = TUint16(g_u8FIRST_NODE + i);
        poManager->addCANopenDevice(oInfo, 1);
    }
    QElapsedTimer oWait;
    oWait.start();
    while (iUp < 3 && oWait.elapsed() < 30000) {
        QEventLoop oLoop;
        QTimer::singleShot(10, &oLoop, &QEventLoop::quit);
        oLoop.exec();
    }
    const QMetaObject::Connection oDownConnection =
        QObject::connect(poManager, &CDeviceManager::evDeviceDown, [&iDown](TUint8) { ++iDown; });
    std::atomic<qint64> iAnswers{0};
    double dSeconds = 0;
    double dCpu = 0;
    for (auto _ : a_roState) {
        std::atomic<bool> bRun{true};
        const double dCpuBefore = threadCpuSeconds("CAN-Interface");
        QElapsedTimer oClock;
        oClock.start();
        std::thread oPeerThread([&bRun, &iAnswers] {
            NCan::CVirtualCanInterface oPeer("can0", QString::fromLatin1(qgetenv("QUILLORIN_CAN")), false);
            oPeer.Open(NCan::BAUD_250K);
            NCan::TCanFrame oRequest;
            oRequest.m_u32Id = 0x601;
            oRequest.m_u8Len = 8;
            oRequest.m_au8Data[0] = 0x40;
            oRequest.m_au8Data[2] = 0x10;
            qint64 iSent = 0;
            while (bRun) {
                while (iSent - iAnswers < 512 && oPeer.Write(oRequest))
                    ++iSent;
                NCan::TCanFrame oFrame;
                while (oPeer.read_nb(oFrame))
                    iAnswers += oFrame.m_u32Id == 0x581;
                oPeer.waitReadable(1);
            }
        });
        while (oClock.elapsed() < 3000) {
            QEventLoop oLoop;
            QTimer::singleShot(10, &oLoop, &QEventLoop::quit);
            oLoop.exec();
        }
        dSeconds = oClock.nsecsElapsed() / 1e9;
        dCpu = threadCpuSeconds("CAN-Interface") - dCpuBefore;
        bRun = false;
        oPeerThread.join();
    }
    QCoreApplication::processEvents();
    const double dAnswersPerS = double(iAnswers) / dSeconds;
    a_roState.counters["answers_per_s"] = dAnswersPerS;
    a_roState.counters["iface_cpu_pct"] = 100.0 * dCpu / dSeconds;
    a_roState.counters["answers_per_cpu_s"] = dCpu > 0 ? dAnswersPerS * dSeconds / dCpu : 0.0;
    a_roState.counters["up"] = iUp.load();
    a_roState.counters["lost"] = iDown.load();
    QObject::disconnect(oUpConnection);
    QObject::disconnect(oDownConnection);
    while (!poManager->devices().isEmpty())
        poManager->removeCANopenDevice(poManager->devices().first()->getNodeId());
    QCoreApplication::processEvents();
    CNode::setTimeScale(1.0);
}
BENCHMARK(BM_SdoServerFlood)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Devices of the given types on consecutive nodes from the first one.
bool addDevices(const NConfig::eDeviceType* a_aeTypes, int a_iCount)
{
    for (int i = 0; i < a_iCount; ++i) {
        NConfig::CDeviceInfo oInfo;
        oInfo.setType(a_aeTypes[i]);
        oInfo.m_u16NodeId = TUint16(g_u8FIRST_NODE + i);
        if (CDeviceManager::getInstance()->addCANopenDevice(oInfo, 1) != 0)
            return false;
    }
    return true;
}

void removeDevices()
{
    CDeviceManager* poManager = CDeviceManager::getInstance();
    while (!poManager->devices().isEmpty())
        poManager->removeCANopenDevice(poManager->devices().first()->getNodeId());
    QCoreApplication::processEvents();
}

// The demo's simulators on the bench's hub, with the scanner's channel file and the I/O modules' function files in
// place (read through the program's own store), as the demo runs; false when a file is not.
bool startDemoSimulators(NDevicesTest::CSimBus& a_roSims)
{
    const QString oDemo = QStringLiteral(QUILLORIN_DEMO_DIR);
    if (!NDevicesTest::placeDemoScannerFile(oDemo, g_poBus->root())
        || !NDevicesTest::placeDemoFunctionFiles(oDemo, g_poBus->root()))
        return false;
    NCommunication::NCANopen::CProfile401::setFunctionFileStore(NDevice401::CDev401FunctionFile::instance());
    a_roSims.start();
    NDevicesTest::addDemoSimulators(a_roSims);
    return true;
}

// Runs the event loop until a_oDone holds or a_iMs have passed.
void spinUntil(qint64 a_iMs, const std::function<bool()>& a_oDone)
{
    QElapsedTimer oWait;
    oWait.start();
    while (!a_oDone() && oWait.elapsed() < a_iMs) {
        QEventLoop oLoop;
        QTimer::singleShot(10, &oLoop, &QEventLoop::quit);
        oLoop.exec();
    }
}

// The demo's six devices up on their simulators while a peer offers 9,000 expedited upload requests a second
// to the panel's own SDO server for 3 s of its own clock, paced by that clock and never more than 512 unanswered
// (an SDO server has one transfer at a time, so each answer is a request's). Counters: requests offered and sent
// per second, answers per second from the first answer to the last (the rate of the answers' stream, whatever
// their delay) and when the last came, requests never answered, requests the peer's own link refused, requests
// held back for want of answers, devices lost meanwhile; the work was done when the six devices were up
// throughout.
void BM_SdoServerFloodDemo(benchmark::State& a_roState)
{
    constexpr int iRATE = 9000;
    constexpr qint64 iRUN_MS = 3000;
    constexpr qint64 iREQUESTS = iRUN_MS * iRATE / 1000;
    CNode::setTimeScale(1.0);
    NDevicesTest::CSimBus oSims(g_poBus->hub());
    if (!startDemoSimulators(oSims)) {
        a_roState.SkipWithError("demo files not placed");
        return;
    }
    CDeviceManager* poManager = CDeviceManager::getInstance();
    for (auto _ : a_roState) {
        if (!NDevicesTest::addDemoDevices()) {
            a_roState.SkipWithError("addCANopenDevice failed");
            break;
        }
        spinUntil(60000, [] { return NDevicesTest::demoDevicesUp() == 6; });
        std::atomic<int> iDown{0};
        const QMetaObject::Connection oDown =
            QObject::connect(poManager, &CDeviceManager::evDeviceDown, [&iDown](TUint8) { ++iDown; });
        const int iUpBefore = NDevicesTest::demoDevicesUp();
        std::atomic<bool> bDone{false};
        qint64 iSent = 0;
        qint64 iRefused = 0;
        qint64 iHeldBack = 0;
        qint64 iAnswers = 0;
        qint64 iFirstAnswerUs = 0;
        qint64 iLastAnswerUs = 0;
        std::thread oPeerThread([&] {
            NCan::CVirtualCanInterface oPeer("can0", g_poBus->hub(), false);
            oPeer.Open(NCan::BAUD_250K);
            NCan::TCanFrame oRequest;
            oRequest.m_u32Id = 0x601;
            oRequest.m_u8Len = 8;
            oRequest.m_au8Data[0] = 0x40;
            oRequest.m_au8Data[2] = 0x10;
            // The schedule is the peer's own: a flag from the GUI thread would end it early by however late this
            // thread started.
            QElapsedTimer oClock;
            oClock.start();
            qint64 iOffered = 0;
            // Offers until 3 s have passed, then waits up to 2 s for the answers still due.
            for (bool bOffering = true; bOffering || (iAnswers < iSent && oClock.elapsed() < iRUN_MS + 2000);) {
                const qint64 iNowMs = oClock.elapsed();
                const qint64 iDue = qMin(iNowMs, iRUN_MS) * iRATE / 1000;
                while (iOffered < iDue && iSent - iAnswers < 512) {
                    ++iOffered;
                    if (oPeer.Write(oRequest))
                        ++iSent;
                    else
                        ++iRefused;
                }
                bOffering = iNowMs < iRUN_MS;
                NCan::TCanFrame oFrame;
                while (oPeer.read_nb(oFrame))
                    if (oFrame.m_u32Id == 0x581) {
                        iLastAnswerUs = oClock.nsecsElapsed() / 1000;
                        if (iAnswers++ == 0)
                            iFirstAnswerUs = iLastAnswerUs;
                    }
                oPeer.waitReadable(1);
            }
            iHeldBack = iREQUESTS - iOffered;
            bDone = true;
        });
        spinUntil(iRUN_MS + 5000, [&bDone] { return bDone.load(); });
        oPeerThread.join();
        a_roState.PauseTiming();
        a_roState.counters["offered_per_s"] = iRATE;
        a_roState.counters["sent_per_s"] = double(iSent) / (iRUN_MS / 1000.0);
        a_roState.counters["answered_per_s"] =
            iLastAnswerUs > iFirstAnswerUs ? double(iAnswers - 1) / ((iLastAnswerUs - iFirstAnswerUs) / 1e6) : 0.0;
        a_roState.counters["last_answer_ms"] = iLastAnswerUs / 1000.0;
        a_roState.counters["unanswered"] = double(iSent - iAnswers);
        a_roState.counters["refused"] = double(iRefused);
        a_roState.counters["held_back"] = double(iHeldBack);
        a_roState.counters["up"] = iUpBefore;
        a_roState.counters["lost"] = iDown.load();
        QObject::disconnect(oDown);
        if (iUpBefore != 6)
            a_roState.SkipWithError("not every demo device came up");
        removeDevices();
        a_roState.ResumeTiming();
    }
    oSims.stop();
}
BENCHMARK(BM_SdoServerFloodDemo)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The demo's six devices up on their simulators and left alone: after 5 s to settle, the CAN-Interface
// thread's processor time over 20 s as a share of one core and its wake-ups a second. The work was done when
// the six devices stayed up.
void BM_IdleDemo(benchmark::State& a_roState)
{
    CNode::setTimeScale(1.0);
    NDevicesTest::CSimBus oSims(g_poBus->hub());
    if (!startDemoSimulators(oSims)) {
        a_roState.SkipWithError("demo files not placed");
        return;
    }
    for (auto _ : a_roState) {
        if (!NDevicesTest::addDemoDevices()) {
            a_roState.SkipWithError("addCANopenDevice failed");
            break;
        }
        spinUntil(60000, [] { return NDevicesTest::demoDevicesUp() == 6; });
        spinUntil(5000, [] { return false; });
        const double dCpuBefore = threadCpuSeconds("CAN-Interface");
        const double dWakeBefore = threadWakeUps("CAN-Interface");
        QElapsedTimer oClock;
        oClock.start();
        spinUntil(20000, [] { return false; });
        const double dSeconds = oClock.nsecsElapsed() / 1e9;
        a_roState.PauseTiming();
        a_roState.counters["iface_cpu_pct"] = 100.0 * (threadCpuSeconds("CAN-Interface") - dCpuBefore) / dSeconds;
        a_roState.counters["iface_wakeups_per_s"] = (threadWakeUps("CAN-Interface") - dWakeBefore) / dSeconds;
        const int iUp = NDevicesTest::demoDevicesUp();
        a_roState.counters["up"] = iUp;
        if (iUp != 6)
            a_roState.SkipWithError("not every demo device stayed up");
        removeDevices();
        a_roState.ResumeTiming();
    }
    oSims.stop();
}
BENCHMARK(BM_IdleDemo)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Eight devices (generic ones and idle handlers) added through the device manager until all have reported "Connection restored".
// Argument: bring-up timer scale in percent (100 = the panel's own timings).
void BM_BringUpEightNodes(benchmark::State& a_roState)
{
    CNode::setTimeScale(a_roState.range(0) / 100.0);
    CDeviceManager* poManager = CDeviceManager::getInstance();
    for (auto _ : a_roState) {
        std::atomic<int> iUp{0};
        const QMetaObject::Connection oConnection =
            QObject::connect(poManager, &CDeviceManager::evDevicelUp, [&iUp](TUint8) { ++iUp; });
        // The classes' slots allow three generic devices and three scanners beside one ignition and one knock
        // controller.
        static const NConfig::eDeviceType s_aeTypes[g_iNODES] = {
            NConfig::eDeviceType_Generic, NConfig::eDeviceType_Generic, NConfig::eDeviceType_Generic,
            NConfig::eDeviceType_RYX3, NConfig::eDeviceType_Brisol16, NConfig::eDeviceType_Varnotek20,
            NConfig::eDeviceType_Varnotek20, NConfig::eDeviceType_Varnotek20};
        if (!addDevices(s_aeTypes, g_iNODES)) {
            a_roState.SkipWithError("addCANopenDevice failed");
            return;
        }
        QElapsedTimer oTimer;
        oTimer.start();
        while (iUp < poManager->devices().size() && oTimer.elapsed() < 120000) {
            QEventLoop oLoop;
            QTimer::singleShot(10, &oLoop, &QEventLoop::quit);
            oLoop.exec();
        }
        a_roState.PauseTiming();
        a_roState.counters["up"] = iUp.load();
        a_roState.counters["devices"] = poManager->devices().size();
        QObject::disconnect(oConnection);
        removeDevices();
        a_roState.ResumeTiming();
    }
    CNode::setTimeScale(1.0);
}
BENCHMARK(BM_BringUpEightNodes)->Arg(1)->Arg(100)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Longest time the GUI thread's event loop was kept from running while five devices come up at the panel's own
// timings: a 1 ms timer on the GUI thread notes the largest gap between its ticks. Counters: that gap (the
// longest single block of the GUI thread, plus up to one tick), devices up.
void BM_GuiBlockBringUpFive(benchmark::State& a_roState)
{
    CNode::setTimeScale(1.0);
    CDeviceManager* poManager = CDeviceManager::getInstance();
    for (auto _ : a_roState) {
        std::atomic<int> iUp{0};
        const QMetaObject::Connection oConnection =
            QObject::connect(poManager, &CDeviceManager::evDevicelUp, [&iUp](TUint8) { ++iUp; });
        static const NConfig::eDeviceType s_aeTypes[5] = {NConfig::eDeviceType_Generic, NConfig::eDeviceType_Generic,
                                                          NConfig::eDeviceType_Generic, NConfig::eDeviceType_RYX3,
                                                          NConfig::eDeviceType_Brisol16};
        if (!addDevices(s_aeTypes, 5)) {
            a_roState.SkipWithError("addCANopenDevice failed");
            return;
        }
        // The generic ones come up; the handlers of the others stop at their identity check on a generic slave,
        // after the same pre-operational step.
        const double dLongestMs = NBench::longestEventLoopBlockMs(20000);
        a_roState.PauseTiming();
        a_roState.counters["longest_block_ms"] = dLongestMs;
        a_roState.counters["up"] = iUp.load();
        QObject::disconnect(oConnection);
        removeDevices();
        a_roState.ResumeTiming();
    }
}
BENCHMARK(BM_GuiBlockBringUpFive)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Longest time the GUI thread's event loop was kept from running while the demo's six devices (a generic slave,
// CiA 401 and 404 modules, an RYX5 with its 23 transmit PDOs, a Brisol16 and a 20-channel scanner with the demo's
// channel file) come up at the panel's own timings, each on its simulator. Counters: that gap, devices up (6
// when the work was done).
void BM_GuiBlockDemoBringUp(benchmark::State& a_roState)
{
    CNode::setTimeScale(1.0);
    NDevicesTest::CSimBus oSims(g_poBus->hub());
    if (!startDemoSimulators(oSims)) {
        a_roState.SkipWithError("demo files not placed");
        return;
    }
    for (auto _ : a_roState) {
        if (!NDevicesTest::addDemoDevices()) {
            a_roState.SkipWithError("addCANopenDevice failed");
            break;
        }
        const double dLongestMs =
            NBench::longestEventLoopBlockMs(60000, [] { return NDevicesTest::demoDevicesUp() == 6; });
        a_roState.PauseTiming();
        const int iUp = NDevicesTest::demoDevicesUp();
        a_roState.counters["longest_block_ms"] = dLongestMs;
        a_roState.counters["up"] = iUp;
        if (iUp != 6)
            a_roState.SkipWithError("not every demo device came up");
        removeDevices();
        a_roState.ResumeTiming();
    }
    oSims.stop();
}
BENCHMARK(BM_GuiBlockDemoBringUp)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication oApp(argc, argv);
    benchmark::Initialize(&argc, argv);
    CBenchBus oBus;
    if (oBus.init() != 0) {
        std::fprintf(stderr, "bench_devices: CANopen stack did not start (%d)\n", oBus.init());
        return 1;
    }
    g_poBus = &oBus;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
