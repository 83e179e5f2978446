/*
 * Drives one Linux SocketCAN interface through a raw, non-blocking socket. Open sets the bit rate,
 * binds a socket to the named interface and starts the controller; from then on read_nb and Write
 * convert between kernel frames and TCanFrame until Close. The device name has to be set before
 * Open, because the bit rate, the index lookup and the start all go by it. Failures that mean a
 * lost link are kept as an errno, which linkError turns into text and the next good frame clears.
 * Error frames from the driver become controller flags and are not handed on as data.
 */
#include "caninterface.h"

#include <QDebug>

#include <cerrno>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <linux/can/error.h>
#include <poll.h>
#include <libsocketcan.h>
#include <linux/can.h>
#include <linux/can/raw.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

namespace NCan {
namespace {

// The controller state an error frame reports, as controller flags.
TUint16 controllerFlags(const struct can_frame& a_roFrame)
{
    TUint16 u16Flags = 0;
    // Byte 1 describes the controller only when this class bit is set in the identifier. Several
    // flags can come from one frame: a receive warning together with a transmit passive bit yields
    // both CAN_CTRL_WARNING_SET and CAN_CTRL_PASSIVE_SET.
    if (a_roFrame.can_id & CAN_ERR_CRTL) {
        const TUint8 u8Ctrl = a_roFrame.data[1];
        if (u8Ctrl & CAN_ERR_CRTL_RX_OVERFLOW)
            u16Flags |= CAN_CTRL_RX_OVERRUN;
        if (u8Ctrl & CAN_ERR_CRTL_TX_OVERFLOW)
            u16Flags |= CAN_CTRL_TX_OVERRUN;
        if (u8Ctrl & (CAN_ERR_CRTL_RX_WARNING | CAN_ERR_CRTL_TX_WARNING))
            u16Flags |= CAN_CTRL_WARNING_SET;
        if (u8Ctrl & (CAN_ERR_CRTL_RX_PASSIVE | CAN_ERR_CRTL_TX_PASSIVE))
            u16Flags |= CAN_CTRL_PASSIVE_SET;
#ifdef CAN_ERR_CRTL_ACTIVE
        // Being error-active again ends both the warning and the passive state, so both reset
        // flags are raised together.
        if (u8Ctrl & CAN_ERR_CRTL_ACTIVE)
            u16Flags |= CAN_CTRL_PASSIVE_RESET | CAN_CTRL_WARNING_RESET;
#endif
    }
    // Bus-off and restart are reported in the identifier itself, so they are tested apart from the
    // data byte and can add to the flags above.
    if (a_roFrame.can_id & CAN_ERR_BUSOFF)
        u16Flags |= CAN_CTRL_BUSOFF_SET;
    if (a_roFrame.can_id & CAN_ERR_RESTARTED)
        u16Flags |= CAN_CTRL_BUSOFF_RESET;
    return u16Flags;
}

} // namespace

CCanInterface::CCanInterface()
{
    std::memset(m_acName, 0, sizeof(m_acName));
    // Gives the first ElapsedTicks call a starting point: it measures from construction.
    m_iPrevTicks = monotonicTicks();
}

CCanInterface::~CCanInterface()
{
    Close();
}

bool CCanInterface::setDeviceName(const char* a_pcName)
{
    // A null name selects the default device, "can2".
    if (a_pcName == nullptr) {
        std::memset(m_acName, 0, sizeof(m_acName));
        std::snprintf(m_acName, sizeof(m_acName), "can%d", 2);
        return true;
    }
    const size_t uLen = std::strlen(a_pcName);
    if (uLen > sizeof(m_acName) - 1) {
        qCritical() << "bool NCan::CCanInterface::setDeviceName(const char*)" << a_pcName << 19;
        // The earlier name stays in place when a name is refused.
        return false;
    }
    std::memset(m_acName, 0, sizeof(m_acName));
    std::strncpy(m_acName, a_pcName, sizeof(m_acName) - 2);
    return true;
}

TUint CCanInterface::getBaud(EBaudrateIndex a_eBaud)
{
    if (a_eBaud < BAUD_1000K || a_eBaud > BAUD_10K) {
        qCritical() << "getBaud" << "Wrong BaudRate Index" << int(a_eBaud);
        // Zero stands for "no such rate"; setBaud relies on it to refuse the index before it
        // touches the interface.
        return 0;
    }
    return m_BdiTableDiscrete[a_eBaud];
}

bool CCanInterface::setBaud(const char* a_pcName, EBaudrateIndex a_eBaud)
{
    int iError = 0;
    return setBaud(a_pcName, a_eBaud, true, iError);
}

// Changes the rate only if it differs from the current one, so an interface already running at the
// wanted rate is not stopped. a_riError gets the errno of a failure and stays 0 on success;
// a_bTell silences the messages written here, but not the one getBaud writes for a bad index.
bool CCanInterface::setBaud(const char* a_pcName, EBaudrateIndex a_eBaud, bool a_bTell, int& a_riError)
{
    a_riError = 0;
    const TUint uWanted = getBaud(a_eBaud);
    // A bad index must not pass for "rate already set" when the current rate cannot be read either.
    if (uWanted == 0) {
        a_riError = EINVAL;
        return false;
    }
    // Stays 0 when the current rate cannot be read. As the wanted rate is not 0 here, the
    // comparison below then fails and the rate is set anyway.
    TUint uCurrent = 0;
    struct can_bittiming oTiming;
    std::memset(&oTiming, 0, sizeof(oTiming));
    if (can_get_bittiming(a_pcName, &oTiming) != 0) {
        const int iErr = errno;
        if (iErr != ENOENT && a_bTell)
            qWarning() << "static bool NCan::CCanInterface::setBaud(const char*, NCan::EBaudrateIndex)"
                       << "  Get-Error" << iErr << std::strerror(iErr);
    } else {
        uCurrent = oTiming.bitrate;
    }
    if (uCurrent == uWanted)
        return true;
    // SocketCAN refuses a new bit rate while the interface is up, so it is taken down first. It is
    // not brought up again here; Open does that with can_do_start.
    can_do_stop(a_pcName);
    if (can_set_bitrate(a_pcName, uWanted) != 0) {
        // errno is saved before logging, since the output calls may overwrite it.
        a_riError = errno;
        if (a_bTell)
            qCritical() << "static bool NCan::CCanInterface::setBaud(const char*, NCan::EBaudrateIndex)"
                        << "  Set-Error" << a_riError << std::strerror(a_riError);
        return false;
    }
    return true;
}

bool CCanInterface::Open(EBaudrateIndex a_eBaud)
{
    static const char* const s_pcFn = "virtual bool NCan::CCanInterface::Open(NCan::EBaudrateIndex)";
    // A second Open on an open object starts from a clean socket.
    Close();
    // Each failure keeps its errno as the link's error; its messages are told for the first failure only, so an
    // interface that stays missing while the open is retried does not fill the log.
    const bool bTell = !m_bOpenFailureTold;
    // Records a failure and returns whether to log it. bTell was taken before the flag is set
    // here, so the first failed Open still writes its message and the following ones are silent
    // until an Open succeeds. An errno of 0 becomes EIO, because 0 in m_iLinkErrno means that the
    // link has no error.
    const auto fnFail = [this, bTell](int a_iErr) {
        m_iLinkErrno = a_iErr != 0 ? a_iErr : EIO;
        m_bOpenFailureTold = true;
        return bTell;
    };
    int iErr = 0;
    if (!setBaud(m_acName, a_eBaud, bTell, iErr)) {
        if (fnFail(iErr))
            qCritical() << s_pcFn << "SetBaud error";
        return false;
    }
    m_eBaudrate = a_eBaud;

    // The socket stays in a local variable until every required step has succeeded. Each failure
    // path below must therefore close it itself, and m_iSocket remains -1.
    const int iSocket = ::socket(PF_CAN, SOCK_RAW, CAN_RAW);
    if (iSocket < 0) {
        iErr = errno;
        if (fnFail(iErr))
            qCritical() << s_pcFn << "No socket for" << m_acName << iErr << std::strerror(iErr);
        return false;
    }
    const unsigned int uIndex = if_nametoindex(m_acName);
    if (uIndex == 0) {
        iErr = errno;
        if (fnFail(iErr))
            qCritical() << s_pcFn << "Could not find interface" << m_acName << iErr << std::strerror(iErr);
        ::close(iSocket);
        return false;
    }
    struct sockaddr_can oAddr;
    std::memset(&oAddr, 0, sizeof(oAddr));
    oAddr.can_family = AF_CAN;
    oAddr.can_ifindex = int(uIndex);
    if (::bind(iSocket, reinterpret_cast<struct sockaddr*>(&oAddr), sizeof(oAddr)) < 0) {
        iErr = errno;
        if (fnFail(iErr))
            qCritical() << s_pcFn << "Could not bind " << m_acName << iErr << std::strerror(iErr);
        ::close(iSocket);
        return false;
    }
    // read_nb depends on O_NONBLOCK: without it, reading an empty queue would block the caller
    // instead of returning EAGAIN.
    const int iFlags = ::fcntl(iSocket, F_GETFL, 0);
    ::fcntl(iSocket, F_SETFL, (iFlags < 0 ? 0 : iFlags) | O_NONBLOCK);
    // Has to come after setBaud, which may have left the interface stopped.
    if (can_do_start(m_acName) != 0) {
        iErr = errno;
        if (fnFail(iErr))
            qCritical() << s_pcFn << "Could not start interface" << m_acName << iErr << std::strerror(iErr);
        ::close(iSocket);
        return false;
    }
    // Raw CAN sockets deliver no error frames by default. All error classes are enabled, since
    // controllerFlags has nothing to work on without them. A failure here is logged but does not
    // fail the open, as data frames still pass.
    const can_err_mask_t uErrMask = 0x1FFFFFFF;
    if (::setsockopt(iSocket, SOL_CAN_RAW, CAN_RAW_ERR_FILTER, &uErrMask, sizeof(uErrMask)) != 0) {
        iErr = errno;
        qCritical() << s_pcFn << "Could not set filter" << m_acName << iErr << std::strerror(iErr);
    }
    m_iSocket = iSocket;
    m_iLinkErrno = 0;
    // Re-arms the messages, so the first failure after a working link is logged again.
    m_bOpenFailureTold = false;
    qInfo() << "CCanInterface.Open() OK" << m_acName;
    return true;
}

void CCanInterface::Close()
{
    // Forget the descriptor at once so a second Close cannot hit a descriptor reused by another file.
    if (m_iSocket >= 0) {
        ::close(m_iSocket);
        m_iSocket = -1;
    }
}

// Returns true only for a data frame. False covers an empty queue, a read failure and a consumed
// error frame alike, and a_roFrame is then left untouched.
bool CCanInterface::read_nb(TCanFrame& a_roFrame)
{
    if (m_iSocket < 0)
        return false;
    struct can_frame oFrame;
    ssize_t iRead = ::read(m_iSocket, &oFrame, sizeof(oFrame));
    // A standard-frame bus (CANopen) never sees 29-bit frames: their low bits would pass for an 11-bit COB-ID.
    while (!m_bExtendedFrames && iRead == ssize_t(sizeof(oFrame)) && (oFrame.can_id & CAN_EFF_FLAG) != 0
           && (oFrame.can_id & CAN_ERR_FLAG) == 0)
        iRead = ::read(m_iSocket, &oFrame, sizeof(oFrame));
    if (iRead < 0) {
        const int iErr = errno;
        // An empty queue is the normal case and is tested first, so it is neither logged nor
        // passed to noteLinkErrno.
        if (iErr != EAGAIN && iErr != EWOULDBLOCK && noteLinkErrno(iErr))
            qWarning() << "CCanInterface.read_nb  errno=" << iErr << std::strerror(iErr);
        return false;
    }
    if (iRead == 0) {
        qWarning() << "CCanInterface.read_nb  EoF/Closed";
        return false;
    }
    if (size_t(iRead) < sizeof(oFrame))
        return false;
    if (oFrame.can_id & CAN_ERR_FLAG) {
        noteControllerFlags(controllerFlags(oFrame));
        return false;
    }
    linkWorks();
    // The flag bits are stripped, so callers see the bare identifier: 0x98FEF100 from the kernel
    // becomes 0x18FEF100.
    a_roFrame.m_u32Id = (oFrame.can_id & CAN_EFF_FLAG) ? (oFrame.can_id & CAN_EFF_MASK) : (oFrame.can_id & CAN_SFF_MASK);
    a_roFrame.m_u8Len = oFrame.can_dlc > 8 ? 8 : oFrame.can_dlc;
    std::memcpy(a_roFrame.m_au8Data, oFrame.data, 8);
    return true;
}

bool CCanInterface::Write(const TCanFrame& a_roFrame) const
{
    if (m_iSocket < 0)
        return false;
    struct can_frame oFrame;
    std::memset(&oFrame, 0, sizeof(oFrame));
    // The frame format follows the object's setting, not the identifier's size. In standard mode,
    // bits above the lowest 11 are cut off.
    oFrame.can_id = m_bExtendedFrames ? ((a_roFrame.m_u32Id & CAN_EFF_MASK) | CAN_EFF_FLAG)
                                      : (a_roFrame.m_u32Id & CAN_SFF_MASK);
    oFrame.can_dlc = a_roFrame.m_u8Len > 8 ? 8 : a_roFrame.m_u8Len;
    std::memcpy(oFrame.data, a_roFrame.m_au8Data, 8);
    const ssize_t iWritten = ::write(m_iSocket, &oFrame, sizeof(oFrame));
    if (iWritten == ssize_t(sizeof(oFrame))) {
        linkWorks();
        return true;
    }
    if (iWritten < 0) {
        const int iErr = errno;
        // noteLinkErrno comes first so that a link error is recorded whatever the remaining tests
        // say. A full queue or buffer is left unlogged; the caller learns of it from the false
        // result.
        if (noteLinkErrno(iErr) && iErr != ENOBUFS && iErr != EAGAIN && iErr != EWOULDBLOCK)
            qWarning() << "virtual bool NCan::CCanInterface::Write(const NCan::TCanFrame&) const" << m_iSocket
                       << "errno=" << iErr << std::strerror(iErr);
    }
    return false;
}

bool CCanInterface::SetBaud(EBaudrateIndex a_eBaud)
{
    return setBaud(m_acName, a_eBaud);
}

bool CCanInterface::Restart()
{
    return can_do_restart(m_acName) == 0;
}

TInt CCanInterface::monotonicTicks()
{
    struct timespec oNow;
    ::clock_gettime(CLOCK_MONOTONIC, &oNow);
    // One tick is 0.1 ms: 2 s and 345,600,000 ns give 20000 + 3456 = 23456. The sum is unsigned
    // because it wraps on a long uptime, and signed overflow would be undefined.
    const TUint uTicks = TUint(oNow.tv_sec) * 10000u + TUint(oNow.tv_nsec / 100000);
    return TInt(uTicks);
}

QString CCanInterface::linkError() const
{
    // Read once into a local, so the test and the text use the same value even if the atomic
    // changes in between.
    const int iErr = m_iLinkErrno;
    return iErr != 0 ? QString::fromLocal8Bit(std::strerror(iErr)) : QString();
}

bool CCanInterface::noteLinkErrno(int a_iErrno) const
{
    // Down, gone or never there; a full send buffer or a busy bus is no loss of the link.
    if (a_iErrno != ENETDOWN && a_iErrno != ENODEV && a_iErrno != ENXIO && a_iErrno != ENETUNREACH)
        return true;
    // The exchange stores the new error and yields the old one in a single step, so a repeated
    // error is reported once: a first ENETDOWN returns true, a second returns false, and after
    // linkWorks has cleared it the next returns true again.
    return m_iLinkErrno.exchange(a_iErrno) != a_iErrno;
}

void CCanInterface::linkWorks() const
{
    // Runs for each good frame, so a cheap load comes first and the store happens only when there
    // is an error to clear.
    if (m_iLinkErrno.load(std::memory_order_relaxed) != 0)
        m_iLinkErrno = 0;
}

bool CCanInterface::waitForFrame(TUint a_uTimeoutUs)
{
    return waitFor(m_iSocket, POLLIN, a_uTimeoutUs) != 0;
}

TInt CCanInterface::ElapsedTicks()
{
    const TInt iNow = monotonicTicks();
    // Unsigned subtraction stays right across a wrap of the counter: with 32 bits, from 0xFFFFFFF0
    // to 0x10 gives 0x20, which is 32 ticks or 3.2 ms.
    const TInt iResult = TInt(TUint(iNow) - TUint(m_iPrevTicks));
    // Each call moves the starting point, so two users of one object would shorten each other's
    // intervals.
    m_iPrevTicks = iNow;
    return iResult;
}

} // namespace NCan
