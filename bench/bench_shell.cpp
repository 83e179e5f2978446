// The panel program started as the init script starts it, offscreen, in a temporary root with four CANopen
// devices and the NOx monitor configured (scripts/demo) on a virtual CAN bus without peers.
// - BM_StartToStartMenu: from the process start to the first picture of the shown start menu (the panel's
//   development picture writer, every 10 ms, fires once the event loop runs with the window shown).
// - BM_ResidentAfterStart: VmRSS of the process 3 s after start (no help window open), as a counter in KiB.
// - BM_SigtermToExit/<node> (with the simulators of a build with tests): a panel with a simulated ignition
//   controller (node 30) and temperature scanner (node 80), both up; one of them is switched off and SIGTERM
//   follows as soon as the simulator says it is off, before the panel has seen the loss, so the end tells a node
//   that no longer answers to give up its PDOs. The time from the signal to the process's normal exit (code 0); the silent scanner is the anchor
//   of the silent controller.
#include "communication/can/virtualcanhub.h"
#ifdef QUILLORIN_SIM_BINARY
#include "shelltestsupport.h"
#endif

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <csignal>

namespace {

NCan::CVirtualCanHub& hub()
{
    static NCan::CVirtualCanHub s_oHub;
    if (s_oHub.port() == 0)
        s_oHub.start(0);
    return s_oHub;
}

struct TPanel
{
    QTemporaryDir m_oRoot;
    QProcess m_oProcess;

    explicit TPanel(bool a_bPictures, const QByteArray& a_oConfiguration = QByteArray())
    {
        const QString oShare = m_oRoot.path() + QStringLiteral("/usr/local/share/quillorin");
        for (const char* pcDir : {"/usr/local/share/quillorin", "/media/mmcblk1p1", "/media/sda1", "/tmp", "/dev",
                                  "/snapshots"})
            QDir().mkpath(m_oRoot.path() + QLatin1String(pcDir));
        if (a_oConfiguration.isEmpty()) {
            QFile::copy(QStringLiteral(SHELL_DEMO_DIR "/Configuration.xml"), oShare + QStringLiteral("/Configuration.xml"));
        } else {
            QFile oFile(oShare + QStringLiteral("/Configuration.xml"));
            if (oFile.open(QIODevice::WriteOnly))
                oFile.write(a_oConfiguration);
        }
        QFile::copy(QStringLiteral(SHELL_DEMO_DIR "/ControlUnits.xml"), oShare + QStringLiteral("/ControlUnits.xml"));
        QProcessEnvironment oEnv = QProcessEnvironment::systemEnvironment();
        oEnv.insert(QStringLiteral("QUILLORIN_ROOT"), m_oRoot.path());
        oEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        oEnv.insert(QStringLiteral("QUILLORIN_CAN"), hub().address());
        if (a_bPictures) {
            oEnv.insert(QStringLiteral("QUILLORIN_SNAPSHOTS"), m_oRoot.path() + QStringLiteral("/snapshots"));
            oEnv.insert(QStringLiteral("QUILLORIN_SNAPSHOT_MS"), QStringLiteral("10"));
        }
        m_oProcess.setProcessEnvironment(oEnv);
        m_oProcess.setStandardOutputFile(QProcess::nullDevice());
        m_oProcess.setStandardErrorFile(QProcess::nullDevice());
    }

    ~TPanel()
    {
        if (m_oProcess.state() != QProcess::NotRunning) {
            ::kill(pid_t(m_oProcess.processId()), SIGTERM);
            if (!m_oProcess.waitForFinished(20000))
                m_oProcess.kill();
        }
    }

    long residentKiB() const
    {
        QFile oStatus(QStringLiteral("/proc/%1/status").arg(m_oProcess.processId()));
        if (!oStatus.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& roLine : oStatus.readAll().split('\n'))
            if (roLine.startsWith("VmRSS:"))
                return roLine.mid(6).trimmed().split(' ').first().toLong();
        return -1;
    }
};

void BM_StartToStartMenu(benchmark::State& a_roState)
{
    for (auto _ : a_roState) {
        TPanel oPanel(true);
        const QString oFirst = oPanel.m_oRoot.path() + QStringLiteral("/snapshots/panel-0001.png");
        QElapsedTimer oTimer;
        oTimer.start();
        oPanel.m_oProcess.start(QStringLiteral(QUILLORIN_BINARY), QStringList());
        while (!QFile::exists(oFirst) && oTimer.elapsed() < 60000)
            QThread::usleep(500);
        const double dSeconds = oTimer.nsecsElapsed() / 1e9;
        if (!QFile::exists(oFirst))
            a_roState.SkipWithError("no start menu within 60 s");
        a_roState.SetIterationTime(dSeconds);
    }
}
BENCHMARK(BM_StartToStartMenu)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ResidentAfterStart(benchmark::State& a_roState)
{
    long lKiB = 0;
    for (auto _ : a_roState) {
        TPanel oPanel(false);
        oPanel.m_oProcess.start(QStringLiteral(QUILLORIN_BINARY), QStringList());
        oPanel.m_oProcess.waitForStarted();
        QThread::msleep(3000);
        lKiB = oPanel.residentKiB();
    }
    a_roState.counters["VmRSS_KiB"] = double(lKiB);
}
BENCHMARK(BM_ResidentAfterStart)->Iterations(1)->Unit(benchmark::kMillisecond);

#ifdef QUILLORIN_SIM_BINARY
// The simulated controller and scanner on the benchmark's bus; a file off-<node> in the control folder switches one
// off.
struct TSimulators
{
    QTemporaryDir m_oControl;
    QProcess m_oProcess;

    TSimulators()
    {
        m_oProcess.setStandardErrorFile(QProcess::nullDevice());
        m_oProcess.start(QStringLiteral(QUILLORIN_SIM_BINARY),
                         {QStringLiteral("--hub"), hub().address(), QStringLiteral("--nox"), QString(),
                          QStringLiteral("--box"), QString(), QStringLiteral("--ryx3"), QStringLiteral("30"),
                          QStringLiteral("--varnotek"), QStringLiteral("80"), QStringLiteral("--canopen-control"),
                          m_oControl.path()});
        m_oProcess.waitForStarted();
    }
    ~TSimulators()
    {
        m_oProcess.terminate();
        if (!m_oProcess.waitForFinished(10000))
            m_oProcess.kill();
    }
    QString offFile(int a_iNode) const { return m_oControl.path() + QStringLiteral("/off-%1").arg(a_iNode); }
    // Switches the node off and returns once the simulator says it is (it looks at its folder every 250 ms).
    bool switchOff(int a_iNode)
    {
        m_oProcess.readAllStandardOutput();
        QFile oOff(offFile(a_iNode));
        if (!oOff.open(QIODevice::WriteOnly))
            return false;
        oOff.close();
        const QByteArray oSaid = QStringLiteral("CANopen node %1 off").arg(a_iNode).toLatin1();
        QByteArray oOut;
        QElapsedTimer oTimer;
        oTimer.start();
        while (!oOut.contains(oSaid) && oTimer.elapsed() < 5000) {
            m_oProcess.waitForReadyRead(20);
            oOut += m_oProcess.readAllStandardOutput();
        }
        return oOut.contains(oSaid);
    }
};

TSimulators& simulators()
{
    static TSimulators s_oSimulators;
    return s_oSimulators;
}

void BM_SigtermToExit(benchmark::State& a_roState)
{
    const int iSilent = int(a_roState.range(0));
    TSimulators& roSims = simulators();
    const QByteArray oConfiguration =
        shellConfiguration({{QStringLiteral("RYX3"), 30}, {QStringLiteral("Varnotek20"), 80}}, false);
    for (auto _ : a_roState) {
        QFile::remove(roSims.offFile(iSilent));
        TPanel oPanel(false, oConfiguration);
        oPanel.m_oProcess.start(QStringLiteral(QUILLORIN_BINARY), QStringList());
        oPanel.m_oProcess.waitForStarted();
        // Both devices up: each has logged its connection.
        QElapsedTimer oUp;
        oUp.start();
        const QString oLog = oPanel.m_oRoot.path() + QStringLiteral("/usr/local/share/quillorin/events.log");
        bool bUp = false;
        while (!bUp && oUp.elapsed() < 90000 && oPanel.m_oProcess.state() == QProcess::Running) {
            QThread::msleep(50);
            QFile oFile(oLog);
            const QByteArray oText = oFile.open(QIODevice::ReadOnly) ? oFile.readAll() : QByteArray();
            bUp = oText.contains("RYX3\t30\tConnection restored")
                  && oText.contains("Varnotek20\t80\tConnection restored");
        }
        if (!bUp) {
            a_roState.SkipWithError("the devices did not come up within 90 s");
            break;
        }
        if (!roSims.switchOff(iSilent)) {
            a_roState.SkipWithError("the simulator did not switch the node off");
            break;
        }
        QElapsedTimer oTimer;
        oTimer.start();
        ::kill(pid_t(oPanel.m_oProcess.processId()), SIGTERM);
        const bool bEnded = oPanel.m_oProcess.waitForFinished(30000);
        const double dSeconds = oTimer.nsecsElapsed() / 1e9;
        if (!bEnded || oPanel.m_oProcess.exitStatus() != QProcess::NormalExit || oPanel.m_oProcess.exitCode() != 0) {
            a_roState.SkipWithError("the panel did not end normally");
            break;
        }
        a_roState.SetIterationTime(dSeconds);
    }
    QFile::remove(roSims.offFile(iSilent));
}
BENCHMARK(BM_SigtermToExit)->ArgName("silent")->Arg(30)->Arg(80)->UseManualTime()->Iterations(5)->Unit(
    benchmark::kMillisecond);
#endif

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication oApp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
