#pragma once

#include "common/base/types.h"

namespace NCommunication {

// A pool of dictionary slots of one device class: up to three slot indices (0 = no slot) and their flags.
struct TObdIndex
{
    TUint16 m_au16Index[3];
    bool m_abReserved[3];

    // Takes the first present, free slot; 0 when there is none.
    TUint16 Reserve();
    void Release(TUint16 a_u16Index);
    bool isFree() const;
};

} // namespace NCommunication
