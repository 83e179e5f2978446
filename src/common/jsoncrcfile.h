#pragma once

#include "utilities/crc16.h"

#include <QJsonObject>
#include <QString>

namespace NCommon {

// A JSON settings file that carries a CRC-16 of its own string, bool and number values under "CheckSum",
// so edits made outside the panel are noticed. The caller decides what a mismatch means.
class CJsonCrcFile
{
public:
    enum ELoadResult { eLoad_Ok = 0, eLoad_CannotOpen = 1, eLoad_CrcError = 4 };

    // a_oPath without extension; ".json" (text) or ".bson" (Qt 5 binary JSON) is added.
    explicit CJsonCrcFile(const QString& a_oPath);

    // Values in key order; keys, non-object array elements and every number under "CheckSum" add nothing.
    uint16_t calcCrc(const QJsonObject& a_oObject);

    // Stores a_roObject with a fresh "CheckSum" (also set in a_roObject) through a durable replacement write.
    // False when the file could not be written; the previous file and a_roObject then stay as they were.
    bool write(QJsonObject& a_roObject, bool a_bBinary);

    // 0: loaded and checksum matches; 1: there is no file (a_roObject unchanged);
    // 4: checksum differs (a_roObject still holds what was read), or a FIFO, directory, dangling link, file over
    // 1 MiB or file that cannot be read sits in its place (a_roObject empty). The file is only read when it is a
    // regular file, without blocking.
    int load(QJsonObject& a_roObject, bool a_bBinary);

    // The checks of load on content already read (an import checks a file before it replaces the stored one).
    int loadData(const QByteArray& a_oData, QJsonObject& a_roObject, bool a_bBinary);

    QString fileName(bool a_bBinary) const;

    // Why the last load did not give 0, in the panel's language: what the file layer found (with the system's
    // reason), "empty", the parser's complaint, or a checksum that differs. Empty after a load that gave 0 or 1.
    const QString& problem() const { return m_oProblem; }

private:
    void addObject(const QJsonObject& a_oObject);

    QString m_oBasePath;
    QString m_oCheckSumKey;
    bool m_bChecking;
    NCRC::CCRC16 m_oCrc;
    QString m_oProblem;
};

} // namespace NCommon
