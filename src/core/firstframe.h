#pragma once

#include <functional>

class QWidget;

namespace NCore {

// Writes "First frame" to the log once the window (or any widget in it) has been painted for the first time, on
// the event-loop turn after that paint (when its picture has gone to the screen): the start-up figures are taken
// to that line.
void logFirstFrame(QWidget* a_poWindow);

// Runs a_fnStep on the GUI thread once the window given to logFirstFrame has shown its first frame, after the
// steps held before it; at once when that frame is out or no window is watched. For start-up work the first
// screen does not show, so it does not stand between the start and the first picture. A window that goes
// before it was ever painted takes the held steps with it.
void afterFirstFrame(std::function<void()> a_fnStep);

} // namespace NCore
