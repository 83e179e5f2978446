#pragma once

#include "copdefs.h"
#include "communication/can/caninterface_if.h"

#include <vector>

namespace NCanOpen {

class CLocalCanInterface;

// An in-process CAN bus with a simulated clock: a frame written by one interface lands at once in the
// receive queue of every other interface. For tests, simulators and benchmarks; one thread only.
class CLocalCanBus
{
public:
    CLocalCanBus() = default;
    CLocalCanBus(const CLocalCanBus&) = delete;
    CLocalCanBus& operator=(const CLocalCanBus&) = delete;

    void advance(TUint a_uMicroseconds) { m_u64NowUs += a_uMicroseconds; }
    unsigned long long nowUs() const { return m_u64NowUs; }

private:
    friend class CLocalCanInterface;
    void attach(CLocalCanInterface* a_pInterface);
    void detach(CLocalCanInterface* a_pInterface);
    // Only a write delivers: part of it, without a call of its own.
    [[gnu::always_inline]] inline void deliver(const CLocalCanInterface* a_pFrom, const NCan::TCanFrame& a_roFrame);

    std::vector<CLocalCanInterface*> m_apInterface;
    unsigned long long m_u64NowUs = 0;
};

class CLocalCanInterface : public NCan::CCanInterface_if
{
public:
    static constexpr TUint m_uQUEUE = 512;

    explicit CLocalCanInterface(CLocalCanBus& a_roBus);
    ~CLocalCanInterface() override;

    bool Open(NCan::EBaudrateIndex a_eBaud) override;
    void Close() override { m_bOpen = false; }
    bool read_nb(NCan::TCanFrame& a_roFrame) override;
    bool Write(const NCan::TCanFrame& a_roFrame) const override;
    bool SetBaud(NCan::EBaudrateIndex a_eBaud) override;
    bool Restart() override;
    // The simulated time since the previous call, in 0.1 ms ticks (the remainder is carried).
    TInt ElapsedTicks() override;

    // Test seams.
    void injectControllerFlags(TUint16 a_u16Flags) { noteControllerFlags(a_u16Flags); }
    void push(const NCan::TCanFrame& a_roFrame)
    {
        if (m_uCount == m_uQUEUE) {
            noteControllerFlags(kCanFlagRxOverrun);
            return;
        }
        m_aQueue[(m_uHead + m_uCount) % m_uQUEUE] = a_roFrame;
        ++m_uCount;
        setNoneWaiting(false);
    }
    void setWriteFails(bool a_bFails) { m_bWriteFails = a_bFails; }
    TUint pending() const { return m_uCount; }
    TUint restarts() const { return m_uRestarts; }
    bool isOpen() const { return m_bOpen; }

private:
    CLocalCanBus& m_roBus;
    NCan::TCanFrame m_aQueue[m_uQUEUE];
    TUint m_uHead = 0;
    TUint m_uCount = 0;
    bool m_bOpen = false;
    bool m_bWriteFails = false;
    TUint m_uRestarts = 0;
    unsigned long long m_u64SeenUs = 0;
};

} // namespace NCanOpen
