#pragma once

#include "copdefs.h"
#include "copports.h"
#include "communication/can/caninterface_if.h"

namespace NCanOpen {

// LSS master (CiA 305): switch mode global, configure node id and bit timing, store configuration. The
// configuration requests come in two forms: blocking, running the stack's process step until the answer or the
// time-out; or started, their answer or time-out arriving with the stack's own process steps and handed back
// by poll(), so that a caller need not hold the stack while it waits.
class CLssMaster
{
public:
    static constexpr TUint m_uTIMEOUT_US = 1000000;
    static constexpr TUint m_uPOLL_US = 250;

    explicit CLssMaster(ILssPort& a_roPort) : m_roPort(a_roPort) {}

    void reset();
    TUint process(TUint a_uElapsedUs);
    void onFrame(const NCan::TCanFrame& a_roFrame);

    tCopKernel switchModeGlobal(TUint8 a_u8Mode);
    tCopKernel configureNodeId(TUint8 a_u8NodeId);
    tCopKernel configureBitTiming(TUint8 a_u8Table, TUint8 a_u8Index);
    tCopKernel storeConfiguration();

    tCopKernel startConfigureNodeId(TUint8 a_u8NodeId);
    tCopKernel startConfigureBitTiming(TUint8 a_u8Table, TUint8 a_u8Index);
    tCopKernel startStoreConfiguration();
    // The result of the started request: kCopBusy while it waits, then its result once (kCopSuccessful when
    // nothing was waited for).
    tCopKernel poll();
    // Gives up the started request; its answer is not taken any more.
    void cancel();

private:
    enum EState : TUint8 { kIdle, kWaiting, kAnswered, kTimedOut };

    tCopKernel request(TUint8 a_u8Command, TUint8 a_u8Byte1, TUint8 a_u8Byte2);
    tCopKernel start(TUint8 a_u8Command, TUint8 a_u8Byte1, TUint8 a_u8Byte2);

    ILssPort& m_roPort;
    EState m_eState = kIdle;
    TUint8 m_u8Command = 0;
    TUint8 m_u8Error = 0;
    TUint m_uRemainingUs = 0;
};

} // namespace NCanOpen
