#include "fuzzroot.h"

#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <linux/magic.h>
#include <sys/vfs.h>

extern "C" __attribute__((weak)) void quillorinFuzzSetUp();
extern "C" __attribute__((weak)) const char* quillorinFuzzAsanOptions();

extern "C" const char* __asan_default_options()
{
    return quillorinFuzzAsanOptions ? quillorinFuzzAsanOptions() : QUILLORIN_FUZZ_ASAN;
}

namespace {
QTemporaryDir* g_poRoot = nullptr;

void silence(QtMsgType, const QMessageLogContext&, const QString&) {}

bool onMemoryFileSystem(const QString& a_oFolder)
{
    struct statfs oFs {};
    return ::statfs(QFile::encodeName(a_oFolder).constData(), &oFs) == 0 && oFs.f_type == TMPFS_MAGIC;
}

// Where the root is made: on a memory file system. The durable writes of the code under test sync each file and
// folder and flush the root's file system; on the machine's disk that would flush the disk many times a second
// and make every input wait for it. The temporary folder if it is on one, else /dev/shm, else the temporary
// folder all the same.
QString rootParent()
{
    const QString oTemp = QDir::tempPath();
    if (onMemoryFileSystem(oTemp))
        return oTemp;
    const QString oShared = QStringLiteral("/dev/shm");
    if (onMemoryFileSystem(oShared) && QFileInfo(oShared).isWritable())
        return oShared;
    return oTemp;
}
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
    g_poRoot = new QTemporaryDir(rootParent() + QStringLiteral("/quillorin-fuzz-XXXXXX"));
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
