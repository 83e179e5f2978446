#include "jsoncrcfile.h"

#include "platform/durablefile.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

namespace NCommon {

namespace {
// The stored checksum as a whole number; anything else (missing, not a number, fractional, out of range) is 0.
int storedCheckSum(const QJsonValue& a_oValue)
{
    if (!a_oValue.isDouble())
        return 0;
    const double dValue = a_oValue.toDouble();
    if (!std::isfinite(dValue) || std::floor(dValue) != dValue
        || dValue < static_cast<double>(std::numeric_limits<int>::min())
        || dValue > static_cast<double>(std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(dValue);
}

// Qt 5's binary JSON is deprecated, but the ".bson" form of these files is defined by it.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
QByteArray toBinary(const QJsonObject& a_oObject)
{
    return QJsonDocument(a_oObject).toBinaryData();
}

QJsonDocument fromBinary(const QByteArray& a_oData)
{
    return QJsonDocument::fromBinaryData(a_oData, QJsonDocument::Validate);
}
QT_WARNING_POP
} // namespace

CJsonCrcFile::CJsonCrcFile(const QString& a_oPath)
    : m_oBasePath(a_oPath)
    , m_oCheckSumKey(QStringLiteral("CheckSum"))
    , m_bChecking(true)
{
    m_oCrc.reset();
}

QString CJsonCrcFile::fileName(bool a_bBinary) const
{
    return NPlatform::path(m_oBasePath + (a_bBinary ? QStringLiteral(".bson") : QStringLiteral(".json")));
}

void CJsonCrcFile::addObject(const QJsonObject& a_oObject)
{
    // QJsonObject iterates its keys in ascending order, whatever order the file had.
    for (auto it = a_oObject.constBegin(); it != a_oObject.constEnd(); ++it) {
        const QJsonValue oValue = it.value();
        switch (oValue.type()) {
        case QJsonValue::String:
            m_oCrc.add(oValue.toString());
            break;
        case QJsonValue::Bool:
            m_oCrc.add(oValue.toBool());
            break;
        case QJsonValue::Double:
            if (it.key() != m_oCheckSumKey)
                m_oCrc.add(oValue.toDouble());
            break;
        case QJsonValue::Object:
            addObject(oValue.toObject());
            break;
        case QJsonValue::Array: {
            const QJsonArray oArray = oValue.toArray();
            for (const QJsonValue& oElement : oArray) {
                if (oElement.isObject())
                    addObject(oElement.toObject());
            }
            break;
        }
        default:
            break;
        }
    }
}

uint16_t CJsonCrcFile::calcCrc(const QJsonObject& a_oObject)
{
    m_oCrc.reset();
    addObject(a_oObject);
    return m_oCrc.value();
}

bool CJsonCrcFile::write(QJsonObject& a_roObject, bool a_bBinary)
{
    const QString oFileName = fileName(a_bBinary);

    QJsonObject oToStore = a_roObject;
    if (m_bChecking)
        oToStore[m_oCheckSumKey] = static_cast<double>(calcCrc(oToStore));

    const QByteArray oData = a_bBinary ? toBinary(oToStore) : QJsonDocument(oToStore).toJson(QJsonDocument::Indented);
    // Binary JSON has a size limit and yields nothing beyond it; an empty file would lose the settings.
    if (oData.isEmpty() || !NPlatform::CDurableFile::write(oFileName, oData, NPlatform::CDurableFile::NoBackup)) {
        qCritical() << "write" << "Couldn't open file." << oFileName;
        return false;
    }
    a_roObject = oToStore;
    return true;
}

int CJsonCrcFile::load(QJsonObject& a_roObject, bool a_bBinary)
{
    const QString oFileName = fileName(a_bBinary);
    QByteArray oData;
    m_oProblem.clear();
    errno = 0;
    const NPlatform::CStoredFile::EResult eStored = NPlatform::CStoredFile::read(oFileName, oData);
    const int iErrno = errno;
    if (eStored == NPlatform::CStoredFile::Missing) {
        qWarning() << "load" << "Couldn't open file." << oFileName;
        return eLoad_CannotOpen;
    }
    // A FIFO, directory or oversize file in its place, or a file that is there but cannot be read, gives nothing:
    // it counts as damaged, never as a file not written yet.
    if (eStored != NPlatform::CStoredFile::Ok) {
        m_oProblem = NPlatform::CStoredFile::describe(eStored);
        if (eStored == NPlatform::CStoredFile::ReadError && iErrno != 0)
            m_oProblem += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(iErrno));
        qCritical().noquote() << "load" << oFileName << m_oProblem;
        a_roObject = QJsonObject();
        return eLoad_CrcError;
    }
    return loadData(oData, a_roObject, a_bBinary);
}

int CJsonCrcFile::loadData(const QByteArray& a_oData, QJsonObject& a_roObject, bool a_bBinary)
{
    // A file that does not parse counts as an empty object; its checksum then cannot match.
    m_oProblem.clear();
    QJsonParseError tParse{};
    const QJsonDocument oDocument = a_bBinary ? fromBinary(a_oData) : QJsonDocument::fromJson(a_oData, &tParse);
    a_roObject = oDocument.object();
    if (a_oData.trimmed().isEmpty())
        m_oProblem = QCoreApplication::translate("NCommon::CJsonCrcFile", "empty");
    else if (!a_bBinary && tParse.error != QJsonParseError::NoError)
        m_oProblem = QCoreApplication::translate("NCommon::CJsonCrcFile", "no JSON document (%1 at byte %2)")
                         .arg(tParse.errorString(), QString::number(tParse.offset));
    else if (!oDocument.isObject())
        m_oProblem = QCoreApplication::translate("NCommon::CJsonCrcFile", "no JSON object");

    if (m_bChecking) {
        const uint16_t u16Computed = calcCrc(a_roObject);
        const int iStored = storedCheckSum(a_roObject.value(m_oCheckSumKey));
        if (iStored != static_cast<int>(u16Computed)) {
            qCritical().noquote() << "load" << "CRC Error" << QString::number(u16Computed, 16)
                                  << QString::number(iStored, 16);
            if (m_oProblem.isEmpty())
                m_oProblem = QCoreApplication::translate("NCommon::CJsonCrcFile", "checksum error");
            return eLoad_CrcError;
        }
    }
    return eLoad_Ok;
}

} // namespace NCommon
