/*
 * Keeps an inotify watch on the media folder in a worker thread and turns records that name the SD
 * card into evDirSDCard signals. init() makes the first attempt in the caller's thread and then
 * starts run(), which polls the inotify descriptor together with an eventfd, hands what it reads
 * to handleEvents(), and rebuilds the watch after a failure or removal. end() sets the eventfd to
 * stop the thread and closes the descriptors once it has finished. The descriptors carry no lock:
 * they pass from init() to the thread at start() and back to end() after wait().
 */
#include "inotiffy.h"

#include "platform/medium.h"
#include "platform/paths.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

NCore::CINotiffy* singlton_INotiffy = nullptr;

namespace NCore {

// The header spells the mask as a number because it only forward-declares inotify_event. The sum
// is 0x10 + 0x20 + 0x100 + 0x200 = 0x330; an edit on one side alone stops the build here.
static_assert(CINotiffy::m_uWATCH_MASK == (IN_CLOSE_NOWRITE | IN_OPEN | IN_CREATE | IN_DELETE),
              "watch mask must match the kernel's bits");

namespace {
const int g_iHEADER_SIZE = static_cast<int>(sizeof(inotify_event));
} // namespace

CINotiffy::CINotiffy()
    : m_iInotifyFd(-1),
      m_iWatchFd(-1),
      m_acBuffer{},
      m_bRunning(false),
      m_iWakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      m_bWatching(false),
      m_iSetupAttempts(0),
      m_bFailureLogged(false)
{
    if (m_iWakeFd < 0)
        qWarning() << "CINotiffy::CINotiffy()  no wake-up descriptor, stopping polls:" << std::strerror(errno);
}

// end() has to run before the QThread base is destroyed, since Qt aborts when a running thread
// object goes away. After an earlier end() the second pass finds no thread and descriptors of -1,
// so it closes nothing twice.
CINotiffy::~CINotiffy()
{
    end();
    if (singlton_INotiffy == this)
        singlton_INotiffy = nullptr;
}

void CINotiffy::end()
{
    // The flag falls before the wake-up is written, so a thread that is between two polls also
    // leaves its loop.
    m_bRunning = false;
    if (m_iWakeFd >= 0) {
        // An eventfd takes exactly 8 bytes and adds them to its counter. Nothing here reads the
        // counter back, so the descriptor stays readable and each later poll() or pause() returns
        // at once.
        const std::uint64_t u64One = 1;
        if (::write(m_iWakeFd, &u64One, sizeof(u64One)) < 0)
            qWarning() << "CINotiffy::~CINotiffy()  wake-up failed:" << std::strerror(errno);
    }
    if (isRunning() && !wait(1000)) {
        qDebug() << "CINotiffy::~CINotiffy()  Worker thread not canceled";
        wait(); // the thread polls its wake-up descriptor, so it does end
    }
    // Only after the wait: the thread uses these descriptors without a lock, and a number closed
    // too early could be given to another file while it still polls it.
    closeWatch();
    if (m_iWakeFd >= 0)
        ::close(m_iWakeFd);
    m_iWakeFd = -1;
}

CINotiffy* CINotiffy::instance()
{
    static CINotiffy s_oInstance;
    // The comma expression runs once, with the static's initialisation, and sets the global
    // pointer as a side effect.
    [[maybe_unused]] static const bool s_bPublished = (singlton_INotiffy = &s_oInstance, true);
    return &s_oInstance;
}

void CINotiffy::init()
{
    if (isRunning())
        return;
    // Set up here, so changes made right after init() are seen; the thread retries when this fails.
    setupWatch();
    // Set before start(), because run() tests the flag first and would otherwise end straight
    // away.
    m_bRunning = true;
    start(QThread::InheritPriority);
}

// Runs in the caller's thread from init() and afterwards only in the worker. When the inotify
// descriptor exists but the folder cannot be watched, the descriptor stays open with m_iWatchFd at
// -1; run() takes that as the sign to close it and try again.
bool CINotiffy::setupWatch()
{
    ++m_iSetupAttempts;
    if (m_iInotifyFd < 0) {
        m_iInotifyFd = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (m_iInotifyFd < 0) {
            // Logged for the first failure of a series only, as the retries come every second.
            // Success clears the mark and is itself logged only when a failure went before.
            if (!m_bFailureLogged)
                qWarning() << "CINotiffy::setupWatch()  inotify_init failed, retrying every second:"
                           << std::strerror(errno);
            m_bFailureLogged = true;
            return false;
        }
    }
    const QByteArray oDir = QFile::encodeName(NPlatform::path(QLatin1String(m_acWATCH_DIR)));
    m_iWatchFd = ::inotify_add_watch(m_iInotifyFd, oDir.constData(), m_uWATCH_MASK);
    if (m_iWatchFd < 0) {
        if (!m_bFailureLogged)
            qWarning() << "CINotiffy::setupWatch()  cannot watch" << oDir << "retrying every second:"
                       << std::strerror(errno);
        m_bFailureLogged = true;
        return false;
    }
    if (m_bFailureLogged)
        qInfo() << "CINotiffy::setupWatch()  watching" << oDir;
    m_bFailureLogged = false;
    m_bWatching = true;
    return true;
}

void CINotiffy::closeWatch()
{
    m_bWatching = false;
    if (m_iInotifyFd >= 0)
        ::close(m_iInotifyFd); // drops the watch too
    m_iInotifyFd = -1;
    m_iWatchFd = -1;
}

// Returns false as soon as the wake-up descriptor is readable, and otherwise the running flag. An
// interrupted poll() counts as a timeout, which merely brings the next attempt forward. Without a
// wake-up descriptor the sleep runs its full length before a stop is noticed.
bool CINotiffy::pause(int a_iTimeoutMs)
{
    if (!m_bRunning)
        return false;
    if (m_iWakeFd < 0) {
        QThread::msleep(static_cast<unsigned long>(a_iTimeoutMs));
        return m_bRunning;
    }
    pollfd oWake{m_iWakeFd, POLLIN, 0};
    const int iResult = ::poll(&oWake, 1, a_iTimeoutMs);
    if (iResult > 0)
        return false;
    return m_bRunning;
}

void CINotiffy::run()
{
    // Without a wake-up descriptor the loop looks at the running flag at least every 200 ms.
    const int iPollTimeoutMs = m_iWakeFd >= 0 ? -1 : 200;

    while (m_bRunning) {
        if (m_iWatchFd < 0) {
            closeWatch();
            if (!setupWatch()) {
                if (!pause(m_iRETRY_MS))
                    break;
                continue;
            }
        }

        pollfd aoFds[2] = {{m_iInotifyFd, POLLIN, 0}, {m_iWakeFd, POLLIN, 0}};
        // Without a wake-up descriptor only the first entry is passed. A timeout leaves its
        // revents at 0, so the loop goes round and tests the flag.
        const int iResult = ::poll(aoFds, m_iWakeFd >= 0 ? 2 : 1, iPollTimeoutMs);
        if (iResult < 0) {
            if (errno == EINTR)
                continue;
            qWarning() << "CINotiffy::run()  poll failed:" << std::strerror(errno);
            closeWatch();
            if (!pause(m_iRETRY_MS))
                break;
            continue;
        }
        // Tested before the inotify entry, so a stop wins over records still waiting.
        if (m_iWakeFd >= 0 && aoFds[1].revents != 0)
            break;
        if (aoFds[0].revents == 0)
            continue;

        // The kernel delivers whole records only. One naming the card takes 16 bytes of header and
        // 16 of padded name, so 816 bytes hold 25 of them; the rest stay queued for the next
        // round.
        const ssize_t iRead = ::read(m_iInotifyFd, m_acBuffer, sizeof(m_acBuffer));
        if (iRead > 0) {
            if (handleEvents(m_acBuffer, iRead)) {
                qWarning() << "CINotiffy::run()  watch removed, setting it up again";
                closeWatch();
                if (!pause(m_iRETRY_MS))
                    break;
            }
            continue;
        }
        if (iRead < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        qWarning() << "CINotiffy::run()  read failed, retrying in a second:"
                   << (iRead < 0 ? std::strerror(errno) : "end of data");
        closeWatch();
        if (!pause(m_iRETRY_MS))
            break;
    }
    qDebug() << "CINotiffy::run()  End";
}

// Records lie back to back, each a header followed by len bytes of name. The walk ends when less
// than a header remains, or when len reaches past the end of the buffer. A lost watch is only
// remembered, so records behind it are still handled.
bool CINotiffy::handleEvents(const char* a_pcBuffer, qint64 a_iLength)
{
    static const qint64 s_iNameLength = static_cast<qint64>(std::strlen(m_acSD_CARD_NAME));
    bool bWatchGone = false;
    qint64 iOffset = 0;
    while (a_iLength - iOffset >= g_iHEADER_SIZE) {
        inotify_event oEvent;
        // Copied out because a_pcBuffer is a plain char pointer that need not be aligned for the
        // struct.
        std::memcpy(&oEvent, a_pcBuffer + iOffset, sizeof(oEvent));
        if (static_cast<qint64>(oEvent.len) > a_iLength - iOffset - g_iHEADER_SIZE) {
            qWarning() << "CINotiffy::handleEvents()  record cut short";
            break;
        }
        const char* pcName = a_pcBuffer + iOffset + g_iHEADER_SIZE;
        // Advanced before the name filter, whose continue would otherwise read the same record for
        // ever.
        iOffset += g_iHEADER_SIZE + static_cast<qint64>(oEvent.len);

        // This record and the overflow one carry no name, so both are tested before the filter
        // drops them.
        if (oEvent.mask & IN_IGNORED)
            bWatchGone = true;
        if (oEvent.mask & IN_Q_OVERFLOW)
            qWarning() << "CINotiffy::handleEvents()  event queue overflow, changes were lost";

        // len counts the zero padding: "mmcblk1p1" arrives with len 16 but measures 9. Comparing
        // lengths first also rejects "mmcblk1p10", which begins with the same 9 characters.
        const qint64 iName = static_cast<qint64>(::strnlen(pcName, oEvent.len));
        if (iName != s_iNameLength || std::memcmp(pcName, m_acSD_CARD_NAME, static_cast<size_t>(iName)) != 0)
            continue;
        // A card mounted or gone: the card in place is taken again for every writer before its next write, at
        // once; the panel's own take-up of an insertion comes seconds later.
        if (oEvent.mask & (IN_CREATE | IN_DELETE))
            NPlatform::CHeldMedium::cardEvent();
        if (oEvent.mask & IN_CREATE)
            emit evDirSDCard(true);
        // Only the bare mount folder reports to the watch on "/media/": the root of a mounted card belongs to the
        // card's file system. A close seen while the card is mounted (opened before the mount) is no removal.
        if ((oEvent.mask & IN_CLOSE_NOWRITE) && !isCardMounted())
            emit evDirSDCard(false);
        if (oEvent.mask & IN_DELETE)
            emit evDirSDCard(false);
    }
    return bWatchGone;
}

bool CINotiffy::isCardMounted()
{
    const QString oCard = NPlatform::path(QLatin1String(m_acWATCH_DIR) + QLatin1String(m_acSD_CARD_NAME));
    if (NPlatform::CPaths::hasRoot())
        return QFileInfo(oCard).isDir();
    return isMountPoint(oCard);
}

// Compares the device numbers of the folder and of its "..". A folder on device 5 below a parent
// on device 5 gives false; once another file system with device 8 is mounted there, 8 differs from
// 5 and the result is true. A missing path or a plain file gives false.
bool CINotiffy::isMountPoint(const QString& a_oRealPath)
{
    struct stat oFolder{};
    struct stat oParent{};
    const QByteArray oPath = QFile::encodeName(a_oRealPath);
    const QByteArray oParentPath = QFile::encodeName(a_oRealPath + QLatin1String("/.."));
    if (::stat(oPath.constData(), &oFolder) != 0 || !S_ISDIR(oFolder.st_mode))
        return false;
    if (::stat(oParentPath.constData(), &oParent) != 0)
        return false;
    // A file system's root is its own parent ("/").
    return oFolder.st_dev != oParent.st_dev || oFolder.st_ino == oParent.st_ino;
}

// A record with wd 1, IN_CREATE and IN_ISDIR set and the card's name gives "CINotiffy wd=1;
// IN_CREATE IN_ISDIR ; mmcblk1p1". The name is read from the bytes behind the header, so the
// reference must point into the original buffer and not at a copied header with len above 0.
QString CINotiffy::describeEvent(const inotify_event& a_roEvent)
{
    static const struct
    {
        uint32_t m_uBit;
        const char* m_pcName;
    } s_aoBITS[] = {{IN_ACCESS, "IN_ACCESS "},
                    {IN_ATTRIB, "IN_ATTRIB "},
                    {IN_CLOSE_NOWRITE, "IN_CLOSE_NOWRITE "},
                    {IN_CLOSE_WRITE, "IN_CLOSE_WRITE "},
                    {IN_CREATE, "IN_CREATE "},
                    {IN_DELETE, "IN_DELETE "},
                    {IN_DELETE_SELF, "IN_DELETE_SELF "},
                    {IN_IGNORED, "IN_IGNORED "},
                    {IN_MODIFY, "IN_MODIFY "},
                    {IN_MOVE_SELF, "IN_MOVE_SELF "},
                    {IN_MOVED_FROM, "IN_MOVED_FROM "},
                    {IN_MOVED_TO, "IN_MOVED_TO "},
                    {IN_OPEN, "IN_OPEN "},
                    {IN_Q_OVERFLOW, "IN_Q_OVERFLOW "},
                    {IN_UNMOUNT, "IN_UNMOUNT "},
                    {IN_ISDIR, "IN_ISDIR "}};

    QString oText = QStringLiteral("CINotiffy wd=%1; ").arg(a_roEvent.wd);
    if (a_roEvent.cookie != 0)
        oText += QString::asprintf("cookie =%4d; ", static_cast<int>(a_roEvent.cookie));
    for (const auto& roBit : s_aoBITS) {
        if (a_roEvent.mask & roBit.m_uBit)
            oText += QLatin1String(roBit.m_pcName);
    }
    if (a_roEvent.len > 0)
        oText += QStringLiteral("; %1").arg(QString::fromLocal8Bit(a_roEvent.name, static_cast<int>(::strnlen(
                                                                                   a_roEvent.name, a_roEvent.len))));
    return oText;
}

void CINotiffy::logEvent(const inotify_event& a_roEvent)
{
    qInfo().noquote() << describeEvent(a_roEvent);
}

} // namespace NCore

namespace {
// Published before main; the settings service connects to the watcher through this pointer.
[[maybe_unused]] const bool g_bINotiffyPublished = (NCore::CINotiffy::instance() != nullptr);
} // namespace
