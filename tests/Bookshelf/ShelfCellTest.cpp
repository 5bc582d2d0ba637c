#include "Bookshelf/Grid/BookShelfCollectionViewCell.h"
#include "Platform/Ui/Look.h"
#include "Support/Test.h"

#include <QFontMetricsF>

using namespace ql;

class ShelfCellTest : public QObject
{
    Q_OBJECT

private slots:
    /// A title keeps to the width under the cover in at most two lines, however it breaks.
    void aTitleKeepsToTheCoversWidth_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("lines");
        QTest::newRow("short") << "边城" << 1;
        QTest::newRow("one long word") << "abcdefghijklmnopqrstuvwxyz テスト" << 2;
        QTest::newRow("long Chinese") << QString("呼兰河传").repeated(6) << 2;
    }

    void aTitleKeepsToTheCoversWidth()
    {
        QFETCH(QString, name);
        auto book = std::make_shared<Book>();
        book->bookName = name;
        book->isLocalFile = true;
        BookShelfCollectionViewCell cell;
        cell.configWithItem(book);

        const QStringList lines = cell.titleLines();
        QTEST(int(lines.size()), "lines");
        QVERIFY(name.startsWith(lines.first()));
        // Qt's ellipsis may stand out by a fraction of a pixel; a word that runs on stands out by
        // tens of pixels.
        const QFontMetricsF metrics(Look::font(13));
        for (const QString &line : lines)
            QVERIFY2(metrics.horizontalAdvance(line) < GridMetrics().titleWidth + 1,
                     qPrintable(line));
    }
};

QL_TEST(ShelfCellTest)
#include "ShelfCellTest.moc"
