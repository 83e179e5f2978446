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
    static const tPdoParam m_LocalPdoTab[m_uPDO_ROWS];
    static const tPdoParam m_RemotePdoTab[m_uPDO_ROWS];

    CRyx4CommunicationHandler(NConfig::eDeviceType a_eModel, TUint a_u32ExpectedDeviceId, TUint8 a_u8NodeId,
                              TUint16 a_u16ObdIndex);

    void setDefaultOutputConfiguration(TOutputConfiguration& a_roConfiguration) override;
    void limitOutputConfiguration() override;

protected:
    int arraySubs() const override { return 2 * m_iOUTPUTS_PER_BANK; }
    // Subs 1-8 bank A, 9-16 bank B.
    int rawPosition(int a_iBank, int a_iElement) const override { return a_iBank * m_iOUTPUTS_PER_BANK + a_iElement; }
};

} // namespace NCANopen
} // namespace NCommunication
