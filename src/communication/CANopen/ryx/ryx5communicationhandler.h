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
    static const tPdoParam m_LocalPdoTab[m_uPDO_ROWS];
    static const tPdoParam m_RemotePdoTab[m_uPDO_ROWS];

    CRyx5CommunicationHandler(NConfig::eDeviceType a_eModel, TUint a_u32ExpectedDeviceId, TUint8 a_u8NodeId,
                              TUint16 a_u16ObdIndex);

    void setDefaultOutputConfiguration(TOutputConfiguration& a_roConfiguration) override;
    void limitOutputConfiguration() override;

protected:
    int arraySubs() const override { return 2 * m_iOUTPUTS_PER_BANK; }
    // Subs 1-8 bank A outputs 1-8, 9-16 bank B outputs 1-8, 17-20 bank A outputs 9-12, 21-24 bank B 9-12.
    int rawPosition(int a_iBank, int a_iElement) const override
    {
        return a_iElement < 8 ? 8 * a_iBank + a_iElement : 16 + 4 * a_iBank + (a_iElement - 8);
    }
};

} // namespace NCANopen
} // namespace NCommunication
