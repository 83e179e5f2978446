// The updater's rules from a package: its file name (kind, version, BSP; the first line of the input) and its
// "UPDATE.CONF" (the rest) run over a work folder with a few files, as an installation runs them: first the
// removals DELETE asks for, over a panel tree the input lays out beforehand ("TREE", a key the updater ignores),
// then the flat copy of FILE_LIST to DEST_FILE<n>. Any name is taken without a crash; a removal never takes the
// work folder, an entry at the top of the panel or anything outside the root; every entry of the list is counted
// as copied or failed, and a copy lands only below the platform root.
#include "fuzzroot.h"
#include "systemtemplate.h"
#include "updatecollector.h"
#include "worker.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {
const QString g_oWORK = QStringLiteral("/tmp/update");

class CFuzzSystem : public CSystemTemplate
{
public:
    CFuzzSystem() : CSystemTemplate(QStringLiteral("/usr/local/share/quillorin"), g_oWORK, options())
    {
        m_BSPVersion = QStringLiteral("4.1.0");
    }
    QString GetPublicKeyFile() override { return QString(); }
    bool ReadBSPVersion() override { return true; }

private:
    static TBoardOptions options()
    {
        TBoardOptions oOptions;
        oOptions.m_ProcessGlobal = false;
        return oOptions;
    }
};

// A file beside the root, which no removal may reach.
QString outside()
{
    return NPlatform::CPaths::root() + QStringLiteral("-outside");
}

bool present(const QString& a_oRealPath)
{
    const QFileInfo oInfo(a_oRealPath);
    return oInfo.exists() || oInfo.isSymLink();
}

bool hasParentStep(const QString& a_oPath)
{
    return a_oPath.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

// The panel's tree before the package, from "TREE": blank-separated entries, a folder ("/a/b/"), a file ("/a/f")
// or a link ("/a/l>/b" to a panel path, "/a/l>b" relative to its folder). No entry and no link leads out of the
// root, so no removal can reach the machine's own files however the rules judge it.
void layTree(const QString& a_oList, const QString& a_oRoot)
{
    const QStringList oEntries = a_oList.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, 32);
    for (const QString& roEntry : oEntries) {
        const QString oPath = roEntry.section(QLatin1Char('>'), 0, 0);
        const bool bLink = roEntry.contains(QLatin1Char('>'));
        const QString oTarget = roEntry.section(QLatin1Char('>'), 1);
        if (!oPath.startsWith(QLatin1Char('/')) || hasParentStep(oPath) || (bLink && hasParentStep(oTarget)))
            continue;
        const QString oReal = NPlatform::path(QDir::cleanPath(oPath));
        if (!bLink && oPath.endsWith(QLatin1Char('/'))) {
            QDir().mkpath(oReal);
            continue;
        }
        QDir().mkpath(QFileInfo(oReal).absolutePath());
        if (!bLink) {
            NFuzz::place(QDir::cleanPath(oPath), "x");
            continue;
        }
        const QString oLinkTarget =
            oTarget.startsWith(QLatin1Char('/')) ? a_oRoot + QDir::cleanPath(oTarget) : oTarget;
        (void)::symlink(QFile::encodeName(oLinkTarget).constData(), QFile::encodeName(oReal).constData());
    }
}

QSet<QString> topEntries(const QString& a_oRoot)
{
    const QStringList oNames =
        QDir(a_oRoot).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    return QSet<QString>(oNames.begin(), oNames.end());
}
} // namespace

extern "C" void quillorinFuzzSetUp()
{
    QFile oOutside(outside());
    if (!oOutside.open(QIODevice::WriteOnly))
        std::abort();
    std::atexit([] { QFile::remove(outside()); });
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* a_pu8Data, std::size_t a_uSize)
{
    const QByteArray oData = NFuzz::bytes(a_pu8Data, a_uSize);
    const int iLine = oData.indexOf('\n');
    CFuzzSystem oSystem;

    TPackage oPackage;
    oPackage.m_Name = QString::fromUtf8(oData.left(iLine < 0 ? oData.size() : iLine));
    CUpdateCollector(8, oSystem).ParseName(oPackage);
    if (iLine < 0)
        return 0;

    const QString oRoot = QFileInfo(NPlatform::CPaths::root()).canonicalFilePath();
    NFuzz::place(g_oWORK + QStringLiteral("/a.bin"), "a");
    NFuzz::place(g_oWORK + QStringLiteral("/sub/b.bin"), "b");
    const QString oConf = NFuzz::place(g_oWORK + QStringLiteral("/UPDATE.CONF"), oData.mid(iLine + 1));
    CWorker oWorker(oSystem);
    oWorker.ReadUpdateConf(QFileInfo(oConf));
    layTree(oWorker.m_UpdateConf.value(QStringLiteral("TREE")), oRoot);
    const QSet<QString> oTop = topEntries(oRoot);
    oWorker.DeleteListed();
    const QFileInfo oWork(NPlatform::path(g_oWORK));
    if (!oWork.isDir() || oWork.isSymLink() || !present(outside()))
        std::abort();
    for (const QString& roName : oTop)
        if (!present(oRoot + QLatin1Char('/') + roName))
            std::abort();
    if (oWorker.m_UpdateConf.contains(QStringLiteral("DEST_FILE1"))) {
        oWorker.FlatArchiv();
        const QStringList oEntries = oWorker.m_UpdateConf.value(QStringLiteral("FILE_LIST")).split(QLatin1Char(' '));
        if (int(oWorker.m_FilesCopied + oWorker.m_Errors) != oEntries.size())
            std::abort();
        for (int i = 0; i < oEntries.size(); ++i) {
            const QString oTarget = oWorker.m_UpdateConf.value(QStringLiteral("DEST_FILE%1").arg(i + 1))
                                    + QLatin1Char('/') + oEntries.at(i);
            const QFileInfo oCopy(NPlatform::path(oTarget));
            if (oCopy.isFile() && !oCopy.canonicalFilePath().startsWith(oRoot + QLatin1Char('/')))
                std::abort();
        }
    }
    // The next input starts from an empty root.
    for (const QString& roEntry : QDir(oRoot).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString oPath = oRoot + QLatin1Char('/') + roEntry;
        const QFileInfo oEntry(oPath);
        if (oEntry.isDir() && !oEntry.isSymLink())
            QDir(oPath).removeRecursively();
        else
            QFile::remove(oPath);
    }
    return 0;
}
