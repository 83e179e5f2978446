#pragma once

#include "datafilereaderinterface.h"

// Files with one curve per cylinder or channel: "time<TAB>index<TAB>value" per line.
class DatafileReaderThreeColumns : public DatafileReaderInterface
{
public:
    DatafileReaderThreeColumns() = default;

    // Starts afresh with channelCount empty curves; false for a count below 1.
    bool read(const QString& path, qint64 startTime, int channelCount) override;
    const QVector<double>& GetValues(int channel) const override;
    const QVector<qint64>& GetTimestamps(int channel) const override;
    bool IsEmpty() const override;

private:
    QVector<QVector<double>> m_oValues;
    QVector<QVector<qint64>> m_oTimestamps;
    QVector<double> m_oEmpty;
    QVector<qint64> m_oEmptyTimestamps;
};
