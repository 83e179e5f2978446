#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QJsonObject;

namespace NConfig {

// Copies of the panel's XML and JSON settings files between the product folder and removable media. Every copy
// reads its source whole, checks it and writes it to a temporary name renamed over the target, so a stick pulled
// or a file cut short mid-copy leaves the target as it was.
class CConfigurationSet
{
public:
    static const QString m_oPRODUCT_FOLDER;       // "/usr/local/share/quillorin"
    static const QStringList m_oNAME_FILTERS;     // "*.xml", "*.json"
    static const QStringList m_oEXCLUDED;         // never exported nor imported
    static const QString m_oIMPORT_FILTER;        // "*.xml;*.json"
    static constexpr qint64 m_i64MAX_FILE_SIZE = 16 * 1024 * 1024;

    enum EImport
    {
        eIMPORT_DONE,
        eIMPORT_FAILED,
        eIMPORT_NEEDS_MASTER // a "Configuration.xml" that changes the access-control setting
    };

    static bool isExcluded(const QString& a_oFileName);

    // What the owner of a checksummed JSON file checks beyond the checksum before it takes the file ("nox_config.json"
    // belongs to one board); main installs one per file name, since the owners sit above this library. Without one
    // an import checks the checksum only.
    using TJsonCheck = std::function<bool(const QJsonObject& a_oRoot)>;
    static void setJsonCheck(const QString& a_oFileName, const TJsonCheck& a_oCheck);

    // Exports every matching, not excluded file of the product folder into a_oDestination (a real path).
    // False when any file was not written; the others are still written.
    static bool exportTo(const QString& a_oDestination);

    // One import of a_oSource (a real path) into the product folder: checked as the panel reads it (a JSON file by
    // its checksum and its installed check), the replaced file kept as "<name>.old". With a_bMaster false, a "Configuration.xml"
    // whose access-control setting differs from a_bAccessControl is refused with eIMPORT_NEEDS_MASTER.
    static EImport importFile(const QString& a_oSource, bool a_bAccessControl, bool a_bMaster);
    // Whether a_oSource is a "Configuration.xml" whose access-control setting differs (unreadable: false).
    static bool changesAccessControl(const QString& a_oSource, bool a_bAccessControl);

    // Reads a_oSource whole and checks it is complete XML or JSON; false when it is not.
    static bool readChecked(const QString& a_oSource, QByteArray& a_roData);
};

} // namespace NConfig
