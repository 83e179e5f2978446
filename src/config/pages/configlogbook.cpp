/*
 * Hands log texts to one installed function, and does nothing while none is set.
 */
#include "configlogbook.h"

namespace NConfig {

namespace {
TLogbookWriter g_pfWriter = nullptr;
}

void setLogbookWriter(TLogbookWriter a_pfWriter)
{
    g_pfWriter = a_pfWriter;
}

void logToAllLogbooks(const QString& a_oText)
{
    if (g_pfWriter)
        g_pfWriter(a_oText);
}

} // namespace NConfig
