#pragma once

#include "datafilereaderinterface.h"

// Files with one curve: "time<TAB>value" per line.
class DatafileReaderTwoColumns : public DatafileReaderInterface
{
public:
    DatafileReaderTwoColumns() = default;

    // Appends to what the reader holds; channelCount is not used.
    bool read(const QString& path, qint64 startTime, int channelCount) override;
    const QVector<double>& GetValues(int channel) const override { return m_oValues; }
    const QVector<qint64>& GetTimestamps(int channel) const override { return m_oTimestamps; }
    bool IsEmpty() const override { return m_oTimestamps.isEmpty(); }

private:
    QVector<double> m_oValues;
    QVector<qint64> m_oTimestamps;
};
