/*
 * Checks how work and messages travel between threads and back to the main one: coalesced calls,
 * replies from a WorkQueue, notifications and thread priority. Replies and delayed runs need the
 * event loop, so the tests wait with QTRY_COMPARE before they look at results.
 */
#include "Platform/Core/Queues.h"
#include "Platform/Core/CoalescedCall.h"
#include "Platform/Core/NotificationCenter.h"
#include "Support/Test.h"

#include <sys/resource.h>
#include <unistd.h>

using namespace ql;

class QueuesTest : public QObject
{
    Q_OBJECT

private slots:
    /// A burst of requests costs a run at once and one at the interval's end, which sees the
    /// burst's last state; a request after a quiet interval runs at once again.
    void aBurstOfRequestsRunsTwice()
    {
        int state = 0;
        QList<int> seen;
        CoalescedCall call(std::chrono::milliseconds(100), [&] { seen.append(state); });
        for (state = 1; state <= 1000; ++state)
            call.request();
        // The loop leaves state at 1001; this puts back the value of the last request.
        state = 1000;
        QCOMPARE(seen, QList({1}));
        QVERIFY(call.isPending());
        QTRY_COMPARE(seen, QList({1, 1000}));
        // Longer than the interval, so a third run would show here, and the next request finds a
        // quiet interval.
        QTest::qWait(150);
        QCOMPARE(seen.size(), 2);
        call.request();
        QCOMPARE(seen, QList({1, 1000, 1000}));
        QVERIFY(!call.isPending());
    }

    void repliesInOrderAndOnlyToTheLiving()
    {
        WorkQueue queue("test");
        auto doomed = std::make_unique<QObject>();
        QList<int> replies;
        // A reply on another thread is noted as -1 and so fails the comparison.
        const auto collect = [&](int value) { replies.append(isMainThread() ? value : -1); };
        queue.run(
            this, [] { return 1; }, collect);
        queue.run(
            doomed.get(), [] { return 2; }, collect);
        queue.run(
            this, [] { return 3; }, collect);
        // The receiver goes before the event loop can deliver its reply. As replies keep their
        // order, 3 arriving shows that 2 was dropped and is not just late.
        doomed.reset();
        QTRY_COMPARE(replies, QList({1, 3}));
    }

    void observersRunOnTheMainThreadAndEndWithTheirOwner()
    {
        // Static, so the lambda given to the background queue can use it without capturing it.
        static constexpr NotificationName name("test");
        auto owner = std::make_unique<QObject>();
        int calls = 0;
        // A call on a wrong thread adds 100, which cannot pass for the one call expected.
        NotificationCenter::observe(name, owner.get(), [&] { calls += isMainThread() ? 1 : 100; });

        WorkQueue::background().run([] { NotificationCenter::post(name); });
        QTRY_COMPARE(calls, 1);
        owner.reset();
        NotificationCenter::post(name);
        QCOMPARE(calls, 1);
    }

    /// Only a queue that is told to yields to the main thread, and each of its threads does.
    void aQueueBelowTheMainThreadRunsOnNicerThreads()
    {
        // Linux keeps niceness for each thread, so the thread's own id is asked about, not the
        // process's.
        const auto nicenessHere = [] { return getpriority(PRIO_PROCESS, id_t(gettid())); };
        const int mainNiceness = nicenessHere();
        WorkQueue normal("normal");
        WorkQueue lowered("lowered", 2, WorkQueue::Priority::BelowMainThread);
        QList<int> normalNiceness;
        QList<int> loweredNiceness;
        for (int task = 0; task < 4; ++task) {
            normal.run(this, nicenessHere, [&](int niceness) { normalNiceness.append(niceness); });
            lowered.run(this, nicenessHere,
                        [&](int niceness) { loweredNiceness.append(niceness); });
        }
        QTRY_COMPARE(loweredNiceness.size(), 4);
        QTRY_COMPARE(normalNiceness.size(), 4);
        QCOMPARE(normalNiceness, QList<int>(4, mainNiceness));
        for (const int niceness : loweredNiceness)
            QVERIFY(niceness > mainNiceness);
        // Lowering the queue's threads must leave the calling thread as it was.
        QCOMPARE(nicenessHere(), mainNiceness);
    }
};

QL_TEST(QueuesTest)
#include "QueuesTest.moc"
