#include "Foundation/Device/COCommTool.h"
#include "Foundation/Device/COCrashTool.h"
#include "Foundation/Device/ObjectHelpers.h"
#include "Support/Test.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <stdexcept>

using namespace ql;
using namespace std::chrono_literals;

class CommonHelpersTest : public QObject
{
    Q_OBJECT

private slots:
    /// Kept on disk at once: a new process reads what this one saved.
    void savedValuesOutliveTheProcess()
    {
        QVERIFY(COCommTool::valueByKey("helper value").isNull());
        COCommTool::saveValue(QStringList{"甲", "乙"}, "helper value");
        QVERIFY(test::runInChildProcess("readsTheSavedValue"));
    }

    void readsTheSavedValue()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        QCOMPARE(COCommTool::valueByKey("helper value").toStringList(), QStringList({"甲", "乙"}));
    }

    void describesAnExceptionAndKeepsNothing()
    {
        const auto thrown = [](auto exception) {
            try {
                throw exception;
            } catch (...) {
                return COCrashTool::handlerCarsh(std::current_exception());
            }
        };
        const LoggerManager::UncaughtException standard = thrown(std::runtime_error("磁盘已满"));
        QVERIFY2(standard.name.contains("runtime_error"), qPrintable(standard.name));
        QCOMPARE(standard.reason, "磁盘已满");
        QVERIFY(!standard.callStack.isEmpty());
        QCOMPARE(thrown(42).reason, "Not a standard exception");
        QCOMPARE(COCrashTool::handlerCarsh(nullptr).name, "unknown");
    }

    /// A block runs after its delay, and not at all once its object is gone.
    void runsBlocksLaterWhileTheirObjectLives()
    {
        QElapsedTimer clock;
        clock.start();
        qint64 ranAfter = -1;
        auto object = std::make_unique<QObject>();
        performBlock(
            *object, [&] { ranAfter = clock.elapsed(); }, 30ms);
        bool ranUntied = false;
        runBlockAfterDelay([&] { ranUntied = true; }, 10ms);
        QTRY_VERIFY(ranAfter >= 30);
        QVERIFY(ranUntied);

        bool ranForGone = false;
        performBlock(
            *object, [&] { ranForGone = true; }, 10ms);
        object.reset();
        QTest::qWait(50);
        QVERIFY(!ranForGone);
    }

    void keepsAValueAndBlocksOnAnObject()
    {
        QObject object;
        QVERIFY(coObject(object).isNull());
        setCoObject(object, 7);
        QCOMPARE(coObject(object).toInt(), 7);

        QVERIFY(!blockForEventWithIdentifier(object, "double"));
        handlerEventWithBlock(
            object, [](const QVariant &v) { return v.toInt() * 2; }, "double");
        handlerDefaultEventWithBlock(object, [](const QVariant &) { return QVariant("默认"); });
        QCOMPARE(blockForEventWithIdentifier(object, "double")(21).toInt(), 42);
        QCOMPARE(blockForDefaultEvent(object)({}).toString(), "默认");
        // Another object keeps blocks of its own.
        QVERIFY(!blockForDefaultEvent(QObject()));
    }

    void sendsObjectsToTheBlockThatReceivesThem()
    {
        QObject object;
        QVERIFY(!sendObject(object, 1));
        QVariantList named;
        QVariantList unnamed;
        receiveObject(
            object, [&](const QVariant &v) { named.append(v); }, "books");
        receiveObject(object, [&](const QVariant &v) { unnamed.append(v); });
        QVERIFY(sendObject(object, "一本", "books"));
        QVERIFY(sendObject(object, 2));
        QVERIFY(!sendObject(object, 3, "notes"));
        QCOMPARE(named, QVariantList{"一本"});
        QCOMPARE(unnamed, QVariantList{2});
    }
};

QL_TEST(CommonHelpersTest)
#include "CommonHelpersTest.moc"
