#pragma once

#include <QChar>
#include <QBuffer>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <cstdint>

namespace NCommon {

// Writes a file of separated values line by line, or row by row from cells. Cells are neither quoted nor
// escaped. The text is gathered in memory and the file replaced whole at close (durable write), so a pulled
// stick or a power cut leaves the previous file or the complete new one; close tells whether it was written.
class CCSV
{
public:
    // Locale C, the given separator and line end.
    CCSV(QChar a_cSeparator, const QString& a_oLineEnd);
    // The default locale; ';' where its decimal point or group separator is ',' (it could not separate cells),
    // else ','; CR LF.
    CCSV();
    virtual ~CCSV();

    CCSV(const CCSV&) = delete;
    CCSV& operator=(const CCSV&) = delete;

    // Only ';' and the tab are accepted.
    bool setSeparator(QChar a_cSeparator);
    QChar separator() const { return m_Separator; }

    // a_oFileName is a real path; false when its folder is missing.
    bool open(const QString& a_oFileName, const char* a_pcCodecName);
    // False when the file could not be written whole; the previous file then stays.
    bool close();
    // Drops what was gathered: nothing is written, the previous file stays.
    void discard();
    bool flush();
    bool hasWriteError() const;
    QString errorString() const;

    void writeLine(const QString& a_oText);
    void writeLine(const QStringList& a_oCells);
    void writeKeyValue(const QString& a_oKey, const QString& a_oValue);
    void endLine();

    void append(const QString& a_oText);
    void append(const char* a_pcText) { append(QString::fromUtf8(a_pcText)); }
    void append(double a_dValue);
    void append(const QList<double>& a_oValues);
    void append(const QList<float>& a_oValues);
    void append(uint32_t a_u32Value);
    void append(const QList<uint32_t>& a_oValues);
    void append(bool a_bValue);
    void writeRow();

private:
    void noteStreamState();

    QLocale m_Locale;
    QChar m_Separator;
    QString m_LineEnd;
    QString m_oFileName;
    QBuffer m_Buffer;
    QTextStream m_Stream;
    QStringList m_Row;
    bool m_bWriteError = false;
    QString m_oError;
};

} // namespace NCommon
