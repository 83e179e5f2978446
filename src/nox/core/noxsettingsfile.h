#pragma once

#include "noxconfig.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace NNOX {

// "nox_config.json": version, facility with carrier texts, and the engines' settings.
class CNoxSettingsFile
{
public:
    static const QString m_oFILE_PATH;  // without extension

    enum EResult
    {
        eOk = 0,
        eOpenError = 1,
        eVersionError = 2,
        eFacilityError = 3,
        eChecksumError = 4
    };

    // Reads the file at the platform path a_oPath (without ".json"). On success the carrier texts and one
    // settings record per engine element (at most two) are set; on any failure nothing is taken.
    static int load(const QString& a_oPath, TNoxCarrierInfo& a_roCarrier, QList<CNoxEngineConfig>& a_roEngines);
    static bool save(const QString& a_oPath, const TNoxCarrierInfo& a_oCarrier,
                     const QList<CNoxEngineConfig>& a_oEngines);
};

// Secrets of the NOx files, read from a 0600 file in the secure folder; built-in values when it is missing.
// Never logged.
class CNoxSecrets
{
public:
    static const QString m_oFILE_PATH;

    static QByteArray dayFileKey();
    static QByteArray archiveKey();
    static int manufacturerCodeInterval();
    // Reads the file again (tests, after a change of the root).
    static void reload();
};

} // namespace NNOX
