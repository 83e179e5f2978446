#pragma once

#include <QFile>
#include <QString>
#include <QVector>

// One data file of a recording read into per-curve times (ms since the epoch) and values.
class DatafileReaderInterface
{
public:
    virtual ~DatafileReaderInterface() = default;

    virtual bool read(const QString& path, qint64 startTime, int channelCount) = 0;
    // The times as numbers, converted on each call: the reader keeps them as timestamps only.
    QVector<double> GetTimes(int channel) const;
    virtual const QVector<double>& GetValues(int channel) const = 0;
    virtual const QVector<qint64>& GetTimestamps(int channel) const = 0;
    virtual bool IsEmpty() const = 0;

    // Bounds against hostile or damaged files. The largest file a panel keeps is about 64 MB and 2.8 million
    // lines; anything above these limits is refused instead of exhausting memory.
    static constexpr qint64 m_i64DEFAULT_MAX_FILE_SIZE = qint64(1) << 30;
    static constexpr qint64 m_i64DEFAULT_MAX_SAMPLES = qint64(64) * 1000 * 1000;
    void SetLimits(qint64 a_i64MaxFileSize, qint64 a_i64MaxSamples)
    {
        m_i64MaxFileSize = a_i64MaxFileSize;
        m_i64MaxSamples = a_i64MaxSamples;
    }

protected:
    qint64 m_i64MaxFileSize = m_i64DEFAULT_MAX_FILE_SIZE;
    qint64 m_i64MaxSamples = m_i64DEFAULT_MAX_SAMPLES;
};

namespace NViewer {

// Reads a data file line by line in large blocks. A line is handed out without its LF and without one CR
// before it; a line longer than m_iMAX_LINE is skipped whole, so a file without line ends cannot exhaust memory.
class CLineScanner
{
public:
    static constexpr int m_iMAX_LINE = 4096;

    // False when the file cannot be opened or is larger than a_i64MaxFileSize.
    bool open(const QString& a_oPath, qint64 a_i64MaxFileSize);
    // Next line; false at the end of the file. The view stays valid until the next call.
    bool next(const char*& a_rpcLine, int& a_riLength);
    qint64 size() const { return m_i64Size; }

private:
    bool fill();

    QFile m_oFile;
    QByteArray m_oBuffer;
    int m_iBegin = 0;
    int m_iEnd = 0;
    bool m_bEof = false;
    bool m_bSkipping = false;
    qint64 m_i64Size = 0;
};

// The field conversions of a data line. Each returns false when the text does not read as its type.
bool parseTime(const char* a_pcText, int a_iLength, qint64& a_ri64Value);
bool parseIndex(const char* a_pcText, int a_iLength, int& a_riValue);
bool parseValue(const char* a_pcText, int a_iLength, double& a_rf64Value);
// a + b, false when the sum leaves the 64-bit range.
bool addTime(qint64 a_i64A, qint64 a_i64B, qint64& a_ri64Sum);

} // namespace NViewer
