#pragma once

#include "noxconfig.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

namespace NNOX {

// Why a stored NOx file (a real path) cannot be read, told without opening it: a FIFO, device or directory in its
// place, or more than 1 MiB. Empty for a regular file of fitting size, or when nothing is there.
QString storedFileProblem(const QString& a_oPath);

// Logs once to the event log that a stored NOx file cannot be used, naming the file and the reason.
void reportStoredFile(const QString& a_oPath, const QString& a_oReason);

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
    // settings record per engine element (at most two) are set; on any failure nothing is taken. Something
    // other than a regular file of at most 1 MiB is not opened (eOpenError) and is reported.
    static int load(const QString& a_oPath, TNoxCarrierInfo& a_roCarrier, QList<CNoxEngineConfig>& a_roEngines);
    static bool save(const QString& a_oPath, const TNoxCarrierInfo& a_oCarrier,
                     const QList<CNoxEngineConfig>& a_oEngines);
};

// The closed interval of five-digit manufacturer codes that unlock a simulation kind.
struct TNoxCodeInterval
{
    uint32_t m_u32First = 0;
    uint32_t m_u32Last = 0;

    bool contains(uint32_t a_u32Code) const { return a_u32Code >= m_u32First && a_u32Code <= m_u32Last; }
};

// Secrets of the NOx monitor, read from a 0600 file in the secure folder ("DayFileKey" and "ArchiveKey" as texts,
// "ManufacturerCodeInterval" as [first, last] of five digits); built-in values for what is missing, the interval's
// built-in value also when it is malformed. A key file that is there but cannot be used (not a regular file, a
// dangling link, too large, unreadable, no JSON object, a key that is not a text) is reported once (event log,
// logbooks, panel) and nothing may be signed until it is mended: writers read it again by reload() before each
// batch and ask isUsable(). One readable by group or others is used, set to 0600 and warned of once. Never logged.
class CNoxSecrets
{
public:
    static const QString m_oFILE_PATH;

    static QByteArray dayFileKey();
    static QByteArray archiveKey();
    static TNoxCodeInterval manufacturerCodeInterval();
    // The one check of a manufacturer code (the answer of the PIN keyboard as an unsigned decimal number).
    static bool isManufacturerCode(uint32_t a_u32Code);
    // False while a site key file exists but cannot be used; problem() then says why.
    static bool isUsable();
    static QString problem();
    // Reads the file again at the next use (tests, after a change of the root, a writer waiting for a mended file).
    static void reload();
    // Makes the store before an owner that outlives static start-up, without reading the file.
    static void prepare();
};
} // namespace NNOX
