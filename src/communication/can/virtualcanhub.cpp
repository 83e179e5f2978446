#include "virtualcanhub.h"

#include <QDebug>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <list>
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

struct TClient
{
    int m_iSocket = -1;
    std::string m_oIn;
    std::string m_oOut;
    std::set<std::string> m_oChannels;
    // Frames queued since the last send: sent together, one call for all the lines of a read.
    bool m_bQueued = false;
};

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
    auto oNextTell = std::chrono::steady_clock::now();
    while (m_bRunning) {
        oPoll.clear();
        oPolled.clear();
        oPoll.push_back({m_aiWake[0], POLLIN, 0});
        oPoll.push_back({m_iListen, POLLIN, 0});
        for (TClient& roClient : oClients) {
            oPoll.push_back({roClient.m_iSocket, short(POLLIN | (roClient.m_oOut.empty() ? 0 : POLLOUT)), 0});
            oPolled.push_back(&roClient);
        }
        if (::poll(oPoll.data(), oPoll.size(), -1) < 0 && errno != EINTR)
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
                oClient.m_iSocket = iClient;
                oClients.push_back(std::move(oClient));
            }
        }
        for (size_t u = 0; u < oPolled.size(); ++u) {
            TClient& roClient = *oPolled[u];
            const short sEvents = oPoll[u + 2].revents;
            if (sEvents & POLLOUT)
                flushClient(roClient);
            if (!(sEvents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char acBuf[65536];
            const ssize_t iRead = ::recv(roClient.m_iSocket, acBuf, sizeof(acBuf), MSG_DONTWAIT);
            if (iRead == 0 || (iRead < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                ::close(roClient.m_iSocket);
                roClient.m_iSocket = -1;
                continue;
            }
            if (iRead < 0)
                continue;
            roClient.m_oIn.append(acBuf, size_t(iRead));
            size_t uPos = 0;
            for (;;) {
                const size_t uEol = roClient.m_oIn.find('\n', uPos);
                if (uEol == std::string::npos)
                    break;
                std::string oLine = roClient.m_oIn.substr(uPos, uEol - uPos);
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
                const size_t uColon = oLine.find(':');
                if (uColon == std::string::npos || oLine.find(':', uColon + 1) != std::string::npos)
                    continue; // malformed, as Qt's server skips it
                const std::string oChannel = oLine.substr(0, uColon);
                const std::string oFrame = oLine.substr(uColon + 1) + "\n";
                ++m_uFrames;
                for (TClient& roOther : oClients) {
                    if (&roOther == &roClient || roOther.m_iSocket < 0 || !roOther.m_oChannels.count(oChannel))
                        continue;
                    if (roOther.m_oOut.size() + oFrame.size() > g_uMAX_BACKLOG) {
                        ++m_uDropped;
                        continue;
                    }
                    roOther.m_oOut += oFrame;
                    roOther.m_bQueued = true;
                }
            }
            for (TClient& roOther : oClients) {
                if (roOther.m_bQueued && roOther.m_iSocket >= 0)
                    flushClient(roOther);
                roOther.m_bQueued = false;
            }
            roClient.m_oIn.erase(0, uPos);
            if (roClient.m_oIn.size() > g_uMAX_LINE)
                roClient.m_oIn.clear();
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
