#include "caninterface_if.h"

#include <QDebug>

namespace NCan {

const TUint CCanInterface_if::m_BdiTableDiscrete[9] = {1000000, 800000, 500000, 250000, 125000,
                                                        100000,  50000,  20000,  10000};

} // namespace NCan
