/*
 * Puts broken stored files on disk for a reader's test and keeps that test from hanging on them. A
 * test takes its rows from the case list, places one case at a path and runs its reader while a
 * guard object lives. Both guards rest on one deadline thread that polls an atomic flag: stopped
 * in time, it does nothing. Otherwise it runs its late action, which opens the FIFO from the other
 * side or aborts the process.
 */
#include "filecases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NFileCases {

QStringList names()
{
    return {QStringLiteral("empty"),         QStringLiteral("cut"),
            QStringLiteral("fifo"),          QStringLiteral("directory"),
            QStringLiteral("dangling link"), QStringLiteral("no read permission"),
            QStringLiteral("oversize")};
}

void addRows(const char* a_pcPrefix)
{
    for (const QString& oCase : names())
        QTest::newRow(qPrintable(QString::fromLatin1(a_pcPrefix) + oCase)) << oCase;
}

bool needsBoundModes(const QString& a_oCase)
{
    return a_oCase == QStringLiteral("no read permission");
}

bool place(const QString& a_oRealPath, const QString& a_oCase, const QByteArray& a_oGood, qint64 a_iCap)
{
    QDir().mkpath(QFileInfo(a_oRealPath).absolutePath());
    // The old entry goes first: a write would follow a leftover link to its target, and mkfifo()
    // and link() fail on a name that exists.
    QFile::remove(a_oRealPath);
    const QByteArray oName = QFile::encodeName(a_oRealPath);
    auto write = [&](const QByteArray& a_oData) {
        QFile oFile(a_oRealPath);
        return oFile.open(QIODevice::WriteOnly | QIODevice::Truncate) && oFile.write(a_oData) == a_oData.size();
    };
    if (a_oCase == QStringLiteral("empty"))
        return write(QByteArray());
    // The division rounds down: 101 good bytes leave 50, a single byte leaves none.
    if (a_oCase == QStringLiteral("cut"))
        return write(a_oGood.left(a_oGood.size() / 2));
    if (a_oCase == QStringLiteral("fifo"))
        return ::mkfifo(oName.constData(), 0644) == 0;
    if (a_oCase == QStringLiteral("directory"))
        return QDir().mkpath(a_oRealPath);
    if (a_oCase == QStringLiteral("dangling link"))
        return QFile::link(a_oRealPath + QStringLiteral(".gone"), a_oRealPath);
    if (a_oCase == QStringLiteral("link to /dev/zero"))
        return QFile::link(QStringLiteral("/dev/zero"), a_oRealPath);
    if (a_oCase == QStringLiteral("no read permission"))
        return write(a_oGood) && ::chmod(oName.constData(), 0200) == 0;
    if (a_oCase == QStringLiteral("oversize")) {
        // Doubling an empty array would never end the loop, so one byte takes its place.
        QByteArray oData = a_oGood.isEmpty() ? QByteArray("x") : a_oGood;
        // The size must end above the cap, not at it: 300 bytes with a cap of 1000 grow to 600,
        // then 1200.
        while (oData.size() <= a_iCap)
            oData += oData;
        return write(oData);
    }
    return false;
}

} // namespace NFileCases

CDeadlineThread::CDeadlineThread(int a_iMs, std::function<void(const std::atomic<bool>&)> a_oLate)
{
    m_oThread = std::thread([this, a_iMs, oLate = std::move(a_oLate)] {
        const auto oEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(a_iMs);
        // Sleeping in short slices lets stop() return soon instead of waiting out the whole
        // deadline.
        while (!m_bStopped && std::chrono::steady_clock::now() < oEnd)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!m_bStopped)
            oLate(m_bStopped);
    });
}

CDeadlineThread::~CDeadlineThread()
{
    stop();
}

void CDeadlineThread::stop()
{
    // The flag is set before the join, which would otherwise wait for the deadline and the late
    // action. A second call finds nothing to join.
    m_bStopped = true;
    if (m_oThread.joinable())
        m_oThread.join();
}

// m_oDeadline is the last member, so the name and the flag exist before its thread starts, and it
// is destroyed first, which joins the thread while they still live.
CFifoRelease::CFifoRelease(const QString& a_oRealPath, int a_iMs)
    : m_oName(QFile::encodeName(a_oRealPath)),
      m_oDeadline(a_iMs, [this](const std::atomic<bool>& a_rbStopped) {
          struct stat oStat {};
          if (::lstat(m_oName.constData(), &oStat) != 0 || !S_ISFIFO(oStat.st_mode))
              return;
          while (!a_rbStopped) {
              // Only succeeds while a reader waits in its open; an end of file follows at once.
              const int iFd = ::open(m_oName.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
              if (iFd >= 0) {
                  m_bFired = true;
                  ::close(iFd);
              }
              // A writer waiting in its open goes on once a reader is there: it writes (data) or is about to
              // (EAGAIN); with no writer the read finds an end of file.
              const int iReader = ::open(m_oName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
              if (iReader >= 0) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
                  char acData[64];
                  if (::read(iReader, acData, sizeof acData) > 0 || errno == EAGAIN)
                      m_bFired = true;
                  ::close(iReader);
              }
              std::this_thread::sleep_for(std::chrono::milliseconds(50));
          }
      })
{
}

bool CFifoRelease::release()
{
    // Once the thread is joined, m_bFired can no longer change, so the answer is final.
    m_oDeadline.stop();
    return m_bFired;
}

CHangGuard::CHangGuard(const QString& a_oWhat, int a_iMs)
    : m_oWhat(a_oWhat.toLocal8Bit()), m_oDeadline(a_iMs, [this, a_iMs](const std::atomic<bool>&) {
          std::fprintf(stderr, "FAIL: %s did not return within %d ms\n", m_oWhat.constData(), a_iMs);
          std::fflush(stderr);
          std::abort();
      })
{
}
