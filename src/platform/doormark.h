#pragma once

namespace NPlatform {

// Marks the calling thread as inside the door a_pcDoor (its class name, a string that lives as long as the
// program) for as long as the mark lives, so a recorder of what the program opens and starts can tell which door
// made an open, and any open no door made. A null name steps out of every door for the mark's life: a caller's
// callback run from inside a door is the caller's own code, which the door has not checked. Without such a
// recorder loaded (the panel) a mark does nothing but one look-up at its first use.
class CDoorMark
{
public:
    explicit CDoorMark(const char* a_pcDoor);
    ~CDoorMark();
    CDoorMark(const CDoorMark&) = delete;
    CDoorMark& operator=(const CDoorMark&) = delete;

private:
    const char* m_pcOuter = nullptr;
};

} // namespace NPlatform
