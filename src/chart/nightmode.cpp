#include "nightmode.h"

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
    return oSource ? oSource() : false;
}

void setNightModeSource(std::function<bool()> a_oSource)
{
    nightModeSource() = std::move(a_oSource);
}

} // namespace NChart
