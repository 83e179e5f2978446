// Installing a signed package of 10,000 small files into a private root: copy to the RAM disk, signature
// check with openssl, member listing and check, unpacking with tar and the copy of every file.
#include "commandrunner.h"
#include "paths.h"
#include "system_santino.h"
#include "updatecollector.h"
#include "worker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int g_iFILES = 10000;
// The path as the panel sees it, without the temporary root. Scan gets its folder, /media/sda1, in
// this form, while preparePanel and the size counter put the root in front to reach the real file.
const QString g_oPACKAGE = QStringLiteral("/media/sda1/doc-1.2.0-rocko-7.3-0.tar.bz2");

// Points to main's local folder, which is set before the benchmarks run and removed with
// everything in it when main returns.
QTemporaryDir* g_poWork = nullptr;
// Error output of the tool that failed. It reaches the report through SkipWithError, as main drops
// Qt's own messages. A failed file write leaves it empty.
QString g_oError;

// Creates missing parent folders and replaces an existing file. Empty content succeeds too, which
// is how the empty dev/console is made.
bool writeFile(const QString& a_oPath, const QByteArray& a_oContent)
{
    QDir().mkpath(QFileInfo(a_oPath).absolutePath());
    QFile oFile(a_oPath);
    return oFile.open(QIODevice::WriteOnly) && oFile.write(a_oContent) == a_oContent.size();
}

bool tool(const QString& a_oProgram, const QStringList& a_oArguments)
{
    const NPlatform::TCommandResult oResult = NPlatform::CCommandRunner::run(a_oProgram, a_oArguments, 600000);
    if (!oResult.ok())
        g_oError = a_oProgram + QLatin1Char(' ') + QString::fromLocal8Bit(oResult.m_oStdErr);
    return oResult.ok();
}

// The root (a panel below a folder), a key pair and the package on the "stick".
bool preparePanel(const QString& a_oRoot)
{
    // Stage and private key lie beside the root, not in it, so the simulated panel holds only the
    // public key.
    const QString oStage = g_poWork->path() + QStringLiteral("/stage");
    const QString oKey = g_poWork->path() + QStringLiteral("/key.pem");
    if (!writeFile(a_oRoot + QStringLiteral("/dev/console"), QByteArray())
        || !writeFile(a_oRoot + QStringLiteral("/etc/os-release"), "VERSION_ID=\"rocko-7.3-0\"\n")
        || !QDir().mkpath(a_oRoot + QStringLiteral("/tmp")) || !QDir().mkpath(a_oRoot + QStringLiteral("/usr/local/share/quillorin"))
        || !writeFile(oStage + QStringLiteral("/UPDATE.CONF"), "BSP=rocko-7.3-0\n"))
        return false;
    // Page numbers run on across the folders: i = 1234 becomes d12/page1234.html.
    for (int i = 0; i < g_iFILES; ++i) {
        // 100 folders of 100 files, each a few hundred bytes like help pages.
        const QString oFile = QStringLiteral("%1/usr/local/share/quillorin/help/d%2/page%3.html").arg(oStage).arg(i / 100).arg(i);
        // The number repeated 40 times gives 67 bytes for page 0 and 187 bytes for page 1234.
        if (!writeFile(oFile, "<html><body>" + QByteArray::number(i).repeated(40) + "</body></html>\n"))
            return false;
    }
    const QString oPackage = a_oRoot + g_oPACKAGE;
    QDir().mkpath(QFileInfo(oPackage).absolutePath());
    // The order matters: the public key is derived from the new private key, and the signature
    // covers the finished archive. The chain stops at the first failure, so g_oError names that
    // tool. With -C the member names are relative to the stage, UPDATE.CONF first. The .sha1 file
    // holds a binary RSA signature, not a hex digest.
    return tool(QStringLiteral("openssl"), {QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("RSA"),
                                            QStringLiteral("-pkeyopt"), QStringLiteral("rsa_keygen_bits:2048"),
                                            QStringLiteral("-out"), oKey})
           && tool(QStringLiteral("openssl"), {QStringLiteral("pkey"), QStringLiteral("-in"), oKey, QStringLiteral("-pubout"),
                                               QStringLiteral("-out"),
                                               a_oRoot + QStringLiteral("/usr/local/share/quillorin/velqlx4.pub.pem")})
           && tool(QStringLiteral("tar"), {QStringLiteral("-c"), QStringLiteral("-j"), QStringLiteral("-f"), oPackage,
                                           QStringLiteral("-C"), oStage, QStringLiteral("UPDATE.CONF"), QStringLiteral("usr")})
           && tool(QStringLiteral("openssl"), {QStringLiteral("dgst"), QStringLiteral("-sha1"), QStringLiteral("-sign"), oKey,
                                               QStringLiteral("-out"), oPackage + QStringLiteral(".sha1"), oPackage});
}

// Preparation and scan run before the loop and are not timed.
void BM_InstallPackageOf10000Files(benchmark::State& a_rState)
{
    const QString oRoot = g_poWork->path() + QStringLiteral("/root");
    NPlatform::CPaths::setRoot(oRoot);
    if (!preparePanel(oRoot)) {
        a_rState.SkipWithError(qPrintable(QStringLiteral("preparation failed: ") + g_oError));
        return;
    }
    TBoardOptions oOptions;
    oOptions.m_ProcessGlobal = false;
    oOptions.m_WorkDirSettleMs = 0;
    CSystem_Santino oSystem(oOptions);
    CUpdateCollector oCollector(6, oSystem);
    // The folder also holds the .sha1 file, so a result of 1 means that the signature is not
    // counted as a package.
    if (oCollector.Scan(QFileInfo(g_oPACKAGE).path()) != 1) {
        a_rState.SkipWithError("package not found");
        return;
    }
    CWorker oWorker(oSystem);
    for (auto _ : a_rState) {
        // The selection is made on a fresh copy, so the collector's list stays as scanned. Nothing
        // here empties the root between rounds: later installs start from what the earlier one
        // left.
        TPackageList oPackages = oCollector.m_Packages;
        oPackages.first().m_Selected = true;
        // The count is a lower bound, so an install that reports success but copied fewer than
        // 10,000 files still fails the benchmark.
        if (oWorker.Install(oPackages) != CWorker::ResultDone || oWorker.m_FilesCopied < quint32(g_iFILES)) {
            a_rState.SkipWithError("install failed");
            break;
        }
    }
    a_rState.counters["files"] = g_iFILES;
    a_rState.counters["package_kB"] = QFileInfo(oRoot + g_oPACKAGE).size() / 1024.0;
    a_rState.SetItemsProcessed(a_rState.iterations() * g_iFILES);
    NPlatform::CPaths::setRoot(QString());
}

// With a fixed count the library does not call the function again to find one, which would rebuild
// and sign the package each time.
BENCHMARK(BM_InstallPackageOf10000Files)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication oApp(argc, argv);
    // The engine's progress and diagnostics would flood the output.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QTemporaryDir oWork;
    g_poWork = &oWork;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
