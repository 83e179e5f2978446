// The device requests of the pages: one worker runs the requests of all requesters in the order asked, answers
// reach their requester in the GUI thread, a requester that goes drops its waiting requests without waiting for the
// one under way, and a device is released only once the work with it has ended.
#include "eventloopprobe.h"
#include "common/base/devicerequests.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

using NCommon::CDeviceRequests;

namespace {
// Work that takes a transfer's time.
void transfer(int a_iMs)
{
    QThread::msleep(static_cast<unsigned long>(a_iMs));
}

void settle()
{
    QTRY_COMPARE_WITH_TIMEOUT(CDeviceRequests::pendingAll(), 0, 10000);
}
} // namespace

class CTestDeviceRequests : public QObject
{
    Q_OBJECT

private slots:
    void requestsOfAllRequestersRunInOrderInOneThread()
    {
        CDeviceRequests oFirst(nullptr);
        CDeviceRequests oSecond(nullptr);
        std::mutex oMutex;
        std::vector<int> aRun;
        QVector<int> aAnswered;
        std::atomic<int> iGuiThreadWork{0};
        QThread* poGui = QThread::currentThread();
        for (int i = 0; i < 20; ++i) {
            CDeviceRequests& roRequests = i % 2 == 0 ? oFirst : oSecond;
            roRequests.request<int>(
                nullptr,
                [&, i] {
                    if (QThread::currentThread() == poGui)
                        ++iGuiThreadWork;
                    std::lock_guard<std::mutex> oLock(oMutex);
                    aRun.push_back(i);
                    return i * 10;
                },
                [&](const int& a_riValue) {
                    QCOMPARE(QThread::currentThread(), poGui);
                    aAnswered.append(a_riValue / 10);
                });
        }
        QCOMPARE(oFirst.pending(), 10);
        settle();
        QCOMPARE(iGuiThreadWork.load(), 0);
        QVector<int> aExpected;
        for (int i = 0; i < 20; ++i)
            aExpected.append(i);
        QCOMPARE(QVector<int>(aRun.begin(), aRun.end()), aExpected);
        QCOMPARE(aAnswered, aExpected);
        QVERIFY(!oFirst.isBusy());
    }

    void aRequesterThatGoesNeverWaitsAndGetsNoAnswer()
    {
        std::atomic<bool> bStarted{false};
        std::atomic<int> iRun{0};
        int iAnswers = 0;
        auto poRequests = std::make_unique<CDeviceRequests>(nullptr);
        poRequests->run(nullptr, [&] {
            bStarted = true;
            transfer(400);
            ++iRun;
        }, [&] { ++iAnswers; });
        // Waiting behind the one under way: dropped with the requester.
        for (int i = 0; i < 5; ++i)
            poRequests->run(nullptr, [&] { ++iRun; }, [&] { ++iAnswers; });
        QTRY_VERIFY(bStarted.load());
        const double dLeaveMs = NBench::waitedMs([&] { poRequests.reset(); });
        QVERIFY2(dLeaveMs < NBench::g_dMAX_WAIT_MS, qPrintable(QString::number(dLeaveMs)));
        CDeviceRequests::waitForWorker();
        QTest::qWait(50);
        QCOMPARE(iRun.load(), 1);
        QCOMPARE(iAnswers, 0);
        QCOMPARE(CDeviceRequests::pendingAll(), 0);
    }

    void workOfSeveralTransfersStopsWhenItsRequesterGoes()
    {
        std::atomic<int> iTransfers{0};
        auto poRequests = std::make_unique<CDeviceRequests>(nullptr);
        poRequests->run(nullptr, [&] {
            for (int i = 0; i < 10 && CDeviceRequests::goOn(); ++i) {
                ++iTransfers;
                transfer(50);
            }
        });
        QTRY_VERIFY(iTransfers.load() > 0);
        poRequests.reset();
        CDeviceRequests::waitForWorker();
        QVERIFY(iTransfers.load() < 10);
    }

    void cancelDropsWaitingRequestsAndTheAnswerUnderWay()
    {
        CDeviceRequests oRequests(nullptr);
        std::atomic<bool> bStarted{false};
        int iAnswers = 0;
        oRequests.run(nullptr, [&] {
            bStarted = true;
            transfer(200);
        }, [&] { ++iAnswers; });
        oRequests.run(nullptr, [] {}, [&] { ++iAnswers; });
        QTRY_VERIFY(bStarted.load());
        oRequests.cancel();
        QVERIFY(!oRequests.isBusy());
        oRequests.run(nullptr, [] {}, [&] { ++iAnswers; });
        settle();
        CDeviceRequests::waitForWorker();
        QTest::qWait(50);
        QCOMPARE(iAnswers, 1);
    }

    void releasingADeviceWaitsForItsWorkAndDropsTheRest()
    {
        int iDevice = 0;
        int iOther = 0;
        CDeviceRequests oRequests(nullptr);
        std::atomic<bool> bStarted{false};
        std::atomic<bool> bEnded{false};
        std::atomic<int> iOtherRun{0};
        std::atomic<int> iDeviceRun{0};
        oRequests.run(&iDevice, [&] {
            bStarted = true;
            transfer(200);
            bEnded = true;
        });
        oRequests.run(&iDevice, [&] { ++iDeviceRun; });
        oRequests.run(&iOther, [&] { ++iOtherRun; });
        QTRY_VERIFY(bStarted.load());
        CDeviceRequests::releaseDevice(&iDevice);
        // The device may go now: nothing runs with it any more.
        QVERIFY(bEnded.load());
        settle();
        CDeviceRequests::waitForWorker();
        QCOMPARE(iDeviceRun.load(), 0);
        QCOMPARE(iOtherRun.load(), 1);
    }

    // A request asked under a decision's moment carries that moment, the older one where scopes nest, and never one
    // later than the count as it is asked; out of the scope, and in the worker's own work, the count holds again.
    void requestsCarryTheMomentOfTheDecision()
    {
        CDeviceRequests oRequests(nullptr);
        std::mutex oMutex;
        QVector<quint64> aAsked;
        const auto ask = [&] {
            oRequests.run(nullptr, [&] {
                std::lock_guard<std::mutex> oLock(oMutex);
                aAsked.append(CDeviceRequests::askedAt());
            });
        };
        const quint64 u64Decided = CDeviceRequests::sessionCount();
        CDeviceRequests::beginSession();
        const quint64 u64Later = CDeviceRequests::beginSession();
        {
            const CDeviceRequests::CAskedAt oAt(u64Decided);
            ask();
            {
                const CDeviceRequests::CAskedAt oInner(u64Later);
                QCOMPARE(CDeviceRequests::askedAt(), u64Decided);
                ask();
            }
            const CDeviceRequests::CAskedAt oNone(CDeviceRequests::CAskedAt::m_u64NONE);
            ask();
        }
        ask();
        settle();
        QCOMPARE(aAsked, (QVector<quint64>{u64Decided, u64Decided, u64Decided, u64Later}));
        QCOMPARE(CDeviceRequests::askedAt(), u64Later);
    }
};

QTEST_GUILESS_MAIN(CTestDeviceRequests)
#include "tst_widgetkit_devicerequests.moc"
