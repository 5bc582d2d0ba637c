#include "App/Support/Application.h"
#include "App/TabBar/TabBarVC.h"
#include "LocalBooks/Chm/QLCHMReaderController.h"
#include "LocalBooks/Web/QLWebReaderController.h"
#include "Platform/Documents/OfficeConverter.h"
#include "Platform/Documents/PdfScrollView.h"
#include "Platform/Documents/PdfView.h"
#include "Reader/Host/BookReaderVC.h"
#include "Reader/Host/QLReaderTipVC.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Ui.h"
#include "Support/Web.h"

#include <QDir>
#include <QFileInfo>

using namespace ql;
using namespace ql::test;

namespace {

BookReaderVC *openInReader(Application &app, const BookPtr &book)
{
    app.tabBar()->showBookReaderWithBookPendingChapterIndex(book, std::nullopt);
    return waitFor<BookReaderVC>();
}

/// The page of a book that shows itself as web pages or a document has something on it.
bool isShowingSomething(BookReaderVC &reader)
{
    QLBaseReaderController *controller = reader.readerModelController();
    if (auto *chm = dynamic_cast<QLCHMReaderController *>(controller))
        return chm->chmWeb()
               && (!chm->chmWeb()->bookReaderPath().isEmpty()
                   || !chm->chmWeb()->message().isEmpty());
    if (auto *web = dynamic_cast<QLWebReaderController *>(controller)) {
        const WebReaderVC *page = web->webReader();
        if (!page || !page->message().isEmpty())
            return page != nullptr;
        const PdfView *first =
            page->documentView() ? page->documentView()->widget()->findChild<PdfView *>() : nullptr;
        return isOfficeDocument(*page->book) ? first && first->isSharp()
                                             : !find<WebView>()->isLoading();
    }
    return controller && controller->rcCurPageVCType() != BookPageType::Placeholder;
}

QString shotName(const QString &folder, const QFileInfo &file)
{
    return "format-" + folder + '-' + file.fileName().replace('.', '-');
}

} // namespace

class FormatsTourTest : public QObject
{
    Q_OBJECT

private slots:
    void showsAChmBookAndItsMenu()
    {
        Application app;
        const BookPtr book = app.importBook(fixturePath("pages.chm"));
        QVERIFY(book);
        BookReaderVC *reader = openInReader(app, book);
        QVERIFY(reader);
        QVERIFY(waitForPageText("欢迎"));
        screenshot("format-chm-home");

        // The first visit shows how to use the reader; a tap takes the tip away.
        if (QWidget *tip = find<QLReaderTipVC>()) {
            click(tip);
            QVERIFY(waitUntil([] { return !find<QLReaderTipVC>(); }));
        }
        QVERIFY(clickPageText("欢迎"));
        QVERIFY(waitForText("下一页"));
        screenshot("format-chm-menu");
        QVERIFY(clickText("下一页"));
        QVERIFY(waitForPageText("第一页续"));
    }

    void showsEveryFormatOfTheCorpus()
    {
        QL_REQUIRE_CORPUS();
        Application app;
        QStringList folders{"chm", "html", "epub", "pdf", "comic"};
        if (OfficeConverter::isAvailable())
            folders << "office";
        for (const QString &folder : std::as_const(folders)) {
            for (const QFileInfo &file : QDir(corpusPath(folder)).entryInfoList(QDir::Files)) {
                const BookPtr book = app.importBook(file.filePath());
                if (!book)
                    continue;
                BookReaderVC *reader = openInReader(app, book);
                QVERIFY(reader);
                QVERIFY2(waitUntil([&] { return isShowingSomething(*reader); }, 60'000),
                         qPrintable(file.fileName()));
                screenshot(shotName(folder, file));
                reader->exitBookReaderVCWithCompletionBlock();
                QVERIFY(waitUntil([] { return !find<BookReaderVC>(); }));
            }
        }
    }
};

QL_TEST(FormatsTourTest)
#include "FormatsTourTest.moc"
