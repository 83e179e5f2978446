/*
 * Asks an installed source for the night-mode state first and falls back to the settings service.
 */
#include "nightmode.h"

#include "config/systemconfiguration.h"

namespace NChart {

namespace {
std::function<bool()>& nightModeSource()
{
    static std::function<bool()> s_oSource;
    return s_oSource;
}
} // namespace

bool isNightMode()
{
    const std::function<bool()>& oSource = nightModeSource();
    if (oSource)
        return oSource();
    // A null settings service counts as day mode.
    return singlton_SystemConfig && singlton_SystemConfig->isNightMode();
}

void setNightModeSource(std::function<bool()> a_oSource)
{
    nightModeSource() = std::move(a_oSource);
}

} // namespace NChart
