/*
 * Opens books in the reader and decides when a page counts as shown. tourCorpusFolders imports
 * each file, hands the book to openInReader, polls isShowingSomething, takes a picture and closes
 * the reader before it goes on. The tours share these steps, so the test classes need only name
 * their folders.
 */
#include "App/Tour/FormatTour.h"

#include "App/Support/Application.h"
#include "App/TabBar/TabBarVC.h"
#include "LocalBooks/Chm/QLCHMReaderController.h"
#include "LocalBooks/Web/QLWebReaderController.h"
#include "LocalBooks/Web/WebFormats.h"
#include "Platform/Documents/PdfScrollView.h"
#include "Platform/Documents/PdfView.h"
#include "Reader/Host/BookReaderVC.h"
#include "Reader/Host/QLReaderTipVC.h"
#include "Support/Files.h"
#include "Support/Ui.h"

#include <QDir>
#include <QFileInfo>

namespace ql::test {

namespace {

/// The page of a book that shows itself as web pages or a document has something on it.
bool isShowingSomething(BookReaderVC &reader)
{
    QLBaseReaderController *controller = reader.readerModelController();
    if (auto *chm = dynamic_cast<QLCHMReaderController *>(controller))
        return chm->chmWeb()
               && (!chm->chmWeb()->bookReaderPath().isEmpty()
                   || !chm->chmWeb()->message().isEmpty());
    // A message in place of the page counts as something shown, for web books as for CHM ones.
    if (auto *web = dynamic_cast<QLWebReaderController *>(controller)) {
        const WebReaderVC *page = web->webReader();
        if (!page || !page->message().isEmpty())
            return page != nullptr;
        const PdfView *first =
            page->documentView() ? page->documentView()->widget()->findChild<PdfView *>() : nullptr;
        // An office document is ready once the first PdfView inside its document view is sharp.
        // Until that widget exists, first is null and the wait goes on.
        return isOfficeDocument(*page->book) ? first && first->isSharp() : page->hasShownPage();
    }
    return controller && controller->rcCurPageVCType() != BookPageType::Placeholder;
}

} // namespace

BookReaderVC *openInReader(Application &app, const BookPtr &book)
{
    app.tabBar()->showBookReaderWithBookPendingChapterIndex(book, std::nullopt);
    return waitFor<BookReaderVC>();
}

bool dismissReaderTip()
{
    QWidget *tip = find<QLReaderTipVC>();
    if (!tip)
        return true;
    click(tip);
    return waitUntil([] { return !find<QLReaderTipVC>(); });
}

bool tourCorpusFolders(Application &app, const QStringList &folders, QString *failedFile)
{
    for (const QString &folder : folders) {
        for (const QFileInfo &file : QDir(corpusPath(folder)).entryInfoList(QDir::Files)) {
            *failedFile = file.fileName();
            // The name is stored before the import, so that either return of false below leaves it
            // with the caller. A file that gives no book is passed over and does not fail the
            // tour.
            const BookPtr book = app.importBook(file.filePath());
            if (!book)
                continue;
            BookReaderVC *reader = openInReader(app, book);
            if (!reader || !waitUntil([&] { return isShowingSomething(*reader); }, 60'000))
                return false;
            // Dots become dashes: a.b.epub in the folder epub is saved as format-epub-a-b-epub.
            screenshot("format-" + folder + '-' + file.fileName().replace('.', '-'));
            reader->exitBookReaderVCWithCompletionBlock();
            // openInReader looks for a reader by its type alone, so the old one has to be gone
            // before the next book opens.
            if (!waitUntil([] { return !find<BookReaderVC>(); }))
                return false;
        }
    }
    failedFile->clear();
    return true;
}

} // namespace ql::test
