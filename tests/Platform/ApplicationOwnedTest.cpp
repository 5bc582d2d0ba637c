#include "Platform/Core/ApplicationOwned.h"
#include "Platform/Core/Home.h"
#include "Support/Files.h"
#include "Support/ProcessEnd.h"
#include "Support/Test.h"

#include <QDir>

using namespace ql;
using namespace ql::test;

namespace {

QString recordOf(const QString &name)
{
    return QDir(Home::path()).filePath(name + ".end");
}

} // namespace

class ApplicationOwnedTest : public QObject
{
    Q_OBJECT

private slots:
    void endsWhileOtherThreadsStillTakeWork()
    {
        QVERIFY(runInChildProcess("givesObjectsAndEnds"));
        for (const char *name : {"one", "another", "takenOver"})
            QCOMPARE(readFile(recordOf(name)), "taken");
    }

    void givesObjectsAndEnds()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        const auto give = [](const QString &name) {
            auto *object = new QObject;
            giveToTheApplication(object);
            recordWhetherItsEndIsTaken(*object, recordOf(name));
            return object;
        };
        give("one");
        // Gone before the end, which must not delete it again.
        auto *early = new QObject;
        giveToTheApplication(early);
        delete early;
        give("another");
        // As a session that its owner takes over, and the owner lives to the end.
        static QObject owner;
        give("takenOver")->setParent(&owner);
    }
};

QL_TEST(ApplicationOwnedTest)
#include "ApplicationOwnedTest.moc"
