#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QTextStream;

// Writes curves as CSV in the layouts "Time/Data Pairs" and "Timestamp List".
class CsvWriter
{
public:
    CsvWriter();

    bool AddColumn(const QVector<qint64>& timestamps, const QVector<double>& values, const QString& name);
    // Both return false when there is nothing to write or the file could not be written completely; an
    // existing file is then left as it was.
    bool WriteTimeDataPairs(const QString& fileName, bool withHeader);
    bool WriteTimestampList(const QString& fileName);

    // Numbers and the millisecond separator follow this locale; the system locale unless set.
    void SetLocale(const QLocale& a_oLocale) { m_oLocale = a_oLocale; }

private:
    QString dateTimeCell(qint64 a_i64Msecs) const;
    int localOffset(qint64 a_i64Msecs) const;
    QString valueCell(double a_f64Value) const;
    bool writeFile(const QString& a_oFileName, const std::function<void(QTextStream&)>& a_oBody) const;

    QVector<QVector<qint64>> m_oTimestamps;
    QVector<QVector<double>> m_oValues;
    int m_iRowCount;
    QStringList m_oHeader;
    QLocale m_oLocale;
    // Local-time offset of the last hour asked for.
    mutable bool m_bOffsetCached;
    mutable bool m_bOffsetConstant;
    mutable qint64 m_i64OffsetHour;
    mutable int m_iOffset;
};
