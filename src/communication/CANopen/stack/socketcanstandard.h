#pragma once

#include "copstack.h"
#include "communication/can/caninterface_if.h"

namespace NCanOpen {

// SocketCAN raw socket for the CANopen bus: 11-bit frames only, non-blocking, and the controller's error
// frames turned into the stack's controller flags.
class CSocketCanStandard : public NCan::CCanInterface_if, public ICanControllerStatus
{
public:
    explicit CSocketCanStandard(const char* a_pcName);
    ~CSocketCanStandard() override;
    CSocketCanStandard(const CSocketCanStandard&) = delete;
    CSocketCanStandard& operator=(const CSocketCanStandard&) = delete;

    bool Open(NCan::EBaudrateIndex a_eBaud) override;
    void Close() override;
    bool read_nb(NCan::TCanFrame& a_roFrame) override;
    bool Write(const NCan::TCanFrame& a_roFrame) const override;
    bool SetBaud(NCan::EBaudrateIndex a_eBaud) override;
    bool Restart() override;
    TInt ElapsedTicks() override;
    TUint16 takeControllerFlags() override;

private:
    char m_acName[20] = {};
    int m_iSocket = -1;
    TInt m_iPrevTicks = 0;
    TUint16 m_u16Flags = 0;
};

} // namespace NCanOpen
