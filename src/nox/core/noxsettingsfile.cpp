#include "noxsettingsfile.h"

#include "common/jsoncrcfile.h"
#include "platform/paths.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>

namespace NNOX {

const QString CNoxSettingsFile::m_oFILE_PATH = QStringLiteral("/usr/local/share/quillorin/nox_config");

int CNoxSettingsFile::load(const QString& a_oPath, TNoxCarrierInfo& a_roCarrier, QList<CNoxEngineConfig>& a_roEngines)
{
    NCommon::CJsonCrcFile oFile(NPlatform::path(a_oPath));
    QJsonObject oRoot;
    const int iResult = oFile.load(oRoot, false);
    if (iResult != 0)
        return iResult;
    if (oRoot.value("Version").toInt(0) != 1)
        return eVersionError;
    TNoxCarrierInfo oCarrier = a_roCarrier;
    const int iFacility = oCarrier.checkFacility(oRoot.value("Facility").toObject());
    if (iFacility != 0)
        return iFacility;
    a_roCarrier = oCarrier;
    a_roEngines.clear();
    const QJsonArray oEngines = oRoot.value("Engines").toArray();
    for (int i = 0; i < qMin(oEngines.size(), 2); ++i)
    {
        CNoxEngineConfig oConfig;
        oConfig.fromJson(oEngines.at(i).toObject());
        a_roEngines.append(oConfig);
    }
    return eOk;
}

bool CNoxSettingsFile::save(const QString& a_oPath, const TNoxCarrierInfo& a_oCarrier,
                            const QList<CNoxEngineConfig>& a_oEngines)
{
    QJsonObject oRoot;
    oRoot.insert("Version", 1);
    oRoot.insert("Facility", a_oCarrier.facilityToJson());
    QJsonArray oEngines;
    for (const CNoxEngineConfig& oConfig : a_oEngines)
        oEngines.append(oConfig.toJson());
    oRoot.insert("Engines", oEngines);
    NCommon::CJsonCrcFile oFile(NPlatform::path(a_oPath));
    return oFile.write(oRoot, false);
}

const QString CNoxSecrets::m_oFILE_PATH = QStringLiteral("/usr/local/share/quillorin/secure/nox_keys.json");

namespace {

struct TSecrets
{
    bool m_bRead = false;
    QByteArray m_oDayKey;
    QByteArray m_oArchiveKey;
    TNoxCodeInterval m_oCodes;
};

const char s_acDAY_KEY[] = "Qz7mWd4Lk9Rt2Vx6Np3Hs8Gc5B";
const char s_acARCHIVE_KEY[] = "Jy5Tk2Pw9Ea4Mr7Uc3Xn6Lf8Dq";
static_assert(sizeof(s_acDAY_KEY) == 27 && sizeof(s_acARCHIVE_KEY) == 27, "26 ASCII characters");
constexpr TNoxCodeInterval s_oDEFAULT_CODES{52480, 52511};
constexpr uint32_t s_u32FIVE_DIGITS_FIRST = 10000;
constexpr uint32_t s_u32FIVE_DIGITS_LAST = 99999;

// Function-local, so the engines made during static start-up find them ready.
QMutex& secretsMutex()
{
    static QMutex s_oMutex;
    return s_oMutex;
}

TSecrets& secretsStore()
{
    static TSecrets s_oSecrets;
    return s_oSecrets;
}

const TSecrets& secrets()
{
    QMutexLocker oLock(&secretsMutex());
    TSecrets& g_oSecrets = secretsStore();
    if (g_oSecrets.m_bRead)
        return g_oSecrets;
    g_oSecrets = TSecrets();
    g_oSecrets.m_bRead = true;
    g_oSecrets.m_oDayKey = QByteArray(s_acDAY_KEY);
    g_oSecrets.m_oArchiveKey = QByteArray(s_acARCHIVE_KEY);
    g_oSecrets.m_oCodes = s_oDEFAULT_CODES;
    const QString oPath = NPlatform::path(QStringLiteral("/usr/local/share/quillorin/secure/nox_keys.json"));
    QFile oFile(oPath);
    if (!oFile.exists())
        return g_oSecrets;
    const QFileDevice::Permissions eOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                           | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (oFile.permissions() & eOthers)
    {
        qWarning() << "CNoxSecrets" << "File readable by others, ignored:" << oPath;
        return g_oSecrets;
    }
    if (oFile.size() > 4096 || !oFile.open(QIODevice::ReadOnly))
    {
        qWarning() << "CNoxSecrets" << "Cannot read" << oPath;
        return g_oSecrets;
    }
    const QJsonObject oRoot = QJsonDocument::fromJson(oFile.readAll()).object();
    const QByteArray oDay = oRoot.value("DayFileKey").toString().toLatin1();
    const QByteArray oArchive = oRoot.value("ArchiveKey").toString().toLatin1();
    if (!oDay.isEmpty())
        g_oSecrets.m_oDayKey = oDay;
    if (!oArchive.isEmpty())
        g_oSecrets.m_oArchiveKey = oArchive;
    // [first, last], both five digits; anything else keeps the built-in interval.
    const QJsonArray oCodes = oRoot.value("ManufacturerCodeInterval").toArray();
    if (oCodes.size() == 2)
    {
        const int iFirst = oCodes.at(0).toInt(-1);
        const int iLast = oCodes.at(1).toInt(-1);
        if (iFirst >= int(s_u32FIVE_DIGITS_FIRST) && iLast <= int(s_u32FIVE_DIGITS_LAST) && iFirst <= iLast)
            g_oSecrets.m_oCodes = TNoxCodeInterval{uint32_t(iFirst), uint32_t(iLast)};
    }
    return g_oSecrets;
}

} // namespace

QByteArray CNoxSecrets::dayFileKey() { return secrets().m_oDayKey; }
QByteArray CNoxSecrets::archiveKey() { return secrets().m_oArchiveKey; }
TNoxCodeInterval CNoxSecrets::manufacturerCodeInterval() { return secrets().m_oCodes; }
bool CNoxSecrets::isManufacturerCode(uint32_t a_u32Code) { return secrets().m_oCodes.contains(a_u32Code); }

void CNoxSecrets::reload()
{
    QMutexLocker oLock(&secretsMutex());
    secretsStore().m_bRead = false;
}

} // namespace NNOX
