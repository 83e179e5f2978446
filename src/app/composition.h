#pragma once

namespace NApp {

// The program's composition: every part that a lower library leaves open (page and handler builders, sources,
// openers, failure notices) is installed here, once, before the services start. main calls it; a test that
// proves a seam through the program's own wiring calls it too.
void installParts();

} // namespace NApp
