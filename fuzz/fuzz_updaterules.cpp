// The updater's rules from a package: its file name (kind, version, BSP; the first line of the input) and its
// "UPDATE.CONF" for a flat package (the rest: FILE_LIST and DEST_FILE<n>) run over a work folder with a few
// files. Any name is taken without a crash; every entry of the list is counted as copied or failed, and a copy
// lands only below the platform root.
#include "fuzzroot.h"
#include "systemtemplate.h"
#include "updatecollector.h"
#include "worker.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

#include <cstdint>
#include <cstdlib>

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
} // namespace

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
        if (QFileInfo(oPath).isDir())
            QDir(oPath).removeRecursively();
        else
            QFile::remove(oPath);
    }
    return 0;
}
