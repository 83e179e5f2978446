#pragma once

// Simulated J1939 peers for tests and the demo run. A node sees every frame of its bus and a periodic tick,
// sends single-frame groups and longer ones by the connection-mode transport protocol (RTS/CTS).

#include "caninterface_if.h"

#include <QByteArray>

#include <deque>
#include <mutex>

namespace NSim {

class CSimJ1939Node
{
public:
    explicit CSimJ1939Node(TUint8 a_u8Address);
    virtual ~CSimJ1939Node();

    TUint8 address() const { return m_u8Address; }
    // A silent node sends nothing and answers nothing (a peer that dropped off the bus).
    void setSilent(bool a_bSilent);
    bool isSilent() const;

    // Transfer statistics, for tests.
    int acknowledgedTransfers() const;
    int abortedTransfers() const;
    int requestsReceived() const;

    // Called by the bus thread.
    void handleFrame(const NCan::TCanFrame& a_roFrame, NCan::CCanInterface_if& a_roBus, qint64 a_iNowMs);
    void handleTick(NCan::CCanInterface_if& a_roBus, qint64 a_iNowMs);

protected:
    // With the node lock held.
    virtual void onRequest(TUint a_u32Pgn, TUint8 a_u8From, NCan::CCanInterface_if& a_roBus) = 0;
    virtual void onTick(NCan::CCanInterface_if& a_roBus, qint64 a_iNowMs) = 0;
    // Single frame when it fits in 8 bytes, else a transport transfer to a_u8Destination.
    void sendGroup(NCan::CCanInterface_if& a_roBus, TUint a_u32Pgn, const QByteArray& a_oData,
                   TUint8 a_u8Destination = 0, TUint8 a_u8Priority = 6);

    mutable std::mutex m_oMutex;

private:
    struct TTransfer
    {
        TUint m_u32Pgn = 0;
        TUint8 m_u8Destination = 0;
        QByteArray m_oData;
    };
    enum ETpState { TP_IDLE, TP_WAIT_CTS, TP_WAIT_ACK };

    void startNextTransfer(NCan::CCanInterface_if& a_roBus, qint64 a_iNowMs);
    void sendFrame(NCan::CCanInterface_if& a_roBus, TUint a_u32Id, const QByteArray& a_oData);

    TUint8 m_u8Address;
    bool m_bSilent = false;
    std::deque<TTransfer> m_oQueue;
    ETpState m_eTp = TP_IDLE;
    qint64 m_iTpDeadline = 0;
    int m_iAcks = 0;
    int m_iAborts = 0;
    int m_iRequests = 0;
    qint64 m_iNowMs = 0;
};

} // namespace NSim
