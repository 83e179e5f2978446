#include "paths.h"

#include <QDir>
#include <QMutex>
#include <QMutexLocker>

namespace NPlatform {

namespace {
QMutex g_oRootMutex;
QString g_oRootOverride;
bool g_bOverride = false;

QString cleanRoot(QString a_oRoot)
{
    a_oRoot = QDir::cleanPath(a_oRoot);
    if (a_oRoot == QLatin1String("/"))
        return QString();
    return a_oRoot;
}
} // namespace

QString CPaths::root()
{
    {
        QMutexLocker oLock(&g_oRootMutex);
        if (g_bOverride)
            return g_oRootOverride;
    }
    static const QString oEnvRoot = []() {
        const QString oRoot = cleanRoot(qEnvironmentVariable("QUILLORIN_ROOT"));
        // A test process without a root of its own (a singleton writing after its test root is gone) must never
        // reach the machine's real panel paths: send it to a root that cannot be written.
        if (oRoot.isEmpty() && !qEnvironmentVariableIsEmpty("QUILLORIN_TEST"))
            return QStringLiteral("/proc/quillorin-test-without-root");
        return oRoot;
    }();
    return oEnvRoot;
}

void CPaths::setRoot(const QString& a_oRoot)
{
    QMutexLocker oLock(&g_oRootMutex);
    g_bOverride = !a_oRoot.isEmpty();
    g_oRootOverride = a_oRoot.isEmpty() ? QString() : cleanRoot(a_oRoot);
}

QString CPaths::map(const QString& a_oPlatformPath)
{
    const QString oRoot = root();
    if (oRoot.isEmpty() || !a_oPlatformPath.startsWith(QLatin1Char('/')))
        return a_oPlatformPath;
    if (a_oPlatformPath == oRoot || a_oPlatformPath.startsWith(oRoot + QLatin1Char('/')))
        return a_oPlatformPath; // already mapped
    return oRoot + a_oPlatformPath;
}

QString CPaths::unmap(const QString& a_oRealPath)
{
    const QString oRoot = root();
    if (oRoot.isEmpty())
        return a_oRealPath;
    if (a_oRealPath == oRoot)
        return QStringLiteral("/");
    if (a_oRealPath.startsWith(oRoot + QLatin1Char('/')))
        return a_oRealPath.mid(oRoot.size());
    return a_oRealPath;
}

} // namespace NPlatform
