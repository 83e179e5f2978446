#pragma once

#include "caninterface_if.h"

#include <atomic>

namespace NCan {

// One SocketCAN raw socket on one named interface; the bit rate is set through libsocketcan.
// Reads and writes never block. Not thread-safe: after Open only one thread may use it.
class CCanInterface : public CCanInterface_if
{
public:
    CCanInterface();
    ~CCanInterface() override;

    CCanInterface(const CCanInterface&) = delete;
    CCanInterface& operator=(const CCanInterface&) = delete;

    // nullptr selects "can2"; names longer than 19 characters are refused; at most 18 characters are kept.
    bool setDeviceName(const char* a_pcName);
    const char* deviceName() const { return m_acName; }

    bool Open(EBaudrateIndex a_eBaud) override;
    void Close() override;
    bool read_nb(TCanFrame& a_roFrame) override;
    bool Write(const TCanFrame& a_roFrame) const override;
    bool SetBaud(EBaudrateIndex a_eBaud) override;
    bool Restart() override;
    TInt ElapsedTicks() override;
    bool waitForFrame(TUint a_uTimeoutUs) override;
    bool wakesOnFrame() const override { return true; }
    // The error of a failed Open, or of a read or write that found the interface down or gone, until a frame goes
    // through or an Open succeeds.
    QString linkError() const override;

    // Frames go out extended unless switched off here (the CANopen bus uses 11-bit identifiers).
    void setExtendedFrames(bool a_bExtended) { m_bExtendedFrames = a_bExtended; }
    bool isOpen() const { return m_iSocket >= 0; }

    static bool setBaud(const char* a_pcName, EBaudrateIndex a_eBaud);
    static TUint getBaud(EBaudrateIndex a_eBaud);
    // The CLOCK_MONOTONIC time in 0.1 ms ticks (32-bit, wraps).
    static TInt monotonicTicks();

private:
    // setBaud, telling its messages only when a_bTell is set and giving the errno of a failure in a_riError.
    static bool setBaud(const char* a_pcName, EBaudrateIndex a_eBaud, bool a_bTell, int& a_riError);
    // A read's or write's errno: one that says the interface is down or gone is the link's error. False when that
    // error stood already (its message was told).
    bool noteLinkErrno(int a_iErrno) const;
    // A frame went through: the link works.
    void linkWorks() const;

    char m_acName[20];
    int m_iSocket = -1;
    int m_iPrevTicks = 0;
    bool m_bExtendedFrames = true;
    // The errno behind linkError(), 0 while the bus can be used.
    mutable std::atomic<int> m_iLinkErrno{0};
    // A failed Open tells its messages once; the next ones, until an Open succeeds, only set the link's error.
    bool m_bOpenFailureTold = false;
};

} // namespace NCan
