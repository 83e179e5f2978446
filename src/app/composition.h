#pragma once

namespace NApp {

// The program's composition: every part that a lower library leaves open (page and handler builders, sources,
// openers, failure notices) is installed here, once, before the services start; the chart pages' part comes with
// their module once the first frame is out (NPages::installPages). main calls it; a test that proves a seam
// through the program's own wiring calls it too.
void installParts();
// The first step of the program's end, before the services end (CSingletons::end): a copy for the user that still
// runs (a NOx export, a recording backup) is cancelled and its thread has ended; nothing left looks whole.
void endParts();

} // namespace NApp
