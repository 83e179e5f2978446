#pragma once

#include <QByteArray>
#include <QString>

namespace NConfig {

// Looks up the help book of a device type in "ControlUnits.xml":
// <ControlUnits><DeviceType Name="..."><Documentation Path="..."/></DeviceType>...</ControlUnits>
// Built for one look-up and dropped; the file is read once, as a stored file (regular, within 1 MiB).
class CQuillorinDocumentationReader
{
public:
    explicit CQuillorinDocumentationReader(const QString& a_oPath);
    virtual ~CQuillorinDocumentationReader();

    CQuillorinDocumentationReader(const CQuillorinDocumentationReader&) = delete;
    CQuillorinDocumentationReader& operator=(const CQuillorinDocumentationReader&) = delete;

    bool isValid() const { return m_bValid; }

    // The "Path" of the device type's "Documentation" entry; the name itself when the file is not valid or
    // holds no entry for it.
    QString getPath(const QString& a_oDeviceTypeName) const;
    // The same for a device type number, named as the device type table names it.
    QString getPathOfType(int a_iDeviceType) const;

private:
    QByteArray m_oData;
    bool m_bValid = false;
};

} // namespace NConfig
