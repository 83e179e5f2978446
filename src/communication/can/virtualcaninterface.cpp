/*
 * Carries CAN frames as text lines over a TCP connection to a hub. Write() appends a formatted
 * line to m_oOut and flushLocked() sends what the socket takes; read_nb() fills m_oIn through
 * receiveLocked() and hands each complete line to parseLine(). Socket, buffers and error text are
 * guarded by m_oMutex, which the methods ending in Locked expect their caller to hold. Open() has
 * to succeed first; after that a lost link is tried again from inside the read, write and wait
 * calls, without a thread of its own.
 */
#include "virtualcaninterface.h"

#include "caninterface.h"

#include <QDebug>
#include <QUrl>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace NCan {

namespace {

// Beyond this much unsent data the hub is not reading: frames are dropped like on a full send buffer.
const size_t g_uMAX_OUT = 64 * 1024;
// Least time between two warnings about dropped frames; the drops in between are added up for the
// next one.
const qint64 g_iDROP_TELL_MS = 1000;
// A line longer than this is no frame; the receive buffer is cleared to stay bounded.
const size_t g_uMAX_LINE = 1024;
// Counted from the start of the last attempt, not from the moment the link was lost.
const qint64 g_iRECONNECT_MS = 1000;

// Taken from the monotonic clock, so setting the system time neither stalls nor hastens reconnects
// and warnings.
qint64 monotonicMs()
{
    struct timespec oNow;
    ::clock_gettime(CLOCK_MONOTONIC, &oNow);
    return qint64(oNow.tv_sec) * 1000 + oNow.tv_nsec / 1000000;
}

int hexValue(char a_c)
{
    if (a_c >= '0' && a_c <= '9')
        return a_c - '0';
    if (a_c >= 'a' && a_c <= 'f')
        return a_c - 'a' + 10;
    if (a_c >= 'A' && a_c <= 'F')
        return a_c - 'A' + 10;
    return -1;
}

QString errnoText(int a_iErrno)
{
    return QString::fromLocal8Bit(std::strerror(a_iErrno));
}

} // namespace

const char* const CVirtualCanInterface::m_pcENV_HUB = "QUILLORIN_CAN";
const char* const CVirtualCanInterface::m_pcDEFAULT_HUB = "tcp://127.0.0.1:35468";

QString CVirtualCanInterface::defaultHubAddress()
{
    // An unset variable and an empty one both select the default address.
    const QByteArray oEnv = qgetenv(m_pcENV_HUB);
    return oEnv.isEmpty() ? QString::fromLatin1(m_pcDEFAULT_HUB) : QString::fromLocal8Bit(oEnv);
}

CVirtualCanInterface::CVirtualCanInterface(const QString& a_oChannel, const QString& a_oHubAddress,
                                           bool a_bExtendedFrames)
    : m_oChannel(a_oChannel)
    , m_oHubAddress(a_oHubAddress.isEmpty() ? defaultHubAddress() : a_oHubAddress)
    , m_bExtendedFrames(a_bExtendedFrames)
{
    // Makes the first ElapsedTicks() count from construction.
    m_iPrevTicks = CCanInterface::monotonicTicks();
}

CVirtualCanInterface::~CVirtualCanInterface()
{
    Close();
}

// Identifier 0x181 with the data 01 2A on "can1" gives "can1:385##012a", or "can1:385#X#012a" when
// extended: the identifier is decimal, the data hexadecimal. Bits above the 11 or 29 of the chosen
// format are cut off.
QByteArray CVirtualCanInterface::formatLine(const QString& a_oChannel, const TCanFrame& a_roFrame, bool a_bExtended)
{
    const unsigned uLen = a_roFrame.m_u8Len > 8 ? 8u : a_roFrame.m_u8Len;
    const TUint uId = a_bExtended ? (a_roFrame.m_u32Id & 0x1FFFFFFFu) : (a_roFrame.m_u32Id & 0x7FFu);
    QByteArray oLine = a_oChannel.toLatin1();
    oLine += ':';
    oLine += QByteArray::number(uId);
    oLine += '#';
    if (a_bExtended)
        oLine += 'X';
    oLine += '#';
    oLine += QByteArray(reinterpret_cast<const char*>(a_roFrame.m_au8Data), int(uLen)).toHex();
    oLine += '\n';
    return oLine;
}

// Takes a line without its channel, such as "385#X#012a": identifier, flags, data. Both outputs
// are written only once the whole line has proved valid, so a refused line leaves them untouched.
bool CVirtualCanInterface::parseLine(const char* a_pcLine, size_t a_uLen, TCanFrame& a_roFrame, bool* a_pbExtended)
{
    while (a_uLen > 0 && (a_pcLine[a_uLen - 1] == '\r' || a_pcLine[a_uLen - 1] == ' ' || a_pcLine[a_uLen - 1] == '\t'))
        --a_uLen;
    size_t uPos = 0;
    while (uPos < a_uLen && (a_pcLine[uPos] == ' ' || a_pcLine[uPos] == '\t'))
        ++uPos;
    // identifier, decimal
    unsigned long long uId = 0;
    const size_t uIdStart = uPos;
    while (uPos < a_uLen && a_pcLine[uPos] >= '0' && a_pcLine[uPos] <= '9') {
        uId = uId * 10 + unsigned(a_pcLine[uPos] - '0');
        // Checked at each digit, so a long run of digits is refused before the 64-bit value can
        // overflow.
        if (uId > 0xFFFFFFFFull)
            return false;
        ++uPos;
    }
    if (uPos == uIdStart || uPos >= a_uLen || a_pcLine[uPos] != '#')
        return false;
    ++uPos;
    // flags
    bool bExtended = false;
    // Flag letters other than X, F and E are passed over, and an empty flag field means a standard
    // frame.
    while (uPos < a_uLen && a_pcLine[uPos] != '#') {
        const char c = a_pcLine[uPos];
        if (c == 'X')
            bExtended = true;
        else if (c == 'F' || c == 'E')
            return false; // flexible-data-rate and error-state frames have no place on these buses
        ++uPos;
    }
    if (uPos >= a_uLen)
        return false;
    ++uPos;
    const size_t uHex = a_uLen - uPos;
    // Two digits make a byte, so an odd count is refused, and 16 digits fill the eight data bytes.
    // No digits at all is a valid frame of length 0.
    if (uHex % 2 != 0 || uHex > 16)
        return false;
    TCanFrame oFrame;
    for (size_t u = 0; u < uHex / 2; ++u) {
        const int iHi = hexValue(a_pcLine[uPos + 2 * u]);
        const int iLo = hexValue(a_pcLine[uPos + 2 * u + 1]);
        if (iHi < 0 || iLo < 0)
            return false;
        oFrame.m_au8Data[u] = TUint8(iHi << 4 | iLo);
    }
    oFrame.m_u8Len = TUint8(uHex / 2);
    // An identifier too large for its format is masked, not refused: 2049 without X becomes 1.
    oFrame.m_u32Id = bExtended ? (TUint(uId) & 0x1FFFFFFFu) : (TUint(uId) & 0x7FFu);
    a_roFrame = oFrame;
    if (a_pbExtended != nullptr)
        *a_pbExtended = bExtended;
    return true;
}

// Expects m_iSocket to be closed already, since it is overwritten on success. a_iWaitMs limits the
// wait for the TCP connect. On failure the reason goes through failedLocked() and m_iSocket stays
// negative.
bool CVirtualCanInterface::connectLocked(int a_iWaitMs) const
{
    // Noted before anything can fail, so failed attempts are spaced out as well.
    m_iLastAttemptMs = monotonicMs();
    const QUrl oUrl(m_oHubAddress);
    QString oHost = oUrl.host();
    const int iPort = oUrl.port(35468);
    if (oUrl.scheme() != QLatin1String("tcp") || oHost.isEmpty() || iPort <= 0 || iPort > 65535) {
        failedLocked(QStringLiteral("bad hub address %1").arg(m_oHubAddress));
        qCritical() << "NCan::CVirtualCanInterface: bad hub address" << m_oHubAddress;
        return false;
    }
    // The name may resolve to the IPv6 loopback first, while the hub listens on the IPv4 one.
    if (oHost == QLatin1String("localhost"))
        oHost = QStringLiteral("127.0.0.1");

    struct addrinfo oHints;
    std::memset(&oHints, 0, sizeof(oHints));
    oHints.ai_family = AF_UNSPEC;
    oHints.ai_socktype = SOCK_STREAM;
    struct addrinfo* poInfo = nullptr;
    const QByteArray oHostBytes = oHost.toLatin1();
    const QByteArray oPortBytes = QByteArray::number(iPort);
    const int iLookup = ::getaddrinfo(oHostBytes.constData(), oPortBytes.constData(), &oHints, &poInfo);
    if (iLookup != 0 || !poInfo) {
        // getaddrinfo returns codes of its own, which strerror would translate wrongly.
        failedLocked(QString::fromLocal8Bit(::gai_strerror(iLookup)));
        qCritical() << "NCan::CVirtualCanInterface: unknown hub host" << oHost;
        return false;
    }
    const int iSocket = ::socket(poInfo->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (iSocket < 0) {
        failedLocked(errnoText(errno));
        ::freeaddrinfo(poInfo);
        return false;
    }
    int iRc = ::connect(iSocket, poInfo->ai_addr, poInfo->ai_addrlen);
    // Saved at once, because freeaddrinfo and later calls may change errno.
    const int iConnectErr = iRc != 0 ? errno : 0;
    ::freeaddrinfo(poInfo);
    if (iRc != 0 && iConnectErr != EINPROGRESS) {
        failedLocked(errnoText(iConnectErr));
        ::close(iSocket);
        return false;
    }
    if (iRc != 0) {
        // The connect goes on in the background: its outcome is the socket's error, not errno.
        struct pollfd oPoll = {iSocket, POLLOUT, 0};
        // A fixed end time keeps polls interrupted by signals from stretching the wait beyond
        // a_iWaitMs.
        const qint64 iEnd = monotonicMs() + a_iWaitMs;
        int iPollErr = 0;
        do {
            iRc = ::poll(&oPoll, 1, int(qMax<qint64>(0, iEnd - monotonicMs())));
            iPollErr = iRc < 0 ? errno : 0;
        } while (iRc < 0 && iPollErr == EINTR);
        // Three ways to fail end up in iErr: the poll itself, no answer in time, or a refused
        // connect reported by SO_ERROR. A writable socket alone does not prove that the connect
        // succeeded.
        int iErr = 0;
        socklen_t uErrLen = sizeof(iErr);
        if (iRc < 0)
            iErr = iPollErr;
        else if (iRc == 0)
            iErr = ETIMEDOUT;
        else if (::getsockopt(iSocket, SOL_SOCKET, SO_ERROR, &iErr, &uErrLen) != 0)
            iErr = errno;
        if (iErr != 0) {
            failedLocked(errnoText(iErr));
            ::close(iSocket);
            return false;
        }
    }
    const int iOne = 1;
    ::setsockopt(iSocket, IPPROTO_TCP, TCP_NODELAY, &iOne, sizeof(iOne));
    m_iSocket = iSocket;
    m_oLinkError.clear();
    m_oIn.clear();
    m_uInPos = 0;
    // The subscription replaces any older output and so goes out ahead of every frame; the hub
    // passes frames only to clients that have named the channel.
    m_oOut = "connect:" + m_oChannel.toStdString() + "\n";
    if (m_bSeen)
        m_oOut += "seen\n";
    // The hub numbers frames anew for each connection, so this count has to restart with it.
    m_uFramesWritten = 0;
    flushLocked();
    // The first flush may already have dropped the new link.
    return m_iSocket >= 0;
}

void CVirtualCanInterface::failedLocked(const QString& a_oReason) const
{
    // The attempts to connect again after a drop keep the drop's reason: that is what took the bus.
    if (m_oLinkError.isEmpty())
        m_oLinkError = a_oReason;
}

// Leaves m_bOpened alone, which is what lets reconnectIfDueLocked() bring the link back. Half a
// line received and output not yet sent are thrown away, because neither could be continued on a
// new connection. An empty reason clears the link error.
void CVirtualCanInterface::dropLocked(const char* a_pcWhy, const QString& a_oReason) const
{
    if (m_iSocket >= 0) {
        qWarning() << "NCan::CVirtualCanInterface:" << m_oChannel << a_pcWhy << m_oHubAddress << a_oReason;
        ::close(m_iSocket);
    }
    m_iSocket = -1;
    m_oLinkError = a_oReason;
    m_oIn.clear();
    m_uInPos = 0;
    m_oOut.clear();
}

// True means the link still stands, not that m_oOut is empty.
bool CVirtualCanInterface::flushLocked() const
{
    while (m_iSocket >= 0 && !m_oOut.empty()) {
        const ssize_t iSent = ::send(m_iSocket, m_oOut.data(), m_oOut.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (iSent > 0) {
            m_oOut.erase(0, size_t(iSent));
            continue;
        }
        const int iErr = iSent < 0 ? errno : 0;
        if (iErr == EINTR)
            continue;
        // The send buffer is full: the rest stays in m_oOut and goes out with a later read, write
        // or wait.
        if (iErr == EAGAIN || iErr == EWOULDBLOCK)
            return true;
        // A send that returns 0 sets no errno, so it is reported as a broken pipe.
        dropLocked("hub connection lost", errnoText(iErr != 0 ? iErr : EPIPE));
        return false;
    }
    return m_iSocket >= 0;
}

// Reads what the socket has; false when nothing new arrived.
bool CVirtualCanInterface::receiveLocked() const
{
    if (m_iSocket < 0)
        return false;
    char acBuf[4096];
    for (;;) {
        const ssize_t iRead = ::recv(m_iSocket, acBuf, sizeof(acBuf), MSG_DONTWAIT);
        if (iRead > 0) {
            // Lines already read are removed only once they make up at least half of the buffer,
            // so no more bytes are moved than are discarded. With 6000 bytes held, that happens
            // from position 3000 on.
            if (m_uInPos > 0 && m_uInPos * 2 >= m_oIn.size()) {
                m_oIn.erase(0, m_uInPos);
                m_uInPos = 0;
            }
            m_oIn.append(acBuf, size_t(iRead));
            return true;
        }
        const int iErr = iRead < 0 ? errno : 0;
        if (iErr == EINTR)
            continue;
        if (iErr == EAGAIN || iErr == EWOULDBLOCK)
            return false;
        if (iRead == 0)
            dropLocked("hub closed the connection", QStringLiteral("Connection closed by the hub"));
        else
            dropLocked("hub connection lost", errnoText(iErr));
        return false;
    }
}

// Runs inside ordinary reads, writes and waits with the mutex held, hence the short limit of 20 ms
// on the connect. Nothing is tried before a successful Open() or after Close().
void CVirtualCanInterface::reconnectIfDueLocked() const
{
    if (m_bOpened && m_iSocket < 0 && monotonicMs() - m_iLastAttemptMs >= g_iRECONNECT_MS)
        connectLocked(20);
}

bool CVirtualCanInterface::Open(EBaudrateIndex a_eBaud)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    // An open that is retried while the hub stays away says so again only when the reason changes.
    const QString oError = m_oLinkError;
    // Closes an earlier link and empties the error, so that failedLocked() can record the reason
    // of this attempt.
    dropLocked("reopened", QString());
    m_bOpened = false;
    if (!connectLocked(1000)) {
        if (m_oLinkError != oError)
            qCritical() << "virtual bool NCan::CVirtualCanInterface::Open(NCan::EBaudrateIndex)"
                        << "Could not connect to" << m_oHubAddress << m_oChannel << m_oLinkError;
        return false;
    }
    // Set only on success: after a failed Open() there are no automatic reconnects, and the caller
    // has to open again.
    m_bOpened = true;
    m_eBaudrate = a_eBaud;
    return true;
}

void CVirtualCanInterface::Close()
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    if (m_iSocket >= 0) {
        // Tell the hub, as Qt's client does; best effort.
        m_oOut += "disconnect:" + m_oChannel.toStdString() + "\n";
        flushLocked();
    }
    // Asked again because the flush above may have dropped and closed the socket itself.
    if (m_iSocket >= 0)
        ::close(m_iSocket);
    m_iSocket = -1;
    m_bOpened = false;
    m_oLinkError.clear();
    m_oIn.clear();
    m_uInPos = 0;
    m_oOut.clear();
}

// Serves lines already buffered before it touches the socket, and goes on past malformed or
// unwanted ones until a frame fits or nothing more arrives. a_roFrame counts only when the result
// is true, as a skipped extended frame is written to it too.
bool CVirtualCanInterface::read_nb(TCanFrame& a_roFrame)
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    reconnectIfDueLocked();
    if (!m_oOut.empty())
        flushLocked();
    for (;;) {
        const size_t uEol = m_oIn.find('\n', m_uInPos);
        if (uEol == std::string::npos) {
            if (m_oIn.size() - m_uInPos > g_uMAX_LINE) {
                m_oIn.clear();
                m_uInPos = 0;
            }
            if (!receiveLocked())
                return false;
            continue;
        }
        const size_t uStart = m_uInPos;
        size_t uEnd = uEol;
        // The largest value stands for a frame that came without a count.
        m_uSenderHad = std::numeric_limits<quint64>::max();
        if (m_bSeen) {
            // "<frame> <count>"
            const size_t uSpace = m_oIn.rfind(' ', uEol);
            // The buffer still holds lines already read, so the space found may lie before this
            // line; such a one is ignored.
            if (uSpace != std::string::npos && uSpace > uStart) {
                const std::string oCount = m_oIn.substr(uSpace + 1, uEol - uSpace - 1);
                char* pcEnd = nullptr;
                const unsigned long long uCount = std::strtoull(oCount.c_str(), &pcEnd, 10);
                // "385##012a 7" gives the count 7 and leaves "385##012a" to parse. A tail that is
                // not wholly a number stays part of the frame text.
                if (!oCount.empty() && pcEnd != nullptr && *pcEnd == '\0') {
                    m_uSenderHad = uCount;
                    uEnd = uSpace;
                }
            }
        }
        bool bExtended = false;
        const bool bParsed = uEnd > uStart && parseLine(m_oIn.data() + uStart, uEnd - uStart, a_roFrame, &bExtended);
        // Empty lines are passed over silently, and only the first malformed one is told, so that
        // a bad sender cannot flood the log.
        if (uEol > uStart && !bParsed && !m_bWarnedMalformed) {
            m_bWarnedMalformed = true;
            qWarning() << "NCan::CVirtualCanInterface: skipping a malformed line on" << m_oChannel
                       << QByteArray(m_oIn.data() + uStart, int(qMin<size_t>(uEol - uStart, 80)));
        }
        // Moves on before the frame is judged, so a skipped line is not met again.
        m_uInPos = uEol + 1;
        if (m_uInPos == m_oIn.size()) {
            m_oIn.clear();
            m_uInPos = 0;
        }
        // A standard-frame bus (CANopen) never sees 29-bit frames: their low bits would pass for an 11-bit COB-ID.
        if (bParsed && (m_bExtendedFrames || !bExtended))
            return true;
    }
}

// True means that the frame was queued and the link stood after the flush; part of it may still
// wait in m_oOut.
bool CVirtualCanInterface::Write(const TCanFrame& a_roFrame) const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    reconnectIfDueLocked();
    if (m_iSocket < 0)
        return false;
    // Tested before the line is added, so whole lines are dropped and never parts of one. The
    // buffer can exceed the limit by one line at most.
    if (m_oOut.size() > g_uMAX_OUT) {
        ++m_uDropped;
        const qint64 iNow = monotonicMs();
        if (iNow >= m_iNextDropTellMs) {
            qWarning() << "NCan::CVirtualCanInterface:" << m_oChannel << "frames dropped, the hub takes none:"
                       << m_uDropped - m_uDroppedTold;
            m_uDroppedTold = m_uDropped;
            m_iNextDropTellMs = iNow + g_iDROP_TELL_MS;
        }
        return false;
    }
    const QByteArray oLine = formatLine(m_oChannel, a_roFrame, m_bExtendedFrames);
    m_oOut.append(oLine.constData(), size_t(oLine.size()));
    ++m_uFramesWritten;
    return flushLocked();
}

// There is no bit rate on a TCP link: the index is only checked and remembered.
bool CVirtualCanInterface::SetBaud(EBaudrateIndex a_eBaud)
{
    if (a_eBaud < BAUD_1000K || a_eBaud > BAUD_10K)
        return false;
    m_eBaudrate = a_eBaud;
    return true;
}

bool CVirtualCanInterface::Restart()
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    if (!m_bOpened)
        return false;
    // Clears the old reason first. m_bOpened stays set, so if the connect below fails, later calls
    // keep trying.
    dropLocked("restart", QString());
    return connectLocked(1000);
}

TInt CVirtualCanInterface::ElapsedTicks()
{
    const TInt iNow = CCanInterface::monotonicTicks();
    // Subtracted as unsigned, so the difference survives the wrap of the tick counter: from
    // 0x7FFFFFFF to 0x80000001 it is 2.
    const TInt iResult = TInt(TUint(iNow) - TUint(m_iPrevTicks));
    m_iPrevTicks = iNow;
    return iResult;
}

bool CVirtualCanInterface::waitReadable(int a_iTimeoutMs)
{
    // A negative time-out becomes 0, a mere check, and not an endless wait.
    return waitForFrame(TUint(qMax(0, a_iTimeoutMs)) * 1000u);
}

bool CVirtualCanInterface::waitForFrame(TUint a_uTimeoutUs)
{
    int iSocket;
    short sEvents = POLLIN;
    {
        // Held only while the state is looked at; sleeping with it would block writers and Close()
        // for the whole wait.
        std::lock_guard<std::mutex> oLock(m_oMutex);
        reconnectIfDueLocked();
        // A line already buffered would not make the socket readable again, so polling now could
        // sleep on a waiting frame.
        if (m_oIn.find('\n', m_uInPos) != std::string::npos)
            return true;
        iSocket = m_iSocket;
        // What the hub did not take yet goes out as soon as it can, not at the next frame.
        if (!m_oOut.empty())
            sEvents |= POLLOUT;
    }
    const short sCame = waitFor(iSocket, sEvents, a_uTimeoutUs);
    if (sCame & POLLOUT) {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        // Another thread may have closed or replaced the socket during the wait; the event belongs
        // to the old one.
        if (m_iSocket == iSocket)
            flushLocked();
        return m_oIn.find('\n', m_uInPos) != std::string::npos;
    }
    // A hang-up or error counts as input, so that the caller reads and the read finds and records
    // the lost link.
    return (sCame & (POLLIN | POLLHUP | POLLERR)) != 0;
}

// Waits as waitForFrame() does, but on several interfaces with a single ppoll. Each mutex is taken
// in turn and released before the wait, so no two are held together.
bool CVirtualCanInterface::waitForAnyFrame(const std::vector<CVirtualCanInterface*>& a_apInterfaces,
                                           TUint a_uTimeoutUs)
{
    // Per interface its wake-up descriptor, then its socket.
    std::vector<struct pollfd> aoPoll;
    aoPoll.reserve(2 * a_apInterfaces.size());
    for (CVirtualCanInterface* poCan : a_apInterfaces) {
        std::lock_guard<std::mutex> oLock(poCan->m_oMutex);
        poCan->reconnectIfDueLocked();
        if (poCan->m_oIn.find('\n', poCan->m_uInPos) != std::string::npos)
            return true;
        aoPoll.push_back({poCan->wakeDescriptor(), POLLIN, 0});
        // A closed socket is entered as -1, which ppoll skips, so interface u keeps its slots 2 *
        // u and 2 * u + 1.
        aoPoll.push_back({poCan->m_iSocket, short(POLLIN | (poCan->m_oOut.empty() ? 0 : POLLOUT)), 0});
    }
    const struct timespec oTimeout = {time_t(a_uTimeoutUs / 1000000), long(a_uTimeoutUs % 1000000) * 1000};
    if (::ppoll(aoPoll.data(), aoPoll.size(), &oTimeout, nullptr) <= 0)
        return false;
    bool bFrame = false;
    // Goes through all interfaces even after a frame is found, so that each wake-up is taken and
    // each writable socket flushed. A wake-up alone leaves the result false.
    for (size_t u = 0; u < a_apInterfaces.size(); ++u) {
        CVirtualCanInterface& roCan = *a_apInterfaces[u];
        if (aoPoll[2 * u].revents & POLLIN)
            roCan.clearWake();
        const struct pollfd& roSocket = aoPoll[2 * u + 1];
        if (roSocket.revents & POLLOUT) {
            std::lock_guard<std::mutex> oLock(roCan.m_oMutex);
            if (roCan.m_iSocket == roSocket.fd)
                roCan.flushLocked();
            bFrame = bFrame || roCan.m_oIn.find('\n', roCan.m_uInPos) != std::string::npos;
        }
        bFrame = bFrame || (roSocket.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    }
    return bFrame;
}

QString CVirtualCanInterface::linkError() const
{
    // std::mutex is not recursive: this must not be called from a method that already holds it.
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_oLinkError;
}

bool CVirtualCanInterface::isConnected() const
{
    std::lock_guard<std::mutex> oLock(m_oMutex);
    return m_iSocket >= 0;
}

} // namespace NCan
