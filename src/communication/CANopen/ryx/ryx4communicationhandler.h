#pragma once

#include "ryxgenerationhandler.h"

namespace NCommunication {
namespace NCANopen {

// Fourth-generation controllers (and the models built on them): two banks of 8 outputs, 17 transmit PDOs.
class CRyx4CommunicationHandler : public CRyxGenerationHandler
{
    Q_OBJECT

public:
    static constexpr int m_iOUTPUTS_PER_BANK = 8;
    static constexpr unsigned int m_uPDO_ROWS = 17;

    CRyx4CommunicationHandler(NConfig::eDeviceType a_eModel, TUint a_u32ExpectedDeviceId, TUint8 a_u8NodeId,
                              TUint16 a_u16ObdIndex);
};

} // namespace NCANopen
} // namespace NCommunication
