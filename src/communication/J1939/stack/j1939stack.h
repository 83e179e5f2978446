#pragma once

// A small SAE J1939-21 stack: single-frame groups sent periodically or on demand, requests, received groups with
// time-out supervision and connection tracking per source address, and the receiving side of the
// connection-mode transport protocol (TP.CM RTS/CTS, TP.DT, end-of-message acknowledgement).
// No address claiming. Used from one thread; group data may be read from others through the data lock.

#include "caninterface_if.h"
#include "common/base/types.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace NJ1939 {

class Cj1939Stack;

// Base of every parameter-group object: one group (PGN) from or to one peer, owning its data buffer.
class CJ1939_PGN_Base
{
public:
    // Registers the object with a_poStack. a_u32Pgn is kept AND 0x1FFFF.
    CJ1939_PGN_Base(Cj1939Stack* a_poStack, TUint a_u32Pgn, TUint8* a_pu8Data, int a_iLength, TUint8 a_u8Source);
    virtual ~CJ1939_PGN_Base();

    CJ1939_PGN_Base(const CJ1939_PGN_Base&) = delete;
    CJ1939_PGN_Base& operator=(const CJ1939_PGN_Base&) = delete;

    virtual bool TxTick(int a_iMs) = 0;
    virtual void Send() = 0;
    virtual void Receive(const NCan::TCanFrame& a_roFrame) = 0;
    virtual bool RxTick(int a_iMs) = 0;

    // Asks the object's source address for the object's group.
    void request();
    void sendFrame(const NCan::TCanFrame& a_roFrame);
    TUint8 ownAddress() const;

    TUint pgn() const { return m_u32Pgn; }
    TUint8 sourceAddress() const { return m_u8Source; }
    int length() const { return m_iLength; }
    CJ1939_PGN_Base* next() const { return m_poNext; }
    // Copy of the data buffer, taken under the data lock (safe from any thread).
    void copyData(TUint8* a_pu8Out, int a_iMax) const;

protected:
    // Guards the data buffer between the stack's thread and readers elsewhere.
    std::mutex& dataMutex() const { return m_oDataMutex; }

    friend class Cj1939Stack;

    Cj1939Stack* m_poStack;
    CJ1939_PGN_Base* m_poNext = nullptr;
    TUint m_u32Pgn;
    TUint8 m_u8Source;
    TUint8* m_pu8Data;
    int m_iLength;
    TUint16 m_u16Period = 0;
    int m_iCountdown = 0;
    TUint16 m_u16Timeout = 0;
    TUint8 m_u8LastSource = 0;
    // Priority (sent groups, 3 bits) or the timed-out flag (received groups, read by other threads).
    std::atomic<TUint8> m_u8PrioOrTimedOut{0};
    TUint8 m_u8ExpectedPackets = 0;

private:
    mutable std::mutex m_oDataMutex;
};

// A group the panel sends.
class CJ1939_TX_PGN : public CJ1939_PGN_Base
{
public:
    CJ1939_TX_PGN(Cj1939Stack* a_poStack, TUint a_u32Pgn, TUint8* a_pu8Data, int a_iLength, TUint16 a_u16PeriodMs,
                  TUint8 a_u8Priority);

    bool TxTick(int a_iMs) override;
    void Send() override;
    void Receive(const NCan::TCanFrame& a_roFrame) override;
    bool RxTick(int a_iMs) override;

    void setPeriod(TUint16 a_u16Ms);
    void setPriority(TUint8 a_u8Priority);
    TUint8 priority() const { return m_u8PrioOrTimedOut; }
    TUint16 period() const { return m_u16Period; }
};

// A group the panel receives, from one source address (0 = any sender).
class CJ1939_RX_PGN : public CJ1939_PGN_Base
{
public:
    enum EPacketResult { PACKET_MORE = 0, PACKET_COMPLETE = 1, PACKET_OUT_OF_ORDER = 2 };

    // a_u16TimeoutMs 0 = not supervised; a supervised group counts as timed out until its first reception.
    CJ1939_RX_PGN(Cj1939Stack* a_poStack, TUint a_u32Pgn, TUint8 a_u8Source, TUint8* a_pu8Data, int a_iLength,
                  TUint16 a_u16TimeoutMs);

    bool TxTick(int a_iMs) override;
    void Send() override;
    void Receive(const NCan::TCanFrame& a_roFrame) override;
    bool RxTick(int a_iMs) override;

    // Called after the data buffer was filled (single frame or completed transfer), in the stack's thread.
    virtual void ReceiveIndication() {}
    // Called once when the supervision time-out expires, in the stack's thread.
    virtual void TimeoutIndication() {}

    void setTimeout(TUint16 a_u16Ms) { m_u16Timeout = a_u16Ms; }
    TUint16 timeout() const { return m_u16Timeout; }
    bool isTimedOut() const { return m_u8PrioOrTimedOut != 0; }
    TUint8 lastSource() const { return m_u8LastSource; }

    // Transport-protocol steps. A transfer is assembled aside and copied into the buffer only when complete,
    // so readers never see half a message and a broken transfer leaves the previous data.
    bool startTransfer(TUint16 a_u16Size, TUint8 a_u8Packets);
    EPacketResult receivePacket(const NCan::TCanFrame& a_roFrame);
    TUint16 transferSize() const { return m_u16TransferSize; }
    TUint8 transferPackets() const { return m_u8ExpectedPackets; }

    // Copy of the payload of the last reception (the frame's length or the transfer's announced size; the
    // padding of the last packet is none of it), under the data lock. Returns the number of bytes copied.
    int copyReceived(TUint8* a_pu8Out, int a_iMax) const;

private:
    std::vector<TUint8> m_oAssembly;
    int m_iReceivedLength = 0;
    TUint16 m_u16TransferSize = 0;
    TUint8 m_u8NextPacket = 1;
};

// The stack's own address-claim object: holds the NAME; takes part in no exchange.
class CJ1939PgnAddressClaim : public CJ1939_RX_PGN
{
public:
    CJ1939PgnAddressClaim(Cj1939Stack* a_poStack, const TUint8* a_pu8Name);
    void Receive(const NCan::TCanFrame& a_roFrame) override;

private:
    TUint8 m_au8Name[8];
};

class Cj1939Stack
{
public:
    enum EState { STATE_IDLE = 0, STATE_CLAIMING = 1, STATE_RUNNING = 2 };

    // J1939 group numbers the stack itself handles.
    static const TUint m_u32PGN_REQUEST = 0xEA00;
    static const TUint m_u32PGN_TP_DT = 0xEB00;
    static const TUint m_u32PGN_TP_CM = 0xEC00;

    Cj1939Stack(const TUint8* a_pu8Name, TUint8 a_u8OwnAddress);
    virtual ~Cj1939Stack();

    Cj1939Stack(const Cj1939Stack&) = delete;
    Cj1939Stack& operator=(const Cj1939Stack&) = delete;

    // Sends one frame now.
    virtual bool Transmit(const NCan::TCanFrame& a_roFrame) = 0;
    // An address was connected (first matching frame) or lost (time-out of one of its supervised groups).
    virtual void ConnectionIndication(TUint8 a_u8Address, bool a_bConnected) = 0;

    // The panel starts without address claim: Running at once, nothing sent.
    void StartStack(bool a_bClaim);
    void StopStack();
    int state() const { return m_iState; }

    void addPGN(CJ1939_PGN_Base* a_poPgn);
    void Receive(const NCan::TCanFrame& a_roFrame);
    // Periodic sending and time-outs; a_iMs = milliseconds since the previous call.
    void Process(int a_iMs);
    // Milliseconds until the next Process has something to do (a group to send, a time-out, held warnings to
    // write); -1 when no timer runs.
    int msToNextTimer() const;
    void Send(CJ1939_TX_PGN* a_poPgn);
    void Request(TUint8 a_u8Destination, TUint a_u32Pgn);
    bool isConnected(TUint8 a_u8Address) const;
    CJ1939_RX_PGN* findRxPGN(TUint a_u32Pgn, TUint8 a_u8Address) const;
    TUint8 ownAddress() const { return m_u8OwnAddress; }
    // The object currently receiving a transport transfer from a_u8Address, if any.
    CJ1939_RX_PGN* openTransfer(TUint8 a_u8Address) const { return m_aoAddress[a_u8Address].m_poTransfer; }
    CJ1939_PGN_Base* firstPGN() const { return m_poList; }

private:
    struct TAddressEntry
    {
        TUint8 m_u8Connected = 0;
        CJ1939_RX_PGN* m_poTransfer = nullptr;
        TUint m_u32TransferPgn = 0;
    };

    void RTS_Respondse(const NCan::TCanFrame& a_roFrame);
    void CTS_Request(TUint8 a_u8Address, TUint a_u32Pgn, TUint16 a_u16Size, TUint8 a_u8Packets, TUint8 a_u8Next);
    void PartReceive(const NCan::TCanFrame& a_roFrame);
    void sendConnectionManagement(TUint8 a_u8Address, const TUint8 (&a_au8Data)[8]);
    void markConnected(TUint8 a_u8Address);
    void markLost(TUint8 a_u8Address);

    // Transport warnings a hostile or broken peer can repeat at bus speed.
    enum EWarning {
        WARN_ABORT_TIMEOUT,
        WARN_ABORT,
        WARN_UNKNOWN_CONTROL,
        WARN_PGN_NOT_FOUND,
        WARN_SIZE,
        WARN_TRANSFER_OPEN,
        WARN_NOT_READY,
        WARN_SEQUENCE,
        WARN_COUNT
    };
    struct TWarningGate
    {
        std::int64_t m_iLastMs = -1; // stack time of the last line; -1: none yet
        TUint m_uHeld = 0;     // warnings held back since then
    };
    // One line per kind and source per second: true when this warning is to be written; the held-back ones
    // are counted and written as one line when their second is over.
    bool passWarning(EWarning a_eKind, TUint8 a_u8Source);
    void writeHeldWarnings();
    void releaseHeld(TWarningGate& a_roGate, int a_iKind, TUint a_uSource);

    std::atomic<int> m_iState{STATE_IDLE};
    TUint8 m_u8OwnAddress;
    TAddressEntry m_aoAddress[256];
    CJ1939_PGN_Base* m_poList = nullptr;
    CJ1939PgnAddressClaim m_oAddressClaim;
    TWarningGate m_aoWarnings[256][WARN_COUNT];
    std::int64_t m_iNowMs = 0; // sum of the Process steps
    int m_iHeldGates = 0; // gates with warnings held back
};

} // namespace NJ1939
