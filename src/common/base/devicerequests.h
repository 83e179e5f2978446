#pragma once

#include <QObject>
#include <QtGlobal>

#include <functional>
#include <limits>
#include <memory>

namespace NCommon {

// The device transfers of the pages, off the GUI thread. The requests of all pages run in one worker thread, one
// after the other in the order they were asked (the SDO transfers of the panel run one at a time anyway); each
// answer comes back to the GUI thread and reaches its requester there. A requester that goes drops its requests
// still waiting and never waits for the one under way: that one ends in the worker and its answer is dropped.
class CDeviceRequests : public QObject
{
    Q_OBJECT

public:
    // Created and deleted in the GUI thread.
    explicit CDeviceRequests(QObject* a_poParent);
    ~CDeviceRequests() override;

    // Runs a_oWork in the worker thread, then a_oDone with its result in the GUI thread. a_pDevice names the
    // device the work talks to (see releaseDevice).
    template <typename TResult>
    void request(const void* a_pDevice, std::function<TResult()> a_oWork,
                 std::function<void(const TResult&)> a_oDone)
    {
        auto poResult = std::make_shared<TResult>();
        post(a_pDevice, [poResult, a_oWork] { *poResult = a_oWork(); },
             [poResult, a_oDone] {
                 if (a_oDone)
                     a_oDone(*poResult);
             });
    }
    // A request without a result: a_oDone (if any) runs in the GUI thread once the work has ended.
    void run(const void* a_pDevice, std::function<void()> a_oWork, std::function<void()> a_oDone = nullptr)
    {
        post(a_pDevice, std::move(a_oWork), std::move(a_oDone));
    }

    // Requests asked and not answered yet: of this requester, and of all of them (GUI thread).
    int pending() const { return m_iPending; }
    static int pendingAll();
    bool isBusy() const { return m_iPending > 0; }
    // Drops the requests still waiting (their answers never come); the one under way ends unanswered.
    void cancel();

    // In the work of a request: false once its requester has gone or its device is released, so work of several
    // transfers stops between two of them.
    static bool goOn();
    // Drops every waiting request for the device and waits for the one under way for it: call before the device
    // is deleted. Waits at most one transfer of the work under way.
    static void releaseDevice(const void* a_pDevice);
    // Waits until every request asked so far has run in the worker (tests and benchmarks; answers are delivered
    // by the event loop afterwards).
    static void waitForWorker();

    // Device sessions: every loss, boot-up, refusal and return of any device begins a new one, numbered from one
    // count for all devices. A device remembers the number its session began with and refuses a request asked
    // before it: what the request was built on belongs to another session.
    static quint64 beginSession();
    // The count now: the moment of a decision the user begins now (a question, a keypad, a list about to open).
    static quint64 sessionCount();
    // In the work of a request: the moment it was asked at. Elsewhere the moment a transfer sent now is asked at:
    // the count now, or the moment of a decision being acted on (CAskedAt).
    static quint64 askedAt();

    // While one lives (GUI thread), what is asked is asked at a_u64Moment when that is older than now: it is built
    // from a decision the user took then. A device whose session began since refuses it, whenever the GUI thread
    // learns of the loss or return. Only around the sending itself: no modal opens in its scope.
    class CAskedAt
    {
    public:
        // The moment of no decision: what is asked is asked now.
        static constexpr quint64 m_u64NONE = std::numeric_limits<quint64>::max();

        explicit CAskedAt(quint64 a_u64Moment);
        ~CAskedAt();
        CAskedAt(const CAskedAt&) = delete;
        CAskedAt& operator=(const CAskedAt&) = delete;

    private:
        quint64 m_u64Outer;
    };

    // What the worker knows of a requester; shared with the requests under way.
    struct TOwner;
    // An answer has reached its requester (GUI thread).
    void answered();

signals:
    // Every request asked has been answered.
    void evIdle();

private:
    void post(const void* a_pDevice, std::function<void()> a_oWork, std::function<void()> a_oDone);

    std::shared_ptr<TOwner> m_poOwner;
    int m_iPending = 0;
};

} // namespace NCommon
