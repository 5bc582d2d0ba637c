#include "App/Support/Application.h"
#include "Bookshelf/Grid/BookShelfCollectionViewCell.h"
#include "Bookshelf/Grid/ShelfCollectionView.h"
#include "Bookshelf/Screen/BookShelfVC.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Reader/Host/BookReaderVC.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::test;

namespace {

QByteArray novel(const QString &title)
{
    QString text;
    for (int chapter = 1; chapter <= 3; ++chapter) {
        text += QStringLiteral("第%1章 %2\n").arg(chapter).arg(title);
        text += QString("山色空蒙雨亦奇。").repeated(40) + "\n";
    }
    return text.toUtf8();
}

/// The shelf's book cells in view, in shelf order.
QList<BookShelfCollectionViewCell *> bookCells()
{
    QList<BookShelfCollectionViewCell *> cells;
    auto *grid = find<ShelfCollectionView>();
    if (!grid)
        return cells;
    for (const auto &[index, cell] : grid->visibleCells()) {
        auto *bookCell = dynamic_cast<BookShelfCollectionViewCell *>(cell);
        if (bookCell && bookCell->book())
            cells.append(bookCell);
    }
    return cells;
}

BookShelfCollectionViewCell *cellOf(const QString &title)
{
    for (BookShelfCollectionViewCell *cell : bookCells()) {
        if (cell->book()->bookName == title)
            return cell;
    }
    return nullptr;
}

} // namespace

class BookshelfTest : public QObject
{
    Q_OBJECT

private slots:
    void anImportedBookAppearsAndOpens()
    {
        Application app;
        QVERIFY(waitFor<BookShelfVC>());
        QVERIFY(waitForText("世界那么大，先去书城挑本书看吧"));

        ToastLog toasts;
        QVERIFY(app.importBook("江南.txt", novel("江南")));
        QVERIFY(toasts.waitFor("江南已添加到书架"));
        QVERIFY(waitUntil([] { return cellOf("江南") != nullptr; }));
        QVERIFY(waitForTextToGo("世界那么大，先去书城挑本书看吧"));
        BookShelfCollectionViewCell *cell = cellOf("江南");
        QCOMPARE(cell->badge(), CoverBadge::Local);
        QCOMPARE(cell->infoLine(), QString("尚未阅读"));
        QCOMPARE(cell->typeLabel(), QString("TXT"));
        screenshot("shelf-one-book");

        click(cell);
        QVERIFY(waitFor<BookReaderVC>());
    }

    void aBookReadLastMovesToTheFront()
    {
        Application app;
        QVERIFY(app.importBook("甲.txt", novel("甲")));
        QVERIFY(app.importBook("乙.txt", novel("乙")));
        QVERIFY(waitUntil([] { return bookCells().size() == 2; }));
        QCOMPARE(bookCells().first()->book()->bookName, QString("乙"));

        click(cellOf("甲"));
        auto *reader = waitFor<BookReaderVC>();
        QVERIFY(reader);
        settle();
        key(Qt::Key_Escape);
        QVERIFY(waitUntil([] { return !find<BookReaderVC>(); }));
        QVERIFY(waitUntil([] {
            const auto cells = bookCells();
            return cells.size() == 2 && cells.first()->book()->bookName == "甲"
                   && cells.first()->infoLine() == "阅读至第1章";
        }));
        QVERIFY(runInChildProcess("theOrderSurvivesARestart"));
    }

    void theOrderSurvivesARestart()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        Application app(Application::Start::AsLeft);
        QVERIFY(waitUntil([] {
            const auto cells = bookCells();
            return cells.size() == 2 && cells.first()->book()->bookName == "甲";
        }));
    }
};

QL_TEST(BookshelfTest)
#include "BookshelfTest.moc"
