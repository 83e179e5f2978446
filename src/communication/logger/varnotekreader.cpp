/*
 * Reads a scanner recording back: the temperature curves through the base class's three-column
 * reader, and the channel groups straight from the configuration file, since the base class offers
 * no getter for them.
 */
#include "varnotekreader.h"

#include "loggerbase.h"
#include "varnoteklogger.h"
#include "platform/storedfile.h"

#include <QFile>

namespace NCommunication {
namespace NLogger {

CVarnotekReader::CVarnotekReader(const QString& a_oFolder) : CLogReader(a_oFolder) {}

// The "nan" lines that mark a channel turning invalid are left out, so the curves hold no point
// for them.
bool CVarnotekReader::readTemperatureValues(QVector<TDataTables>* a_poTables) const
{
    return readMultiCurve(CVarnotekLogger::m_oTEMPERATURES_FILE_NAME, a_poTables, "Open Temperatures file failed",
                          Q_FUNC_INFO, eLINES_SILENT | eLINES_SKIP_NAN);
}

// "Groups=0,1;2,3" gives "0,1" and "2,3". A missing line or unopenable file gives an empty list,
// while an empty value gives one empty entry.
QStringList CVarnotekReader::getGroups() const
{
    QFile oFile;
    if (NPlatform::CStoredFile::open(folder() + QLatin1Char('/') + CLoggerBase::m_oCONFIGURATION_FILE_NAME, oFile,
                                     NPlatform::CStoredFile::NO_CAP)
        != NPlatform::CStoredFile::Ok)
        return QStringList();
    const QString oKey = QStringLiteral("Groups=");
    // The header is small; a damaged one is not read past 1 MiB.
    qint64 i64Read = 0;
    while (!oFile.atEnd() && i64Read < (1 << 20)) {
        QByteArray oLine = oFile.readLine(1 << 16);
        i64Read += oLine.size();
        const int iNul = oLine.indexOf('\0');
        if (iNul >= 0)
            oLine.truncate(iNul);
        // Also strips the line break, which would otherwise end up in the last group.
        QString oText = QString::fromUtf8(oLine).simplified();
        if (oText.startsWith(oKey))
            return oText.remove(oKey).split(QLatin1Char(';'));
    }
    return QStringList();
}

} // namespace NLogger
} // namespace NCommunication
