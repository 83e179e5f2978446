#pragma once

#include <QString>

namespace NConfig {

// Where the display settings' clock and time-zone changes go into both logbooks; main installs the writer (the
// logbooks live above this library). Without one the entries reach the event log only.
using TLogbookWriter = void (*)(const QString& a_oText);
void setLogbookWriter(TLogbookWriter a_pfWriter);
void logToAllLogbooks(const QString& a_oText);

} // namespace NConfig
