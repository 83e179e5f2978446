#pragma once

#include "common/base/types.h"

#include <QList>
#include <QString>
#include <QVector>

class QIODevice;
class QXmlStreamReader;

namespace NCommunication {
namespace NCANopen {

// The configuration of one temperature scanner as the panel keeps it: channels, groups and the routing of
// channels to the panel's warning and error outputs, and its XML file. Limits are always degrees C.
class CVarnotekData
{
public:
    struct TChannel
    {
        QString name;
        QString tag;
        int sensorType = 2;
        bool enabled = false;
        float warningLow = -20.0f;
        float warningHigh = 120.0f;
        float alertHigh = 240.0f;
        // The settings were read from the file or set by the user: only such a channel's settings reach the
        // device or the file. A channel padded to the scanner's count, or read without settings, keeps the
        // scanner's own.
        bool known = true;
    };

    struct TGroup
    {
        QString name;
        QList<int> members; // 0-based channel indexes
        bool averageShown = false;
    };

    static const QString m_SensorTypes;
    static const QString m_DefaultGroupChars;
    // Model limits: fewer channels and groups than these.
    static constexpr TUint m_uCHANNEL_LIMIT = 30;
    static constexpr TUint m_uGROUP_LIMIT = 5;
    // Group members and routed channel numbers are checked against the largest scanner.
    static constexpr int m_iMAX_CHANNELS = 20;

    CVarnotekData() = default;
    virtual ~CVarnotekData() = default;

    TUint getNumberOfChannels() const { return m_uNumberOfChannels; }
    TUint getNumberOfGroups() const { return m_uNumberOfGroups; }
    TChannel getChannel(TUint a_uIndex) const;
    TGroup getGroup(TUint a_uIndex) const;
    static QString getSensorTypeLetter(int a_iType);
    static QString getGroupName(const TGroup& a_roGroup, int a_iGroup);

    // False (and nothing changed) for counts at or above the model limits. Channels added are not known.
    bool AdjustCannels(TUint a_NumberOfChannels);
    bool AdjustGroups(TUint a_NumberOfGroup);

    bool readConfiguration(QIODevice* a_poDevice);
    bool writeConfiguration(QIODevice* a_poDevice) const;
    static int sensorTypeFromLetter(QString& a_roText);

    // How a stored file was found: read whole, not there, or damaged (cut, an XML error, a count that does
    // not match, or a FIFO, directory or file over the size cap in its place).
    enum EFileState { eFile_Read, eFile_Missing, eFile_Damaged };
    // Reads the file when it is a regular file within the size cap; the result is the reader's (false also for
    // a missing file). A damaged file leaves the channels read before the damage, nothing else.
    bool readFile(const QString& a_oRealPath, EFileState* a_peState = nullptr);
    // Replaces the file durably: on failure the previous file stays and false is returned. A channel that is not
    // known is written without settings (its name and tag only), so it is not known when read back.
    bool writeFile(const QString& a_oRealPath) const;

protected:
    TUint m_uNumberOfChannels = 0;
    TUint m_uNumberOfGroups = 0;
    QVector<TChannel> m_oChannels;
    QVector<TGroup> m_oGroups;
    QList<int> m_oWarningChannels;
    QList<int> m_oErrorChannels;

private:
    bool readChannels(QXmlStreamReader& a_roXml);
    bool readGroups(QXmlStreamReader& a_roXml);
    bool readOutputs(QXmlStreamReader& a_roXml);
};

} // namespace NCANopen
} // namespace NCommunication
