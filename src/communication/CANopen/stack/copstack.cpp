/*
 * Runs the CANopen node: it owns the driver link, the dictionary and the protocol modules, and
 * acts as the port through which the modules reach each other and the bus. A pass of
 * processElapsed takes controller flags, hands waiting frames to modules through a table indexed
 * by COB-ID, then advances a microsecond clock and steps those services whose timer ran out or
 * that were told to run. Because idle services are skipped, each has a time up to which it was
 * stepped, and that time must be made up before its timers change. Dictionary writes are checked
 * by the module concerned, stored, then applied, and rebuild the table where identifiers may have
 * moved.
 */
#include "copstack.h"

#include "communication/can/caninterface_if.h"

#include <cstring>
#include <unistd.h>

namespace NCanOpen {
namespace {

// Indexes 0 to 8 are accepted; init refuses 9 and above.
constexpr TUint g_uBIT_RATES = 9;

// Mask of one service in m_u8MustRun, whose eight bits limit the number of timed services to
// eight.
constexpr TUint8 bitOf(TUint8 a_u8Service)
{
    return TUint8(1u << a_u8Service);
}

} // namespace

// Each module gets the stack as its port while the stack is still being built, so a module's
// constructor must not call through it: members declared later do not exist yet.
CCopStack::CCopStack()
    : m_oNmt(*this), m_oHeartbeat(*this), m_oEmcy(*this), m_oSdoClient(*this), m_oSdoServer(*this),
      m_oReceivePdo(*this), m_oLss(*this)
{
}

CCopStack::~CCopStack()
{
    shutdown();
}

// The dictionary is built first and the driver opened as the last step that can fail, so an error
// return leaves no driver attached. The node stays silent here: no NMT event is raised and no
// boot-up is sent before the local node is started.
tCopKernel CCopStack::init(const tCcmInitParam& a_roInit, TUint a_uObdArgument)
{
    if (isInitialised())
        return kCopBusy;
    if (a_roInit.m_u8NodeId < 1 || a_roInit.m_u8NodeId > 127 || a_roInit.m_u32BitRateIndex >= g_uBIT_RATES
        || a_roInit.m_pfnObdInit == nullptr)
        return kCopIllegalParameter;

    tObdInitParam oObd{};
    tCopKernel ret = a_roInit.m_pfnObdInit(&oObd, a_uObdArgument);
    if (ret != kCopSuccessful)
        return ret;
    ret = m_oObd.init(oObd);
    if (ret != kCopSuccessful)
        return ret;

    NCan::CCanInterface_if* pDriver = a_roInit.m_pDriver;
    if (pDriver == nullptr || !pDriver->Open(NCan::EBaudrateIndex(a_roInit.m_u32BitRateIndex))) {
        // The dictionary was already filled, so it is emptied again to leave nothing of the failed
        // attempt behind.
        m_oObd.clear();
        return kCopDriverError;
    }
    // The record is copied; the NMT event callback and its context are read from this copy at each
    // later reset.
    m_oInit = a_roInit;
    m_pDriver = pDriver;
    // Throws away the time the driver counted before this point, so the first pass does not charge
    // it to the timers.
    m_pDriver->ElapsedTicks();
    // Flags of an earlier run of the driver are not this node's.
    m_pDriver->takeControllerFlags();
    // Has to come before resetModules: with the clock and all seen times at 0, the settling there
    // finds no time to make up from an earlier run.
    restartClock();
    resetModules(true);
    resetModules(false);
    rebuildDispatch();
    return kCopSuccessful;
}

void CCopStack::shutdown()
{
    // The driver is closed and forgotten before the modules are reset, so a send during the rest
    // of the shutdown returns kCopNotInitialised and does not reach a closed driver. Calling this
    // without a driver is allowed, as the destructor does after an explicit shutdown.
    if (m_pDriver != nullptr)
        m_pDriver->Close();
    m_pDriver = nullptr;
    m_pfnGeneralEvent = nullptr;
    m_pGeneralEventContext = nullptr;
    m_oNmt.setCallback(nullptr);
    m_oHeartbeat.setCallback(nullptr);
    m_oEmcy.setCallback(nullptr);
    restartClock();
    resetModules(true);
    m_oObd.clear();
    std::memset(m_au16Dispatch, 0, sizeof(m_au16Dispatch));
    m_oInit = tCcmInitParam{};
}

// Settling first charges the time gone by to the old timers, so a timer started by the reset does
// not inherit it. A communication reset leaves LSS alone; the SDO server has the same reset for
// both kinds.
void CCopStack::resetModules(bool a_bApplication)
{
    settle(kTimedNmt);
    settle(kTimedHeartbeat);
    settle(kTimedSdoClient);
    settle(kTimedSdoServer);
    if (a_bApplication) {
        settle(kTimedLss);
        m_oNmt.reset();
        m_oHeartbeat.reset();
        m_oEmcy.reset();
        m_oSdoClient.reset();
        m_oSdoServer.reset();
        m_oReceivePdo.reset();
        m_oLss.reset();
        return;
    }
    m_oNmt.resetComm();
    m_oHeartbeat.resetComm();
    m_oEmcy.resetComm();
    m_oSdoClient.resetComm();
    m_oSdoServer.reset();
    m_oReceivePdo.resetComm();
}

// An application reset runs both stages: links dropped and event 1 for linking variables, then
// default values and event 4 for configuring them. A communication reset runs the second stage
// alone and keeps the links. Each callback comes after the modules are reset and the table
// rebuilt, so what it configures is not wiped again. An error from a callback ends the reset
// there, without boot-up and without entering pre-operational.
tCopKernel CCopStack::resetLocal(bool a_bApplication)
{
    if (!isInitialised())
        return kCopNotInitialised;
    const tNmtEventCallback pfnEvent = m_oInit.m_pfnNmtEvent;
    void* const pContext = m_oInit.m_pNmtEventContext;
    if (a_bApplication) {
        m_oObd.clearLinks();
        resetModules(true);
        rebuildDispatch();
        const tCopKernel ret = pfnEvent ? pfnEvent(pContext, kNmtEventInitialisation) : kCopSuccessful;
        if (ret != kCopSuccessful)
            return ret;
    }
    m_oObd.loadDefaults();
    resetModules(false);
    rebuildDispatch();
    const tCopKernel ret = pfnEvent ? pfnEvent(pContext, kNmtEventCommReset) : kCopSuccessful;
    if (ret != kCopSuccessful)
        return ret;
    // The boot-up message is a single zero byte on 0x700 plus the node id, so 0x705 for node 5;
    // the array has eight bytes because send takes that size. Its result is not looked at: a
    // failed send does not stop the reset.
    const TUint8 au8Bootup[8] = {0};
    send(TUint16(0x700 + nodeId()), au8Bootup, 1);
    settle(kTimedNmt);
    m_oNmt.enterPreOperational();
    return kCopSuccessful;
}

tCopKernel CCopStack::process(TUint* a_puNextDueUs, TUint* a_puFrames)
{
    if (!isInitialised())
        return kCopNotInitialised;
    const TInt iTicks = m_pDriver->ElapsedTicks();
    // One driver tick is 100 microseconds, so 25 ticks give 2500. A zero or negative count passes
    // as no time, which still lets frames be handled.
    return processElapsed(iTicks > 0 ? TUint(iTicks) * 100u : 0u, a_puNextDueUs, a_puFrames);
}

tCopKernel CCopStack::processElapsed(TUint a_uElapsedUs, TUint* a_puNextDueUs, TUint* a_puFrames)
{
    if (!isInitialised())
        return kCopNotInitialised;
    // A pass may run inside a callback of another one's step (a blocking request that steps the stack); that
    // one goes on where it was afterwards. Outside the steps the turn and the pass's start are nobody's yet.
    if (m_u8Turn != kTIMED) {
        const TUint8 u8OuterTurn = m_u8Turn;
        const unsigned long long u64OuterStartUs = m_u64PassStartUs;
        // With the turn set to kTIMED the inner call skips this branch and runs as an ordinary
        // pass. Turn and pass start are put back afterwards, because settleBehind in the outer
        // step judges by them.
        m_u8Turn = kTIMED;
        const tCopKernel ret = processElapsed(a_uElapsedUs, a_puNextDueUs, a_puFrames);
        m_u8Turn = u8OuterTurn;
        m_u64PassStartUs = u64OuterStartUs;
        return ret;
    }
    if (const TUint16 u16Flags = m_pDriver->takeControllerFlags(); u16Flags != 0)
        controllerChanged(u16Flags);
    // The driver pointer is tested before each read since a callback raised by the previous frame
    // may have shut the stack down. The limit per pass keeps a flood of frames from holding off
    // the timers.
    NCan::TCanFrame oFrame;
    TUint uFrames = 0;
    // A driver that knows its queue is empty is not asked for another frame: on a quiet bus that read is a pass's
    // only call.
    for (; uFrames < m_uFRAMES_PER_PROCESS && m_pDriver != nullptr && !m_pDriver->noneWaiting()
           && m_pDriver->read_nb(oFrame);
         ++uFrames)
        dispatch(oFrame);
    if (a_puFrames != nullptr)
        *a_puFrames = uFrames;
    // After a shutdown from a callback the pass ends here as a success, and a_puNextDueUs keeps
    // the caller's value.
    if (!isInitialised())
        return kCopSuccessful;
    // Done before the clock moves on, so the new due time counts from the moment of the change and
    // not from the end of the elapsed time.
    if (m_bAskClientDue) {
        m_bAskClientDue = false;
        takeDue(kTimedSdoClient, m_oSdoClient.nextDue());
    }
    // Frames were handled at the old clock; from here on the elapsed time counts. With the clock
    // at 10000 and 2500 elapsed, the pass starts at 10000 and its services are stepped to 12500.
    m_u64PassStartUs = m_u64ClockUs;
    m_u64ClockUs += a_uElapsedUs;
    // A least due time that a frame moved later is looked for again only when it is needed: an early one merely
    // has the next pass look at the services.
    if (m_u8MustRun != 0 || m_u64ClockUs >= m_u64NextDueUs)
        runDueServices();
    if (a_puNextDueUs != nullptr) {
        if (m_bFindNextDue)
            findNextDue();
        // A due time of 15000 at clock 12500 reports 2500. The services that were due have just
        // run, so the least due time does not lie behind the clock.
        const unsigned long long u64Due = m_u64NextDueUs - m_u64ClockUs;
        *a_puNextDueUs = m_u64NextDueUs == m_u64NO_DUE || u64Due > m_uNEVER ? m_uNEVER : TUint(u64Due);
    }
    return kCopSuccessful;
}

// Due times start as none because the modules have not been asked yet. All must-run bits are set
// instead, with five services 32 - 1 = 31, so the next pass steps each one and learns its due
// time.
void CCopStack::restartClock()
{
    m_u64ClockUs = 0;
    m_u64PassStartUs = 0;
    for (TUint8 s = 0; s < kTIMED; ++s) {
        m_au64SeenUs[s] = 0;
        m_au64DueUs[s] = m_u64NO_DUE;
    }
    m_u64NextDueUs = m_u64NO_DUE;
    m_bFindNextDue = false;
    m_u8MustRun = bitOf(kTIMED) - 1;
    m_bAskClientDue = false;
    m_u8Turn = kTIMED;
}

// Returns the time until the service's next timer runs out, counted from the end of this step, or
// m_uNEVER. The service is a template argument, so the switch can be resolved when compiling.
template <CCopStack::ETimed t_eService>
TUint CCopStack::stepService(TUint a_uElapsedUs)
{
    switch (t_eService) {
    case kTimedNmt:
        return m_oNmt.process(a_uElapsedUs);
    case kTimedHeartbeat:
        return m_oHeartbeat.process(a_uElapsedUs);
    case kTimedSdoClient:
        return m_oSdoClient.process(a_uElapsedUs);
    case kTimedSdoServer:
        return m_oSdoServer.process(a_uElapsedUs);
    default:
        return m_oLss.process(a_uElapsedUs);
    }
}

template <CCopStack::ETimed t_eService>
inline void CCopStack::runService(unsigned long long a_u64NowUs)
{
    // A service without a running timer ignores the time; one with a timer is never further behind than it.
    const unsigned long long u64Behind = a_u64NowUs - m_au64SeenUs[t_eService];
    // Noted before the step, so a callback in the step that settles this service finds it up to
    // date and does not step it a second time.
    m_au64SeenUs[t_eService] = a_u64NowUs;
    setDue(t_eService, a_u64NowUs, stepService<t_eService>(u64Behind < m_uNEVER ? TUint(u64Behind) : m_uNEVER));
}

// Turns a relative due time into a clock time: 2500 from 12500 becomes 15000. If the service
// holding the least time of 15000 moves to 30000, m_u64NextDueUs stays at 15000 and a search is
// asked for; if it moves to 14000, that is taken over at once.
inline void CCopStack::setDue(ETimed a_eService, unsigned long long a_u64FromUs, TUint a_uDueUs)
{
    const unsigned long long u64Was = m_au64DueUs[a_eService];
    const unsigned long long u64Due = a_uDueUs == m_uNEVER ? m_u64NO_DUE : a_u64FromUs + a_uDueUs;
    // Unchanged (mostly a service without a timer before and after a frame): the least due time holds as it is.
    if (u64Due == u64Was)
        return;
    m_au64DueUs[a_eService] = u64Due;
    // The least due time: kept up by the new time, looked for again when the service held it.
    if (u64Due < m_u64NextDueUs)
        m_u64NextDueUs = u64Due;
    else if (u64Was == m_u64NextDueUs && u64Was != u64Due)
        m_bFindNextDue = true;
}

void CCopStack::findNextDue()
{
    m_bFindNextDue = false;
    unsigned long long u64Next = m_u64NO_DUE;
    for (unsigned long long u64Due : m_au64DueUs)
        u64Next = u64Due < u64Next ? u64Due : u64Next;
    m_u64NextDueUs = u64Next;
}

// Steps the service if it was told to run or its own timer ran out. a_bTimerDue spares the look at
// the single due time when no timer at all is due.
template <CCopStack::ETimed t_eService>
inline void CCopStack::turn(bool a_bTimerDue)
{
    constexpr TUint8 u8Bit = bitOf(t_eService);
    if ((m_u8MustRun & u8Bit) != 0 || (a_bTimerDue && m_u64ClockUs >= m_au64DueUs[t_eService])) {
        // Only a step's callbacks can change timers in this part of the pass.
        m_u8Turn = t_eService;
        // Cleared before the step, so a bit set again by a callback during the step is kept for
        // the next pass.
        m_u8MustRun = TUint8(m_u8MustRun & ~u8Bit);
        runService<t_eService>(m_u64ClockUs);
    }
}

// Turns a service known only at run time into the template argument by counting up until it
// matches. The caller has to start at kTimedNmt, since services below the starting one are not
// tried.
template <CCopStack::ETimed t_eService>
void CCopStack::runServiceAt(ETimed a_eService, unsigned long long a_u64NowUs)
{
    if (a_eService == t_eService)
        runService<t_eService>(a_u64NowUs);
    else if constexpr (t_eService + 1 < kTIMED)
        runServiceAt<ETimed(t_eService + 1)>(a_eService, a_u64NowUs);
}

// The order of these calls must match the order of ETimed: settleBehind takes a service with a
// higher number than m_u8Turn as not yet stepped in this pass.
void CCopStack::runDueServices()
{
    const bool bTimerDue = m_u64ClockUs >= m_u64NextDueUs;
    turn<kTimedNmt>(bTimerDue);
    turn<kTimedHeartbeat>(bTimerDue);
    turn<kTimedSdoClient>(bTimerDue);
    turn<kTimedSdoServer>(bTimerDue);
    turn<kTimedLss>(bTimerDue);
    m_u8Turn = kTIMED;
    if (m_bFindNextDue)
        findNextDue();
}

// Steps a service up to the right moment before its timers change. In a pass from 10000 to 12500
// with the SDO client's step running, NMT has had its turn and is brought to 12500, while LSS is
// brought to 10000 and gets the remaining 2500 with its own step.
void CCopStack::settleBehind(ETimed a_eService)
{
    // Inside its own step the service is up to date; its next step follows in the next pass.
    if (a_eService == m_u8Turn)
        return;
    // A service whose step this pass has not reached yet gets the pass's time with that step, after the change,
    // as it would had every step run.
    const unsigned long long u64NowUs = m_u8Turn < kTIMED && a_eService > m_u8Turn ? m_u64PassStartUs : m_u64ClockUs;
    // No timer runs out on the way: every due one ran in its pass.
    if (u64NowUs == m_au64SeenUs[a_eService])
        return;
    runServiceAt<kTimedNmt>(a_eService, u64NowUs);
}

// Called by a module before it changes its timers. Announcing afterwards would charge the time
// since its last step to the new timer and let it run out early.
void CCopStack::timersChanging(ECopModule a_eModule)
{
    switch (a_eModule) {
    case kModNmt:
        settle(kTimedNmt);
        break;
    case kModSdoClient:
        // Outside the steps of a pass the client's time is brought up now and its new due time asked for at the
        // next pass; inside them the step that follows keeps the order of the pass.
        if (m_u8Turn == kTIMED) {
            catchUp(kTimedSdoClient);
            m_bAskClientDue = true;
        } else {
            settle(kTimedSdoClient);
        }
        break;
    case kModLss:
        settle(kTimedLss);
        break;
    default:
        break;
    }
}

void CCopStack::setWaitHook(tWaitHook a_pfnHook, void* a_pArg)
{
    m_pfnWait = a_pfnHook;
    m_pWaitArg = a_pArg;
}

// A hook replaces the sleep entirely, so it has to let the time pass itself.
void CCopStack::waitStep(TUint a_uMicroseconds)
{
    if (m_pfnWait != nullptr)
        m_pfnWait(m_pWaitArg, a_uMicroseconds);
    else
        ::usleep(a_uMicroseconds);
}

void CCopStack::dispatch(const NCan::TCanFrame& a_roFrame)
{
    // Keeps the identifier within 0 to 0x7FF before it is used as a table index, and lets the
    // modules rely on at most eight data bytes.
    if (a_roFrame.m_u32Id >= 0x800 || a_roFrame.m_u8Len > 8)
        return;
    const TUint16 u16Handle = m_au16Dispatch[a_roFrame.m_u32Id];
    // The cast drops the module and keeps the instance: receive PDO 2 is stored as 0x0302, module
    // 3 and instance 2.
    const TUint8 u8Instance = TUint8(u16Handle);
    // The bulk of a running bus: a test and a branch instead of the table's jump.
    if (u16Handle >> 8 == kModRpdo) {
        // Process data is accepted in the operational state only; in any other state the frame is
        // dropped.
        if (m_oNmt.localState() == kNodeStateOperational)
            m_oReceivePdo.onFrame(u8Instance, a_roFrame);
        return;
    }
    switch (u16Handle >> 8) {
    case kModSdoClient:
        // The client is brought up to the clock before the frame can restart its timer, and asked
        // for its due time right after. That answer covers a transfer started from the finish
        // callback as well, so the request flag can be cleared.
        catchUp(kTimedSdoClient);
        m_oSdoClient.onFrame(u8Instance, a_roFrame);
        m_bAskClientDue = false;
        takeDue(kTimedSdoClient, m_oSdoClient.nextDue());
        break;
    case kModSdoServer:
        // A stopped node does not answer SDO requests.
        if (m_oNmt.localState() != kNodeStateStopped) {
            catchUp(kTimedSdoServer);
            m_oSdoServer.onFrame(a_roFrame);
            takeDue(kTimedSdoServer, m_oSdoServer.nextDue());
        }
        break;
    // Identifiers nobody claimed hold handle 0, which is kModNone and falls through dispatchOther
    // without effect.
    default:
        dispatchOther(u16Handle, a_roFrame);
        break;
    }
}

void CCopStack::dispatchOther(TUint16 a_u16Handle, const NCan::TCanFrame& a_roFrame)
{
    const TUint8 u8Instance = TUint8(a_u16Handle);
    switch (a_u16Handle >> 8) {
    case kModNmt:
        settle(kTimedNmt);
        m_oNmt.onNmtFrame(a_roFrame);
        break;
    case kModErrorControl:
        // Boot-up and heartbeat frames go to two modules, NMT first. The heartbeat consumer
        // restarts its time-out on them, so it is brought up to date before and asked for its due
        // time after.
        m_oNmt.onErrorControl(u8Instance, a_roFrame);
        catchUp(kTimedHeartbeat);
        m_oHeartbeat.onErrorControl(u8Instance, a_roFrame);
        takeDue(kTimedHeartbeat, m_oHeartbeat.nextDue());
        break;
    case kModEmcy:
        m_oEmcy.onFrame(u8Instance, a_roFrame);
        break;
    case kModLss:
        settle(kTimedLss);
        m_oLss.onFrame(a_roFrame);
        break;
    default:
        break;
    }
}

// Builds the table anew from what the modules currently hold, so it has to be called after any
// change of a registered node, a monitored node or a COB-ID. Without a valid dictionary it stays
// empty and incoming frames are ignored.
void CCopStack::rebuildDispatch()
{
    std::memset(m_au16Dispatch, 0, sizeof(m_au16Dispatch));
    if (!m_oObd.isValid())
        return;
    m_au16Dispatch[0] = handle(kModNmt, 0);
    for (TUint8 u8Node = 1; u8Node < 128; ++u8Node) {
        // The panel's own node is left out: its identifiers are ones it sends on itself.
        if (u8Node == nodeId())
            continue;
        if (m_oNmt.isRegistered(u8Node) || m_oHeartbeat.monitors(u8Node))
            m_au16Dispatch[0x700 + u8Node] = handle(kModErrorControl, u8Node);
        if (m_oEmcy.isRegistered(u8Node))
            m_au16Dispatch[0x80 + u8Node] = handle(kModEmcy, u8Node);
    }
    m_au16Dispatch[0x600 + nodeId()] = handle(kModSdoServer, 0);
    m_au16Dispatch[0x7E4] = handle(kModLss, 0);
    // Client and PDO identifiers are configurable, so they take a slot only if it is still free; 0
    // means none in use. The order decides a clash: fixed services first, then SDO clients, then
    // PDOs, lower numbers first. If client 0 listens on 0x585, a PDO set to 0x585 gets no frames.
    for (TUint8 k = 0; k < CSdoClient::m_uCLIENTS; ++k) {
        const TUint16 u16Cob = m_oSdoClient.responseCobId(k);
        if (u16Cob != 0 && m_au16Dispatch[u16Cob] == 0)
            m_au16Dispatch[u16Cob] = handle(kModSdoClient, k);
    }
    for (TUint8 n = 0; n < CReceivePdo::m_uPDOS; ++n) {
        const TUint16 u16Cob = m_oReceivePdo.cobId(n);
        if (u16Cob != 0 && m_au16Dispatch[u16Cob] == 0)
            m_au16Dispatch[u16Cob] = handle(kModRpdo, n);
    }
}

// The application decides by its result: kCopCallDefault passes the flags on to the EMCY module,
// anything else, success included, means they are dealt with. Without a callback the default
// applies.
void CCopStack::controllerChanged(TUint16 a_u16Flags)
{
    const tGeneralEvent oEvent{a_u16Flags};
    const tCopKernel ret = m_pfnGeneralEvent ? m_pfnGeneralEvent(m_pGeneralEventContext, &oEvent, kCopEventControllerState)
                                             : kCopCallDefault;
    if (ret == kCopCallDefault)
        m_oEmcy.controllerDefault(a_u16Flags);
}

// All eight bytes are handed over whatever the length; a_u8Len sets the length of the frame.
tCopKernel CCopStack::send(TUint16 a_u16CobId, const TUint8 (&a_rau8Data)[8], TUint8 a_u8Len)
{
    if (m_pDriver == nullptr)
        return kCopNotInitialised;
    NCan::TCanFrame oFrame;
    NCan::setFrame(oFrame, a_u16CobId, a_u8Len, a_rau8Data);
    return m_pDriver->Write(oFrame) ? kCopSuccessful : kCopTxError;
}

void CCopStack::restartController()
{
    if (m_pDriver != nullptr)
        m_pDriver->Restart();
}

// Without a valid dictionary a_ruSize is left as it was, so callers give it a starting value.
TUint CCopStack::readObject(TUint16 a_u16Index, TUint8 a_u8Sub, void* a_pBuffer, TUint a_uCapacity,
                            TUint& a_ruSize) const
{
    if (!m_oObd.isValid())
        return kAbortGeneral;
    return m_oObd.read(a_u16Index, a_u8Sub, a_pBuffer, a_uCapacity, a_ruSize);
}

// Shared by the SDO server, local writes and configurePdo. The checks go from object and sub-index
// over access to size and value, and nothing is stored until the last has passed. a_bNetwork
// matters for mappable entries only; constant and read-only ones are refused to local callers too.
TUint CCopStack::writeObject(TUint16 a_u16Index, TUint8 a_u8Sub, const void* a_pData, TUint a_uSize, bool a_bNetwork)
{
    if (!m_oObd.isValid())
        return kAbortGeneral;
    const tObdEntry* pEntry = m_oObd.find(a_u16Index);
    if (pEntry == nullptr)
        return kAbortNoObject;
    const tObdSubEntry* pSub = CObjectDictionary::findSub(*pEntry, a_u8Sub);
    if (pSub == nullptr)
        return kAbortNoSubIndex;
    switch (pSub->m_u8Access) {
    case kObdAccessConst:
    case kObdAccessRo:
        return kAbortReadOnly;
    case kObdAccessMappable:
        // Only receive PDOs fill the program variables; no node on the bus may overwrite them.
        if (a_bNetwork)
            return kAbortLocalControl;
        break;
    default:
        break;
    }
    // The size must match exactly: two bytes for a four-byte entry give kAbortTypeTooLow, eight
    // give kAbortTypeTooHigh. The copies below can therefore use a_uSize as the entry's own size.
    if (a_uSize != pSub->m_u8Size)
        return a_uSize > pSub->m_u8Size ? kAbortTypeTooHigh : kAbortTypeTooLow;

    if (pSub->m_u8Access == kObdAccessMappable) {
        // Mappable entries have their value in the linked program variable, not in the dictionary,
        // so without a link there is nowhere to store it. The link's callback is not called here.
        tObdLink& roLink = m_oObd.link(*pEntry, *pSub);
        if (roLink.m_pData == nullptr)
            return kAbortNoData;
        std::memcpy(roLink.m_pData, a_pData, a_uSize);
        return kAbortNone;
    }
    // Starts at zero so that a short value leaves the upper bytes clear: the single byte 5 becomes
    // 0x00000005.
    TUint uValue = 0;
    std::memcpy(&uValue, a_pData, a_uSize);
    if (pSub->m_u8Access == kObdAccessRwParam) {
        const TUint uAbort = checkParam(*pEntry, *pSub, uValue);
        if (uAbort != kAbortNone)
            return uAbort;
    }
    // Stored after the check and before the apply step, so a refused value changes neither
    // dictionary nor module.
    m_oObd.value(*pEntry, *pSub) = uValue;
    if (pSub->m_u8Access == kObdAccessRwParam)
        applyParam(*pEntry, *pSub, uValue);
    return kAbortNone;
}

// Asks the module that owns the parameter and changes nothing. The module's instance comes from
// the index: 0x1283 is SDO client 3, 0x1402 and 0x1602 belong to PDO 2. Entries without a known
// check are accepted.
TUint CCopStack::checkParam(const tObdEntry& a_roEntry, const tObdSubEntry& a_roSub, TUint a_uValue) const
{
    const TUint8 u8Sub = a_roSub.m_u8SubIndex;
    switch (a_roEntry.m_u8Check) {
    case kObdCheckErrorField:
        return m_oEmcy.checkErrorField(u8Sub, a_uValue);
    // Bits 11 to 30 must be clear: 0x80 is accepted, 0x40000080 is refused. applyParam has no case
    // for it, so the value is stored and nothing more.
    case kObdCheckSyncCobId:
        // The panel neither produces SYNC nor uses 29-bit identifiers.
        return (a_uValue & 0x60000000u) != 0 || (a_uValue & 0x1FFFF800u) != 0 ? TUint(kAbortValueRange) : TUint(kAbortNone);
    case kObdCheckEmcyCobId:
        return m_oEmcy.checkCobId(a_uValue);
    case kObdCheckHbConsumer:
        return m_oHeartbeat.check(u8Sub, a_uValue);
    case kObdCheckHbProducer:
        return m_oNmt.checkProducerTime(a_uValue);
    case kObdCheckSdoClient:
        return m_oSdoClient.check(TUint8(a_roEntry.m_u16Index - 0x1280), u8Sub, a_uValue);
    case kObdCheckRpdoComm:
        return m_oReceivePdo.checkComm(TUint8(a_roEntry.m_u16Index - 0x1400), u8Sub, a_uValue);
    case kObdCheckRpdoMapping:
        return m_oReceivePdo.checkMapping(TUint8(a_roEntry.m_u16Index - 0x1600), u8Sub, a_uValue);
    default:
        return kAbortNone;
    }
}

// Must handle the same indexes as checkParam, whose approval it relies on; it has no way to
// refuse.
void CCopStack::applyParam(const tObdEntry& a_roEntry, const tObdSubEntry& a_roSub, TUint a_uValue)
{
    const TUint8 u8Sub = a_roSub.m_u8SubIndex;
    switch (a_roEntry.m_u8Check) {
    case kObdCheckErrorField:
        m_oEmcy.applyErrorField(u8Sub, a_uValue);
        break;
    case kObdCheckEmcyCobId:
        m_oEmcy.applyCobId(a_uValue);
        break;
    case kObdCheckHbConsumer:
        // The time so far belongs to the old consumer time. The table follows because this write
        // can add a monitored node or take one away.
        settle(kTimedHeartbeat);
        m_oHeartbeat.apply(u8Sub, a_uValue);
        rebuildDispatch();
        break;
    case kObdCheckHbProducer:
        settle(kTimedNmt);
        m_oNmt.applyProducerTime(a_uValue);
        break;
    case kObdCheckSdoClient:
        m_oSdoClient.apply(TUint8(a_roEntry.m_u16Index - 0x1280), u8Sub, a_uValue);
        rebuildDispatch();
        break;
    case kObdCheckRpdoComm:
        m_oReceivePdo.applyComm(TUint8(a_roEntry.m_u16Index - 0x1400), u8Sub, a_uValue);
        // Sub-index 1 holds the COB-ID; the other communication parameters do not affect which
        // frames reach the PDO.
        if (u8Sub == 1)
            rebuildDispatch();
        break;
    case kObdCheckRpdoMapping:
        m_oReceivePdo.applyMapping(TUint8(a_roEntry.m_u16Index - 0x1600), u8Sub, a_uValue);
        break;
    default:
        break;
    }
}

// Links table rows to program variables, with one callback and argument shared by the whole table.
// If an entry appears twice, the later row wins. The variables must stay in place as long as the
// links do, since writes go straight through the pointers.
tCopKernel CCopStack::defineVariables(const tVarParam* a_pTable, TUint a_uCount, tVarCallback a_pfnCallback,
                                      void* a_pArg)
{
    if (!isInitialised())
        return kCopNotInitialised;
    if (a_uCount != 0 && a_pTable == nullptr)
        return kCopIllegalParameter;
    // All or nothing: check the whole table before linking.
    for (TUint i = 0; i < a_uCount; ++i) {
        const tVarParam& roVar = a_pTable[i];
        const tObdEntry* pEntry = m_oObd.find(roVar.m_u16Index);
        if (pEntry == nullptr)
            return kCopObjectNotExist;
        const tObdSubEntry* pSub = CObjectDictionary::findSub(*pEntry, roVar.m_u8SubIndex);
        if (pSub == nullptr)
            return kCopSubIndexNotExist;
        if (pSub->m_u8Access != kObdAccessMappable)
            return kCopAccessDenied;
        if (roVar.m_u8Size != pSub->m_u8Size)
            return kCopDataSizeError;
        if (roVar.m_pData == nullptr)
            return kCopIllegalParameter;
    }
    for (TUint i = 0; i < a_uCount; ++i) {
        const tVarParam& roVar = a_pTable[i];
        // The first loop found these same entries, so the lookups need no further test.
        const tObdEntry* pEntry = m_oObd.find(roVar.m_u16Index);
        const tObdSubEntry* pSub = CObjectDictionary::findSub(*pEntry, roVar.m_u8SubIndex);
        m_oObd.link(*pEntry, *pSub) = tObdLink{roVar.m_pData, a_pfnCallback, a_pArg};
    }
    // Once after the whole table, so the receive PDOs pick up the finished set of links.
    m_oReceivePdo.relink();
    return kCopSuccessful;
}

// Writes one PDO's settings through the same checks as any local write, limited to the parts named
// in the valid mask. The PDO is switched off first and gets its COB-ID last, so it does not
// receive with half a configuration. A refusal on the way returns at once; earlier writes stay and
// a PDO switched off here remains off.
tCopKernel CCopStack::configurePdo(const tPdoParam& a_roRow)
{
    if (!isInitialised())
        return kCopNotInitialised;
    const TUint16 u16Comm = a_roRow.m_u16CommIndex;
    if (u16Comm < 0x1400 || u16Comm >= 0x1400 + CReceivePdo::m_uPDOS || a_roRow.m_u8MapCount > 8)
        return kCopIllegalParameter;
    const TUint8 u8Mask = a_roRow.m_u8ValidMask;
    // Passing the address of a TUint with size 1 or 2 writes its low bytes, which come first in
    // little-endian order.
    auto write = [this](TUint16 a_u16Index, TUint8 a_u8Sub, TUint a_uValue, TUint a_uSize) {
        return abortToKernel(writeObject(a_u16Index, a_u8Sub, &a_uValue, a_uSize, false));
    };
    tCopKernel ret = kCopSuccessful;
    if (u8Mask & kPdoMaskCobId) {
        TUint uCob = 0;
        m_oObd.getNumber(u16Comm, 1, uCob);
        // Bit 31 marks the PDO as not valid: 0x185 becomes 0x80000185. If it is already set, the
        // write is skipped.
        if ((uCob & 0x80000000u) == 0 && (ret = write(u16Comm, 1, uCob | 0x80000000u, 4)) != kCopSuccessful)
            return ret;
    }
    if ((u8Mask & kPdoMaskTransType) && (ret = write(u16Comm, 2, a_roRow.m_u8TransType, 1)) != kCopSuccessful)
        return ret;
    if ((u8Mask & kPdoMaskInhibitTime) && (ret = write(u16Comm, 3, a_roRow.m_u16InhibitTime, 2)) != kCopSuccessful)
        return ret;
    if ((u8Mask & kPdoMaskEventTimer) && (ret = write(u16Comm, 5, a_roRow.m_u16EventTimer, 2)) != kCopSuccessful)
        return ret;
    // The mask is compared as a whole, so if it consists of several bits, all of them are needed.
    if ((u8Mask & kPdoMaskMapping) == kPdoMaskMapping) {
        // Mapping records lie 0x200 above the communication records: 0x1402 goes with 0x1602.
        const TUint16 u16Map = TUint16(u16Comm + 0x200);
        // A count of 0 takes the mapping out of use while its entries change; the real count,
        // written after the last entry, puts it back.
        if ((ret = write(u16Map, 0, 0, 1)) != kCopSuccessful)
            return ret;
        for (TUint8 i = 0; i < a_roRow.m_u8MapCount; ++i) {
            if ((ret = write(u16Map, TUint8(i + 1), a_roRow.m_au32Mapping[i], 4)) != kCopSuccessful)
                return ret;
        }
        if ((ret = write(u16Map, 0, a_roRow.m_u8MapCount, 1)) != kCopSuccessful)
            return ret;
    }
    // Bit 31 of the row's value decides whether the PDO is now in use, so a row can also leave it
    // switched off.
    if ((u8Mask & kPdoMaskCobId) && (ret = write(u16Comm, 1, a_roRow.m_u32CobId, 4)) != kCopSuccessful)
        return ret;
    // Set after the writes have succeeded; with the mask bit given, a null pointer is passed on
    // too.
    if (u8Mask & kPdoMaskCallback)
        m_oReceivePdo.setCallback(TUint8(u16Comm - 0x1400), a_roRow.m_pfnCallback);
    return kCopSuccessful;
}

} // namespace NCanOpen
