/*
 * Pumps frames between one bus connection and its simulated nodes on a thread of its own. Each
 * cycle waits briefly, drains the received frames into a log and to every node in turn, then ticks
 * the nodes. The log has its own mutex, so a test can take frames while the nodes work. The node
 * list is read without a lock and must be complete before the start.
 */
#include "simj1939bus.h"

#include "virtualcaninterface.h"

#include <chrono>

namespace NSim {

namespace {
// Enough for a test's window of frames without growing when nobody takes them.
const int g_iMAX_SEEN = 20000;
}

CSimJ1939Bus::CSimJ1939Bus(const QString& a_oHubAddress, const QString& a_oChannel)
    : m_poCan(std::make_unique<NCan::CVirtualCanInterface>(a_oChannel, a_oHubAddress, true))
{
}

CSimJ1939Bus::~CSimJ1939Bus()
{
    stop();
}

qint64 CSimJ1939Bus::nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool CSimJ1939Bus::start()
{
    if (m_bRun)
        return true;
    if (!m_poCan->Open(NCan::BAUD_250K))
        return false;
    // Set before the thread exists, otherwise its loop could end at once.
    m_bRun = true;
    m_oThread = std::thread(&CSimJ1939Bus::run, this);
    return true;
}

void CSimJ1939Bus::stop()
{
    m_bRun = false;
    if (m_oThread.joinable())
        m_oThread.join();
    // Closed after the join, when the thread no longer reads or writes the interface.
    m_poCan->Close();
}

QList<TSeenFrame> CSimJ1939Bus::takeSeenFrames()
{
    std::lock_guard<std::mutex> oLock(m_oSeenMutex);
    QList<TSeenFrame> oSeen;
    oSeen.swap(m_oSeen);
    return oSeen;
}

void CSimJ1939Bus::run()
{
    auto* poVirtual = dynamic_cast<NCan::CVirtualCanInterface*>(m_poCan.get());
    while (m_bRun) {
        if (poVirtual)
            poVirtual->waitReadable(1);
        // One time for the whole cycle: frames drained together carry the same arrival time.
        const qint64 iNow = nowMs();
        NCan::TCanFrame oFrame;
        while (m_poCan->read_nb(oFrame)) {
            {
                std::lock_guard<std::mutex> oLock(m_oSeenMutex);
                // At the limit the oldest frame makes room for the new one.
                if (m_oSeen.size() >= g_iMAX_SEEN)
                    m_oSeen.removeFirst();
                m_oSeen.append({oFrame, iNow});
            }
            for (auto& roNode : m_oNodes)
                roNode->handleFrame(oFrame, *m_poCan, iNow);
        }
        // Ticks follow the drained frames, so an acknowledgement already received counts before
        // the node checks its timeout.
        for (auto& roNode : m_oNodes)
            roNode->handleTick(*m_poCan, iNow);
    }
}

} // namespace NSim
