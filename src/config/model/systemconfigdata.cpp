/*
 * Turns the panel's system configuration record into XML and back. Writing builds the whole
 * document in memory before the file on disk is touched. Reading by path opens the file, lets the
 * QIODevice overload parse it into the record, and then keeps a copy if the content proved
 * damaged. The parser picks elements by name, and a helper handed an element must leave the reader
 * on that element's end tag, or the loops over its siblings go astray. Two flags report damage and
 * access control separately from the returned bool, because a partly read file still counts as
 * read.
 */
#include "systemconfigdata.h"

#include "platform/durablefile.h"
#include "platform/paths.h"
#include "platform/storedfile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cerrno>
#include <cstdio>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NConfig {

// The bound counts the closing row with number 0, so another language needs a larger bound as well
// as its row.
const TLanguage TSystemConfigData::m_languages[9] = {
    {44, QStringLiteral("English"), "en", "en", QLocale(QLocale::English, QLocale::UnitedStates), QString()},
    {49, QStringLiteral("Deutsch"), "de", "de", QLocale(QLocale::German, QLocale::Germany), QString()},
    {90, QStringLiteral("Türkçe"), "tr", "en", QLocale(QLocale::Turkish, QLocale::Turkey), QString()},
    {33, QStringLiteral("Français"), "fr", "en", QLocale(QLocale::French, QLocale::France), QString()},
    {34, QStringLiteral("Español"), "es", "en", QLocale(QLocale::Spanish, QLocale::Spain), QString()},
    {86, QStringLiteral("中文"), "cn", "en", QLocale(QLocale::Chinese, QLocale::China), QString()},
    {39, QStringLiteral("Italiano"), "it", "en", QLocale(QLocale::Italian, QLocale::Italy), QString()},
    {48, QStringLiteral("Polski"), "pl", "en", QLocale(QLocale::Polish, QLocale::Poland), QString()},
    {0, QString(), "", "", QLocale(), QString()},
};

namespace {

// Written for every true value and compared exactly on reading, except through isTrueIgnoringCase:
// "True" counts as off for the general settings but as on in the hour counters.
constexpr QLatin1String g_oTrue = latin1Literal("true");

// The panel output options that are stored as attributes of "Device", in the order the reader restores them.
const QStringList& outputOptions()
{
    // Writer and reader share this list, so a name added here is both stored and restored. Each
    // entry must be a valid XML attribute name.
    static const QStringList s_oOptions = {QStringLiteral("TripInversion"), QStringLiteral("WarningOutput"),
                                           QStringLiteral("ErrorOutput")};
    return s_oOptions;
}

// Counter source numbers 1..6 as stored.
const QStringList& sourceNames()
{
    // The position carries the number: index 0 is source 1, so "In1-On" at index 2 is source 3.
    // Reordering the list would change the meaning of numbers already held in a record.
    static const QStringList s_oNames = {QStringLiteral("Power-On"), QStringLiteral("Power-Off"),
                                         QStringLiteral("In1-On"),   QStringLiteral("In1-Off"),
                                         QStringLiteral("In2-On"),   QStringLiteral("In2-Off")};
    return s_oNames;
}

// Characters XML 1.0 cannot carry are dropped: written raw they would make the whole file unreadable.
QString xmlSafe(const QString& a_oText)
{
    QString oSafe;
    oSafe.reserve(a_oText.size());
    for (int i = 0; i < a_oText.size(); ++i) {
        const QChar oChar = a_oText.at(i);
        const ushort uCode = oChar.unicode();
        // A character outside the 16-bit range is two units in a QString; both halves are copied
        // together and the index steps over the second one.
        if (oChar.isHighSurrogate() && i + 1 < a_oText.size() && a_oText.at(i + 1).isLowSurrogate()) {
            oSafe += oChar;
            oSafe += a_oText.at(++i);
            continue;
        }
        // A surrogate that gets here has no partner, so it stands for no character.
        if (oChar.isSurrogate() || uCode == 0xFFFE || uCode == 0xFFFF)
            continue;
        // Tab, line feed and carriage return are the control characters XML 1.0 allows; 0x1B, for
        // instance, is dropped.
        if (uCode < 0x20 && uCode != '\t' && uCode != '\n' && uCode != '\r')
            continue;
        oSafe += oChar;
    }
    return oSafe;
}

// Character content; a carriage return goes out as a reference, as a reader turns a raw one into a line feed.
void writeText(QXmlStreamWriter& a_roWriter, const QString& a_oText)
{
    // For "a", carriage return, "b" the split gives two pieces, written as "a&#13;b". Text without
    // a carriage return is one piece and goes out with no reference.
    const QStringList oLines = xmlSafe(a_oText).split(QLatin1Char('\r'));
    for (int i = 0; i < oLines.size(); ++i) {
        if (i > 0)
            a_roWriter.writeEntityReference(QStringLiteral("#13"));
        a_roWriter.writeCharacters(oLines.at(i));
    }
}

QString boolText(bool a_bValue)
{
    return a_bValue ? QString(g_oTrue) : QStringLiteral("false");
}

bool isTrueIgnoringCase(const QStringRef& a_oText)
{
    return a_oText.compare(g_oTrue, Qt::CaseInsensitive) == 0;
}

// Numbers outside 1..6 become "off", which sourceNumber reads back as 0. A stored 7 would
// therefore come back as 0.
QString sourceName(TInt a_eSource)
{
    if (a_eSource >= 1 && a_eSource <= sourceNames().size())
        return sourceNames().at(a_eSource - 1);
    return QStringLiteral("off");
}

// The inverse of sourceName, ignoring case. "off", an empty name and an unknown name all give 0.
TInt sourceNumber(const QStringRef& a_oName)
{
    for (int i = 0; i < sourceNames().size(); ++i) {
        if (a_oName.compare(sourceNames().at(i), Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

// Paired with outputNumber: a value added here needs its name there too, or it is read back as 0.
QString outputName(TInt a_eOutput)
{
    switch (a_eOutput) {
    case 1:
        return QStringLiteral("Warning");
    case 2:
        return QStringLiteral("Error");
    default:
        return QStringLiteral("off");
    }
}

TInt outputNumber(const QStringRef& a_oName)
{
    if (a_oName.compare(QLatin1String("Warning"), Qt::CaseInsensitive) == 0)
        return 1;
    if (a_oName.compare(QLatin1String("Error"), Qt::CaseInsensitive) == 0)
        return 2;
    return 0;
}

// The way back is the "Mode" branch of readScreensaver, which compares these names with exact
// case; the two must change together.
QString screensaverModeName(TInt a_eMode)
{
    switch (a_eMode) {
    case 1:
        return QStringLiteral("PowerSave");
    case 2:
        return QStringLiteral("SlideShow");
    case 3:
        return QStringLiteral("GameOfLife");
    default:
        return QStringLiteral("off");
    }
}

// The text of a value element; child elements inside it are ignored rather than ending the whole reading.
// False for a value cut off by an XML error, which must not replace the value in the record.
bool elementText(QXmlStreamReader& a_roReader, QString& a_roText)
{
    // Leaves the reader on the element's end tag, where the calling loop expects it. Text on both
    // sides of a child element is joined: 1, a child, then 2 reads as "12".
    a_roText = a_roReader.readElementText(QXmlStreamReader::SkipChildElements);
    return !a_roReader.hasError();
}

// Reads one "Device" element; the reader stands on its start tag and ends on its end tag (or an error).
// False when the entry cannot be kept for a reason other than its type.
bool readOneDevice(QXmlStreamReader& a_roReader, CDeviceInfo& a_roDevice)
{
    bool bKeep = true;
    const QXmlStreamAttributes oAttributes = a_roReader.attributes();
    // The writer leaves the attribute out when logging is off, so a missing attribute has to mean
    // off.
    a_roDevice.m_bLogging = false;
    if (oAttributes.hasAttribute(QLatin1String("Name")))
        a_roDevice.setTypeByName(oAttributes.value(QLatin1String("Name")).toString());
    if (oAttributes.hasAttribute(QLatin1String("CanId"))) {
        bool bOk = false;
        // Three outcomes: 65535 is the largest id accepted, 65536 drops the device, and text that
        // is no unsigned number gives id 0 but keeps the device.
        const qulonglong uId = oAttributes.value(QLatin1String("CanId")).toULongLong(&bOk);
        if (bOk && uId > 0xFFFFu) {
            // Cutting it to 16 bits would silently address another node.
            qWarning() << "TSystemConfigData::readDevice() CanId out of range"
                       << oAttributes.value(QLatin1String("CanId"));
            bKeep = false;
        }
        // For an id out of range the cast does cut the value, 65537 to 1, but bKeep is false by
        // then and the caller throws the entry away.
        a_roDevice.m_u16NodeId = bOk ? static_cast<TUint16>(uId) : 0;
    }
    if (oAttributes.hasAttribute(QLatin1String("Logging")))
        a_roDevice.m_bLogging = oAttributes.value(QLatin1String("Logging")) == g_oTrue;
    // Attributes come back as tokens ending in a semicolon, in list order and ahead of the free
    // text. With "TripInversion" set and the text "abc" the options read "TripInversion;abc", the
    // form writeDevice splits again.
    for (const QString& roOption : outputOptions()) {
        if (oAttributes.value(roOption) == g_oTrue)
            a_roDevice.m_oOptions += roOption + QLatin1Char(';');
    }

    // Free option text: the character data that opens the element.
    QString oText;
    // Counts open elements, with "Device" itself as the first. A child raises the depth to 2 and
    // its end tag lowers it to 1; only the end tag of "Device" reaches 0.
    int iDepth = 1;
    a_roReader.readNext();
    while (a_roReader.isCharacters() || a_roReader.isComment()) {
        if (a_roReader.isCharacters())
            oText += a_roReader.text();
        a_roReader.readNext();
    }
    // Blank text is mere layout between tags and is left out. Other text is added untrimmed, so
    // its own spaces survive.
    if (!oText.trimmed().isEmpty())
        a_roDevice.m_oOptions += oText;

    // The rest of the element, child elements included.
    while (!a_roReader.hasError() && !a_roReader.atEnd()) {
        if (a_roReader.isStartElement())
            ++iDepth;
        else if (a_roReader.isEndElement() && --iDepth == 0)
            break;
        a_roReader.readNext();
    }
    // An XML error is not reported here; the calling loop ends on it and readXml marks the file as
    // damaged.
    return bKeep;
}

} // namespace

bool TSystemConfigData::writeXml(const QString& a_oPath) const
{
    const QString oRealPath = NPlatform::path(a_oPath);
    // toXml has finished before the write starts, so building the document cannot leave a
    // half-written file. No backup of the earlier file is asked for.
    if (!NPlatform::CDurableFile::write(oRealPath, toXml(), NPlatform::CDurableFile::NoBackup)) {
        const QString oMessage = QStringLiteral("Error: Cannot write file %1: %2\n")
                                     .arg(a_oPath, QStringLiteral("the file could not be replaced"));
        std::fputs(oMessage.toLocal8Bit().constData(), stderr);
        return false;
    }
    return true;
}

// The order of the elements is free as far as readXml goes, since it selects them by name. The
// indentation is whitespace between elements, which the reading loops pass over.
QByteArray TSystemConfigData::toXml() const
{
    QByteArray oData;
    QXmlStreamWriter oWriter(&oData);
    oWriter.setAutoFormatting(true);
    oWriter.setAutoFormattingIndent(4);
    oWriter.writeStartDocument();
    oWriter.writeStartElement(QStringLiteral("Configuration"));

    oWriter.writeTextElement(QStringLiteral("CountryCode"), QString::number(m_u16CountryCode));
    oWriter.writeTextElement(QStringLiteral("AccessControl"), boolText(m_bAccessControl));
    // Any scale but 1 is stored as Celsius; the reader mirrors this by giving 0 for any text but
    // "Fahrenheit".
    oWriter.writeTextElement(QStringLiteral("TemperatureScale"),
                             m_eTemperatureScale == 1 ? QStringLiteral("Fahrenheit") : QStringLiteral("Celsius"));

    oWriter.writeStartElement(QStringLiteral("Misc"));
    oWriter.writeTextElement(QStringLiteral("PopUps"), boolText(m_bPopUps));
    oWriter.writeStartElement(QStringLiteral("Screensaver"));
    oWriter.writeTextElement(QStringLiteral("TimeOut"), QString::number(m_uScreensaverTimeOut));
    oWriter.writeTextElement(QStringLiteral("Mode"), screensaverModeName(m_eScreensaverMode));
    oWriter.writeEndElement(); // Screensaver
    oWriter.writeTextElement(QStringLiteral("NightMode"), boolText(m_bNightMode));
    oWriter.writeTextElement(QStringLiteral("GPO"), boolText(m_bGPO));
    oWriter.writeEndElement(); // Misc

    writeCounters(oWriter);

    oWriter.writeStartElement(QStringLiteral("AttachedDevices"));
    for (const CDeviceInfo& roDevice : m_oAttachedDevices)
        writeDevice(oWriter, roDevice);
    oWriter.writeEndElement(); // AttachedDevices

    // The enumerations here are stored as bare numbers, unlike the screensaver mode, so
    // renumbering them would change what existing files mean.
    oWriter.writeTextElement(QStringLiteral("BaudRate"), QString::number(m_eBaudRate));
    oWriter.writeTextElement(QStringLiteral("NodeID"), QString::number(m_uNodeId));
    oWriter.writeTextElement(QStringLiteral("J1939BaudRate"), QString::number(m_eJ1939BaudRate));
    oWriter.writeTextElement(QStringLiteral("J1939NodeID"), QString::number(m_uJ1939NodeId));

    oWriter.writeEndElement(); // Configuration
    oWriter.writeEndDocument();
    return oData;
}

void TSystemConfigData::writeDevice(QXmlStreamWriter& a_roWriter, const CDeviceInfo& a_roDevice) const
{
    a_roWriter.writeStartElement(QStringLiteral("Device"));
    a_roWriter.writeAttribute(QStringLiteral("Name"), a_roDevice.getTypeName());
    a_roWriter.writeAttribute(QStringLiteral("CanId"), QString::number(a_roDevice.m_u16NodeId));
    // Written only when set; readOneDevice takes the missing attribute as false.
    if (a_roDevice.m_bLogging)
        a_roWriter.writeAttribute(QStringLiteral("Logging"), g_oTrue);

    // The stream writer accepts attributes only before any content, so the free text is collected
    // in oRest and written after the loop. "TripInversion;abc;TripInversion" gives one attribute
    // and the content "abc".
    if (!a_roDevice.m_oOptions.isEmpty()) {
        // Output options become attributes when a whole token names one; a repeated token is written once,
        // as an attribute may appear only once in an element. Every other token stays in the content.
        QStringList oWritten;
        QString oRest;
        // Empty parts are kept so that free text comes back unchanged: "a;;b" is rebuilt as
        // "a;;b;" and loses its last semicolon below.
        for (const QString& roPart : a_roDevice.m_oOptions.split(QLatin1Char(';'), Qt::KeepEmptyParts)) {
            if (outputOptions().contains(roPart)) {
                if (!oWritten.contains(roPart)) {
                    a_roWriter.writeAttribute(roPart, g_oTrue);
                    oWritten << roPart;
                }
            } else {
                oRest += roPart + QLatin1Char(';');
            }
        }
        if (!oRest.isEmpty()) {
            // Takes off the one separator the loop put after the last token.
            oRest.chop(1);
            writeText(a_roWriter, oRest);
        }
    }
    a_roWriter.writeEndElement(); // Device
}

void TSystemConfigData::writeCounters(QXmlStreamWriter& a_roWriter) const
{
    a_roWriter.writeStartElement(QStringLiteral("HourCounter"));
    a_roWriter.writeAttribute(QStringLiteral("Enable"), boolText(m_oHourCounter.m_bEnable));
    for (const NCounter::TCounterConfig& roCounter : m_oHourCounter.m_oCounters) {
        a_roWriter.writeStartElement(QStringLiteral("Counter"));
        a_roWriter.writeAttribute(QStringLiteral("Source"), sourceName(roCounter.m_eSource));
        // Names and units pass through xmlSafe, as a character XML forbids does the same harm in
        // an attribute as in content.
        a_roWriter.writeAttribute(QStringLiteral("Name"), xmlSafe(roCounter.m_oName));
        a_roWriter.writeAttribute(QStringLiteral("Unit"), xmlSafe(roCounter.m_oUnit));
        a_roWriter.writeAttribute(QStringLiteral("Show-Starts"), boolText(roCounter.m_bShowStarts));
        // Must stay the first child of "Counter", because readCounters looks for the alarm nowhere
        // else.
        a_roWriter.writeStartElement(QStringLiteral("Alarm"));
        a_roWriter.writeAttribute(QStringLiteral("Enable"), boolText(roCounter.m_bAlarm));
        a_roWriter.writeAttribute(QStringLiteral("Limit"), QString::number(roCounter.m_uLimit));
        a_roWriter.writeAttribute(QStringLiteral("Reverse"), boolText(roCounter.m_bReverse));
        a_roWriter.writeAttribute(QStringLiteral("Output"), outputName(roCounter.m_eOutput));
        a_roWriter.writeEndElement(); // Alarm
        a_roWriter.writeEndElement(); // Counter
    }
    a_roWriter.writeEndElement(); // HourCounter
}

// False means that nothing was taken from the file. True can still come with m_bLastReadDamaged
// set, when the XML broke off part way; the values before the break are then in the record. A
// missing file gives false with the damage flag clear, which sets it apart from an unreadable one.
bool TSystemConfigData::readXml(const QString& a_oPath)
{
    const QString oRealPath = NPlatform::path(a_oPath);
    // Both flags are cleared before the open, as the failure branches return without reaching the
    // other overload and would otherwise leave the answer of an earlier read.
    m_bLastReadDamaged = false;
    m_bLastReadSaysProtected = false;
    // Opened without blocking and checked on the open file: a FIFO in its place must not stop the start. The
    // reading itself is bounded, so a huge file is read up to the bound and counts as cut off.
    QFile oFile;
    // The largest possible limit keeps the open from refusing a file for its size; the other
    // overload applies the real bound and still reads what lies within it.
    const NPlatform::CStoredFile::EResult eOpen =
        NPlatform::CStoredFile::open(oRealPath, oFile, std::numeric_limits<qint64>::max());
    switch (eOpen) {
    case NPlatform::CStoredFile::Ok:
        break;
    case NPlatform::CStoredFile::Missing:
        qCritical().noquote() << QStringLiteral("Error ") + a_oPath;
        return false;
    case NPlatform::CStoredFile::NotRegular:
    case NPlatform::CStoredFile::Dangling:
        // Nothing in it can be read; it goes aside so that a new file can take its place.
        m_bLastReadDamaged = true;
        qWarning().noquote() << QStringLiteral("No Config: ") + a_oPath << NPlatform::CStoredFile::describe(eOpen);
        // The entry itself is moved out of the way here, whereas keepDamagedCopy leaves the
        // original in place.
        NPlatform::CStoredFile::setAside(oRealPath);
        return false;
    default:
        // There but unreadable: a settings file that cannot be read is damaged, never taken for a new panel.
        m_bLastReadDamaged = true;
        qWarning().noquote() << QStringLiteral("No Config: ") + a_oPath << NPlatform::CStoredFile::describe(eOpen);
        keepDamagedCopy(oRealPath);
        return false;
    }
    const bool bOk = readXml(oFile, a_oPath);
    oFile.close();
    // The flag was set by the parsing overload, so the copy is made after the content has been
    // judged and the file closed.
    if (m_bLastReadDamaged)
        keepDamagedCopy(oRealPath);
    return bOk;
}

// Can be used on any open device; it sets the flags but keeps no copy, which is left to the path
// overload. A sequential device has no dependable size and so takes the bounded read.
bool TSystemConfigData::readXml(QIODevice& a_roDevice, const QString& a_oName)
{
    // Bounded: a huge file must not take the panel's memory; what lies beyond the bound counts as cut off.
    QByteArray oData = !a_roDevice.isSequential() && a_roDevice.size() <= m_iMAX_FILE_SIZE
                           ? a_roDevice.readAll()
                           : a_roDevice.read(m_iMAX_FILE_SIZE + 1);
    // The bounded read asks for one byte more than allowed, which tells a full file from an
    // oversized one: exactly m_iMAX_FILE_SIZE bytes is accepted, one more is damage.
    m_bLastReadDamaged = oData.size() > m_iMAX_FILE_SIZE;
    // What the file says about access control even where the reading below cannot reach it.
    m_bLastReadSaysProtected = oData.contains("<AccessControl>true</AccessControl>");
    if (m_bLastReadDamaged) {
        // The part within the bound is still parsed. A document cut this way normally ends in an
        // XML error, and the elements before the cut are kept.
        oData.truncate(int(m_iMAX_FILE_SIZE));
        qWarning() << "TSystemConfigData::readXml()" << a_oName << "larger than" << m_iMAX_FILE_SIZE << "bytes";
    }

    QXmlStreamReader oReader(oData);
    // A document type declaration is the only way to bring entities in; none is expanded, the file is damaged.
    while (!oReader.atEnd() && !oReader.isStartElement()) {
        oReader.readNext();
        if (oReader.isDTD()) {
            m_bLastReadDamaged = true;
            qWarning() << "TSystemConfigData::readXml()" << a_oName << "document type declaration refused";
            qWarning().noquote() << QStringLiteral("No Config: ") + a_oName;
            return false;
        }
    }
    // Up to this check no setting has been changed, so a refused document leaves the record's
    // values as they were.
    if (!oReader.isStartElement() || oReader.name() != QLatin1String("Configuration")) {
        // Empty, no element at all, or a root of another name (one flipped bit is enough): not a configuration.
        m_bLastReadDamaged = true;
        qWarning().noquote() << QStringLiteral("No Config: ") + a_oName;
        return false;
    }
    // Held apart from the record until the loop is over, so that the member never takes a code
    // that has not been looked up. A file without the element leaves 0, which is looked up like
    // any other code.
    TUint16 u16CountryCode = 0;
    QString oText;
    // Every branch has to use up its element to the end tag. A branch that did not would make the
    // next call descend into that element's children. Settings without an element in the file keep
    // the value the record already had.
    while (oReader.readNextStartElement()) {
        const QStringRef oName = oReader.name();
        if (oName == QLatin1String("CountryCode")) {
            if (elementText(oReader, oText))
                u16CountryCode = static_cast<TUint16>(oText.toLongLong());
        } else if (oName == QLatin1String("AccessControl")) {
            if (elementText(oReader, oText))
                m_bAccessControl = oText == g_oTrue;
        } else if (oName == QLatin1String("TemperatureScale")) {
            if (elementText(oReader, oText))
                m_eTemperatureScale = oText == QLatin1String("Fahrenheit") ? 1 : 0;
        } else if (oName == QLatin1String("BaudRate")) {
            // Text that is no number gives 0 here and in the node id branches; no range is checked
            // at this point.
            if (elementText(oReader, oText))
                m_eBaudRate = oText.toInt();
        } else if (oName == QLatin1String("NodeID")) {
            if (elementText(oReader, oText))
                m_uNodeId = static_cast<TUint>(oText.toInt());
        } else if (oName == QLatin1String("J1939BaudRate")) {
            if (elementText(oReader, oText))
                m_eJ1939BaudRate = oText.toInt();
        } else if (oName == QLatin1String("J1939NodeID")) {
            if (elementText(oReader, oText))
                m_uJ1939NodeId = static_cast<TUint>(oText.toInt());
        } else if (oName == QLatin1String("Misc")) {
            readMisc(oReader);
        } else if (oName == QLatin1String("AttachedDevices")) {
            readDevice(oReader);
        } else if (oName == QLatin1String("HourCounter")) {
            readCounters(oReader);
        } else {
            oReader.skipCurrentElement();
        }
    }
    // The loop ends in the same way at the closing tag and at an error, so the error has to be
    // asked for here.
    if (oReader.hasError()) {
        m_bLastReadDamaged = true;
        qWarning() << "TSystemConfigData::readXml()" << a_oName << oReader.lineNumber() << oReader.errorString();
    }

    // Also runs after an XML error: if the break came before "CountryCode", the 0 left above is
    // looked up and, when not supported, replaced by 44, English.
    if (m_oLanguages.contains(u16CountryCode)) {
        m_u16CountryCode = u16CountryCode;
    } else {
        qWarning() << "CSystemConfiguration::readXml() LanguageCode not Supported:" << u16CountryCode;
        m_u16CountryCode = 44;
    }
    return true;
}

// Tries ".bad", then ".bad.1" up to ".bad.999", and takes the first free name. A linked copy
// shares its bytes with the settings file, so it keeps the damaged content only if that file is
// later replaced rather than rewritten in place.
void TSystemConfigData::keepDamagedCopy(const QString& a_oRealPath)
{
    // A hard link costs nothing and cannot be cut. Copies are numbered and never replaced; one that is already a
    // link to this very file (a later start finding the same damage) is enough.
    struct stat oFile {};
    if (::stat(QFile::encodeName(a_oRealPath).constData(), &oFile) != 0)
        return;
    const QString oBad = a_oRealPath + QStringLiteral(".bad");
    const QString oTmp = oBad + QStringLiteral(".tmp");
    const QByteArray oTmpName = QFile::encodeName(oTmp);
    // The temporary copy is made at most once and then offered to further names if the first one
    // is taken.
    bool bCopied = false;
    for (int i = 0; i < 1000; ++i) {
        const QString oName = i == 0 ? oBad : oBad + QLatin1Char('.') + QString::number(i);
        const QByteArray oEncoded = QFile::encodeName(oName);
        struct stat oCopy {};
        // lstat looks at the name itself, so even a symbolic link leading nowhere counts as taken.
        if (::lstat(oEncoded.constData(), &oCopy) == 0) {
            // Equal device and inode numbers mean two names of one file, so this damage has been
            // kept already.
            if (oCopy.st_dev == oFile.st_dev && oCopy.st_ino == oFile.st_ino)
                return;
            continue;
        }
        if (::link(QFile::encodeName(a_oRealPath).constData(), oEncoded.constData()) == 0) {
            // The new name is an entry in the directory, so it is the directory that has to be
            // synced.
            NPlatform::CDurableFile::syncDirectory(QFileInfo(a_oRealPath).absolutePath());
            return;
        }
        // Someone else took the name between the lstat and the link; link never replaces an
        // existing name, so the next number is tried.
        if (errno == EEXIST)
            continue;
        // No hard links here: a copy under a temporary name, linked to the free name so none is replaced.
        if (!bCopied) {
            ::unlink(oTmpName.constData());
            bCopied = NPlatform::CStoredFile::copy(a_oRealPath, oTmp);
            if (!bCopied)
                break;
        }
        if (::link(oTmpName.constData(), oEncoded.constData()) == 0) {
            ::unlink(oTmpName.constData());
            NPlatform::CDurableFile::syncDirectory(QFileInfo(a_oRealPath).absolutePath());
            return;
        }
        // Other errors do not depend on the name, so further numbers would fail alike.
        if (errno != EEXIST)
            break;
    }
    ::unlink(oTmpName.constData());
    // Reached when the copy or the link failed or when all 1000 names were taken. The loss is only
    // logged; the result of the read does not change.
    qWarning() << "TSystemConfigData::readXml()" << "no copy kept of the damaged file" << a_oRealPath;
}

// Starts on the "Misc" start tag and ends on its end tag. Only the exact text "true" switches a
// setting on; a setting that is absent stays as it was.
void TSystemConfigData::readMisc(QXmlStreamReader& a_roReader)
{
    QString oText;
    while (a_roReader.readNextStartElement()) {
        const QStringRef oName = a_roReader.name();
        if (oName == QLatin1String("PopUps")) {
            if (elementText(a_roReader, oText))
                m_bPopUps = oText == g_oTrue;
        } else if (oName == QLatin1String("NightMode")) {
            if (elementText(a_roReader, oText))
                m_bNightMode = oText == g_oTrue;
        } else if (oName == QLatin1String("GPO")) {
            if (elementText(a_roReader, oText))
                m_bGPO = oText == g_oTrue;
        } else if (oName == QLatin1String("Screensaver")) {
            readScreensaver(a_roReader);
        } else {
            a_roReader.skipCurrentElement();
        }
    }
}

// "Mode" and the older "Activated" set the same member, so in a file holding both the later one
// wins. An unknown mode name gives 0, the value written as "off".
void TSystemConfigData::readScreensaver(QXmlStreamReader& a_roReader)
{
    QString oText;
    while (a_roReader.readNextStartElement()) {
        const QStringRef oName = a_roReader.name();
        if (oName == QLatin1String("TimeOut")) {
            if (elementText(a_roReader, oText))
                m_uScreensaverTimeOut = oText.toUInt();
        } else if (oName == QLatin1String("Mode")) {
            if (elementText(a_roReader, oText)) {
                if (oText == QLatin1String("PowerSave"))
                    m_eScreensaverMode = 1;
                else if (oText == QLatin1String("SlideShow"))
                    m_eScreensaverMode = 2;
                else if (oText == QLatin1String("GameOfLife"))
                    m_eScreensaverMode = 3;
                else
                    m_eScreensaverMode = 0;
            }
        } else if (oName == QLatin1String("Activated")) {
            // Older files only knew on (power save) and off.
            if (elementText(a_roReader, oText))
                m_eScreensaverMode = oText == g_oTrue ? 1 : 0;
        } else {
            a_roReader.skipCurrentElement();
        }
    }
}

void TSystemConfigData::readDevice(QXmlStreamReader& a_roReader)
{
    // The stored list replaces the one in the record, so an empty "AttachedDevices" removes all
    // devices, while a file without the element leaves them alone. Devices read before an XML
    // error stay in the list, unlike the counters.
    m_oAttachedDevices.clear();
    while (a_roReader.readNextStartElement()) {
        if (a_roReader.name() == QLatin1String("Device")) {
            // Taken now because readOneDevice moves the reader past the start tag and its
            // attributes, and the warning below needs the name as stored.
            const QString oTypeName = a_roReader.attributes().value(QLatin1String("Name")).toString();
            CDeviceInfo oDevice(eDeviceType_Unknown);
            // Has to run for unknown types as well, as it is what brings the reader to the end of
            // the element.
            const bool bKeep = readOneDevice(a_roReader, oDevice);
            if (oDevice.m_eType == eDeviceType_Unknown)
                qWarning() << "TSystemConfigData::readDevice()   Unknowen Device" << oTypeName;
            else if (bKeep)
                m_oAttachedDevices.append(oDevice);
        } else {
            qWarning() << "TSystemConfigData::readDevice()   Unknowen Element " << a_roReader.name();
            a_roReader.skipCurrentElement();
        }
    }
}

void TSystemConfigData::readCounters(QXmlStreamReader& a_roReader)
{
    // Filled apart from the record, so the present counters stay untouched until the whole block
    // has been read.
    NCounter::THourCounterConfig oConfig;
    oConfig.m_bEnable = isTrueIgnoringCase(a_roReader.attributes().value(QLatin1String("Enable")));

    while (a_roReader.readNextStartElement()) {
        if (a_roReader.name() != QLatin1String("Counter")) {
            a_roReader.skipCurrentElement();
            continue;
        }
        NCounter::TCounterConfig oCounter;
        const QXmlStreamAttributes oAttributes = a_roReader.attributes();
        // The attribute tests keep the defaults of TCounterConfig for whatever is absent; without
        // them a missing "Name" would be stored as an empty one.
        if (oAttributes.hasAttribute(QLatin1String("Source")))
            oCounter.m_eSource = sourceNumber(oAttributes.value(QLatin1String("Source")));
        if (oAttributes.hasAttribute(QLatin1String("Name")))
            oCounter.m_oName = oAttributes.value(QLatin1String("Name")).toString();
        if (oAttributes.hasAttribute(QLatin1String("Unit")))
            oCounter.m_oUnit = oAttributes.value(QLatin1String("Unit")).toString();
        if (oAttributes.hasAttribute(QLatin1String("Show-Starts")))
            oCounter.m_bShowStarts = isTrueIgnoringCase(oAttributes.value(QLatin1String("Show-Starts")));

        // Only the first child can carry the alarm.
        if (a_roReader.readNextStartElement()) {
            // Without any child element the reader already stands on the end tag of "Counter", and
            // skipping there would run past it into the following counters.
            if (a_roReader.name() == QLatin1String("Alarm")) {
                const QXmlStreamAttributes oAlarm = a_roReader.attributes();
                if (oAlarm.hasAttribute(QLatin1String("Enable")))
                    oCounter.m_bAlarm = isTrueIgnoringCase(oAlarm.value(QLatin1String("Enable")));
                if (oAlarm.hasAttribute(QLatin1String("Limit")))
                    oCounter.m_uLimit = oAlarm.value(QLatin1String("Limit")).toUInt();
                if (oAlarm.hasAttribute(QLatin1String("Reverse")))
                    oCounter.m_bReverse = isTrueIgnoringCase(oAlarm.value(QLatin1String("Reverse")));
                if (oAlarm.hasAttribute(QLatin1String("Output")))
                    oCounter.m_eOutput = outputNumber(oAlarm.value(QLatin1String("Output")));
            }
            a_roReader.skipCurrentElement(); // the first child
            // With an alarm and one more child, the first skip ends on the alarm's end tag and
            // this one on that of "Counter". Without it the outer loop could meet that end tag,
            // take it for the end of "HourCounter" and lose the remaining counters.
            a_roReader.skipCurrentElement(); // the rest of "Counter"
        }
        // A counter without an alarm is added too, with the alarm defaults.
        oConfig.m_oCounters.append(oCounter);
    }
    // A block cut off by an XML error is not taken half-read.
    if (!a_roReader.hasError())
        m_oHourCounter = oConfig;
}

} // namespace NConfig
