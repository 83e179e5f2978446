/*
 * Gives a simulated J1939 peer its sending, request handling and transport protocol. Groups of up
 * to 8 bytes leave at once; longer ones queue and go out one by one as RTS, wait for CTS, data
 * packets, wait for acknowledgement. The front of the queue is the running transfer and stays
 * there until it is acknowledged, aborted or timed out. Frames and ticks arrive on the bus thread
 * under the node mutex, which derived callbacks inherit, so these must not call the locking
 * methods.
 */
#include "simj1939node.h"

#include <cstring>

namespace NSim {

namespace {
const qint64 g_iTP_TIMEOUT_MS = 1250;
}

CSimJ1939Node::CSimJ1939Node(TUint8 a_u8Address)
    : m_u8Address(a_u8Address)
{
}

CSimJ1939Node::~CSimJ1939Node() = default;

void CSimJ1939Node::setSilent(bool a_bSilent)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_bSilent = a_bSilent;
    if (a_bSilent) {
        // Queue and state are reset together, since a state other than idle implies a transfer at
        // the front. The receiver gets no abort.
        m_oQueue.clear();
        m_eTp = TP_IDLE;
    }
}

bool CSimJ1939Node::isSilent() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_bSilent;
}

int CSimJ1939Node::acknowledgedTransfers() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_iAcks;
}

int CSimJ1939Node::abortedTransfers() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_iAborts;
}

int CSimJ1939Node::requestsReceived() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_iRequests;
}

void CSimJ1939Node::sendFrame(NCan::CCanInterface_if& a_roBus, TUint a_u32Id, const QByteArray& a_oData)
{
    NCan::TCanFrame oFrame;
    oFrame.m_u32Id = a_u32Id;
    oFrame.m_u8Len = TUint8(qMin(8, a_oData.size()));
    std::memcpy(oFrame.m_au8Data, a_oData.constData(), oFrame.m_u8Len);
    a_roBus.Write(oFrame);
}

void CSimJ1939Node::sendGroup(NCan::CCanInterface_if& a_roBus, TUint a_u32Pgn, const QByteArray& a_oData,
                              TUint8 a_u8Destination, TUint8 a_u8Priority)
{
    // Reads the flag directly: the callers hold the mutex, which isSilent() would try to lock
    // again.
    if (m_bSilent)
        return;
    if (a_oData.size() <= 8) {
        // 29-bit identifier of priority, group and source: priority 6, group 65440 and address
        // 0x40 give 0x18FFA040. The destination is not used for a single frame.
        sendFrame(a_roBus, TUint(a_u8Priority & 7) << 26 | (a_u32Pgn & 0x3FFFF) << 8 | m_u8Address, a_oData);
        return;
    }
    m_oQueue.push_back({a_u32Pgn, a_u8Destination, a_oData});
    // While another transfer runs, the new one just waits; the end of the running one starts it.
    if (m_eTp == TP_IDLE)
        startNextTransfer(a_roBus, m_iNowMs);
}

void CSimJ1939Node::startNextTransfer(NCan::CCanInterface_if& a_roBus, qint64 a_iNowMs)
{
    m_eTp = TP_IDLE;
    if (m_oQueue.empty())
        return;
    const TTransfer& roNext = m_oQueue.front();
    const int iSize = roNext.m_oData.size();
    // Rounds up to packets of 7 data bytes: 26 bytes give 32 / 7 = 4 packets.
    const int iPackets = (iSize + 6) / 7;
    // Byte 4 keeps 0xFF, which sets no limit on the packets per CTS.
    QByteArray oRts(8, char(0xFF));
    oRts[0] = char(16);
    oRts[1] = char(iSize & 0xFF);
    oRts[2] = char(iSize >> 8);
    oRts[3] = char(iPackets);
    oRts[5] = char(roNext.m_u32Pgn & 0xFF);
    oRts[6] = char(roNext.m_u32Pgn >> 8 & 0xFF);
    oRts[7] = char(roNext.m_u32Pgn >> 16 & 0xFF);
    sendFrame(a_roBus, 7u << 26 | (0xEC00u + roNext.m_u8Destination) << 8 | m_u8Address, oRts);
    m_eTp = TP_WAIT_CTS;
    m_iTpDeadline = a_iNowMs + g_iTP_TIMEOUT_MS;
}

void CSimJ1939Node::handleFrame(const NCan::TCanFrame& a_roFrame, NCan::CCanInterface_if& a_roBus, qint64 a_iNowMs)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    // Kept for sendGroup(), which has no time parameter but needs one for the transfer's deadline.
    m_iNowMs = a_iNowMs;
    if (m_bSilent)
        return;
    const TUint8 u8Format = TUint8(a_roFrame.m_u32Id >> 16);
    const TUint8 u8Dest = TUint8(a_roFrame.m_u32Id >> 8);
    const TUint8 u8From = TUint8(a_roFrame.m_u32Id);
    const TUint8* pu8 = a_roFrame.m_au8Data;
    // Requests may also go to the global address 0xFF. In a broadcast group this byte is the group
    // extension; should it equal the address, the format checks below still drop the frame.
    if (u8Dest != m_u8Address && !(u8Format == 0xEA && u8Dest == 0xFF))
        return;
    if (u8Format == 0xEA && a_roFrame.m_u8Len >= 3) {
        // Counts requests for groups the node does not answer as well, but none while it is
        // silent.
        ++m_iRequests;
        onRequest(TUint(pu8[0]) | TUint(pu8[1]) << 8 | TUint(pu8[2]) << 16, u8From, a_roBus);
        return;
    }
    if (u8Format != 0xEC || m_eTp == TP_IDLE || m_oQueue.empty())
        return;
    const TTransfer oTransfer = m_oQueue.front();
    // Only the receiver of the running transfer, naming its group, may move it on.
    if (u8From != oTransfer.m_u8Destination)
        return;
    const TUint u32Pgn = TUint(pu8[5]) | TUint(pu8[6]) << 8 | TUint(pu8[7]) << 16;
    if (u32Pgn != oTransfer.m_u32Pgn)
        return;
    // CTS gives the packet count and the first sequence number, which starts at 1. With 26 bytes,
    // count 4 and first 1, packet 4 takes the 5 bytes from offset 21 and ends in two 0xFF.
    if (pu8[0] == 17 && m_eTp == TP_WAIT_CTS) {
        const int iCount = pu8[1];
        const int iFirst = pu8[2];
        for (int iSeq = iFirst; iSeq < iFirst + iCount; ++iSeq) {
            QByteArray oPacket(8, char(0xFF));
            oPacket[0] = char(iSeq);
            const QByteArray oPart = oTransfer.m_oData.mid((iSeq - 1) * 7, 7);
            std::memcpy(oPacket.data() + 1, oPart.constData(), size_t(oPart.size()));
            sendFrame(a_roBus, 7u << 26 | (0xEB00u + oTransfer.m_u8Destination) << 8 | m_u8Address, oPacket);
        }
        m_eTp = TP_WAIT_ACK;
        m_iTpDeadline = a_iNowMs + g_iTP_TIMEOUT_MS;
    } else if (pu8[0] == 19) {
        // End-of-message acknowledgement; accepted in either waiting state.
        ++m_iAcks;
        m_oQueue.pop_front();
        startNextTransfer(a_roBus, a_iNowMs);
    } else if (pu8[0] == 255) {
        // Connection abort by the receiver: the transfer is dropped, not repeated.
        ++m_iAborts;
        m_oQueue.pop_front();
        startNextTransfer(a_roBus, a_iNowMs);
    }
}

void CSimJ1939Node::handleTick(NCan::CCanInterface_if& a_roBus, qint64 a_iNowMs)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    m_iNowMs = a_iNowMs;
    if (m_bSilent)
        return;
    if (m_eTp != TP_IDLE && a_iNowMs > m_iTpDeadline) {
        // A timed-out transfer is given up without counting as acknowledged or aborted, so that
        // the next one can start.
        m_oQueue.pop_front();
        startNextTransfer(a_roBus, a_iNowMs);
    }
    onTick(a_roBus, a_iNowMs);
}

} // namespace NSim
