#include "fuzzroot.h"

#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

extern "C" __attribute__((weak)) void quillorinFuzzSetUp();

namespace {
QTemporaryDir* g_poRoot = nullptr;

void silence(QtMsgType, const QMessageLogContext&, const QString&) {}
} // namespace

namespace NFuzz {

QByteArray bytes(const std::uint8_t* a_pu8Data, std::size_t a_uSize)
{
    return QByteArray(reinterpret_cast<const char*>(a_pu8Data), static_cast<int>(a_uSize));
}

QString place(const QString& a_oPlatformPath, const QByteArray& a_oData)
{
    const QString oPath = NPlatform::path(a_oPlatformPath);
    QDir().mkpath(QFileInfo(oPath).absolutePath());
    QFile oFile(oPath);
    if (oFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        oFile.write(a_oData);
    return oPath;
}

} // namespace NFuzz

// A flush of every file system of the machine is never a target's business: inside the root the durable writes
// sync the root's own file system. Reaching this means a target ran outside its root.
extern "C" void sync()
{
    std::fputs("fuzz target: sync() of every file system of the machine was called\n", stderr);
    std::abort();
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The code's warnings are expected on garbage and would only slow the search; shown for a look at one input.
    if (qEnvironmentVariableIsEmpty("QUILLORIN_FUZZ_VERBOSE"))
        qInstallMessageHandler(silence);
    g_poRoot = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/quillorin-fuzz-XXXXXX"));
    if (!g_poRoot->isValid()) {
        std::fputs("fuzz target: no temporary platform root\n", stderr);
        std::abort();
    }
    std::atexit([] { delete g_poRoot; });
    NPlatform::CPaths::setRoot(g_poRoot->path());
    if (quillorinFuzzSetUp)
        quillorinFuzzSetUp();
    return 0;
}
