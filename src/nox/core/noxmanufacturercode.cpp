/*
 * Accepts codes from m_u32FIRST up to, but excluding, m_u32FIRST plus the configured width.
 */
#include "noxmanufacturercode.h"

#include "noxsettingsfile.h"

namespace NNOX {

bool CNoxManufacturerCode::accepts(uint32_t a_u32Code)
{
    const int iWidth = CNoxSecrets::manufacturerCodeInterval();
    return iWidth > 0 && a_u32Code >= m_u32FIRST && a_u32Code < m_u32FIRST + uint32_t(iWidth);
}

} // namespace NNOX
