#pragma once

#include "noxenginedata.h"

// Artificial sensor and CAN-box values for the demo and for tests of the whole evaluation.
class CNoxSimulation
{
public:
    // One step of the kind (1..12) for the engine; an undefined kind leaves the record as it is.
    static void simulate(int a_iEngine, NNOX::TNoxEngineData& a_roData, int a_iKind);
    static int phase(int a_iEngine);
};
