#pragma once

#include "ryxgenerationhandler.h"

namespace NCommunication {
namespace NCANopen {

// Fifth-generation controllers: two banks of 12 outputs, 23 transmit PDOs; outputs 9 to 12 of both banks
// travel in a third group of PDOs.
class CRyx5CommunicationHandler : public CRyxGenerationHandler
{
    Q_OBJECT

public:
    static constexpr int m_iOUTPUTS_PER_BANK = 12;
    static constexpr unsigned int m_uPDO_ROWS = 23;

    CRyx5CommunicationHandler(NConfig::eDeviceType a_eModel, TUint a_u32ExpectedDeviceId, TUint8 a_u8NodeId,
                              TUint16 a_u16ObdIndex);
};

} // namespace NCANopen
} // namespace NCommunication
