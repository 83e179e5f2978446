#pragma once

#include "common/base/types.h"
#include "counterconfig.h"
#include "deviceinfo.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QString>

class QIODevice;
class QXmlStreamReader;
class QXmlStreamWriter;

namespace NConfig {

// One language of the panel; the telephone country code is its identity everywhere.
struct TLanguage
{
    TUint16 m_u16CountryCode = 0;
    QString m_oName;
    char m_acTranslationCode[4] = {0, 0, 0, 0}; // two ASCII letters, NUL-padded
    char m_acHelpCode[4] = {0, 0, 0, 0};        // "de" for German, "en" for all others
    QLocale m_oLocale;
    QString m_oTranslationFile;                 // path of the translation found; empty in the fixed table
};

// All settings of the panel itself, stored as "Configuration.xml".
class TSystemConfigData
{
public:
    TSystemConfigData() = default;

    TUint m_uDefaultNodeId = 66;
    QMap<TUint16, TLanguage> m_oLanguages;
    TUint16 m_u16CountryCode = 44;
    bool m_bAccessControl = false;
    TInt m_eTemperatureScale = 0;     // 0 Celsius, 1 Fahrenheit
    bool m_bPopUps = true;
    TInt m_eScreensaverMode = 0;      // 0 off, 1 power save, 2 slide show, 3 Game of Life
    TUint m_uScreensaverTimeOut = 10; // minutes
    bool m_bNightMode = false;
    bool m_bGPO = false;
    TInt m_eBaudRate = 3;             // NCan::EBaudrateIndex numbering
    TUint m_uNodeId = 66;
    TInt m_eJ1939BaudRate = 3;
    TUint m_uJ1939NodeId = 0;
    QList<CDeviceInfo> m_oAttachedDevices;
    NCounter::THourCounterConfig m_oHourCounter;

    // The fixed language table; the row with country code 0 ends it.
    static const TLanguage m_languages[9];

    // Writes the whole record durably to a_oPath (a panel path); false when it was not stored, the old file
    // then stays as it was.
    bool writeXml(const QString& a_oPath) const;
    // Fills the record from a_oPath; false when the file does not open or is not a configuration.
    // A damaged file is kept beside it as "<name>.bad" (then "<name>.bad.1", ...) before anything can be written
    // over it; a FIFO, directory or dangling link in its place is moved aside the same way.
    bool readXml(const QString& a_oPath);

    // The document writeXml stores.
    QByteArray toXml() const;
    // readXml on an open device; a_oName only names the source in messages.
    bool readXml(QIODevice& a_roDevice, const QString& a_oName);
    // The last read met a file over the size bound, cut off, holding an XML error or a document type
    // declaration (entities are never expanded), empty, with a root element of another name, unreadable, or
    // something else than a regular file in its place. What was read before the fault stays in the record.
    bool lastReadDamaged() const { return m_bLastReadDamaged; }
    // The text of the last file read holds access control switched on, whether or not the reading got there.
    bool lastReadSaysProtected() const { return m_bLastReadSaysProtected; }

    static constexpr qint64 m_iMAX_FILE_SIZE = 1024 * 1024;

protected:
    bool m_bLastReadDamaged = false;
    bool m_bLastReadSaysProtected = false;

    static void keepDamagedCopy(const QString& a_oRealPath);

    void readMisc(QXmlStreamReader& a_roReader);
    void readScreensaver(QXmlStreamReader& a_roReader);
    void readDevice(QXmlStreamReader& a_roReader);
    void readCounters(QXmlStreamReader& a_roReader);
    void writeDevice(QXmlStreamWriter& a_roWriter, const CDeviceInfo& a_roDevice) const;
    void writeCounters(QXmlStreamWriter& a_roWriter) const;
};

} // namespace NConfig
