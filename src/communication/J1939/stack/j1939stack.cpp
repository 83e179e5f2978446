/*
 * Moves parameter groups between CAN frames and the buffers of the group objects, which enter the
 * stack's linked list as they are constructed. Receive hands a single frame to the matching groups
 * and routes transport frames to the multi-packet path: RTS_Respondse, CTS_Request, then
 * PartReceive for each packet. Process advances the stack's clock, sends due groups and detects
 * silent peers; msToNextTimer tells the caller how long it may sleep in between. Buffers are
 * shared with other threads under each group's data lock, while the list, the address table and
 * the warning gates have no lock here.
 */
#include "j1939stack.h"

#include <QDebug>

#include <cstring>

namespace NJ1939 {

namespace {

// Transport-protocol control bytes and the abort reason for a packet out of order.
const TUint8 g_u8TP_RTS = 16;
const TUint8 g_u8TP_CTS = 17;
const TUint8 g_u8TP_EOMA = 19;
const TUint8 g_u8TP_BAM = 32;
const TUint8 g_u8TP_ABORT = 255;
const TUint8 g_u8ABORT_TIMEOUT = 3;
const TUint8 g_u8ABORT_BAD_SEQUENCE = 7;

// An identifier holds the priority from bit 26, the PGN in bits 8 to 25 and the sender in bits 0
// to 7. 0x18EC0051 splits into format 0xEC, specific 0x00 and source 0x51.
TUint8 pduFormat(TUint a_u32Id) { return TUint8(a_u32Id >> 16); }
TUint8 pduSpecific(TUint a_u32Id) { return TUint8(a_u32Id >> 8); }
TUint8 sourceOf(TUint a_u32Id) { return TUint8(a_u32Id); }

QString hex(TUint a_u32Value) { return QStringLiteral("0x") + QString::number(a_u32Value, 16); }

// Measured on m_iNowMs, which only Process advances, so it is stack time and not the wall clock.
const std::int64_t g_iWARNING_PERIOD_MS = 1000;

// Function and text of each transport warning, for the line that counts the held-back ones.
const char* const g_apcWarningText[][2] = {
    {"RTS_Respondse", "Time out"},
    {"RTS_Respondse", "Error"},
    {"RTS_Respondse", "unkown"},
    {"CTS_Request", "PGN not found"},
    {"CTS_Request", "Size error"},
    {"CTS_Request", "Pointer was set."},
    {"PartReceive", "Multimessage not ready"},
    {"PartReceive", "Sequence error"},
};

} // namespace

// ---------------------------------------------------------------------------------------------------------------
CJ1939_PGN_Base::CJ1939_PGN_Base(Cj1939Stack* a_poStack, TUint a_u32Pgn, TUint8* a_pu8Data, int a_iLength,
                                 TUint8 a_u8Source)
    : m_poStack(a_poStack)
    , m_u32Pgn(a_u32Pgn & 0x1FFFF)
    , m_u8Source(a_u8Source)
    , m_pu8Data(a_pu8Data)
    , m_iLength(a_iLength < 0 ? 0 : a_iLength)
{
    // The object enters the list before its derived parts are constructed, so the stack must not
    // walk the list until construction is done.
    m_poStack->addPGN(this);
}

CJ1939_PGN_Base::~CJ1939_PGN_Base() = default;

void CJ1939_PGN_Base::request()
{
    // The source filter serves as the destination. The PGN is cut to 16 bits because Request sends
    // its third byte as 0.
    m_poStack->Request(m_u8Source, m_u32Pgn & 0xFFFF);
}

void CJ1939_PGN_Base::sendFrame(const NCan::TCanFrame& a_roFrame)
{
    m_poStack->Transmit(a_roFrame);
}

TUint8 CJ1939_PGN_Base::ownAddress() const
{
    return m_poStack->ownAddress();
}

void CJ1939_PGN_Base::copyData(TUint8* a_pu8Out, int a_iMax) const
{
    std::lock_guard<std::mutex> oLock(m_oDataMutex);
    // Bytes of a_pu8Out beyond the group's length are left as they were; copyReceived is the
    // variant that reports how much is valid.
    std::memcpy(a_pu8Out, m_pu8Data, size_t(qMin(a_iMax, m_iLength)));
}

// ---------------------------------------------------------------------------------------------------------------
CJ1939_TX_PGN::CJ1939_TX_PGN(Cj1939Stack* a_poStack, TUint a_u32Pgn, TUint8* a_pu8Data, int a_iLength,
                             TUint16 a_u16PeriodMs, TUint8 a_u8Priority)
    : CJ1939_PGN_Base(a_poStack, a_u32Pgn, a_pu8Data, a_iLength, 0)
{
    m_u16Period = a_u16PeriodMs;
    // The first periodic transmission comes one full period after construction, not at once.
    m_iCountdown = a_u16PeriodMs;
    // This member is shared by both directions: a sent group keeps its priority in it, a received
    // group its timed-out flag.
    m_u8PrioOrTimedOut = a_u8Priority & 7;
}

bool CJ1939_TX_PGN::TxTick(int a_iMs)
{
    // Period 0 turns periodic sending off; Send still works.
    if (m_u16Period == 0 || m_iCountdown <= 0)
        return false;
    m_iCountdown -= a_iMs;
    if (m_iCountdown > 0)
        return false;
    // At most one transmission per call: a long pause does not make the group catch up.
    m_iCountdown += m_u16Period;
    // With period 100 and 20 ms left, a step of 30 gives -10 and then 90, so the phase is kept. A
    // step of 250 gives -230 and then -130, so a full period starts afresh.
    if (m_iCountdown <= 0)
        m_iCountdown = m_u16Period;
    return true;
}

void CJ1939_TX_PGN::Send()
{
    // Sends at once and leaves the countdown alone, so the periodic transmission still comes at
    // its time.
    m_poStack->Send(this);
}

void CJ1939_TX_PGN::Receive(const NCan::TCanFrame&) {}

bool CJ1939_TX_PGN::RxTick(int)
{
    // False keeps Process from marking an address as lost on account of a sent group.
    return false;
}

void CJ1939_TX_PGN::setPeriod(TUint16 a_u16Ms)
{
    m_u16Period = a_u16Ms;
    // Restarting the countdown makes the new period count from now; it also revives a group whose
    // period was 0, whose countdown had stopped.
    m_iCountdown = a_u16Ms;
}

void CJ1939_TX_PGN::setPriority(TUint8 a_u8Priority)
{
    m_u8PrioOrTimedOut = a_u8Priority & 7;
}

// ---------------------------------------------------------------------------------------------------------------
CJ1939_RX_PGN::CJ1939_RX_PGN(Cj1939Stack* a_poStack, TUint a_u32Pgn, TUint8 a_u8Source, TUint8* a_pu8Data,
                             int a_iLength, TUint16 a_u16TimeoutMs)
    : CJ1939_PGN_Base(a_poStack, a_u32Pgn, a_pu8Data, a_iLength, a_u8Source)
    , m_oAssembly(size_t(m_iLength), 0)
{
    m_u16Timeout = a_u16TimeoutMs;
    m_iCountdown = 0;
    // A supervised group starts as timed out with its countdown at rest: TimeoutIndication is not
    // called before a first frame has started the supervision.
    m_u8PrioOrTimedOut = a_u16TimeoutMs != 0 ? 1 : 0;
}

bool CJ1939_RX_PGN::TxTick(int)
{
    return false;
}

void CJ1939_RX_PGN::Send() {}

void CJ1939_RX_PGN::Receive(const NCan::TCanFrame& a_roFrame)
{
    {
        std::lock_guard<std::mutex> oLock(dataMutex());
        m_u8PrioOrTimedOut = 0;
        m_iCountdown = m_u16Timeout;
        // Limited by both the 8 bytes of a frame and the group's buffer. A shorter frame leaves
        // the remaining bytes at their previous content, and m_iReceivedLength tells how many are
        // new.
        const int iCopy = qMin(int(qMin<TUint8>(a_roFrame.m_u8Len, 8)), m_iLength);
        std::memcpy(m_pu8Data, a_roFrame.m_au8Data, size_t(iCopy));
        m_iReceivedLength = iCopy;
        m_u8LastSource = TUint8(a_roFrame.m_u32Id);
    }
    // Called after the lock is released, because an indication may take the data lock itself and a
    // std::mutex cannot be locked twice by one thread.
    ReceiveIndication();
}

bool CJ1939_RX_PGN::RxTick(int a_iMs)
{
    if (m_u16Timeout == 0)
        return false;
    // The indication comes once, on the step that brings the countdown to 0 or below. After that
    // the countdown rests, while the result stays true on each call until a frame clears the flag.
    if (m_iCountdown > 0) {
        m_iCountdown -= a_iMs;
        if (m_iCountdown <= 0) {
            m_u8PrioOrTimedOut = 1;
            // Runs without the data lock, so an override can restore its defaults under it.
            TimeoutIndication();
        }
    }
    return m_u8PrioOrTimedOut != 0;
}

bool CJ1939_RX_PGN::startTransfer(TUint16 a_u16Size, TUint8 a_u8Packets)
{
    m_u8ExpectedPackets = a_u8Packets;
    // This check is what keeps receivePacket inside m_oAssembly, which is exactly m_iLength bytes
    // long. A transfer of 0 packets could never complete.
    if (a_u16Size > m_iLength || a_u8Packets == 0)
        return false;
    m_u16TransferSize = a_u16Size;
    m_u8NextPacket = 1;
    // Bytes the transfer does not reach keep their previous content, as with a short single frame.
    std::lock_guard<std::mutex> oLock(dataMutex());
    if (m_iLength > 0)
        std::memcpy(m_oAssembly.data(), m_pu8Data, size_t(m_iLength));
    return true;
}

CJ1939_RX_PGN::EPacketResult CJ1939_RX_PGN::receivePacket(const NCan::TCanFrame& a_roFrame)
{
    const TUint8 u8Sequence = a_roFrame.m_au8Data[0];
    // Packets count from 1 without gaps. A repeated packet is out of order too, and PartReceive
    // then aborts the transfer.
    if (u8Sequence != m_u8NextPacket)
        return PACKET_OUT_OF_ORDER;
    // The last packet is padded with 0xFF beyond the announced size; the padding is not data.
    const int iOffset = (int(u8Sequence) - 1) * 7;
    // A 30-byte message takes 5 packets: the fifth starts at offset 28 and supplies 2 bytes. When
    // more packets are announced than the size needs, the result is 0 or less and nothing is
    // copied.
    const int iCopy = qMin(7, int(m_u16TransferSize) - iOffset);
    if (iCopy > 0)
        std::memcpy(m_oAssembly.data() + iOffset, a_roFrame.m_au8Data + 1, size_t(iCopy));
    // The announced packet count decides the end, not the number of bytes collected.
    if (u8Sequence < m_u8ExpectedPackets) {
        ++m_u8NextPacket;
        return PACKET_MORE;
    }
    {
        // The finished message replaces the buffer in one locked step, so readers see either the
        // old text or the new one, never a mixture. A transfer that breaks off leaves the buffer
        // untouched.
        std::lock_guard<std::mutex> oLock(dataMutex());
        if (m_iLength > 0)
            std::memcpy(m_pu8Data, m_oAssembly.data(), size_t(m_iLength));
        m_iReceivedLength = m_u16TransferSize;
    }
    m_u8NextPacket = 1;
    // Runs before PartReceive sends the acknowledgement, so a slow override delays the answer to
    // the peer.
    ReceiveIndication();
    return PACKET_COMPLETE;
}

int CJ1939_RX_PGN::copyReceived(TUint8* a_pu8Out, int a_iMax) const
{
    std::lock_guard<std::mutex> oLock(dataMutex());
    // Gives 0 before anything was received, so callers can tell an empty group from one filled
    // with its initial bytes.
    const int iCopy = qMax(0, qMin(a_iMax, m_iReceivedLength));
    std::memcpy(a_pu8Out, m_pu8Data, size_t(iCopy));
    return iCopy;
}

// ---------------------------------------------------------------------------------------------------------------
CJ1939PgnAddressClaim::CJ1939PgnAddressClaim(Cj1939Stack* a_poStack, const TUint8* a_pu8Name)
    : CJ1939_RX_PGN(a_poStack, 0, 0, m_au8Name, 8, 0)
{
    // The base has only stored the pointer to m_au8Name, so filling the array in the body is early
    // enough.
    if (a_pu8Name)
        std::memcpy(m_au8Name, a_pu8Name, 8);
    else
        std::memset(m_au8Name, 0, 8);
}

// Empty on purpose of the buffer: the inherited version would overwrite the node's own name with a
// received frame.
void CJ1939PgnAddressClaim::Receive(const NCan::TCanFrame&) {}

// ---------------------------------------------------------------------------------------------------------------
Cj1939Stack::Cj1939Stack(const TUint8* a_pu8Name, TUint8 a_u8OwnAddress)
    : m_u8OwnAddress(a_u8OwnAddress)
    , m_oAddressClaim(this, a_pu8Name)
{
}

Cj1939Stack::~Cj1939Stack() = default;

void Cj1939Stack::StartStack(bool a_bClaim)
{
    // Address claiming is not used on the panel's bus: a start with claim behaves like one without.
    Q_UNUSED(a_bClaim);
    // Receive, Send and Request do nothing outside this state. Process does not test it, so the
    // timers run regardless.
    m_iState = STATE_RUNNING;
}

void Cj1939Stack::StopStack()
{
    m_iState = STATE_IDLE;
}

void Cj1939Stack::addPGN(CJ1939_PGN_Base* a_poPgn)
{
    Q_ASSERT_X(a_poPgn, __FILE__, "pPGN");
    if (!a_poPgn)
        return;
    // New groups go to the front, so the list is walked in reverse order of construction. No lock
    // is taken: register groups before another thread uses the stack.
    a_poPgn->m_poNext = m_poList;
    m_poList = a_poPgn;
}

void Cj1939Stack::markConnected(TUint8 a_u8Address)
{
    // Address 0 is the filter value for any sender and therefore has no connection state. A peer
    // that is already connected gives no second indication.
    if (a_u8Address == 0 || m_aoAddress[a_u8Address].m_u8Connected)
        return;
    // The flag is set before the callback, so isConnected already agrees with what the callback is
    // told.
    m_aoAddress[a_u8Address].m_u8Connected = 1;
    ConnectionIndication(a_u8Address, true);
}

void Cj1939Stack::markLost(TUint8 a_u8Address)
{
    // RxTick stays true for as long as a group is silent; this test turns that into one indication
    // per loss.
    if (a_u8Address == 0 || !m_aoAddress[a_u8Address].m_u8Connected)
        return;
    m_aoAddress[a_u8Address].m_u8Connected = 0;
    ConnectionIndication(a_u8Address, false);
}

bool Cj1939Stack::isConnected(TUint8 a_u8Address) const
{
    return a_u8Address != 0 && m_aoAddress[a_u8Address].m_u8Connected != 0;
}

void Cj1939Stack::Receive(const NCan::TCanFrame& a_roFrame)
{
    if (m_iState != STATE_RUNNING)
        return;
    const TUint u32Id = a_roFrame.m_u32Id;
    const TUint8 u8Format = pduFormat(u32Id);
    if (u8Format == 0xEB || u8Format == 0xEC) {
        // Transport sessions of other nodes, and broadcast announces with their data packets, are none of ours.
        if (pduSpecific(u32Id) != m_u8OwnAddress)
            return;
        if (u8Format == 0xEB)
            PartReceive(a_roFrame);
        else
            RTS_Respondse(a_roFrame);
        return;
    }
    // 0x18F00E51 gives 0xF00E = 61454. The priority bits above the PGN are masked off.
    const TUint u32Pgn = (u32Id >> 8) & 0x3FFFF;
    const TUint8 u8Source = sourceOf(u32Id);
    for (CJ1939_PGN_Base* poPgn = m_poList; poPgn; poPgn = poPgn->m_poNext) {
        if (poPgn->m_u32Pgn != u32Pgn)
            continue;
        // A group without a source filter takes frames from any sender, but does not mark that
        // sender as connected.
        if (poPgn->m_u8Source != 0) {
            if (poPgn->m_u8Source != u8Source)
                continue;
            // The connection is announced before the data of its first frame. The loop goes on
            // afterwards, so several objects may receive the same group.
            markConnected(u8Source);
        }
        poPgn->Receive(a_roFrame);
    }
}

void Cj1939Stack::Process(int a_iMs)
{
    if (a_iMs > 0)
        m_iNowMs += a_iMs;
    // The clock has to be advanced first, or counts that fall due in this step would wait for the
    // next one.
    if (m_iHeldGates > 0)
        writeHeldWarnings();
    for (CJ1939_PGN_Base* poPgn = m_poList; poPgn; poPgn = poPgn->m_poNext) {
        if (poPgn->TxTick(a_iMs)) {
            if (auto* poTx = dynamic_cast<CJ1939_TX_PGN*>(poPgn))
                Send(poTx);
        }
    }
    for (CJ1939_PGN_Base* poPgn = m_poList; poPgn; poPgn = poPgn->m_poNext) {
        // One supervised group that has gone silent is enough to mark its sender as lost, whatever
        // the sender's other groups do.
        if (poPgn->RxTick(a_iMs))
            markLost(poPgn->m_u8Source);
    }
}

int Cj1939Stack::msToNextTimer() const
{
    // -1 means that no timer is running; the caller then picks its own waiting time.
    int iNext = -1;
    auto take = [&iNext](int a_iMs) { iNext = iNext < 0 ? a_iMs : qMin(iNext, a_iMs); };
    for (const CJ1939_PGN_Base* poPgn = m_poList; poPgn; poPgn = poPgn->m_poNext) {
        // Both countdowns run only while positive (a sent group with a period, a supervised received group).
        const bool bRunning = poPgn->m_iCountdown > 0 && (poPgn->m_u16Period > 0 || poPgn->m_u16Timeout > 0);
        if (bRunning)
            take(poPgn->m_iCountdown);
    }
    // Held warning counts need a wake-up as well. The scan over all addresses is skipped while no
    // gate holds any.
    if (m_iHeldGates > 0) {
        for (int iSource = 0; iSource < 256; ++iSource) {
            for (int iKind = 0; iKind < WARN_COUNT; ++iKind) {
                const TWarningGate& roGate = m_aoWarnings[iSource][iKind];
                // Last written at 4000 and now 4300 leaves 700 ms; an overdue count gives 0
                // instead of a negative time.
                if (roGate.m_uHeld > 0)
                    take(int(qMax<std::int64_t>(0, roGate.m_iLastMs + g_iWARNING_PERIOD_MS - m_iNowMs)));
            }
        }
    }
    return iNext;
}

void Cj1939Stack::Send(CJ1939_TX_PGN* a_poPgn)
{
    // Sending knows only single frames, so a group longer than 8 bytes is dropped here.
    if (m_iState != STATE_RUNNING || !a_poPgn || a_poPgn->m_iLength > 8)
        return;
    NCan::TCanFrame oFrame;
    // Priority 6, PGN 65247 (0xFEDF) and own address 0 give 0x18FEDF00. The shift binds tighter
    // than the mask.
    oFrame.m_u32Id = TUint(a_poPgn->priority()) << 26 | (a_poPgn->m_u32Pgn << 8 & 0x3FFFF00) | m_u8OwnAddress;
    oFrame.m_u8Len = TUint8(a_poPgn->m_iLength);
    // The copy is made under the data lock and the lock is released before Transmit, so a slow
    // driver does not block the setters.
    a_poPgn->copyData(oFrame.m_au8Data, a_poPgn->m_iLength);
    Transmit(oFrame);
}

void Cj1939Stack::Request(TUint8 a_u8Destination, TUint a_u32Pgn)
{
    if (m_iState != STATE_RUNNING)
        return;
    NCan::TCanFrame oFrame;
    // The destination goes into the low byte of the PGN, as for the other addressed frames here.
    oFrame.m_u32Id = 6u << 26 | (m_u32PGN_REQUEST + a_u8Destination) << 8 | m_u8OwnAddress;
    oFrame.m_u8Len = 3;
    // The requested PGN travels low byte first: 64965 (0xFDC5) is sent as C5 FD 00.
    oFrame.m_au8Data[0] = TUint8(a_u32Pgn);
    oFrame.m_au8Data[1] = TUint8(a_u32Pgn >> 8);
    oFrame.m_au8Data[2] = 0;
    Transmit(oFrame);
}

CJ1939_RX_PGN* Cj1939Stack::findRxPGN(TUint a_u32Pgn, TUint8 a_u8Address) const
{
    for (CJ1939_PGN_Base* poPgn = m_poList; poPgn; poPgn = poPgn->m_poNext) {
        // The first match ends the search. If that is a sent group, the cast yields null and the
        // caller treats the PGN as not found.
        if (poPgn->m_u32Pgn == a_u32Pgn && (a_u8Address == 0 || poPgn->m_u8Source == a_u8Address))
            return dynamic_cast<CJ1939_RX_PGN*>(poPgn);
    }
    return nullptr;
}

void Cj1939Stack::sendConnectionManagement(TUint8 a_u8Address, const TUint8 (&a_au8Data)[8])
{
    NCan::TCanFrame oFrame;
    oFrame.m_u32Id = 6u << 26 | (m_u32PGN_TP_CM + a_u8Address) << 8 | m_u8OwnAddress;
    oFrame.m_u8Len = 8;
    std::memcpy(oFrame.m_au8Data, a_au8Data, 8);
    Transmit(oFrame);
}

bool Cj1939Stack::passWarning(EWarning a_eKind, TUint8 a_u8Source)
{
    TWarningGate& roGate = m_aoWarnings[a_u8Source][a_eKind];
    // Each sender and kind of warning has its own gate, and a negative time means it has not
    // warned yet. Warnings at 0, 300 and 600 ms write one line and hold two; at 1000 ms the count
    // "repeated 2 times" follows.
    if (roGate.m_iLastMs >= 0 && m_iNowMs - roGate.m_iLastMs < g_iWARNING_PERIOD_MS) {
        // m_iHeldGates counts the gates that hold something, not the warnings, so it rises only
        // with the first one held.
        if (roGate.m_uHeld++ == 0)
            ++m_iHeldGates;
        return false;
    }
    // The count of the past second goes out before this warning's own line.
    if (roGate.m_uHeld > 0)
        releaseHeld(roGate, a_eKind, a_u8Source);
    roGate.m_iLastMs = m_iNowMs;
    return true;
}

void Cj1939Stack::releaseHeld(TWarningGate& a_roGate, int a_iKind, TUint a_uSource)
{
    qWarning() << g_apcWarningText[a_iKind][0] << qPrintable(hex(a_uSource)) << g_apcWarningText[a_iKind][1]
               << "repeated" << a_roGate.m_uHeld << "times";
    // Callers must make sure that the gate holds something: the counter below drops by one for
    // each release and would otherwise no longer match the gates.
    a_roGate.m_uHeld = 0;
    --m_iHeldGates;
}

void Cj1939Stack::writeHeldWarnings()
{
    for (int iSource = 0; iSource < 256 && m_iHeldGates > 0; ++iSource) {
        for (int iKind = 0; iKind < WARN_COUNT; ++iKind) {
            TWarningGate& roGate = m_aoWarnings[iSource][iKind];
            if (roGate.m_uHeld == 0 || m_iNowMs - roGate.m_iLastMs < g_iWARNING_PERIOD_MS)
                continue;
            releaseHeld(roGate, iKind, TUint(iSource));
            // Writing the count starts a new period, so a lasting fault yields about one line a
            // second.
            roGate.m_iLastMs = m_iNowMs;
        }
    }
}

void Cj1939Stack::RTS_Respondse(const NCan::TCanFrame& a_roFrame)
{
    const TUint8 u8Source = sourceOf(a_roFrame.m_u32Id);
    const TUint8* pu8Data = a_roFrame.m_au8Data;
    switch (pu8Data[0]) {
    case g_u8TP_BAM:
        return; // broadcast multi-packet messages are not received
    case g_u8TP_RTS: {
        // The PGN arrives low byte first in bytes 5 to 7, the size likewise in bytes 1 and 2, and
        // the packet count in byte 3.
        const TUint u32Pgn = (TUint(pu8Data[5]) | TUint(pu8Data[6]) << 8 | TUint(pu8Data[7]) << 16) & 0x3FFFF;
        const TUint16 u16Size = TUint16(pu8Data[1] | pu8Data[2] << 8);
        CTS_Request(u8Source, u32Pgn, u16Size, pu8Data[3], 1);
        return;
    }
    case g_u8TP_ABORT:
        if (pu8Data[1] == g_u8ABORT_TIMEOUT) {
            if (passWarning(WARN_ABORT_TIMEOUT, u8Source))
                qWarning() << "RTS_Respondse" << "Time out" << qPrintable(hex(u8Source));
        } else if (passWarning(WARN_ABORT, u8Source)) {
            qWarning() << "RTS_Respondse" << "Error" << a_roFrame;
        }
        // The abort ends the open transfer. Packets that still arrive are then reported as not
        // ready, and the group's buffer keeps its last complete message.
        m_aoAddress[u8Source].m_poTransfer = nullptr;
        return;
    default:
        if (passWarning(WARN_UNKNOWN_CONTROL, u8Source))
            qWarning() << "RTS_Respondse" << "unkown" << a_roFrame;
        m_aoAddress[u8Source].m_poTransfer = nullptr;
        return;
    }
}

void Cj1939Stack::CTS_Request(TUint8 a_u8Address, TUint a_u32Pgn, TUint16 a_u16Size, TUint8 a_u8Packets,
                              TUint8 a_u8Next)
{
    TAddressEntry& roEntry = m_aoAddress[a_u8Address];
    // Only an object that filters on this very sender takes part in a transfer.
    CJ1939_RX_PGN* poPgn = a_u8Address != 0 ? findRxPGN(a_u32Pgn, a_u8Address) : nullptr;
    // A refused announcement also drops a transfer this sender still had open, so later packets
    // cannot land in the wrong group.
    if (!poPgn) {
        if (passWarning(WARN_PGN_NOT_FOUND, a_u8Address))
            qWarning() << "CTS_Request" << "PGN not found" << qPrintable(hex(a_u32Pgn))
                       << qPrintable(hex(a_u8Address));
        roEntry.m_poTransfer = nullptr;
        return;
    }
    if (!poPgn->startTransfer(a_u16Size, a_u8Packets)) {
        if (passWarning(WARN_SIZE, a_u8Address))
            qWarning() << "CTS_Request" << "Size error" << qPrintable(hex(a_u32Pgn)) << qPrintable(hex(a_u8Address));
        roEntry.m_poTransfer = nullptr;
        return;
    }
    // The transfer is tested first, so the gate counts only real overlaps. The newer announcement
    // wins: there is one open transfer per sender.
    if (roEntry.m_poTransfer && passWarning(WARN_TRANSFER_OPEN, a_u8Address))
        qWarning() << "CTS_Request" << qPrintable(hex(a_u8Address)) << "Pointer was set.";
    roEntry.m_poTransfer = poPgn;
    roEntry.m_u32TransferPgn = a_u32Pgn;
    // All packets are granted in one go. For 30 bytes of PGN 64965 in 5 packets the answer is 11
    // 05 01 FF FF C5 FD 00 (hex).
    const TUint8 au8Cts[8] = {g_u8TP_CTS, a_u8Packets, a_u8Next, 0xFF, 0xFF, TUint8(a_u32Pgn), TUint8(a_u32Pgn >> 8),
                              TUint8(a_u32Pgn >> 16)};
    sendConnectionManagement(a_u8Address, au8Cts);
}

void Cj1939Stack::PartReceive(const NCan::TCanFrame& a_roFrame)
{
    const TUint8 u8Source = sourceOf(a_roFrame.m_u32Id);
    TAddressEntry& roEntry = m_aoAddress[u8Source];
    CJ1939_RX_PGN* poPgn = roEntry.m_poTransfer;
    if (!poPgn) {
        if (passWarning(WARN_NOT_READY, u8Source))
            qWarning() << "PartReceive" << u8Source << "Multimessage not ready";
        return;
    }
    const TUint u32Pgn = roEntry.m_u32TransferPgn;
    switch (poPgn->receivePacket(a_roFrame)) {
    case CJ1939_RX_PGN::PACKET_MORE:
        return;
    case CJ1939_RX_PGN::PACKET_COMPLETE: {
        roEntry.m_poTransfer = nullptr;
        const TUint16 u16Size = poPgn->transferSize();
        // Confirms size and packet count as announced; for the same 30-byte example it is 13 1E 00
        // 05 FF C5 FD 00 (hex).
        const TUint8 au8Ack[8] = {g_u8TP_EOMA, TUint8(u16Size), TUint8(u16Size >> 8), poPgn->transferPackets(), 0xFF,
                                  TUint8(u32Pgn), TUint8(u32Pgn >> 8), TUint8(u32Pgn >> 16)};
        sendConnectionManagement(u8Source, au8Ack);
        return;
    }
    case CJ1939_RX_PGN::PACKET_OUT_OF_ORDER: {
        if (passWarning(WARN_SEQUENCE, u8Source))
            qWarning() << "PartReceive" << u8Source << "Sequence error" << a_roFrame;
        // There is no resuming at the missing packet: the sender has to announce the message again
        // and start from packet 1.
        roEntry.m_poTransfer = nullptr;
        const TUint8 au8Abort[8] = {g_u8TP_ABORT, g_u8ABORT_BAD_SEQUENCE, 0xFF, 0xFF, 0xFF, TUint8(u32Pgn),
                                    TUint8(u32Pgn >> 8), TUint8(u32Pgn >> 16)};
        sendConnectionManagement(u8Source, au8Abort);
        return;
    }
    }
}

} // namespace NJ1939
