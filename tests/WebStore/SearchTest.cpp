#include "Support/Test.h"
#include "WebStore/Search/SearchResultCell.h"
#include "WebStore/Search/SearchVC.h"

using namespace ql;

using Run = std::pair<qsizetype, qsizetype>;

class SearchTest : public QObject
{
    Q_OBJECT

private slots:
    void coloursTheTypedRunOfASuggestion_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("key");
        QTest::addColumn<qsizetype>("start");
        QTest::addColumn<qsizetype>("length");
        QTest::newRow("inside") << "新三国演义"
                                << "三国" << 1LL << 2LL;
        QTest::newRow("latin key") << "新三国演义"
                                   << "sanguo" << 0LL << 0LL;
        QTest::newRow("broken by a letter") << "新三国演义"
                                            << "三x" << 1LL << 1LL;
        QTest::newRow("out of order") << "三国演义"
                                      << "国三" << 1LL << 1LL;
        QTest::newRow("absent") << "三国演义"
                                << "红" << 0LL << 0LL;
    }

    void coloursTheTypedRunOfASuggestion()
    {
        QFETCH(QString, item);
        QFETCH(QString, key);
        QFETCH(qsizetype, start);
        QFETCH(qsizetype, length);
        QCOMPARE(SearchResultCell::matchedRun(item, key), Run(start, length));
    }

    void keepsEachWordOnceNewestFirst()
    {
        QStringList history;
        for (const QString word : {"A", "B", "A", " A "})
            history = SearchVC::historyWith(history, word);
        QCOMPARE(history, QStringList({" A ", "A", "B"}));
    }

    void wrapsHotWordsIntoRows()
    {
        const QList<QRect> frames = SearchVC::hotWordFrames({100, 100, 100}, 320);
        QCOMPARE(frames[0], QRect(20, 50, 100, 30));
        QCOMPARE(frames[1], QRect(130, 50, 100, 30));
        QCOMPARE(frames[2], QRect(20, 90, 100, 30));
        QCOMPARE(frames.last().height(), 160);
        QCOMPARE(SearchVC::hotWordFrames({}, 320).last().height(), 70);
    }
};

QL_TEST(SearchTest)
#include "SearchTest.moc"
