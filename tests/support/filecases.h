#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <thread>

// The ways a stored file is found in place of a good one, each a row of a reader's test table.
namespace NFileCases {

// "empty", "cut", "fifo", "directory", "dangling link", "no read permission", "oversize".
QStringList names();
// Adds one row per case to the current test's table, in a QString column "fileCase".
void addRows(const char* a_pcPrefix = "");
// Puts the case at a_oRealPath: "cut" keeps the first half of a_oGood, "oversize" repeats a_oGood past a_iCap.
bool place(const QString& a_oRealPath, const QString& a_oCase, const QByteArray& a_oGood, qint64 a_iCap = 1024 * 1024);
// True where the case holds only for a reader bound by file modes ("no read permission"): see CFileModesBind.
bool needsBoundModes(const QString& a_oCase);

} // namespace NFileCases

// Ends a read that hangs on a FIFO: after a_iMs without release(), the FIFO is opened for writing once, so a
// reader blocked in its open gets an end of file and the test fails instead of hanging.
class CFifoRelease
{
public:
    CFifoRelease(const QString& a_oRealPath, int a_iMs = 3000);
    ~CFifoRelease();
    // True when the reader had to be released: it blocked on the FIFO.
    bool release();

private:
    QByteArray m_oName;
    std::atomic<bool> m_bDone{false};
    std::atomic<bool> m_bFired{false};
    std::thread m_oThread;
};
