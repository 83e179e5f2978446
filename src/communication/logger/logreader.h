#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

namespace NCommunication {
namespace NLogger {

// One recorded curve: times in ms since the recording start (not since the epoch) and the values, same index.
struct TDataTables
{
    QVector<double> m_oTimes;
    QVector<double> m_oValues;
};

// Reads the header of one recording folder and says whether it is a recording. The device readers derive from
// it and add one read function per data file, built on readSingleCurve / readMultiCurve. Readers only read.
class CLogReader
{
public:
    // a_oFolder is the real path of the recording folder, without trailing '/'. The header is parsed at once.
    explicit CLogReader(const QString& a_oFolder);
    virtual ~CLogReader();

    bool isValid() const { return m_bValid; }
    qint64 getDateTime() const { return m_i64DateTime; }
    int getDeviceType() const { return m_iDeviceType; }
    int getDeviceId() const { return m_iDeviceId; }
    int getNumberCylinder() const { return m_iNumberCylinder; }
    int getDataFormat() const { return m_iDataFormat; }
    const QStringList& getCylinderNames() const { return m_oCylinderNames; }
    QString getAdditions() const { return m_oAdditions; }

    const QString& folder() const { return m_oFolder; }

    // How a three-column read treats its lines.
    enum ELineOption
    {
        eLINES_DEFAULT = 0,
        eLINES_SILENT = 1,   // short lines are skipped without a message
        eLINES_SKIP_NAN = 2  // a line whose value field is exactly "nan" is skipped
    };

    // Field parsers of the data-file rules; unreadable text gives 0.
    static double parseTime(const char* a_pcBegin, const char* a_pcEnd);
    static double parseValue(const char* a_pcBegin, const char* a_pcEnd);
    static int parseIndex(const char* a_pcBegin, const char* a_pcEnd);

protected:
    // A two-column data file of the folder (time, value) appended to one table. False, with a_pcOpenMessage as
    // debug output, when the file cannot be opened; the table is then untouched. a_pcFunction names the caller in
    // the message about a short line.
    bool readSingleCurve(const QString& a_oFileName, TDataTables* a_poTable, const char* a_pcOpenMessage,
                         const char* a_pcFunction) const;
    // A three-column data file (time, index, value) appended to the table of each line's index; lines whose index
    // lies outside the vector are skipped.
    bool readMultiCurve(const QString& a_oFileName, QVector<TDataTables>* a_poTables, const char* a_pcOpenMessage,
                        const char* a_pcFunction, int a_iOptions = eLINES_DEFAULT) const;

private:
    void parseHeader();

    QString m_oFolder;
    bool m_bValid = true;
    int m_iNumberCylinder = 0;
    int m_iDeviceId = 0;
    qint64 m_i64DateTime = 0;
    int m_iDeviceType = 12;
    int m_iDataFormat = 2;
    QStringList m_oCylinderNames;
    QString m_oAdditions;
};

} // namespace NLogger
} // namespace NCommunication
