/*
 * Carries CAN frames over a raw, non-blocking Linux SocketCAN socket. Open() binds the socket to
 * the named interface and asks for error frames; read_nb() returns data frames and turns the error
 * frames it meets into flags. The flags pile up until takeControllerFlags() fetches them, so they
 * are only as fresh as the last read_nb() call.
 */
#include "socketcanstandard.h"

#include "communication/can/caninterface.h"

#include <QDebug>

#include <cstring>
#include <libsocketcan.h>
#include <linux/can.h>
#include <linux/can/error.h>
#include <linux/can/raw.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace NCanOpen {

CSocketCanStandard::CSocketCanStandard(const char* a_pcName)
{
    std::strncpy(m_acName, a_pcName ? a_pcName : "", sizeof(m_acName) - 1);
    // Start point for the first ElapsedTicks() call.
    m_iPrevTicks = NCan::CCanInterface::monotonicTicks();
}

CSocketCanStandard::~CSocketCanStandard()
{
    Close();
}

bool CSocketCanStandard::Open(NCan::EBaudrateIndex a_eBaud)
{
    Close();
    // A virtual interface has no bit timing; a real one keeps its rate, so the failure is only reported.
    if (!SetBaud(a_eBaud))
        qWarning() << "CSocketCanStandard::Open" << m_acName << "bit rate not set, index" << int(a_eBaud);
    // SOCK_NONBLOCK is what lets read_nb() return at once when no frame is waiting.
    const int iSocket = ::socket(PF_CAN, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, CAN_RAW);
    if (iSocket < 0) {
        qWarning() << "CSocketCanStandard::Open socket" << std::strerror(errno);
        return false;
    }
    // A raw CAN socket delivers no error frames by default; without this filter the controller
    // flags would stay empty.
    const can_err_mask_t uErrMask = CAN_ERR_CRTL | CAN_ERR_BUSOFF | CAN_ERR_RESTARTED;
    ::setsockopt(iSocket, SOL_CAN_RAW, CAN_RAW_ERR_FILTER, &uErrMask, sizeof(uErrMask));
    sockaddr_can oAddr{};
    oAddr.can_family = AF_CAN;
    oAddr.can_ifindex = int(if_nametoindex(m_acName));
    // Index 0 means the name is unknown. It must not reach bind, where it would stand for all CAN
    // interfaces.
    if (oAddr.can_ifindex == 0 || ::bind(iSocket, reinterpret_cast<sockaddr*>(&oAddr), sizeof(oAddr)) != 0) {
        qWarning() << "CSocketCanStandard::Open bind" << m_acName << std::strerror(errno);
        ::close(iSocket);
        return false;
    }
    // Stored only after a successful bind, so after a failed Open() reads and writes just return
    // false.
    m_iSocket = iSocket;
    m_eBaudrate = a_eBaud;
    return true;
}

// May be called repeatedly, as the handle is set to -1 each time.
void CSocketCanStandard::Close()
{
    if (m_iSocket >= 0)
        ::close(m_iSocket);
    m_iSocket = -1;
}

bool CSocketCanStandard::read_nb(NCan::TCanFrame& a_roFrame)
{
    if (m_iSocket < 0)
        return false;
    can_frame oFrame{};
    // Error frames and unwanted frames are skipped within the same call, so false means that the
    // read gave no further complete frame.
    while (::read(m_iSocket, &oFrame, sizeof(oFrame)) == ssize_t(sizeof(oFrame))) {
        if (oFrame.can_id & CAN_ERR_FLAG) {
            if (oFrame.can_id & CAN_ERR_CRTL) {
                const TUint8 u8Ctrl = oFrame.data[1];
                if (u8Ctrl & CAN_ERR_CRTL_RX_OVERFLOW)
                    m_u16Flags |= kCanFlagRxOverrun;
                if (u8Ctrl & CAN_ERR_CRTL_TX_OVERFLOW)
                    m_u16Flags |= kCanFlagTxOverrun;
                if (u8Ctrl & (CAN_ERR_CRTL_RX_WARNING | CAN_ERR_CRTL_TX_WARNING))
                    m_u16Flags |= kCanFlagWarningSet;
                if (u8Ctrl & (CAN_ERR_CRTL_RX_PASSIVE | CAN_ERR_CRTL_TX_PASSIVE))
                    m_u16Flags |= kCanFlagPassiveSet;
#ifdef CAN_ERR_CRTL_ACTIVE
                // Back to error-active clears both the passive and the warning condition.
                if (u8Ctrl & CAN_ERR_CRTL_ACTIVE)
                    m_u16Flags |= kCanFlagPassiveReset | kCanFlagWarningReset;
#endif
            }
            if (oFrame.can_id & CAN_ERR_BUSOFF)
                m_u16Flags |= kCanFlagBusOffSet;
            if (oFrame.can_id & CAN_ERR_RESTARTED)
                m_u16Flags |= kCanFlagBusOffReset;
            continue;
        }
        // CANopen uses 11-bit data frames only.
        if (oFrame.can_id & (CAN_EFF_FLAG | CAN_RTR_FLAG))
            continue;
        a_roFrame.m_u32Id = oFrame.can_id & CAN_SFF_MASK;
        // Keeps the length within the eight data bytes.
        a_roFrame.m_u8Len = oFrame.can_dlc > 8 ? 8 : oFrame.can_dlc;
        std::memcpy(a_roFrame.m_au8Data, oFrame.data, 8);
        return true;
    }
    return false;
}

// Returns false also when the socket does not take the frame at once; nothing is queued for a
// later try here.
bool CSocketCanStandard::Write(const NCan::TCanFrame& a_roFrame) const
{
    if (m_iSocket < 0 || a_roFrame.m_u8Len > 8)
        return false;
    can_frame oFrame{};
    oFrame.can_id = a_roFrame.m_u32Id & CAN_SFF_MASK;
    oFrame.can_dlc = a_roFrame.m_u8Len;
    std::memcpy(oFrame.data, a_roFrame.m_au8Data, 8);
    return ::write(m_iSocket, &oFrame, sizeof(oFrame)) == ssize_t(sizeof(oFrame));
}

bool CSocketCanStandard::SetBaud(NCan::EBaudrateIndex a_eBaud)
{
    // The requested rate is remembered even if setting it on the interface fails.
    m_eBaudrate = a_eBaud;
    return NCan::CCanInterface::setBaud(m_acName, a_eBaud);
}

bool CSocketCanStandard::Restart()
{
    return can_do_restart(m_acName) == 0;
}

TInt CSocketCanStandard::ElapsedTicks()
{
    const TInt iNow = NCan::CCanInterface::monotonicTicks();
    // Subtracting as unsigned keeps the result right when the counter wraps: from 0x7FFFFFFE to
    // 0x80000003 gives 5.
    const TInt iResult = TInt(TUint(iNow) - TUint(m_iPrevTicks));
    m_iPrevTicks = iNow;
    return iResult;
}

// Hands over the collected flags and clears them, so each is reported once; a second caller would
// miss what the first one took.
TUint16 CSocketCanStandard::takeControllerFlags()
{
    const TUint16 u16Flags = m_u16Flags;
    m_u16Flags = 0;
    return u16Flags;
}

} // namespace NCanOpen
