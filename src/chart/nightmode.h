#pragma once

#include <functional>

namespace NChart {

// Whether the panel is in night mode, as the charts that follow it see it: the settings service's state unless a
// test installed its own source.
bool isNightMode();

// Installs another source of the night-mode state; an empty function returns to the settings service.
void setNightModeSource(std::function<bool()> a_oSource);

} // namespace NChart
