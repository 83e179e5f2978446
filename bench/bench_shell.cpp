// The panel program started as the init script starts it, offscreen, in a temporary root with four CANopen
// devices and the NOx monitor configured (scripts/demo) on a virtual CAN bus without peers.
// - BM_StartToStartMenu: from the process start to the first picture of the shown start menu (the panel's
//   development picture writer, every 10 ms, fires once the event loop runs with the window shown).
// - BM_ResidentAfterStart: VmRSS of the process 3 s after start (no help window open), as a counter in KiB.
#include "communication/can/virtualcanhub.h"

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

    explicit TPanel(bool a_bPictures)
    {
        const QString oShare = m_oRoot.path() + QStringLiteral("/usr/local/share/quillorin");
        for (const char* pcDir : {"/usr/local/share/quillorin", "/media/mmcblk1p1", "/media/sda1", "/tmp", "/dev",
                                  "/snapshots"})
            QDir().mkpath(m_oRoot.path() + QLatin1String(pcDir));
        QFile::copy(QStringLiteral(SHELL_DEMO_DIR "/Configuration.xml"), oShare + QStringLiteral("/Configuration.xml"));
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication oApp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
