#pragma once

#include "caninterface_if.h"
#include "simj1939node.h"

#include <QList>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace NSim {

// One frame the simulation saw on the bus, with its arrival time (ms on the bus thread's monotonic clock).
struct TSeenFrame
{
    NCan::TCanFrame m_oFrame;
    qint64 m_iMs = 0;
};

// Runs simulated J1939 nodes on one virtual-bus connection, in a thread of its own (about 1 ms cycle).
class CSimJ1939Bus
{
public:
    // An empty hub address takes QUILLORIN_CAN or the default hub.
    explicit CSimJ1939Bus(const QString& a_oHubAddress = QString(), const QString& a_oChannel = QStringLiteral("can1"));
    ~CSimJ1939Bus();

    // Nodes are added before start() and owned by the bus.
    template <class T> T& add(TUint8 a_u8Address)
    {
        m_oNodes.push_back(std::make_unique<T>(a_u8Address));
        return static_cast<T&>(*m_oNodes.back());
    }
    bool start();
    void stop();

    // Frames the simulation received from others (the panel), oldest first; taken away by the call.
    QList<TSeenFrame> takeSeenFrames();
    static qint64 nowMs();

private:
    void run();

    std::unique_ptr<NCan::CCanInterface_if> m_poCan;
    std::vector<std::unique_ptr<CSimJ1939Node>> m_oNodes;
    std::atomic<bool> m_bRun{false};
    std::thread m_oThread;
    std::mutex m_oSeenMutex;
    QList<TSeenFrame> m_oSeen;
};

} // namespace NSim
