/*
 * Turns a scanner's channels, groups and output routing into an XML document and back, and holds
 * the channel and group counts below the model limits. Saving runs from writeFile through
 * writeConfiguration into memory, and the finished bytes go to CDurableFile. Loading runs from
 * readFile, which gets the bytes from CStoredFile, to readConfiguration, which hands one stream
 * reader in turn to readChannels, readGroups and readOutputs. The reader checks the consecutive
 * Ids and the Number counts that the writer produces, so both sides must change together. Whether
 * a channel is known is not stored by itself; it follows from the presence of its settings.
 */
#include "varnotek_xml.h"

#include "platform/durablefile.h"
#include "platform/storedfile.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace NCommunication {
namespace NCANopen {

// The position of a letter is its sensor type number, matching ESensorType: J is 1, K is 2, E is
// 9. Positions 0 and 3 hold '?' because no thermocouple letter has those numbers, so inserting or
// removing a character would shift the types after it.
const QString CVarnotekData::m_SensorTypes = QStringLiteral("?JK?NRSTBE");
const QString CVarnotekData::m_DefaultGroupChars = QStringLiteral("ABCDE");

namespace {

// A channel or group carrying this text as its name makes the whole read fail.
const QString g_oINVALID = QStringLiteral("$$$invalid$$$");
// The leading space matters: limitValue cuts the text at the first space to separate the number
// from the unit.
const QString g_oUNIT = QStringLiteral(" \u00B0C");

// Keeps six significant digits, so 120.0f becomes "120 °C" and 1234.567f becomes "1234.57 °C".
QString limitText(float a_fValue)
{
    return QString::number(double(a_fValue), 'g', 6) + g_oUNIT;
}

// Reverses limitText: "120 °C" splits into "120" and the unit, and only the first part is
// converted. Blank text, or a number with the unit attached without a space, gives 0.
float limitValue(const QString& a_oText)
{
    const QString oFirst = a_oText.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
    bool bOk = false;
    const float fValue = float(oFirst.toDouble(&bOk));
    // A limit the float cannot hold is no number either.
    return bOk && std::isfinite(fValue) ? fValue : 0.0f;
}

// Numbers separated by ','; the first part that is no number ends the list. Returns false when that happened.
bool numberList(const QString& a_oText, int a_iMin, int a_iMax, QList<int>& a_roList)
{
    for (const QString& roPart : a_oText.split(QLatin1Char(','))) {
        bool bOk = false;
        const int iValue = roPart.trimmed().toInt(&bOk);
        if (!bOk)
            return false;
        // Out-of-range entries (a hand-edited file) are skipped rather than trusted as indexes.
        if (iValue >= a_iMin && iValue <= a_iMax)
            a_roList.append(iValue);
    }
    return true;
}

// Counterpart of numberList. An empty list gives empty text, which numberList rejects because its
// single part is no number; the writer therefore leaves out elements for empty lists.
QString joined(const QList<int>& a_roList)
{
    QStringList oParts;
    for (int iValue : a_roList)
        oParts << QString::number(iValue);
    return oParts.join(QLatin1Char(','));
}

// The reader standing on the start element a_oName, or, failing that, the first one in document order.
bool findStart(QXmlStreamReader& a_roXml, const QString& a_oName)
{
    if (a_roXml.isStartElement() && a_roXml.name() == a_oName)
        return true;
    // The wanted element is not the current one, so the search starts again from the first byte.
    // This needs a seekable device; setDevice also resets the parser, which lets a search succeed
    // even after an earlier one ran to the end.
    QIODevice* poDevice = a_roXml.device();
    if (poDevice == nullptr || !poDevice->seek(0))
        return false;
    a_roXml.setDevice(poDevice);
    while (!a_roXml.atEnd()) {
        if (a_roXml.readNext() == QXmlStreamReader::StartElement && a_roXml.name() == a_oName)
            return true;
    }
    return false;
}

// Moves to the next start element at whatever depth, or to the end of the document if there is
// none.
void nextStart(QXmlStreamReader& a_roXml)
{
    while (!a_roXml.atEnd() && a_roXml.readNext() != QXmlStreamReader::StartElement) {
    }
}

// Skips the rest of the element the reader is in.
void skipRest(QXmlStreamReader& a_roXml)
{
    // The first call leaves the unrecognised child, the loop then skips its later siblings.
    // Afterwards the reader stands on the end tag of the parent.
    a_roXml.skipCurrentElement();
    while (a_roXml.readNextStartElement())
        a_roXml.skipCurrentElement();
}

} // namespace

// Returns a copy. An index out of range gives a default channel, whose known flag is true, so the
// flag does not tell that the channel exists.
CVarnotekData::TChannel CVarnotekData::getChannel(TUint a_uIndex) const
{
    return a_uIndex < TUint(m_oChannels.size()) ? m_oChannels.at(int(a_uIndex)) : TChannel();
}

CVarnotekData::TGroup CVarnotekData::getGroup(TUint a_uIndex) const
{
    return a_uIndex < TUint(m_oGroups.size()) ? m_oGroups.at(int(a_uIndex)) : TGroup();
}

// Type 2 gives "K"; a number outside the table gives "?", the same as types 0 and 3.
QString CVarnotekData::getSensorTypeLetter(int a_iType)
{
    return a_iType >= 0 && a_iType < m_SensorTypes.size() ? QString(m_SensorTypes.at(a_iType)) : QStringLiteral("?");
}

// A name set by the user wins; otherwise group 0 is "A", group 1 is "B" and so on up to "E", and
// other indexes give an empty string.
QString CVarnotekData::getGroupName(const TGroup& a_roGroup, int a_iGroup)
{
    if (!a_roGroup.name.isEmpty())
        return a_roGroup.name;
    return a_iGroup >= 0 && a_iGroup < m_DefaultGroupChars.size() ? QString(m_DefaultGroupChars.at(a_iGroup))
                                                                    : QString();
}

bool CVarnotekData::AdjustCannels(TUint a_NumberOfChannels)
{
    if (a_NumberOfChannels >= m_uCHANNEL_LIMIT) {
        qWarning() << "CVarnotekData::AdjustCannels" << "a_NumberOfChannels<30" << a_NumberOfChannels;
        return false;
    }
    const int iOld = m_oChannels.size();
    m_oChannels.resize(int(a_NumberOfChannels));
    // A new TChannel starts with known set, so padded entries must be cleared here or their
    // defaults would be written out as real settings. When the list shrinks the loop does not run.
    for (int i = iOld; i < m_oChannels.size(); ++i)
        m_oChannels[i].known = false;
    m_uNumberOfChannels = a_NumberOfChannels;
    return true;
}

bool CVarnotekData::AdjustGroups(TUint a_NumberOfGroup)
{
    // With a limit of 5, at most 4 groups are accepted.
    if (a_NumberOfGroup >= m_uGROUP_LIMIT) {
        qWarning() << "CVarnotekData::AdjustGroups" << "a_NumberOfGroup<5" << a_NumberOfGroup;
        return false;
    }
    m_oGroups.resize(int(a_NumberOfGroup));
    m_uNumberOfGroups = a_NumberOfGroup;
    return true;
}

// Trims the caller's string in place and looks only at its first character, in either case: " k"
// gives 2. Empty, '?' and unlisted letters give 1 (J), so types written as "?" come back as J. The
// early test for '?' keeps indexOf from returning position 0.
int CVarnotekData::sensorTypeFromLetter(QString& a_roText)
{
    a_roText = a_roText.trimmed();
    if (a_roText.isEmpty() || a_roText.startsWith(QLatin1Char('?')))
        return 1;
    const int iType = m_SensorTypes.indexOf(a_roText.at(0), 0, Qt::CaseInsensitive);
    return iType < 0 ? 1 : iType;
}

bool CVarnotekData::writeConfiguration(QIODevice* a_poDevice) const
{
    if (a_poDevice == nullptr)
        return false;
    QXmlStreamWriter oXml(a_poDevice);
    oXml.setAutoFormatting(false);
    const QString oNoError = QStringLiteral("Unknown error");
    // A device that already carries an error text is refused before anything is written, because
    // the same comparison at the end could not tell an old error from a new one.
    if (a_poDevice->errorString() != oNoError)
        return false;
    oXml.writeStartDocument();
    oXml.writeDTD(QStringLiteral("<!DOCTYPE VarnotekConfiguration SYSTEM \"VelDoctypes.dtd\">"));
    oXml.writeStartElement(QStringLiteral("VarnotekConfiguration"));

    oXml.writeStartElement(QStringLiteral("Channels"));
    oXml.writeAttribute(QStringLiteral("Number"), QString::number(m_oChannels.size()));
    for (int i = 0; i < m_oChannels.size(); ++i) {
        const TChannel& roChannel = m_oChannels.at(i);
        oXml.writeStartElement(QStringLiteral("Channel"));
        oXml.writeAttribute(QStringLiteral("Id"), QString::number(i));
        if (!roChannel.name.isEmpty())
            oXml.writeTextElement(QStringLiteral("ChannelName"), roChannel.name);
        if (!roChannel.tag.isEmpty())
            oXml.writeTextElement(QStringLiteral("ChannelTag"), roChannel.tag);
        // Writing any of the settings below would make readChannels mark the channel as known, so
        // the element is closed after name and tag.
        if (!roChannel.known) {
            oXml.writeEndElement();
            continue;
        }
        oXml.writeTextElement(QStringLiteral("SensorType"), getSensorTypeLetter(roChannel.sensorType));
        oXml.writeTextElement(QStringLiteral("SensorEnable"),
                              roChannel.enabled ? QStringLiteral("true") : QStringLiteral("false"));
        oXml.writeTextElement(QStringLiteral("WarningLow"), limitText(roChannel.warningLow));
        oXml.writeTextElement(QStringLiteral("WarningHigh"), limitText(roChannel.warningHigh));
        oXml.writeTextElement(QStringLiteral("AlertHigh"), limitText(roChannel.alertHigh));
        oXml.writeEndElement();
    }
    oXml.writeEndElement();

    if (!m_oGroups.isEmpty()) {
        oXml.writeStartElement(QStringLiteral("Groups"));
        oXml.writeAttribute(QStringLiteral("Number"), QString::number(m_oGroups.size()));
        for (int i = 0; i < m_oGroups.size(); ++i) {
            const TGroup& roGroup = m_oGroups.at(i);
            oXml.writeStartElement(QStringLiteral("Group"));
            oXml.writeAttribute(QStringLiteral("Id"), QString::number(i));
            if (!roGroup.name.isEmpty())
                oXml.writeAttribute(QStringLiteral("GroupName"), roGroup.name);
            // AverageShown is written only together with members; a group without members reads
            // back with the flag off.
            if (!roGroup.members.isEmpty()) {
                // The method is const, so a copy is sorted and the group's own order stays.
                QList<int> oMembers = roGroup.members;
                std::sort(oMembers.begin(), oMembers.end());
                oXml.writeTextElement(QStringLiteral("MemberChannels"), joined(oMembers));
                oXml.writeTextElement(QStringLiteral("AverageShown"),
                                      roGroup.averageShown ? QStringLiteral("true") : QStringLiteral("false"));
            }
            oXml.writeEndElement();
        }
        oXml.writeEndElement();
    }

    // ErrorChannels must come before WarningChannels, since readOutputs looks for them in that
    // order.
    if (!m_oErrorChannels.isEmpty() || !m_oWarningChannels.isEmpty()) {
        oXml.writeStartElement(QStringLiteral("DigitalOutputs"));
        if (!m_oErrorChannels.isEmpty())
            oXml.writeTextElement(QStringLiteral("ErrorChannels"), joined(m_oErrorChannels));
        if (!m_oWarningChannels.isEmpty())
            oXml.writeTextElement(QStringLiteral("WarningChannels"), joined(m_oWarningChannels));
        oXml.writeEndElement();
    }
    // Also closes the root element, which is still open here.
    oXml.writeEndDocument();
    return a_poDevice->errorString() == oNoError && !oXml.hasError();
}

bool CVarnotekData::readConfiguration(QIODevice* a_poDevice)
{
    if (a_poDevice == nullptr)
        return false;
    QXmlStreamReader oXml(a_poDevice);
    m_oChannels.clear();
    m_oGroups.clear();
    // The channels and groups are already cleared at this point, so a wrong root element leaves
    // both empty.
    if (!oXml.readNextStartElement() || oXml.name() != QLatin1String("VarnotekConfiguration")) {
        qDebug("     'VarnotekConfiguration' not found.\n");
        return false;
    }
    if (!findStart(oXml, QStringLiteral("Channels")))
        return false;
    m_uNumberOfChannels = oXml.attributes().value(QLatin1String("Number")).toUInt();
    if (!readChannels(oXml))
        return false;

    // In the written order this lands directly on Groups and findStart returns without rewinding.
    // If DigitalOutputs follows Channels instead, findStart searches from the beginning, and a
    // missing Groups is no error.
    nextStart(oXml);
    if (findStart(oXml, QStringLiteral("Groups"))) {
        m_uNumberOfGroups = oXml.attributes().value(QLatin1String("Number")).toUInt();
        if (!readGroups(oXml))
            return false;
    }

    nextStart(oXml);
    bool bOutputsOk = true;
    if (findStart(oXml, QStringLiteral("DigitalOutputs")))
        bOutputsOk = readOutputs(oXml);
    // The counts must match the Number attributes: Number="20" with 19 Channel elements fails. A
    // missing or unreadable Number counts as 0.
    return bOutputsOk && TUint(m_oChannels.size()) == m_uNumberOfChannels
           && TUint(m_oGroups.size()) == m_uNumberOfGroups;
}

bool CVarnotekData::readChannels(QXmlStreamReader& a_roXml)
{
    while (!a_roXml.atEnd()) {
        const QXmlStreamReader::TokenType eToken = a_roXml.readNext();
        if (eToken == QXmlStreamReader::EndElement && a_roXml.name() == QLatin1String("Channels"))
            break;
        if (eToken != QXmlStreamReader::StartElement || a_roXml.name() != QLatin1String("Channel"))
            continue;
        bool bIdOk = false;
        const int iId = a_roXml.attributes().value(QLatin1String("Id")).toInt(&bIdOk);
        // Ids must run from 0 without gaps or repeats, because the position in the list is the
        // channel index: the third element needs Id 2.
        if (!bIdOk || iId != m_oChannels.size())
            return false;
        TChannel oChannel;
        // Name and tag alone leave this false; the first setting element found sets it.
        oChannel.known = false;
        while (a_roXml.readNextStartElement()) {
            const QStringRef oName = a_roXml.name();
            if (oName == QLatin1String("ChannelName")) {
                oChannel.name = a_roXml.readElementText().trimmed().left(20);
            } else if (oName == QLatin1String("ChannelTag")) {
                oChannel.tag = a_roXml.readElementText().trimmed().left(5);
            } else if (oName == QLatin1String("SensorType")) {
                QString oText = a_roXml.readElementText();
                oChannel.sensorType = sensorTypeFromLetter(oText);
                oChannel.known = true;
            } else if (oName == QLatin1String("SensorEnable")) {
                oChannel.enabled = a_roXml.readElementText().toLower() == QLatin1String("true");
                oChannel.known = true;
            } else if (oName == QLatin1String("WarningLow")) {
                oChannel.warningLow = limitValue(a_roXml.readElementText());
                oChannel.known = true;
            } else if (oName == QLatin1String("WarningHigh")) {
                oChannel.warningHigh = limitValue(a_roXml.readElementText());
                oChannel.known = true;
            } else if (oName == QLatin1String("AlertHigh")) {
                oChannel.alertHigh = limitValue(a_roXml.readElementText());
                oChannel.known = true;
            } else {
                skipRest(a_roXml);
                // The reader is already on the end tag of this channel. Another pass of the loop
                // would take the next Channel element for a child of this one.
                break;
            }
        }
        // A channel cut off in the middle was not delivered: its defaults must not pass for the file's values.
        if (a_roXml.hasError() || oChannel.name == g_oINVALID || oChannel.tag == g_oINVALID)
            return false;
        // A file with more channels than the model can hold is read no further.
        if (TUint(m_oChannels.size()) + 1 >= m_uCHANNEL_LIMIT)
            return false;
        // With 29 channels held, the check above computes 29 + 1 >= 30 and fails, so the list
        // stays within what AdjustCannels accepts.
        m_oChannels.append(oChannel);
    }
    return !a_roXml.hasError();
}

bool CVarnotekData::readGroups(QXmlStreamReader& a_roXml)
{
    while (!a_roXml.atEnd()) {
        const QXmlStreamReader::TokenType eToken = a_roXml.readNext();
        if (eToken == QXmlStreamReader::EndElement && a_roXml.name() == QLatin1String("Groups"))
            break;
        if (eToken != QXmlStreamReader::StartElement || a_roXml.name() != QLatin1String("Group"))
            continue;
        bool bIdOk = false;
        const int iId = a_roXml.attributes().value(QLatin1String("Id")).toInt(&bIdOk);
        if (!bIdOk || iId != m_oGroups.size())
            return false;
        TGroup oGroup;
        oGroup.name = a_roXml.attributes().value(QLatin1String("GroupName")).toString();
        while (a_roXml.readNextStartElement()) {
            const QStringRef oName = a_roXml.name();
            if (oName == QLatin1String("MemberChannels")) {
                // Members are 0-based, 0 to 19. The result is not used, so "1,x,3" keeps member 1
                // and the group is still read.
                numberList(a_roXml.readElementText(), 0, m_iMAX_CHANNELS - 1, oGroup.members);
            } else if (oName == QLatin1String("AverageShown")) {
                oGroup.averageShown = a_roXml.readElementText() == QLatin1String("true");
            } else {
                skipRest(a_roXml);
                break;
            }
        }
        if (oGroup.name == g_oINVALID)
            return false;
        if (TUint(m_oGroups.size()) + 1 >= m_uGROUP_LIMIT)
            return false;
        // std::unique removes only neighbouring duplicates, hence the sort first: "3,1,3" becomes
        // 1,3,3 and then 1,3.
        std::sort(oGroup.members.begin(), oGroup.members.end());
        oGroup.members.erase(std::unique(oGroup.members.begin(), oGroup.members.end()), oGroup.members.end());
        m_oGroups.append(oGroup);
    }
    return true;
}

bool CVarnotekData::readOutputs(QXmlStreamReader& a_roXml)
{
    // An empty DigitalOutputs element is valid and routes nothing.
    if (!a_roXml.readNextStartElement())
        return true;
    bool bOk = true;
    bool bKnown = false;
    if (a_roXml.name() == QLatin1String("ErrorChannels")) {
        bKnown = true;
        // Routed channels are 1-based, 1 to 20, unlike the group members.
        bOk = numberList(a_roXml.readElementText(), 1, m_iMAX_CHANNELS, m_oErrorChannels);
        // No further element means only errors are routed, and the result of that list is final.
        if (!a_roXml.readNextStartElement())
            return bOk;
    }
    if (a_roXml.name() == QLatin1String("WarningChannels")) {
        bKnown = true;
        bOk = numberList(a_roXml.readElementText(), 1, m_iMAX_CHANNELS, m_oWarningChannels);
    }
    // A first element with neither name leaves bKnown false and fails the read.
    return bKnown && bOk;
}

// A missing file leaves the model as it was, while content that cannot be fetched clears channels
// and groups. The state tells these cases apart, since both return false; a_peState may be null.
bool CVarnotekData::readFile(const QString& a_oRealPath, EFileState* a_peState)
{
    QByteArray oData;
    const NPlatform::CStoredFile::EResult eStored = NPlatform::CStoredFile::read(a_oRealPath, oData);
    bool bRead = false;
    EFileState eState = eFile_Damaged;
    if (eStored == NPlatform::CStoredFile::Missing) {
        eState = eFile_Missing;
    } else if (eStored != NPlatform::CStoredFile::Ok) {
        qWarning() << "CVarnotekData::readFile" << a_oRealPath << NPlatform::CStoredFile::describe(eStored);
        m_oChannels.clear();
        m_oGroups.clear();
    } else {
        QBuffer oBuffer(&oData);
        oBuffer.open(QIODevice::ReadOnly);
        bRead = readConfiguration(&oBuffer);
        eState = bRead ? eFile_Read : eFile_Damaged;
    }
    if (a_peState != nullptr)
        *a_peState = eState;
    return bRead;
}

// The document is built completely in memory first, so a failure while composing it never reaches
// the stored file.
bool CVarnotekData::writeFile(const QString& a_oRealPath) const
{
    QByteArray oData;
    QBuffer oBuffer(&oData);
    if (!oBuffer.open(QIODevice::WriteOnly) || !writeConfiguration(&oBuffer))
        return false;
    oBuffer.close();
    return NPlatform::CDurableFile::write(a_oRealPath, oData);
}

} // namespace NCANopen
} // namespace NCommunication
