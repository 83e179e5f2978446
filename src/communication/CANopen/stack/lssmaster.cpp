/*
 * Sends LSS requests with CAN id 0x7E5 and follows the one request that can be open at a time.
 * start() sends it and arms the time-out, onFrame() or process() ends the wait, and poll() hands
 * over the result and goes back to idle. The blocking calls use the same steps: request() starts,
 * runs the port's process step until the wait ends, then polls. Switching the mode only sends a
 * frame and leaves this state alone.
 */
#include "lssmaster.h"


namespace NCanOpen {

namespace {

constexpr TUint16 g_u16CobMaster = 0x7E5;
constexpr TUint8 g_u8CsSwitchGlobal = 0x04;
constexpr TUint8 g_u8CsConfigureNodeId = 0x11;
constexpr TUint8 g_u8CsConfigureBitTiming = 0x13;
constexpr TUint8 g_u8CsStore = 0x17;

} // namespace

void CLssMaster::reset()
{
    // A request that waited across a re-initialisation has no answer to come.
    m_eState = m_eState == kWaiting ? kTimedOut : kIdle;
    m_u8Command = 0;
    m_u8Error = 0;
    m_uRemainingUs = 0;
}

TUint CLssMaster::process(TUint a_uElapsedUs)
{
    if (m_eState != kWaiting)
        return g_uCOP_NEVER;
    // A step as long as the remaining time is already a time-out: of 1000000 us, a step of 999999
    // leaves 1, a step of 1000000 ends the wait.
    if (a_uElapsedUs < m_uRemainingUs) {
        m_uRemainingUs -= a_uElapsedUs;
        return m_uRemainingUs;
    }
    m_eState = kTimedOut;
    return g_uCOP_NEVER;
}

void CLssMaster::onFrame(const NCan::TCanFrame& a_roFrame)
{
    // An answer repeats the command in its first byte, so one to a different, earlier command is
    // passed over. The second byte is the error code, hence the minimum length of 2.
    if (m_eState != kWaiting || a_roFrame.m_u8Len < 2 || a_roFrame.m_au8Data[0] != m_u8Command)
        return;
    m_u8Error = a_roFrame.m_au8Data[1];
    m_eState = kAnswered;
}

tCopKernel CLssMaster::switchModeGlobal(TUint8 a_u8Mode)
{
    if (!m_roPort.isInitialised())
        return kCopNotInitialised;
    if (a_u8Mode != kLssModeWaiting && a_u8Mode != kLssModeConfiguration)
        return kCopIllegalParameter;
    const TUint8 au8Data[8] = {g_u8CsSwitchGlobal, a_u8Mode, 0, 0, 0, 0, 0, 0};
    return m_roPort.send(g_u16CobMaster, au8Data, 8);
}

tCopKernel CLssMaster::configureNodeId(TUint8 a_u8NodeId)
{
    if (a_u8NodeId == kLssNodeIdUnchanged)
        return kCopSuccessful;
    if (a_u8NodeId < 1 || a_u8NodeId > 127)
        return kCopIllegalParameter;
    return request(g_u8CsConfigureNodeId, a_u8NodeId, 0);
}

tCopKernel CLssMaster::configureBitTiming(TUint8 a_u8Table, TUint8 a_u8Index)
{
    return request(g_u8CsConfigureBitTiming, a_u8Table, a_u8Index);
}

tCopKernel CLssMaster::storeConfiguration()
{
    return request(g_u8CsStore, 0, 0);
}

tCopKernel CLssMaster::startConfigureNodeId(TUint8 a_u8NodeId)
{
    if (a_u8NodeId == kLssNodeIdUnchanged)
        return kCopSuccessful;
    if (a_u8NodeId < 1 || a_u8NodeId > 127)
        return kCopIllegalParameter;
    return start(g_u8CsConfigureNodeId, a_u8NodeId, 0);
}

tCopKernel CLssMaster::startConfigureBitTiming(TUint8 a_u8Table, TUint8 a_u8Index)
{
    return start(g_u8CsConfigureBitTiming, a_u8Table, a_u8Index);
}

tCopKernel CLssMaster::startStoreConfiguration()
{
    return start(g_u8CsStore, 0, 0);
}

tCopKernel CLssMaster::start(TUint8 a_u8Command, TUint8 a_u8Byte1, TUint8 a_u8Byte2)
{
    if (!m_roPort.isInitialised())
        return kCopNotInitialised;
    if (m_eState == kWaiting)
        return kCopBusy;
    m_roPort.timersChanging(kModLss);
    const TUint8 au8Data[8] = {a_u8Command, a_u8Byte1, a_u8Byte2, 0, 0, 0, 0, 0};
    m_u8Command = a_u8Command;
    m_u8Error = 0;
    m_uRemainingUs = m_uTIMEOUT_US;
    // The wait is complete before the frame goes out, so an answer handled during send() would
    // already be matched. A failed send takes the state back to idle, and poll() then has nothing
    // to report.
    m_eState = kWaiting;
    const tCopKernel ret = m_roPort.send(g_u16CobMaster, au8Data, 8);
    if (ret != kCopSuccessful)
        m_eState = kIdle;
    return ret;
}

tCopKernel CLssMaster::poll()
{
    switch (m_eState) {
    case kWaiting:
        return kCopBusy;
    case kAnswered:
        m_eState = kIdle;
        return m_u8Error == 0 ? kCopSuccessful : kCopLssRefused;
    case kTimedOut:
        m_eState = kIdle;
        return kCopLssTimeout;
    default:
        return kCopSuccessful;
    }
}

void CLssMaster::cancel()
{
    m_roPort.timersChanging(kModLss);
    m_eState = kIdle;
}

tCopKernel CLssMaster::request(TUint8 a_u8Command, TUint8 a_u8Byte1, TUint8 a_u8Byte2)
{
    const tCopKernel ret = start(a_u8Command, a_u8Byte1, a_u8Byte2);
    if (ret != kCopSuccessful)
        return ret;
    m_roPort.processOnce();
    // Bounded also when the driver's clock does not advance.
    const TUint uMaxPolls = 40 * (m_uTIMEOUT_US / m_uPOLL_US);
    // The cap is 40 * (1000000 / 250) = 160000 polls. Normally process() ends the loop long
    // before, after one second of driver time.
    for (TUint uPolls = 0; m_eState == kWaiting && m_roPort.isInitialised() && uPolls < uMaxPolls; ++uPolls) {
        m_roPort.waitStep(m_uPOLL_US);
        m_roPort.processOnce();
    }
    // Leaving the loop by the cap or by a stack no longer initialised counts as a time-out;
    // otherwise poll() would return kCopBusy and the request would stay open.
    if (m_eState == kWaiting)
        m_eState = kTimedOut;
    return poll();
}

} // namespace NCanOpen
