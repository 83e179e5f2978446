#pragma once

#include <functional>

namespace NChart {

// Whether the panel is in night mode, as the charts that follow it see it. Day until a source is installed.
bool isNightMode();

// Installs the source of the night-mode state (the settings service's getter); an empty function restores day.
void setNightModeSource(std::function<bool()> a_oSource);

} // namespace NChart
