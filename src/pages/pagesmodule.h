#pragma once

namespace NPages {

// The chart pages' part of the program's composition: the ignition, knock, scanner and NOx sections, their
// recorded traces and the builders they leave open. They draw with Qwt and are not on the first screen: the program
// loads them as the module "quillorin-pages.so" beside it once the first frame is out and installs them through the
// module's one function; a test that proves a seam through the program's own wiring calls this after
// NApp::installParts.
void installPages();

} // namespace NPages
