// The demo walk's picture check: the gallery check every gallery test runs, on each picture the walk takes.
#include "core/demowalk.h"
#include "gallerycheck.h"
#include "platform/doormark.h"

namespace {
const bool g_bInstalled = [] {
    NCore::CDemoWalk::setPictureCheck([](QWidget* a_poRoot, const QString& a_oPicture) {
        // A door of the development walk: the check reads its own allow list.
        const NPlatform::CDoorMark oDoor("CGalleryCheck");
        return NGallery::findings(a_poRoot, a_oPicture);
    });
    return true;
}();
} // namespace
