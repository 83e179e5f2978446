#pragma once

#include "caninterface_if.h"

#include <QByteArray>
#include <QString>

#include <limits>
#include <mutex>
#include <string>
#include <vector>

namespace NCan {

// A CAN channel on a virtual bus: the line protocol of Qt SerialBus's "virtualcan" backend over a loopback TCP
// connection to a hub (CVirtualCanHub, or any virtualcan server). Plain non-blocking POSIX socket with its own
// buffers, so one thread can poll it without an event loop. Read and Write may be called from different threads.
//
// Wire format, one line each: "connect:can1" once after connecting; frames out "can1:<id decimal>#<flags>#<hex>",
// frames in "<id decimal>#<flags>#<hex>"; flag 'X' = extended identifier, 'R' = remote frame.
class CVirtualCanInterface : public CCanInterface_if
{
public:
    // Environment variable naming the hub, e.g. "tcp://127.0.0.1:35468".
    static const char* const m_pcENV_HUB;
    static const char* const m_pcDEFAULT_HUB;
    // The hub named by the environment, else the default.
    static QString defaultHubAddress();

    // a_oChannel "can0" or "can1"; an empty hub address takes defaultHubAddress(); frames go out extended
    // (29-bit) or standard (11-bit) as a_bExtendedFrames says.
    explicit CVirtualCanInterface(const QString& a_oChannel, const QString& a_oHubAddress = QString(),
                                  bool a_bExtendedFrames = true);
    ~CVirtualCanInterface() override;

    CVirtualCanInterface(const CVirtualCanInterface&) = delete;
    CVirtualCanInterface& operator=(const CVirtualCanInterface&) = delete;

    // Connects to the hub (waits up to 1 s) and joins the channel; the bit rate is only remembered.
    bool Open(EBaudrateIndex a_eBaud) override;
    void Close() override;
    bool read_nb(TCanFrame& a_roFrame) override;
    // Queues the frame and sends what the socket takes now; false when not connected or the queue is full (the
    // drop is counted and told in the log, once a second at most).
    bool Write(const TCanFrame& a_roFrame) const override;
    bool SetBaud(EBaudrateIndex a_eBaud) override;
    // Drops the hub connection and connects again.
    bool Restart() override;
    TInt ElapsedTicks() override;
    bool waitForFrame(TUint a_uTimeoutUs) override;
    bool wakesOnFrame() const override { return true; }

    // Waits up to a_iTimeoutMs for received data (true) without consuming it; for simulators and tests.
    bool waitReadable(int a_iTimeoutMs);
    // Waits up to a_uTimeoutUs until one of the interfaces may have a received frame (true) or one is woken; for
    // a thread that runs several simulated nodes, each on a connection of its own.
    static bool waitForAnyFrame(const std::vector<CVirtualCanInterface*>& a_apInterfaces, TUint a_uTimeoutUs);
    bool isConnected() const;
    // Why the hub cannot be reached, or why the link to it dropped, until it is connected again.
    QString linkError() const override;
    // Frames Write dropped on a full queue.
    quint64 framesDropped() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_uDropped;
    }
    // For simulated devices: asks the hub (before Open) to tell with each frame how many of this connection's own
    // frames its sender had been passed when it sent it (see CVirtualCanHub).
    void askSeenCounts() { m_bSeen = true; }
    // That count for the frame read_nb gave last; UINT64_MAX when the hub does not tell it.
    quint64 senderHad() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_uSenderHad;
    }
    // Frames written on the present hub connection: the number the hub gives the latest.
    quint64 framesWritten() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_uFramesWritten;
    }
    QString channel() const { return m_oChannel; }
    QString hubAddress() const { return m_oHubAddress; }

    // One frame as a line to the hub ("can1:291#X#0102") and the parse of a line from it; public for tests.
    static QByteArray formatLine(const QString& a_oChannel, const TCanFrame& a_roFrame, bool a_bExtended);
    static bool parseLine(const char* a_pcLine, size_t a_uLen, TCanFrame& a_roFrame, bool* a_pbExtended = nullptr);

private:
    bool connectLocked(int a_iWaitMs) const;
    // A connect that failed: its reason becomes the link's error unless the link has one already.
    void failedLocked(const QString& a_oReason) const;
    // a_oReason becomes the link's error (empty for a drop on purpose, which a connect follows).
    void dropLocked(const char* a_pcWhy, const QString& a_oReason) const;
    bool flushLocked() const;
    bool receiveLocked() const;
    void reconnectIfDueLocked() const;

    QString m_oChannel;
    QString m_oHubAddress;
    bool m_bExtendedFrames;
    mutable std::mutex m_oMutex;
    mutable int m_iSocket = -1;
    mutable bool m_bOpened = false;
    mutable QString m_oLinkError;
    mutable qint64 m_iLastAttemptMs = 0;
    mutable std::string m_oIn;
    mutable size_t m_uInPos = 0;
    mutable std::string m_oOut;
    mutable bool m_bWarnedMalformed = false;
    mutable quint64 m_uDropped = 0;
    mutable quint64 m_uDroppedTold = 0;
    mutable qint64 m_iNextDropTellMs = 0;
    int m_iPrevTicks = 0;
    bool m_bSeen = false;
    mutable quint64 m_uSenderHad = std::numeric_limits<quint64>::max();
    mutable quint64 m_uFramesWritten = 0;
};

} // namespace NCan
