#pragma once

#include "recordingfile.h"

#include <QString>
#include <QStringList>

// The header file ("configuration.qlx3") of one recording, parsed once.
class ConfigurationReader
{
public:
    ConfigurationReader();

    // False only when the file is missing, cannot be opened, is no regular file or is over the size cap
    // (GetFileCheck says which); validity is asked separately.
    bool Parse(const QString& path);
    // What the last Parse found when it opened the file.
    NViewer::EFileCheck GetFileCheck() const { return m_eFileCheck; }
    bool IsTooLarge() const { return m_eFileCheck == NViewer::EFileCheck::TooLarge; }

    bool IsValid() const { return m_bValid; }
    int GetNumberCylinder() const { return m_iNumberCylinder; }
    int GetDeviceId() const { return m_iDeviceId; }
    qint64 GetDateTime() const { return m_i64DateTime; }
    int GetDeviceType() const { return m_iDeviceType; }
    int GetDataFormat() const { return m_iDataFormat; }
    const QStringList& GetCylinderNames() const { return m_oCylinderNames; }
    const QStringList& GetGroups() const { return m_oGroups; }
    const QString& GetAdditions() const { return m_oAdditions; }

    QString GetDescription() const;
    QString GetTemperatureUnit() const;

    // Name of a device kind for the description; "INVALID" outside the table.
    static QString DeviceTypeName(int a_iDeviceType);

    // The header is a handful of short lines; anything far larger is not a recording header.
    static constexpr qint64 m_i64MAX_FILE_SIZE = 1024 * 1024;
    // Curve counts are output or channel numbers of one device (8 bits on the panel); a larger count makes the
    // header invalid instead of making thousands of curves.
    static constexpr int m_iMAX_CYLINDERS = 255;

private:
    bool m_bValid;
    NViewer::EFileCheck m_eFileCheck = NViewer::EFileCheck::Ok;
    int m_iNumberCylinder;
    int m_iDeviceId;
    qint64 m_i64DateTime;
    int m_iDeviceType;
    int m_iDataFormat;
    QStringList m_oCylinderNames;
    QStringList m_oGroups;
    QString m_oAdditions;
};
