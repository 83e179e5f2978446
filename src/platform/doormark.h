#pragma once

namespace NPlatform {

// Marks the calling thread as inside a door (src/platform) for as long as it lives, so a recorder of what the
// program opens and starts can tell the door's own opens from any other. Without such a recorder loaded (the
// panel) it does nothing but one look-up at its first use.
class CDoorMark
{
public:
    CDoorMark();
    ~CDoorMark();
    CDoorMark(const CDoorMark&) = delete;
    CDoorMark& operator=(const CDoorMark&) = delete;
};

} // namespace NPlatform
