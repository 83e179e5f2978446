/*
 * Turns curves of epoch-millisecond times and values into semicolon-separated text, either side by
 * side or merged into one list sorted by time. AddColumn has to run first, since both export
 * methods refuse to start without samples. They format cells through dateTimeCell and valueCell
 * and pass their row loop as a callback to writeFile, which handles opening, error checks and the
 * final commit. Formatting times updates a cached time-zone offset even though those methods are
 * const.
 */
#include "csvwriter.h"

#include <QDateTime>
#include <QDebug>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>

// Hour 0 is a real hour, so the cached flag, not the hour number, marks the cache as empty.
CsvWriter::CsvWriter()
    : m_iRowCount(0)
    , m_oLocale(QLocale::system())
    , m_bOffsetCached(false)
    , m_bOffsetConstant(false)
    , m_i64OffsetHour(0)
    , m_iOffset(0)
{
}

bool CsvWriter::AddColumn(const QVector<qint64>& timestamps, const QVector<double>& values, const QString& name)
{
    if (timestamps.size() != values.size()) {
        return false;
    }
    m_oTimestamps.append(timestamps);
    m_oValues.append(values);
    // Columns may differ in length; the longest sets the number of rows.
    m_iRowCount = qMax(m_iRowCount, timestamps.size());
    QString oName = name;
    // A quote inside the name would end the quoted header field early.
    oName.remove(QLatin1Char('"'));
    m_oHeader << QStringLiteral("Date Time") << (QLatin1Char('"') + oName + QLatin1Char('"'));
    return true;
}

int CsvWriter::localOffset(qint64 a_i64Msecs) const
{
    // The offset of local time changes at most once within an hour in every time zone, so one offset that holds
    // at both ends of an hour holds within it. Asking the C library once per sample is the slow part of an export.
    constexpr qint64 i64HOUR = 3600000;
    // Division truncates toward zero, so negative times need one less to round down: -1 ms gives
    // hour -1, not 0.
    const qint64 i64Hour = a_i64Msecs / i64HOUR - ((a_i64Msecs % i64HOUR) < 0 ? 1 : 0);
    if (!m_bOffsetCached || i64Hour != m_i64OffsetHour) {
        const qint64 i64Start = i64Hour * i64HOUR;
        const int iFirst = QDateTime::fromMSecsSinceEpoch(i64Start).offsetFromUtc();
        const int iLast = QDateTime::fromMSecsSinceEpoch(i64Start + i64HOUR - 1).offsetFromUtc();
        m_bOffsetCached = true;
        m_i64OffsetHour = i64Hour;
        m_bOffsetConstant = iFirst == iLast;
        m_iOffset = iFirst;
    }
    // In an hour where the offset changes, the cached value holds for just part of it, so each
    // time is looked up.
    return m_bOffsetConstant ? m_iOffset : QDateTime::fromMSecsSinceEpoch(a_i64Msecs).offsetFromUtc();
}

QString CsvWriter::dateTimeCell(qint64 a_i64Msecs) const
{
    // Time-zone offsets are whole seconds, so the milliseconds are those of the epoch value.
    const int iMsecs = int(((a_i64Msecs % 1000) + 1000) % 1000);
    QString oText;
    // Far outside any real recording the shifted value could overflow; such times take the plain conversion.
    constexpr qint64 i64LIMIT = qint64(1) << 60;
    if (a_i64Msecs > -i64LIMIT && a_i64Msecs < i64LIMIT) {
        // The offset is added first and the sum formatted as UTC, which spares a zone lookup: time
        // 0 at +3600 s becomes 01:00:00.
        const qint64 i64Local = a_i64Msecs + qint64(localOffset(a_i64Msecs)) * 1000;
        oText = QDateTime::fromMSecsSinceEpoch(i64Local, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    } else {
        oText = QDateTime::fromMSecsSinceEpoch(a_i64Msecs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    return oText + m_oLocale.decimalPoint() + QString::number(iMsecs).rightJustified(3, QLatin1Char('0'));
}

QString CsvWriter::valueCell(double a_f64Value) const
{
    return m_oLocale.toString(a_f64Value, 'f', 2);
}

bool CsvWriter::writeFile(const QString& a_oFileName, const std::function<void(QTextStream&)>& a_oBody) const
{
    // Written beside the target and renamed over it only when every byte is out, so a failed export never
    // leaves a truncated file behind.
    QSaveFile oFile(a_oFileName);
    if (!oFile.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qWarning() << "CsvWriter::writeFile: cannot open" << a_oFileName << oFile.errorString();
        return false;
    }
    QTextStream oStream(&oFile);
    a_oBody(oStream);
    // Text still buffered in the stream must reach the file before the status check and commit.
    // Without a commit, QSaveFile discards its temporary file.
    oStream.flush();
    if (oStream.status() != QTextStream::Ok || !oFile.commit()) {
        qWarning() << "CsvWriter::writeFile: write failed" << a_oFileName << oFile.errorString();
        return false;
    }
    return true;
}

bool CsvWriter::WriteTimeDataPairs(const QString& fileName, bool withHeader)
{
    if (m_iRowCount < 1) {
        return false;
    }
    return writeFile(fileName, [&](QTextStream& oText) {
        if (withHeader) {
            oText << m_oHeader.join(QLatin1Char(';'));
            oText << QLatin1Char('\n');
        }
        for (int iRow = 0; iRow < m_iRowCount; ++iRow) {
            for (int iColumn = 0; iColumn < m_oTimestamps.size(); ++iColumn) {
                if (iColumn > 0) {
                    oText << QLatin1Char(';');
                }
                const QVector<qint64>& oTimes = m_oTimestamps.at(iColumn);
                if (iRow < oTimes.size()) {
                    oText << dateTimeCell(oTimes.at(iRow));
                    oText << QLatin1Char(';');
                    oText << valueCell(m_oValues.at(iColumn).at(iRow));
                } else {
                    // A blank time and an empty value keep later columns aligned under their
                    // headers.
                    oText << QLatin1String(" ;");
                }
            }
            oText << QLatin1Char('\n');
        }
    });
}

bool CsvWriter::WriteTimestampList(const QString& fileName)
{
    if (m_iRowCount < 1) {
        return false;
    }
    struct TSample
    {
        qint64 m_i64Time;
        int m_iColumn;
        double m_f64Value;
    };
    QVector<TSample> oSamples;
    for (int iColumn = 0; iColumn < m_oTimestamps.size(); ++iColumn) {
        const QVector<qint64>& oTimes = m_oTimestamps.at(iColumn);
        const QVector<double>& oValues = m_oValues.at(iColumn);
        for (int i = 0; i < oTimes.size(); ++i) {
            oSamples.append({ oTimes.at(i), iColumn, oValues.at(i) });
        }
    }
    // Samples were gathered column by column, so a stable sort leaves equal times in column order:
    // times 5 and 9 in column 0 and 5 in column 1 come out as columns 0, 1, 0.
    std::stable_sort(oSamples.begin(), oSamples.end(),
                     [](const TSample& a, const TSample& b) { return a.m_i64Time < b.m_i64Time; });
    return writeFile(fileName, [&](QTextStream& oText) {
        for (const TSample& oSample : oSamples) {
            oText << dateTimeCell(oSample.m_i64Time);
            oText << QLatin1Char(';');
            // The zero-based order of the AddColumn calls identifies the curve, as this layout has
            // no header.
            oText << QString::number(oSample.m_iColumn);
            oText << QLatin1Char(';');
            oText << valueCell(oSample.m_f64Value);
            oText << QLatin1Char('\n');
        }
    });
}
