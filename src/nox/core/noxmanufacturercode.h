#pragma once

#include <cstdint>

namespace NNOX {

// The five-digit codes that let the manufacturer start a simulation: a fixed interval whose width comes from the
// secure settings (CNoxSecrets::manufacturerCodeInterval).
class CNoxManufacturerCode
{
public:
    static constexpr uint32_t m_u32FIRST = 31700;

    static bool accepts(uint32_t a_u32Code);
};

} // namespace NNOX
