#include "virtualcanhub.h"

#include <QDebug>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace NCan {

namespace {

// A client that does not read loses frames beyond this backlog instead of growing the hub without bound.
const size_t g_uMAX_BACKLOG = 1024 * 1024;
const size_t g_uMAX_LINE = 1024;

// By client: the number of that client's latest frame passed on to this one.
using THad = std::map<quint64, quint64>;

struct TClient
{
    quint64 m_uId = 0;
    int m_iSocket = -1;
    std::string m_oIn;
    std::string m_oOut;
    std::set<std::string> m_oChannels;
    // Frames queued since the last send: sent together, one call for all the lines of a read.
    bool m_bQueued = false;
    // Asked with "seen": each frame it gets names how many of its own frames the sender had been passed when it
    // sent that frame.
    bool m_bSeen = false;
    // Frames read from it so far: the number of its latest.
    quint64 m_uFramesIn = 0;
    THad m_oHad;
    // What it had been passed when the bytes of m_oIn up to each end arrived, oldest first.
    struct TStamp
    {
        size_t m_uEnd;
        THad m_oHad;
    };
    std::deque<TStamp> m_aStamps;
};

// Takes what the client has sent (one read), stamped with what it had been passed by then; false once it is gone.
bool receive(TClient& a_roClient)
{
    char acBuf[65536];
    const ssize_t iRead = ::recv(a_roClient.m_iSocket, acBuf, sizeof(acBuf), MSG_DONTWAIT);
    if (iRead > 0) {
        a_roClient.m_oIn.append(acBuf, size_t(iRead));
        if (a_roClient.m_aStamps.empty() || a_roClient.m_aStamps.back().m_oHad != a_roClient.m_oHad)
            a_roClient.m_aStamps.push_back({a_roClient.m_oIn.size(), a_roClient.m_oHad});
        else
            a_roClient.m_aStamps.back().m_uEnd = a_roClient.m_oIn.size();
        return true;
    }
    if (iRead < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return true;
    ::close(a_roClient.m_iSocket);
    a_roClient.m_iSocket = -1;
    return false;
}

// What the client had been passed when the byte at a_uPos of its input arrived.
const THad& stampAt(const TClient& a_roClient, size_t a_uPos)
{
    for (const TClient::TStamp& roStamp : a_roClient.m_aStamps)
        if (a_uPos < roStamp.m_uEnd)
            return roStamp.m_oHad;
    return a_roClient.m_oHad;
}

void consumeInput(TClient& a_roClient, size_t a_uBytes)
{
    a_roClient.m_oIn.erase(0, a_uBytes);
    while (!a_roClient.m_aStamps.empty() && a_roClient.m_aStamps.front().m_uEnd <= a_uBytes)
        a_roClient.m_aStamps.pop_front();
    for (TClient::TStamp& roStamp : a_roClient.m_aStamps)
        roStamp.m_uEnd -= a_uBytes;
}

void flushClient(TClient& a_roClient)
{
    while (!a_roClient.m_oOut.empty()) {
        const ssize_t iSent = ::send(a_roClient.m_iSocket, a_roClient.m_oOut.data(), a_roClient.m_oOut.size(),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
        if (iSent > 0) {
            a_roClient.m_oOut.erase(0, size_t(iSent));
            continue;
        }
        if (iSent < 0 && errno == EINTR)
            continue;
        if (iSent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        a_roClient.m_oOut.clear(); // broken; the read side notices the close
        return;
    }
}

// "can0,can1" or "can1": Qt's server keeps the text and matches channel names in it.
void addChannels(TClient& a_roClient, const std::string& a_oList, bool a_bAdd)
{
    size_t uStart = 0;
    while (uStart <= a_oList.size()) {
        size_t uEnd = a_oList.find(',', uStart);
        if (uEnd == std::string::npos)
            uEnd = a_oList.size();
        const std::string oName = a_oList.substr(uStart, uEnd - uStart);
        if (!oName.empty()) {
            if (a_bAdd)
                a_roClient.m_oChannels.insert(oName);
            else
                a_roClient.m_oChannels.erase(oName);
        }
        uStart = uEnd + 1;
    }
}

} // namespace

CVirtualCanHub::CVirtualCanHub() = default;

CVirtualCanHub::~CVirtualCanHub()
{
    stop();
}

QString CVirtualCanHub::address() const
{
    return QStringLiteral("tcp://127.0.0.1:%1").arg(m_u16Port);
}

bool CVirtualCanHub::start(quint16 a_u16Port)
{
    if (m_bRunning)
        return false;
    const int iListen = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (iListen < 0)
        return false;
    const int iOne = 1;
    ::setsockopt(iListen, SOL_SOCKET, SO_REUSEADDR, &iOne, sizeof(iOne));
    struct sockaddr_in oAddr;
    std::memset(&oAddr, 0, sizeof(oAddr));
    oAddr.sin_family = AF_INET;
    oAddr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    oAddr.sin_port = htons(a_u16Port);
    socklen_t uLen = sizeof(oAddr);
    if (::bind(iListen, reinterpret_cast<struct sockaddr*>(&oAddr), sizeof(oAddr)) != 0 || ::listen(iListen, 16) != 0
        || ::getsockname(iListen, reinterpret_cast<struct sockaddr*>(&oAddr), &uLen) != 0) {
        qWarning() << "NCan::CVirtualCanHub::start: cannot listen on port" << a_u16Port << std::strerror(errno);
        ::close(iListen);
        return false;
    }
    if (::pipe2(m_aiWake, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::close(iListen);
        return false;
    }
    m_iListen = iListen;
    m_u16Port = ntohs(oAddr.sin_port);
    m_bRunning = true;
    m_oThread = std::thread(&CVirtualCanHub::run, this);
    return true;
}

void CVirtualCanHub::stop()
{
    if (!m_bRunning)
        return;
    m_bRunning = false;
    const char c = 'q';
    (void)!::write(m_aiWake[1], &c, 1);
    if (m_oThread.joinable())
        m_oThread.join();
    ::close(m_iListen);
    ::close(m_aiWake[0]);
    ::close(m_aiWake[1]);
    m_iListen = -1;
    m_aiWake[0] = m_aiWake[1] = -1;
    m_u16Port = 0;
    m_iClients = 0;
}

void CVirtualCanHub::run()
{
    std::list<TClient> oClients;
    std::vector<struct pollfd> oPoll;
    std::vector<TClient*> oPolled;
    quint64 uDroppedTold = 0;
    quint64 uNextId = 0;
    auto oNextTell = std::chrono::steady_clock::now();
    // Lines of a client are taken in full; a client whose input was taken before it was passed a frame (below) has
    // lines waiting that no poll announces.
    const auto hasLine = [](const TClient& a_roClient) { return a_roClient.m_oIn.find('\n') != std::string::npos; };
    while (m_bRunning) {
        oPoll.clear();
        oPolled.clear();
        oPoll.push_back({m_aiWake[0], POLLIN, 0});
        oPoll.push_back({m_iListen, POLLIN, 0});
        bool bWaiting = false;
        for (TClient& roClient : oClients) {
            oPoll.push_back({roClient.m_iSocket, short(POLLIN | (roClient.m_oOut.empty() ? 0 : POLLOUT)), 0});
            oPolled.push_back(&roClient);
            bWaiting = bWaiting || hasLine(roClient);
        }
        if (::poll(oPoll.data(), oPoll.size(), bWaiting ? 0 : -1) < 0 && errno != EINTR)
            break;
        if (oPoll[0].revents)
            break;
        if (oPoll[1].revents & POLLIN) {
            for (;;) {
                const int iClient = ::accept4(m_iListen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (iClient < 0)
                    break;
                const int iOne = 1;
                ::setsockopt(iClient, IPPROTO_TCP, TCP_NODELAY, &iOne, sizeof(iOne));
                TClient oClient;
                oClient.m_uId = ++uNextId;
                oClient.m_iSocket = iClient;
                oClients.push_back(std::move(oClient));
            }
        }
        for (size_t u = 0; u < oPolled.size(); ++u) {
            TClient& roClient = *oPolled[u];
            if (roClient.m_iSocket < 0)
                continue;
            const short sEvents = oPoll[u + 2].revents;
            if (sEvents & POLLOUT)
                flushClient(roClient);
            if ((sEvents & (POLLIN | POLLHUP | POLLERR)) && !receive(roClient))
                continue;
            size_t uPos = 0;
            for (;;) {
                const size_t uEol = roClient.m_oIn.find('\n', uPos);
                if (uEol == std::string::npos)
                    break;
                std::string oLine = roClient.m_oIn.substr(uPos, uEol - uPos);
                // Stays as it is while the lines of this client are handled: they pass nothing to it.
                const THad& roStamp = stampAt(roClient, uEol);
                uPos = uEol + 1;
                while (!oLine.empty() && (oLine.back() == '\r' || oLine.back() == ' '))
                    oLine.pop_back();
                if (oLine.compare(0, 8, "connect:") == 0) {
                    addChannels(roClient, oLine.substr(8), true);
                    continue;
                }
                if (oLine.compare(0, 11, "disconnect:") == 0) {
                    addChannels(roClient, oLine.substr(11), false);
                    continue;
                }
                if (oLine == "seen") {
                    roClient.m_bSeen = true;
                    continue;
                }
                const size_t uColon = oLine.find(':');
                if (uColon == std::string::npos || oLine.find(':', uColon + 1) != std::string::npos)
                    continue; // malformed, as Qt's server skips it
                const std::string oChannel = oLine.substr(0, uColon);
                const std::string oFrame = oLine.substr(uColon + 1);
                ++m_uFrames;
                const quint64 uNumber = ++roClient.m_uFramesIn;
                for (TClient& roOther : oClients) {
                    if (&roOther == &roClient || roOther.m_iSocket < 0 || !roOther.m_oChannels.count(oChannel))
                        continue;
                    // What the other sent before it is passed a frame of one that asked for the counts was sent
                    // without that frame: taken now, it is stamped so.
                    if (roClient.m_bSeen && !receive(roOther))
                        continue;
                    std::string oOut = oFrame;
                    if (roOther.m_bSeen) {
                        const auto it = roStamp.find(roOther.m_uId);
                        oOut += ' ' + std::to_string(it == roStamp.end() ? 0 : it->second);
                    }
                    oOut += '\n';
                    if (roOther.m_oOut.size() + oOut.size() > g_uMAX_BACKLOG) {
                        ++m_uDropped;
                        continue;
                    }
                    roOther.m_oOut += oOut;
                    roOther.m_oHad[roClient.m_uId] = uNumber;
                    roOther.m_bQueued = true;
                }
            }
            for (TClient& roOther : oClients) {
                if (roOther.m_bQueued && roOther.m_iSocket >= 0)
                    flushClient(roOther);
                roOther.m_bQueued = false;
            }
            consumeInput(roClient, uPos);
            if (roClient.m_oIn.size() > g_uMAX_LINE)
                consumeInput(roClient, roClient.m_oIn.size());
        }
        const quint64 uDropped = m_uDropped;
        if (uDropped != uDroppedTold && std::chrono::steady_clock::now() >= oNextTell) {
            qWarning() << "NCan::CVirtualCanHub: frames dropped for clients that do not read:"
                       << uDropped - uDroppedTold;
            uDroppedTold = uDropped;
            oNextTell = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        }
        oClients.remove_if([](const TClient& a_roClient) { return a_roClient.m_iSocket < 0; });
        m_iClients = int(oClients.size());
    }
    for (TClient& roClient : oClients)
        if (roClient.m_iSocket >= 0)
            ::close(roClient.m_iSocket);
}

} // namespace NCan
