#pragma once

#include "common/base/types.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

class QDebug;

namespace NCan {

// Bit-rate index: 0 = 1000, 1 = 800, 2 = 500, 3 = 250, 4 = 125, 5 = 100, 6 = 50, 7 = 20, 8 = 10 kbit/s.
enum EBaudrateIndex : int {
    BAUD_1000K = 0,
    BAUD_800K = 1,
    BAUD_500K = 2,
    BAUD_250K = 3,
    BAUD_125K = 4,
    BAUD_100K = 5,
    BAUD_50K = 6,
    BAUD_20K = 7,
    BAUD_10K = 8
};

// CAN controller state changes a driver may report (takeControllerFlags).
enum ECanControllerFlag : TUint16 {
    CAN_CTRL_WARNING_SET = 0x0001,
    CAN_CTRL_WARNING_RESET = 0x0002,
    CAN_CTRL_PASSIVE_SET = 0x0004,
    CAN_CTRL_PASSIVE_RESET = 0x0008,
    CAN_CTRL_BUSOFF_SET = 0x0010,
    CAN_CTRL_RX_OVERRUN = 0x0020,
    CAN_CTRL_TX_OVERRUN = 0x0400,
    CAN_CTRL_QUEUE_OVERRUN = 0x1000,
    CAN_CTRL_BUSOFF_RESET = 0x4000
};

// One CAN frame: identifier without any flag bits (29 or 11 bits), length 0..8, eight data bytes.
struct TCanFrame
{
    TUint m_u32Id = 0;
    TUint8 m_u8Reserved = 0;
    TUint8 m_u8Len = 0;
    // On an 8-byte boundary: a frame then moves as one 16-byte word.
    alignas(8) TUint8 m_au8Data[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};

// Fills a frame with one 16-byte store: a copy of the whole frame that follows at once (a driver's queue or socket
// buffer) can then take it from that store instead of waiting for several smaller ones to land.
inline void setFrame(TCanFrame& a_roFrame, TUint a_u32Id, TUint8 a_u8Len, const TUint8 (&a_rau8Data)[8])
{
    static_assert(sizeof(TCanFrame) == 16 && offsetof(TCanFrame, m_u8Len) == 5 && offsetof(TCanFrame, m_au8Data) == 8,
                  "a frame is one 16-byte word");
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the frame's first word is made in the host's order");
    using TWords = std::uint64_t __attribute__((vector_size(16)));
    std::uint64_t u64Data;
    std::memcpy(&u64Data, a_rau8Data, 8);
    const TWords oWords = {std::uint64_t(a_u32Id) | std::uint64_t(a_u8Len) << 40, u64Data};
    std::memcpy(static_cast<void*>(&a_roFrame), &oWords, 16);
}

// The one frame interface of both buses: SocketCAN on the panel, the virtual bus elsewhere.
class CCanInterface_if
{
public:
    static const TUint m_BdiTableDiscrete[9];

    CCanInterface_if();
    virtual ~CCanInterface_if();
    CCanInterface_if(const CCanInterface_if&) = delete;
    CCanInterface_if& operator=(const CCanInterface_if&) = delete;

    virtual bool Open(EBaudrateIndex a_eBaud) = 0;
    virtual void Close() = 0;
    // Reads at most one frame without waiting; false when none is waiting.
    virtual bool read_nb(TCanFrame& a_roFrame) = 0;
    virtual bool Write(const TCanFrame& a_roFrame) const = 0;
    virtual bool SetBaud(EBaudrateIndex a_eBaud) = 0;
    virtual bool Restart() = 0;
    // 0.1 ms ticks since the previous call (or construction).
    virtual TInt ElapsedTicks() = 0;
    // The controller flags (ECanControllerFlag) seen since the previous call; 0 from a driver without any. Read at
    // every pass of the stacks without a call: the driver notes them in the thread that reads its frames.
    TUint16 takeControllerFlags()
    {
        const TUint16 u16Flags = m_u16ControllerFlags;
        if (u16Flags != 0)
            m_u16ControllerFlags = 0;
        return u16Flags;
    }
    // True when the driver knows that no received frame waits, so that a read would find none; false when one may
    // wait or the driver cannot tell without reading. Read at every pass of the stacks without a call.
    bool noneWaiting() const { return m_bNoneWaiting; }
    // Waits up to a_uTimeoutUs for a received frame or a wake(); true when a frame may be waiting. A driver that
    // cannot wait for its input only sleeps (until woken).
    virtual bool waitForFrame(TUint a_uTimeoutUs);
    // True when waitForFrame wakes on a received frame; a thread may then wait up to its next timer.
    virtual bool wakesOnFrame() const { return false; }
    // Waits up to a_uTimeoutUs for a wake() alone: frames that come meanwhile wait for the next read.
    void waitForWake(TUint a_uTimeoutUs) const { waitFor(-1, 0, a_uTimeoutUs); }
    // Ends the wait of the thread in waitForFrame or waitForWake at once, or its next wait when none waits now;
    // from any thread.
    void wake() const;
    // Why the bus cannot be used now, in the system's words, taken where the error came (an open that failed, a
    // link that went down or was dropped); empty while it can be used. From any thread.
    virtual QString linkError() const { return QString(); }

    EBaudrateIndex baudrateIndex() const { return m_eBaudrate; }

protected:
    // Waits up to a_uTimeoutUs for a_sEvents on a_iFd (none when negative) or a wake(); the events that came.
    short waitFor(int a_iFd, short a_sEvents, TUint a_uTimeoutUs) const;
    // The descriptor wake() makes readable, for a wait over several drivers at once; clearWake() takes the wake-up.
    int wakeDescriptor() const { return m_iWake; }
    void clearWake() const;

    void noteControllerFlags(TUint16 a_u16Flags) { m_u16ControllerFlags = TUint16(m_u16ControllerFlags | a_u16Flags); }
    // For a driver that keeps its received frames in a queue of its own, in the thread that reads them.
    void setNoneWaiting(bool a_bNoneWaiting) { m_bNoneWaiting = a_bNoneWaiting; }

    EBaudrateIndex m_eBaudrate = BAUD_10K;

private:
    int m_iWake = -1;
    TUint16 m_u16ControllerFlags = 0;
    bool m_bNoneWaiting = false;
};

} // namespace NCan

QDebug operator<<(QDebug a_oDebug, const NCan::TCanFrame& a_roFrame);
