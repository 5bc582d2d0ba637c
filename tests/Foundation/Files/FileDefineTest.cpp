#include "Foundation/Files/FileDefine.h"

#include "Platform/Core/Home.h"
#include "Support/Test.h"

using namespace ql;

class FileDefineTest : public QObject
{
    Q_OBJECT

private slots:
    void rebasing_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("belowHome");

        QTest::newRow("earlier home") << "/old/Documents/a%20b.txt"
                                      << "/Documents/a b.txt";
        QTest::newRow("both markers") << "/old/Documents/x/Library/y"
                                      << "/Library/y";
        QTest::newRow("no marker") << "/x/y"
                                   << "/x/y";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("the home itself") << "/Library/.."
                                         << "";
        QTest::newRow("climbs out") << "/Library/../../etc/passwd"
                                    << "";
        QTest::newRow("climbs out, escaped") << "/Library/%2e%2e%2F%2e%2e/x"
                                             << "";
        QTest::newRow("namesake of the home") << "/Library/../../home2/x"
                                              << "";
        QTest::newRow("NUL") << "/Library/a%00b"
                             << "";
    }

    void rebasing()
    {
        QFETCH(QString, stored);
        QFETCH(QString, belowHome);
        QCOMPARE(getRelativePath(stored), belowHome.isEmpty() ? "" : Home::path() + belowHome);
    }

    void storedPathKeepsAwkwardNames()
    {
        for (const char *name :
             {"100%25 纯.txt", "a/Library/Library/c.png", "a/Documents/c #?.png"}) {
            for (const QString &folder : {Home::documents(), Home::library()}) {
                const QString path = folder + '/' + name;
                QCOMPARE(getRelativePath(storablePath(path)), path);
            }
        }
    }

    void namesAreCutToWhatTheDiskHolds_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("extension");
        QTest::newRow("short") << "三国演义"
                               << ".txt";
        QTest::newRow("Chinese") << QString("很长的书名").repeated(20) + "第二卷"
                                 << ".txt";
        QTest::newRow("beyond the first plane") << QString("𠀀").repeated(80) << ".epub";
        QTest::newRow("no extension") << QString("长").repeated(100) << "";
    }

    void namesAreCutToWhatTheDiskHolds()
    {
        QFETCH(QString, base);
        QFETCH(QString, extension);
        const QString name = withinNameLimit(base + extension);
        QVERIFY(name.toUtf8().size() <= 255);
        QVERIFY(name.endsWith(extension));
        if ((base + extension).toUtf8().size() <= 255) {
            QCOMPARE(name, base + extension);
            return;
        }

        const QString kept = name.chopped(extension.size());
        const qsizetype cut = kept.indexOf("…");
        QVERIFY(cut >= 30);
        QVERIFY(base.startsWith(kept.left(cut)));
        QVERIFY(base.endsWith(kept.mid(cut + 1)));
        // No character is split in two.
        QCOMPARE(QString::fromUtf8(name.toUtf8()), name);
    }
};

QL_TEST(FileDefineTest)
#include "FileDefineTest.moc"
