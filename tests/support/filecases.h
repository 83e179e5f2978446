#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <thread>

// The ways a stored file is found in place of a good one, each a row of a reader's test table.
namespace NFileCases {

// "empty", "cut", "fifo", "directory", "dangling link", "no read permission", "oversize".
QStringList names();
// Adds one row per case to the current test's table, in a QString column "fileCase".
void addRows(const char* a_pcPrefix = "");
// Puts the case at a_oRealPath: "cut" keeps the first half of a_oGood, "oversize" repeats a_oGood past a_iCap.
// Also "link to /dev/zero", a case the list above leaves out.
bool place(const QString& a_oRealPath, const QString& a_oCase, const QByteArray& a_oGood, qint64 a_iCap = 1024 * 1024);
// True where the case holds only for a reader bound by file modes ("no read permission"): see CFileModesBind
// (filemodes.h).
bool needsBoundModes(const QString& a_oCase);

} // namespace NFileCases

// A thread beside the test's: once a_iMs have passed without stop(), it runs a_oLate, which may go on until the
// flag it is handed turns true. stop(), and the end, wait for it.
class CDeadlineThread
{
public:
    CDeadlineThread(int a_iMs, std::function<void(const std::atomic<bool>& a_rbStopped)> a_oLate);
    ~CDeadlineThread();
    CDeadlineThread(const CDeadlineThread&) = delete;
    CDeadlineThread& operator=(const CDeadlineThread&) = delete;
    void stop();

private:
    std::atomic<bool> m_bStopped{false};
    std::thread m_oThread;
};

// Ends an open that hangs on a FIFO: after a_iMs without release(), the FIFO is opened for writing (a reader
// blocked in its open gets an end of file) and for reading (a blocked writer goes on), so the test fails instead
// of hanging.
class CFifoRelease
{
public:
    CFifoRelease(const QString& a_oRealPath, int a_iMs = 3000);
    // True when the reader or writer had to be released: it blocked on the FIFO.
    bool release();

private:
    QByteArray m_oName;
    std::atomic<bool> m_bFired{false};
    CDeadlineThread m_oDeadline;
};

// Ends the test program when what it guards has not returned within a_iMs (an endless read of a device, which
// nothing from outside can release): a failure with a message instead of a test that hangs or fills the memory.
class CHangGuard
{
public:
    explicit CHangGuard(const QString& a_oWhat, int a_iMs = 5000);

private:
    QByteArray m_oWhat;
    CDeadlineThread m_oDeadline;
};
