#pragma once

#include <QString>

#include <atomic>
#include <memory>
#include <thread>

namespace NCan {

// The relay of the virtual CAN bus, wire-compatible with Qt SerialBus's "virtualcan" server: each client sends
// "connect:canN" and then frame lines "canN:<frame>"; every other client of the same channel receives "<frame>".
// A client that sends the line "seen" (the simulators) receives "<frame> <n>" instead: n is the number of its own
// frames (counted from one on its connection) the sender had been passed when it sent that frame, so a simulated
// device tells a frame sent before its boot-up reached the sender from one sent after.
// Runs on its own thread (no Qt event loop needed), so tests may block their own thread while frames flow.
//
//   NCan::CVirtualCanHub oHub;
//   oHub.start();                      // port 0: a free port is chosen
//   NCan::CVirtualCanInterface oCan("can1", oHub.address());
class CVirtualCanHub
{
public:
    CVirtualCanHub();
    ~CVirtualCanHub();

    CVirtualCanHub(const CVirtualCanHub&) = delete;
    CVirtualCanHub& operator=(const CVirtualCanHub&) = delete;

    // Listens on 127.0.0.1:a_u16Port (0 = any free port); false when the port cannot be had or already started.
    bool start(quint16 a_u16Port = 0);
    // Closes every connection; also done by the destructor.
    void stop();
    bool isRunning() const { return m_bRunning; }

    // The port listened on (0 when not running) and the address to hand to clients ("tcp://127.0.0.1:<port>").
    quint16 port() const { return m_u16Port; }
    QString address() const;
    // Number of connected clients and of frame lines relayed so far (for tests to wait on).
    int clientCount() const { return m_iClients; }
    quint64 framesRelayed() const { return m_uFrames; }
    // Frames not passed on to a client whose backlog was full (it did not read); the log tells them once a second.
    quint64 framesDropped() const { return m_uDropped; }

private:
    void run();

    int m_iListen = -1;
    int m_aiWake[2] = {-1, -1};
    quint16 m_u16Port = 0;
    std::atomic<bool> m_bRunning{false};
    std::atomic<int> m_iClients{0};
    std::atomic<quint64> m_uFrames{0};
    std::atomic<quint64> m_uDropped{0};
    std::thread m_oThread;
};

} // namespace NCan
