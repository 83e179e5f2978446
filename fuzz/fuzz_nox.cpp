// Arbitrary bytes as a NOx day file, a year archive, "nox_config.json" and "nox_ident.json". The first byte picks
// the reader, the rest is the file.
#include "noxdayfile.h"
#include "noxident.h"
#include "noxsettingsfile.h"
#include "noxyearfile.h"

#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {
QTemporaryDir* g_poRoot = nullptr;

void silence(QtMsgType, const QMessageLogContext&, const QString&) {}

QString place(const QString& a_oPlatformPath, const QByteArray& a_oData)
{
    const QString oPath = NPlatform::path(a_oPlatformPath);
    QFile oFile(oPath);
    if (oFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        oFile.write(a_oData);
    return oPath;
}
} // namespace

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:QJsonDocument::fromJson\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(silence);
    g_poRoot = new QTemporaryDir();
    std::atexit([] { delete g_poRoot; });
    NPlatform::CPaths::setRoot(g_poRoot->path());
    QDir().mkpath(NPlatform::path(QStringLiteral("/usr/local/share/quillorin")));
    QDir().mkpath(NPlatform::path(QStringLiteral("/media/mmcblk1p1/2024")));
    NNOX::TNoxCarrierInfo::setBoardSerialOverride(QStringLiteral("4711"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_pu8Data, size_t a_uSize)
{
    if (a_uSize == 0)
        return 0;
    const QByteArray oData(reinterpret_cast<const char*>(a_pu8Data) + 1, int(a_uSize - 1));
    switch (a_pu8Data[0] % 4)
    {
    case 0:
    {
        const QString oPath = place(QStringLiteral("/media/mmcblk1p1/2024/nox01_4d19.bin"), oData);
        NNOX::CDayRead oReader;
        if (oReader.open(oPath))
        {
            NNOX::TDayRecord oRecord;
            for (int i = 0; i < 20000; ++i)
            {
                const NCommon::CProtectedFile::EResult eResult = oReader.next(oRecord);
                if (eResult != NCommon::CProtectedFile::OK && eResult != NCommon::CProtectedFile::BLOCK_INVALID)
                    break;
                (void)oRecord.isValid();
            }
            oReader.close();
        }
        NNOX::TDayRecord oLast;
        NNOX::CDayRead::getLastRecord(oPath, oLast);
        break;
    }
    case 1:
    {
        const QString oPath = place(QStringLiteral("/media/mmcblk1p1/2024/nox03_4d0b.bin"), oData);
        NNOX::TYearRecord oRecord;
        NNOX::CYearRead::getLastRecord(oPath, oRecord);
        NNOX::CYearRead oReader;
        if (oReader.open(oPath))
        {
            for (int i = 0; i < 2000 && oReader.next(oRecord) == NCommon::CProtectedFile::OK; ++i)
                (void)oRecord.m_aoStatistic[0].toValueList();
        }
        break;
    }
    case 2:
    {
        place(QStringLiteral("/usr/local/share/quillorin/nox_config.json"), oData);
        NNOX::TNoxCarrierInfo oCarrier;
        QList<NNOX::CNoxEngineConfig> oEngines;
        NNOX::CNoxSettingsFile::load(NNOX::CNoxSettingsFile::m_oFILE_PATH, oCarrier, oEngines);
        for (const NNOX::CNoxEngineConfig& oConfig : oEngines)
            (void)oConfig.toJson();
        break;
    }
    default:
    {
        place(QStringLiteral("/usr/local/share/quillorin/nox_ident.json"), oData);
        NNOX::CIdentVerification oIdent;
        oIdent.load();
        break;
    }
    }
    return 0;
}
