#pragma once

#include <QString>

namespace NConfig {

// Where the display settings' clock and time-zone changes go into both logbooks. Until the logbooks are part of
// the program no writer is installed and the entries reach the event log only.
using TLogbookWriter = void (*)(const QString& a_oText);
void setLogbookWriter(TLogbookWriter a_pfWriter);
void logToAllLogbooks(const QString& a_oText);

} // namespace NConfig
