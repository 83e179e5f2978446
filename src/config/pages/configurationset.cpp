/*
 * Copies settings files out of the product folder and back into it, checking each one before its
 * target is written. Both directions end in copyChecked(), which reads the source through
 * readChecked() and writes the bytes it has checked. An import goes further: importFile() refuses
 * excluded names, asks for the master level when access control would change, and test-reads the
 * main configuration. The checks that other code installs by file name live in one table shared by
 * all calls, so they must be set before the import they are meant for.
 */
#include "configurationset.h"

#include "common/jsoncrcfile.h"
#include "config/model/systemconfigdata.h"
#include "platform/durablefile.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QMap>
#include <QXmlStreamReader>

namespace NConfig {

const QString CConfigurationSet::m_oPRODUCT_FOLDER = QStringLiteral("/usr/local/share/quillorin");
const QStringList CConfigurationSet::m_oNAME_FILTERS = {QStringLiteral("*.xml"), QStringLiteral("*.json")};
const QStringList CConfigurationSet::m_oEXCLUDED = {QStringLiteral("ControlUnits.xml"),
                                                   QStringLiteral("nox_ident.json")};
const QString CConfigurationSet::m_oIMPORT_FILTER = QStringLiteral("*.xml;*.json");

namespace {
const QString g_oCONFIGURATION = QStringLiteral("Configuration.xml");

// A local static is built on first use, so a check can be installed whatever the order in which
// other static objects are built.
QMap<QString, CConfigurationSet::TJsonCheck>& jsonChecks()
{
    static QMap<QString, CConfigurationSet::TJsonCheck> s_oChecks;
    return s_oChecks;
}

// An import checks JSON files by their checksum as well and keeps the replaced file as "<name>.old".
bool copyChecked(const QString& a_oSource, const QString& a_oTarget, bool a_bImport = false)
{
    QByteArray oData;
    if (!CConfigurationSet::readChecked(a_oSource, oData))
        return false;
    // The panel reads every JSON settings file through its checksum; one that fails it would be lost there.
    if (a_bImport && QFileInfo(a_oSource).suffix().compare(QLatin1String("json"), Qt::CaseInsensitive) == 0) {
        QJsonObject oObject;
        // This works on the bytes just read, not on the file again, so what is checked is what
        // gets written.
        if (NCommon::CJsonCrcFile(QString()).loadData(oData, oObject, false) != NCommon::CJsonCrcFile::eLoad_Ok) {
            qWarning() << "CConfigurationSet" << "checksum error" << a_oSource;
            return false;
        }
        // Looked up by the bare name with exact case. An unlisted name gives an empty function,
        // and the checksum alone decides.
        const CConfigurationSet::TJsonCheck oCheck = jsonChecks().value(QFileInfo(a_oSource).fileName());
        if (oCheck && !oCheck(oObject)) {
            qWarning() << "CConfigurationSet" << "not for this panel" << a_oSource;
            return false;
        }
    }
    if (!NPlatform::CDurableFile::write(a_oTarget, oData,
                                        a_bImport ? NPlatform::CDurableFile::KeepOld : NPlatform::CDurableFile::NoBackup)) {
        qWarning() << "CConfigurationSet" << "not written" << a_oTarget;
        return false;
    }
    return true;
}
} // namespace

void CConfigurationSet::setJsonCheck(const QString& a_oFileName, const TJsonCheck& a_oCheck)
{
    // A second check for the same name replaces the first.
    jsonChecks().insert(a_oFileName, a_oCheck);
}

bool CConfigurationSet::isExcluded(const QString& a_oFileName)
{
    return m_oEXCLUDED.contains(a_oFileName, Qt::CaseSensitive);
}

bool CConfigurationSet::readChecked(const QString& a_oSource, QByteArray& a_roData)
{
    const QFileInfo oInfo(a_oSource);
    // Only a regular file, opened without blocking (a FIFO on the stick cannot hang the page).
    if (NPlatform::CStoredFile::read(a_oSource, a_roData, m_i64MAX_FILE_SIZE) != NPlatform::CStoredFile::Ok)
        return false;
    // A stick pulled mid-read gives a short read or an error rather than the whole file.
    if (a_roData.size() != oInfo.size()) {
        qWarning() << "CConfigurationSet" << "short read" << a_oSource;
        return false;
    }
    // The suffix picks the parser: "a.JSON" is parsed as JSON, and any other suffix is taken as
    // XML.
    if (oInfo.suffix().compare(QLatin1String("json"), Qt::CaseInsensitive) == 0) {
        QJsonParseError oError;
        QJsonDocument::fromJson(a_roData, &oError);
        if (oError.error != QJsonParseError::NoError) {
            qWarning() << "CConfigurationSet" << "damaged JSON" << a_oSource << oError.errorString();
            return false;
        }
        return true;
    }
    QXmlStreamReader oReader(a_roData);
    bool bRoot = false;
    while (!oReader.atEnd()) {
        oReader.readNext();
        // A document type declaration ends the check at once, so a file that carries one is
        // refused even if it is well formed.
        if (oReader.isDTD())
            return false;
        bRoot = bRoot || oReader.isStartElement();
    }
    // The reader also stops at its first error, so the end of the loop alone does not mean
    // success. A start element must have been seen as well.
    if (oReader.hasError() || !bRoot) {
        qWarning() << "CConfigurationSet" << "damaged XML" << a_oSource << oReader.errorString();
        return false;
    }
    return true;
}

bool CConfigurationSet::exportTo(const QString& a_oDestination)
{
    // One failure is remembered but does not stop the loop, so the remaining files are still
    // copied.
    bool bAll = true;
    const QFileInfoList oFiles = NPlatform::CStoredFile::entryInfoList(QDir(NPlatform::path(m_oPRODUCT_FOLDER)),
                                                                       m_oNAME_FILTERS, QDir::Files, QDir::Unsorted);
    for (const QFileInfo& roFile : oFiles) {
        const QString oName = roFile.fileName();
        if (isExcluded(oName))
            continue;
        if (!copyChecked(roFile.filePath(), a_oDestination + QLatin1Char('/') + oName))
            bAll = false;
    }
    return bAll;
}

bool CConfigurationSet::changesAccessControl(const QString& a_oSource, bool a_bAccessControl)
{
    if (QFileInfo(a_oSource).fileName() != g_oCONFIGURATION)
        return false;
    QByteArray oData;
    if (!readChecked(a_oSource, oData))
        return false;
    TSystemConfigData oRecord;
    // Seeded with the current setting, so the file counts as a change only if readXml() leaves the
    // other value in the record.
    oRecord.m_bAccessControl = a_bAccessControl;
    QBuffer oBuffer(&oData);
    if (!oBuffer.open(QIODevice::ReadOnly) || !oRecord.readXml(oBuffer, a_oSource))
        return false;
    return oRecord.m_bAccessControl != a_bAccessControl;
}

CConfigurationSet::EImport CConfigurationSet::importFile(const QString& a_oSource, bool a_bAccessControl,
                                                         bool a_bMaster)
{
    const QString oName = QFileInfo(a_oSource).fileName();
    if (isExcluded(oName))
        return eIMPORT_FAILED;
    // Comes first, so a user below master level learns what is missing. An unreadable file gives
    // false here and fails in the checks below.
    if (!a_bMaster && changesAccessControl(a_oSource, a_bAccessControl))
        return eIMPORT_NEEDS_MASTER;
    if (oName == g_oCONFIGURATION) {
        // A settings file the panel would not read is not taken over the working one.
        QByteArray oData;
        TSystemConfigData oRecord;
        QBuffer oBuffer(&oData);
        // The order matters: readChecked() must fill oData before the buffer over it is opened,
        // and the damage flag means something only after readXml().
        if (!readChecked(a_oSource, oData) || !oBuffer.open(QIODevice::ReadOnly)
            || !oRecord.readXml(oBuffer, a_oSource) || oRecord.lastReadDamaged())
            return eIMPORT_FAILED;
    }
    return copyChecked(a_oSource, NPlatform::path(m_oPRODUCT_FOLDER) + QLatin1Char('/') + oName, true)
               ? eIMPORT_DONE
               : eIMPORT_FAILED;
}

} // namespace NConfig
