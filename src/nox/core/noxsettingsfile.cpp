/*
 * Loads and saves carrier and engine settings as a checksummed JSON file, and hands out the day
 * file key, the archive key and a code interval from a second file. The settings functions keep
 * nothing between calls. The keys live in one store behind a mutex: the first accessor call after
 * start or reload reads the file through secrets(), and later calls get a copy of what it found.
 * Built-in values apply where the file supplies none, and problems are logged after the mutex is
 * released.
 */
#include "noxsettingsfile.h"

#include "noxenginedata.h"

#include "common/jsoncrcfile.h"
#include "logbook.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

namespace NNOX {

const QString CNoxSettingsFile::m_oFILE_PATH = QStringLiteral("/usr/local/share/quillorin/nox_config");

QString storedFileProblem(const QString& a_oPath)
{
    const NPlatform::CStoredFile::EResult eFound = NPlatform::CStoredFile::inspect(a_oPath);
    if (eFound == NPlatform::CStoredFile::Missing)
        return QString();
    // Missing and ReadError both give an empty text, so an empty result does not mean the file can
    // be read; the load that follows has to deal with those two.
    return eFound == NPlatform::CStoredFile::Ok || eFound == NPlatform::CStoredFile::ReadError
               ? QString()
               : NPlatform::CStoredFile::describe(eFound);
}

void reportStoredFile(const QString& a_oPath, const QString& a_oReason)
{
    qWarning() << "Stored file" << a_oPath << a_oReason;
    // This goes to the event log only, with the bare file name; the full path appears in the debug
    // output.
    NNoxLog::eventLog(NNoxLog::m_iTASK,
                      QCoreApplication::translate("NNOX::CNoxSettingsFile", "File %1 cannot be used: %2.")
                          .arg(QFileInfo(a_oPath).fileName(), a_oReason));
}

int CNoxSettingsFile::load(const QString& a_oPath, TNoxCarrierInfo& a_roCarrier, QList<CNoxEngineConfig>& a_roEngines)
{
    const QString oProblem = storedFileProblem(NPlatform::path(a_oPath) + QStringLiteral(".json"));
    if (!oProblem.isEmpty())
    {
        reportStoredFile(NPlatform::path(a_oPath) + QStringLiteral(".json"), oProblem);
        return eOpenError;
    }
    NCommon::CJsonCrcFile oFile(NPlatform::path(a_oPath));
    QJsonObject oRoot;
    const int iResult = oFile.load(oRoot, false);
    if (iResult != 0)
    {
        // The code's text says what kind of failure; this entry says which file and why.
        if (!oFile.problem().isEmpty())
            reportStoredFile(oFile.fileName(false), oFile.problem());
        return iResult;
    }
    // A missing version reads as 0 and is refused. Up to here neither output parameter has been
    // touched.
    if (oRoot.value("Version").toInt(0) != 1)
        return eVersionError;
    // The check fills a copy, so a refused facility leaves the caller's carrier as it was; the
    // engine list is cleared only after the check has passed.
    TNoxCarrierInfo oCarrier = a_roCarrier;
    const int iFacility = oCarrier.checkFacility(oRoot.value("Facility").toObject());
    if (iFacility != 0)
        return iFacility;
    a_roCarrier = oCarrier;
    a_roEngines.clear();
    const QJsonArray oEngines = oRoot.value("Engines").toArray();
    // A file with three engines yields two, and one without the array yields an empty list. An
    // entry that is no object reaches fromJson as an empty object.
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
    // This has to stay the number load compares with, or the file just written is refused.
    oRoot.insert("Version", 1);
    oRoot.insert("Facility", a_oCarrier.facilityToJson());
    QJsonArray oEngines;
    for (const CNoxEngineConfig& oConfig : a_oEngines)
        oEngines.append(oConfig.toJson());
    oRoot.insert("Engines", oEngines);
    NCommon::CJsonCrcFile oFile(NPlatform::path(a_oPath));
    return oFile.write(oRoot, false);
}

// Unlike the settings path this one carries its extension, because the file is opened by exactly
// this name.
const QString CNoxSecrets::m_oFILE_PATH = QStringLiteral("/usr/local/share/quillorin/secure/nox_keys.json");

namespace {

struct TSecrets
{
    // While false, the next secrets() call reads the file; reload clears it.
    bool m_bRead = false;
    QByteArray m_oDayKey;
    QByteArray m_oArchiveKey;
    TNoxCodeInterval m_oCodes;
    // Empty while the keys can be used.
    QString m_oProblem;
    // The problem last reported, so a lasting one is reported once.
    QString m_oReported;
    // The key file was found open to others and tightened (or could not be): warned once per run.
    bool m_bModeWarned = false;
};

const char s_acDAY_KEY[] = "Qz7mWd4Lk9Rt2Vx6Np3Hs8Gc5B";
const char s_acARCHIVE_KEY[] = "Jy5Tk2Pw9Ea4Mr7Uc3Xn6Lf8Dq";
// sizeof counts the terminating zero, hence 27 for 26 characters.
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

// Reads the key file into a_roSecrets; returns the reason it cannot be used, or an empty text. a_roModeWarning
// gets the warning to give when the file was open to group or others.
QString readSecrets(TSecrets& a_roSecrets, QString& a_roModeWarning)
{
    const QString oPath = NPlatform::path(CNoxSecrets::m_oFILE_PATH);
    QByteArray oData;
    // A missing file counts as no problem, so the built-in values that secrets() has already set
    // stay in force.
    const NPlatform::CStoredFile::EResult eResult = NPlatform::CStoredFile::read(oPath, oData);
    // A link that leads nowhere (Dangling) is a damaged key file, not a missing one: the site's keys are meant.
    if (eResult == NPlatform::CStoredFile::Missing)
        return QString();
    if (eResult != NPlatform::CStoredFile::Ok)
        return NPlatform::CStoredFile::describe(eResult);
    const QFileDevice::Permissions eOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                           | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // This runs before the JSON is parsed, so one read can give both a warning and a problem.
    if (QFile::permissions(oPath) & eOthers)
    {
        // The keys are still the site's: refusing them would stop signing. Closed to others from now on.
        const QString oName = QFileInfo(oPath).fileName();
        if (QFile::setPermissions(oPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            a_roModeWarning = QCoreApplication::translate("NNOX::CNoxSecrets",
                                                          "Key file %1 was readable by others; now owner only.")
                                  .arg(oName);
        else
            a_roModeWarning = QCoreApplication::translate("NNOX::CNoxSecrets",
                                                          "Key file %1 is readable by others and cannot be changed.")
                                  .arg(oName);
        qWarning() << "CNoxSecrets" << "File readable by others:" << oPath;
    }
    QJsonParseError oError;
    const QJsonDocument oDocument = QJsonDocument::fromJson(oData, &oError);
    if (oError.error != QJsonParseError::NoError || !oDocument.isObject())
        return QCoreApplication::translate("NNOX::CNoxSecrets", "no valid JSON object");
    const QJsonObject oRoot = oDocument.object();
    for (const char* pcKey : {"DayFileKey", "ArchiveKey"})
    {
        const QJsonValue oValue = oRoot.value(QLatin1String(pcKey));
        // An absent key is allowed and keeps the built-in one, but an empty or non-text value
        // makes the whole file unusable. Both keys are checked before either is taken over, so a
        // bad ArchiveKey cannot leave a new DayFileKey in the store.
        if (!oValue.isUndefined() && (!oValue.isString() || oValue.toString().isEmpty()))
            return QCoreApplication::translate("NNOX::CNoxSecrets", "%1 is not a text").arg(QLatin1String(pcKey));
    }
    const QByteArray oDay = oRoot.value("DayFileKey").toString().toLatin1();
    const QByteArray oArchive = oRoot.value("ArchiveKey").toString().toLatin1();
    if (!oDay.isEmpty())
        a_roSecrets.m_oDayKey = oDay;
    if (!oArchive.isEmpty())
        a_roSecrets.m_oArchiveKey = oArchive;
    // [first, last], both five digits; anything else keeps the built-in interval.
    const QJsonArray oCodes = oRoot.value("ManufacturerCodeInterval").toArray();
    if (oCodes.size() == 2)
    {
        const int iFirst = oCodes.at(0).toInt(-1);
        const int iLast = oCodes.at(1).toInt(-1);
        // Entries that are not integers became -1 and fail here. [20000, 20031] is taken; [20031,
        // 20000] fails the order test and [9999, 20000] the lower bound. A refused interval is not
        // reported as a problem.
        if (iFirst >= int(s_u32FIVE_DIGITS_FIRST) && iLast <= int(s_u32FIVE_DIGITS_LAST) && iFirst <= iLast)
            a_roSecrets.m_oCodes = TNoxCodeInterval{uint32_t(iFirst), uint32_t(iLast)};
    }
    return QString();
}

// Returns a copy made under the lock, so a reload in another thread cannot change what the caller
// holds. The file is also read under the lock: simultaneous first callers wait and share one read.
TSecrets secrets()
{
    QString oReport;
    QString oWarning;
    TSecrets oCopy;
    {
        QMutexLocker oLock(&secretsMutex());
        TSecrets& g_oSecrets = secretsStore();
        if (!g_oSecrets.m_bRead)
        {
            // Saved before the reset below wipes them; otherwise a lasting problem or an already
            // given warning would be logged again after a reload.
            const QString oReported = g_oSecrets.m_oReported;
            const bool bModeWarned = g_oSecrets.m_bModeWarned;
            g_oSecrets = TSecrets();
            // Set before the outcome is known, so an unusable file is not read again on every call
            // but only after reload.
            g_oSecrets.m_bRead = true;
            g_oSecrets.m_bModeWarned = bModeWarned;
            // The built-in values come first because readSecrets overwrites only what the file
            // supplies.
            g_oSecrets.m_oDayKey = QByteArray(s_acDAY_KEY);
            g_oSecrets.m_oArchiveKey = QByteArray(s_acARCHIVE_KEY);
            g_oSecrets.m_oCodes = s_oDEFAULT_CODES;
            QString oModeWarning;
            g_oSecrets.m_oProblem = readSecrets(g_oSecrets, oModeWarning);
            if (!oModeWarning.isEmpty() && !g_oSecrets.m_bModeWarned)
            {
                g_oSecrets.m_bModeWarned = true;
                oWarning = oModeWarning;
            }
            // Half-read keys are never handed out.
            if (!g_oSecrets.m_oProblem.isEmpty())
            {
                g_oSecrets.m_oDayKey = QByteArray(s_acDAY_KEY);
                g_oSecrets.m_oArchiveKey = QByteArray(s_acARCHIVE_KEY);
            }
            // An empty problem is stored too, so one that goes away and returns is reported again:
            // the same problem on two reads, then none, then the same again gives two reports.
            g_oSecrets.m_oReported = g_oSecrets.m_oProblem;
            if (!g_oSecrets.m_oProblem.isEmpty() && g_oSecrets.m_oProblem != oReported)
                oReport = g_oSecrets.m_oProblem;
        }
        oCopy = g_oSecrets;
    }
    // Outside the lock: the log sinks may ask for nothing here, but they run other code.
    if (!oWarning.isEmpty())
    {
        NNoxLog::log(NNoxLog::m_iBOTH, oWarning, NLogbook::eWARNING);
        NNoxLog::notify(oWarning);
    }
    if (!oReport.isEmpty())
    {
        const QString oText = QCoreApplication::translate("NNOX::CNoxSecrets", "Key file %1: %2. NOx records wait.")
                                  .arg(QFileInfo(CNoxSecrets::m_oFILE_PATH).fileName(), oReport);
        NNoxLog::log(NNoxLog::m_iBOTH, oText, NLogbook::eALARM);
        NNoxLog::notify(oText);
    }
    return oCopy;
}

} // namespace

// While isUsable is false this is the built-in key, so the key alone does not tell a caller that
// the file was refused. Each accessor takes its own copy, and a reload may fall between two calls.
QByteArray CNoxSecrets::dayFileKey() { return secrets().m_oDayKey; }
QByteArray CNoxSecrets::archiveKey() { return secrets().m_oArchiveKey; }
TNoxCodeInterval CNoxSecrets::manufacturerCodeInterval() { return secrets().m_oCodes; }
bool CNoxSecrets::isManufacturerCode(uint32_t a_u32Code) { return secrets().m_oCodes.contains(a_u32Code); }
bool CNoxSecrets::isUsable() { return secrets().m_oProblem.isEmpty(); }
QString CNoxSecrets::problem() { return secrets().m_oProblem; }

void CNoxSecrets::reload()
{
    QMutexLocker oLock(&secretsMutex());
    // Only marks the store as stale; the next accessor does the reading. The last reported problem
    // and the warning flag survive until then and are carried over.
    secretsStore().m_bRead = false;
}

void CNoxSecrets::prepare()
{
    QMutexLocker oLock(&secretsMutex());
    // Creates the mutex and the store without reading the file. Function-local statics are
    // destroyed in reverse order of construction, so static objects completed after this call can
    // still use both in their destructors.
    secretsStore();
}

} // namespace NNOX
