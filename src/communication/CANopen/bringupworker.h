#pragma once

#include <QObject>
#include <QThread>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace NCommunication {
namespace NCANopen {

// The thread the devices' bring-up steps run in, so that their SDO transfers never hold the GUI thread. Jobs run
// one after the other in the order they were posted.
class CBringUpWorker
{
public:
    static CBringUpWorker* instance();
    ~CBringUpWorker();
    // The program's end, once the devices are gone: the thread ends after the job it runs; no job runs later.
    void end();

    // Runs a_oJob in the worker thread.
    void post(std::function<void()> a_oJob);
    // True in the worker thread.
    bool isWorkerThread() const { return QThread::currentThread() == &m_oThread; }

private:
    CBringUpWorker();

    QThread m_oThread;
    QObject* m_poContext;
};

// The link between one device and the jobs it posted: a job runs only while the device is there, and the device
// leaves only after the job that runs has ended.
class CBringUpGuard
{
public:
    // False when the device has gone; otherwise the job runs until release().
    bool enter();
    void release();
    // No job starts after this; waits for the one that runs.
    void close();
    bool isClosed() const;

private:
    mutable std::mutex m_oMutex;
    std::condition_variable m_oDone;
    bool m_bClosed = false;
    bool m_bRunning = false;
};

} // namespace NCANopen
} // namespace NCommunication
