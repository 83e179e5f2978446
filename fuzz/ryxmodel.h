#pragma once
// The ignition controller models in a fixed order, so that a fuzz input's byte keeps picking the same one.
#include "communication/CANopen/ryx/ryxmodels.h"

#include <memory>

namespace NFuzz {

constexpr int g_iRYX_MODELS = 9;

// a_iKind from 0 to g_iRYX_MODELS - 1; any other number gives the 100 series.
inline std::unique_ptr<NCommunication::NCANopen::CRyxGenerationHandler> makeRyxModel(int a_iKind, TUint8 a_u8Node,
                                                                                      TUint16 a_u16ObdIndex)
{
    using namespace NCommunication::NCANopen;
    switch (a_iKind) {
    case 0: return std::make_unique<CRyx3Handler>(a_u8Node, a_u16ObdIndex);
    case 1: return std::make_unique<CRyx3PlusHandler>(a_u8Node, a_u16ObdIndex);
    case 2: return std::make_unique<CRyx4Handler>(a_u8Node, a_u16ObdIndex);
    case 3: return std::make_unique<CRyx4PlusHandler>(a_u8Node, a_u16ObdIndex);
    case 4: return std::make_unique<CRyx5Handler>(a_u8Node, a_u16ObdIndex);
    case 5: return std::make_unique<CRyx5PlusHandler>(a_u8Node, a_u16ObdIndex);
    case 6: return std::make_unique<CRyx5SeHandler>(a_u8Node, a_u16ObdIndex);
    case 7: return std::make_unique<CRyx6Handler>(a_u8Node, a_u16ObdIndex);
    default: return std::make_unique<CRyx100Handler>(a_u8Node, a_u16ObdIndex);
    }
}

} // namespace NFuzz
