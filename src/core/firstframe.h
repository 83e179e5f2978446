#pragma once

class QWidget;

namespace NCore {

// Writes "First frame" to the log once the window has been painted for the first time, on the event-loop turn
// after that paint (when its picture has gone to the screen): the start-up figures are taken to that line.
void logFirstFrame(QWidget* a_poWindow);

} // namespace NCore
