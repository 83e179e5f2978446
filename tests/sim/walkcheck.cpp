// The demo walk's picture check: the gallery check every gallery test runs, on each picture the walk takes.
#include "core/demowalk.h"
#include "gallerycheck.h"

namespace {
const bool g_bInstalled = [] {
    NCore::CDemoWalk::setPictureCheck(&NGallery::findings);
    return true;
}();
} // namespace
