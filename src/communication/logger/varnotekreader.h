#pragma once

#include "logreader.h"

namespace NCommunication {
namespace NLogger {

// Reads a temperature-scanner recording: the channel curves (valid temperatures only) and the group list.
class CVarnotekReader : public CLogReader
{
public:
    explicit CVarnotekReader(const QString& a_oFolder);

    // One table per channel, sized by the caller; false when "temperatures" cannot be opened.
    bool readTemperatureValues(QVector<TDataTables>* a_poTables) const;
    bool readTemperatureValues(QVector<TDataTables>& a_roTables) const { return readTemperatureValues(&a_roTables); }
    // The header's Groups entry split at ';' (empty entries kept): member channel indexes joined by ','.
    QStringList getGroups() const;
};

} // namespace NLogger
} // namespace NCommunication
