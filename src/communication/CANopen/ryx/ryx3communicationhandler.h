/*
 * Fits the shared generation handler to a controller with one bank of twelve outputs by supplying
 * its PDO tables and overriding a few hooks.
 */
#pragma once

#include "ryxgenerationhandler.h"

namespace NCommunication {
namespace NCANopen {

// Third-generation controllers: one bank of 12 outputs, 14 transmit PDOs.
class CRyx3CommunicationHandler : public CRyxGenerationHandler
{
    Q_OBJECT

public:
    static constexpr int m_iOUTPUTS = 12;
    // Must equal the length of both joined tables; a static assertion in the source file checks
    // it.
    static constexpr unsigned int m_uPDO_ROWS = 14;
    // Points at the first row of a table joined at compile time.
    static const tPdoParam* const m_LocalPdoTab;
    static const tPdoParam* const m_RemotePdoTab;

    CRyx3CommunicationHandler(NConfig::eDeviceType a_eModel, TUint a_u32ExpectedDeviceId, TUint8 a_u8NodeId,
                              TUint16 a_u16ObdIndex);

    void setDefaultOutputConfiguration(TOutputConfiguration& a_roConfiguration) override;
    void limitOutputConfiguration(TOutputConfiguration& a_roConfiguration) override;

protected:
    void warnRemotePdo(const tPdoParam& a_roRow) const override;
    bool warnsOnHeartbeat() const override { return true; }
};

} // namespace NCANopen
} // namespace NCommunication
