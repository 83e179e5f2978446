#pragma once

#include "ryxgenerationhandler.h"

namespace NCommunication {
namespace NCANopen {

// The 100-series: one bank of 8 outputs, a reduced set of process values, two 32-bit status words and no
// secondary voltages; 10 transmit PDOs.
class CRyx100CommunicationHandler : public CRyxGenerationHandler
{
    Q_OBJECT

public:
    static constexpr int m_iOUTPUTS = 8;
    static constexpr unsigned int m_uPDO_ROWS = 10;
    static const tPdoParam m_LocalPdoTab[m_uPDO_ROWS];
    static const tPdoParam m_RemotePdoTab[m_uPDO_ROWS];

    CRyx100CommunicationHandler(NConfig::eDeviceType a_eModel, TUint a_u32ExpectedDeviceId, TUint8 a_u8NodeId,
                                TUint16 a_u16ObdIndex);

    TLiveValues getLiveValues() override;
    void setDefaultOutputConfiguration(TOutputConfiguration& a_roConfiguration) override;
    void limitOutputConfiguration(TOutputConfiguration& a_roConfiguration) override;

protected:
    void buildVariableTable(std::vector<tVarParam>& a_raTable) override;
    int convertedOutputFlags() const override;
    void decodeDeviceStatus() override;
    void decodeStatusFlags() override;
    void warnRemotePdo(const tPdoParam& a_roRow) const override;
    bool warnsOnHeartbeat() const override { return true; }
};

} // namespace NCANopen
} // namespace NCommunication
