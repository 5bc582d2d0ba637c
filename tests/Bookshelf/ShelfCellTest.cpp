#include "Bookshelf/Grid/BookShelfCollectionViewCell.h"
#include "Bookshelf/Grid/CoverImages.h"
#include "Bookshelf/List/BookShelfTableViewCell.h"
#include "Platform/Ui/Look.h"
#include "Support/Test.h"

#include <QFontMetricsF>
#include <QPainter>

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

    /// On the list's small default cover a file name of one long word goes on below its first
    /// line, where it used to run off the cover's edge.
    void aLongWordOnADefaultCoverGoesOnBelow()
    {
        const QRect cover(0, 0, 60, 80);
        QImage image(cover.size(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        drawDefaultCover(painter, cover, 0, "abcdefghijklmnopqrstuvwxyz");
        painter.end();

        const QFontMetrics metrics(Look::font(11, QFont::DemiBold));
        const int top = int(cover.height() * 0.14);
        const QRect secondLine(int(cover.width() * 0.18), top + metrics.lineSpacing(),
                               int(cover.width() * 0.6), metrics.ascent());
        int whitePixels = 0;
        for (int y = secondLine.top(); y <= secondLine.bottom(); ++y) {
            for (int x = secondLine.left(); x <= secondLine.right(); ++x)
                whitePixels += qGray(image.pixel(x, y)) > 240;
        }
        QVERIFY(whitePixels > 10);
    }

    /// In the list the badge follows the title as drawn, also where an ellipsis cut it short: the
    /// space between them is the same as after a title that fits.
    void theBadgeFollowsACutTitle()
    {
        const int fitting = gapBeforeBadge("边城");
        QVERIFY(fitting > 0);
        for (const char *word : {"呼兰河传", "城南旧事", "abcdefghijklmnopqrstuvwxyz"}) {
            const int cut = gapBeforeBadge(QString(word).repeated(8));
            QVERIFY2(cut <= fitting + 2, word);
        }
    }

private:
    /// Between the title's last dark pixel and the green badge in a list row.
    static int gapBeforeBadge(const QString &name)
    {
        auto book = std::make_shared<Book>();
        book->bookName = name;
        book->isLocalFile = true;
        BookShelfTableViewCell cell;
        cell.resize(375, BookShelfTableViewCell::rowHeight);
        cell.fillItemAtIndexPath(book);
        const QImage row = cell.grab().toImage();
        const auto isGreen = [](QRgb pixel) {
            return qGreen(pixel) > qRed(pixel) + 30 && qGreen(pixel) > qBlue(pixel) + 20;
        };
        const auto isTitle = [](QRgb pixel) {
            return qGray(pixel) < 160 && std::abs(qGreen(pixel) - qRed(pixel)) < 12;
        };
        int lastTitle = -1;
        for (int x = 0; x < row.width(); ++x) {
            for (int y = 18; y < 40; ++y) {
                const QRgb pixel = row.pixel(x, y);
                if (isGreen(pixel))
                    return x - lastTitle;
                if (isTitle(pixel) && x > 90)
                    lastTitle = x;
            }
        }
        return -1;
    }
};

QL_TEST(ShelfCellTest)
#include "ShelfCellTest.moc"
