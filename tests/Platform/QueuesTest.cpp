#include "Platform/Core/Queues.h"
#include "Platform/Core/NotificationCenter.h"
#include "Support/Test.h"

using namespace ql;

class QueuesTest : public QObject
{
    Q_OBJECT

private slots:
    void repliesInOrderAndOnlyToTheLiving()
    {
        WorkQueue queue("test");
        auto doomed = std::make_unique<QObject>();
        QList<int> replies;
        const auto collect = [&](int value) { replies.append(isMainThread() ? value : -1); };
        queue.run(
            this, [] { return 1; }, collect);
        queue.run(
            doomed.get(), [] { return 2; }, collect);
        queue.run(
            this, [] { return 3; }, collect);
        doomed.reset();
        QTRY_COMPARE(replies, QList({1, 3}));
    }

    void observersRunOnTheMainThreadAndEndWithTheirOwner()
    {
        static constexpr NotificationName name("test");
        auto owner = std::make_unique<QObject>();
        int calls = 0;
        NotificationCenter::observe(name, owner.get(), [&] { calls += isMainThread() ? 1 : 100; });

        WorkQueue::background().run([] { NotificationCenter::post(name); });
        QTRY_COMPARE(calls, 1);
        owner.reset();
        NotificationCenter::post(name);
        QCOMPARE(calls, 1);
    }
};

QL_TEST(QueuesTest)
#include "QueuesTest.moc"
