#include "Fuzz/Entries.h"

#include "Foundation/Books/Book.h"
#include "Foundation/Record/Codec.h"
#include "Foundation/Text/TextDecoding.h"
#include "LocalBooks/Chm/CHMDocument.h"
#include "LocalBooks/Chm/CHMTableOfContent.h"
#include "LocalBooks/Chm/ChmMetadata.h"
#include "LocalBooks/Epub/Html/EpubFileContentHandler.h"
#include "LocalBooks/Epub/Package/EpubLocation.h"
#include "LocalBooks/Epub/Package/EpubPackage.h"
#include "LocalBooks/Qeb/QebFile.h"
#include "LocalBooks/Text/ChapterFinder.h"
#include "LocalBooks/Umd/UmdFile.h"
#include "Network/NetworkService.h"
#include "WebStore/Callbacks/StoreBookParameter.h"
#include "WebStore/Callbacks/WebBackCallPerformer.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>

#include <clocale>

namespace ql::fuzz {

namespace {

void fuzzUmd(QByteArrayView data)
{
    (void)parseUmd(data);
}

void fuzzQeb(QByteArrayView data)
{
    (void)parseQeb(data);
}

/// The package document as the bytes, in a folder that holds nothing else.
void fuzzEpubPackage(QByteArrayView data)
{
    static const QTemporaryDir folder;
    QFile package(folder.filePath("content.opf"));
    if (!package.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    package.write(data.data(), data.size());
    package.close();
    (void)EpubPackage::read(package.fileName(), EpubLocation::ofBookFolder(folder.path()));
}

void fuzzChapterHtml(QByteArrayView data)
{
    static const QTemporaryDir folder;
    (void)EpubFileContentHandler::attFromHtmlString(QString::fromUtf8(data),
                                                    EpubLocation::ofBookFolder(folder.path()));
}

void checkChapterStarts(const QString &text)
{
    const QList<ChapterStart> starts = findChapters(text);
    qint64 previous = -1;
    for (const ChapterStart &start : starts) {
        if (start.offset <= previous || start.offset > text.size())
            qFatal("chapter starts out of order");
        previous = start.offset;
    }
    if (starts.isEmpty() || starts.first().offset != 0)
        qFatal("the first chapter does not start at 0");
}

/// Decoding picks the text's encoding first, as an import does. A short text is one chapter, so
/// the input is also tried with a long plain tail that makes it worth dividing.
void fuzzChaptering(QByteArrayView data)
{
    const QString text = decodeText(data);
    checkChapterStarts(text);
    checkChapterStarts(text + QString(12000, u'字'));
}

/// The bytes as a stored book, and as a book that a server describes, which must then survive
/// being stored and read back.
void fuzzRecordArchive(QByteArrayView data)
{
    if (const std::optional<BookPtr> book = unarchive<BookPtr>(data.toByteArray()); book && *book)
        (void)archive(*book);

    const QJsonDocument json = QJsonDocument::fromJson(data.toByteArray());
    if (!json.isObject())
        return;
    const auto described = std::make_shared<Book>();
    described->initWithJson(json.object());
    const std::optional<BookPtr> restored = unarchive<BookPtr>(archive(described));
    if (!restored || !*restored)
        qFatal("a book from JSON did not survive its archive");
}

template<typename... Operations>
void parseWithEach(const QByteArray &body, const Operations &...operations)
{
    (operations.parse(body), ...);
}

void fuzzServerAnswer(QByteArrayView data)
{
    using namespace NetworkService;
    parseWithEach(
        data.toByteArray(), getBookVolumeListWithRequestCompletionBlcok,
        getBookInfoWithRequestCompletionBlcok, getDetailBookListWithRequestCompletionBlock,
        getRecommendBooksWithRequestCompletionBlcok, getChapterAddressWithRequestCompletionBlock,
        getAdsWithRequestCompletionBlock, getHotbooksWithRequestCompletionBlcok,
        searchkeylistRequestCompletionBlock, getVolumePaymentInfoWithRequestCompletionBlcok,
        getBatchVolumePaymentInfoWithRequestCompletionBlcok, buyChaptersWithRequestCompletionBlcok,
        validateWholeReadBookDownloadWithRequestCompletionBlock,
        getAccountBookMoneyWithRequestCompletionBlcok, getPurchaseVIPInfoWithRequestCompletionBlcok,
        iAPAuthWithRequestCompletionBlcok, getOnlineBookShelfWithRequestCompletionBlcok,
        addOnlineBookWithRequestCompletionBlcok, thirdLoginWithRequestCompletionBlcok,
        userLoginWithRequestCompletionBlcok, forgetPasswordWithRequestCompletionBlcok,
        getUserinfoWithRequestCompletionBlcok, feedBackDownWithRequestCompletionBlcok,
        summitwxRequestCompletionBlock, newlyGetUserSignWithRequestCompletionBlock,
        newlyUserSignWithRequestCompletionBlock, getNewUserTaskWithRequestCompletionBlock);
}

/// The bytes as the "/#SYSTEM" object, and their halves as "/#WINDOWS" and "/#STRINGS".
void fuzzChmMetadata(QByteArrayView data)
{
    const QByteArray bytes = data.toByteArray();
    const qsizetype half = bytes.size() / 2;
    const ChmObjects objects{
        [&](const QString &path) -> std::optional<QByteArray> {
            if (path == "/#SYSTEM")
                return bytes;
            if (path == "/#WINDOWS")
                return bytes.left(half);
            if (path == "/#STRINGS")
                return bytes.mid(half);
            return std::nullopt;
        },
        [](const QString &path) { return path.endsWith(".hhc"); },
    };
    (void)readChmMetadata(objects);
}

/// The bytes as a sitemap of contents and of an index, whose page lists must refer to their pages.
void fuzzChmSitemap(QByteArrayView data)
{
    const QByteArray bytes = data.toByteArray();
    const CHMTableOfContent contents(bytes, "CP936");
    for (const CHMLinkItem *page : contents.pageList()) {
        if (contents.pageList().at(qsizetype(page->pageID())) != page)
            qFatal("a page of the list has another's number");
    }
    const CHMIndex index(bytes, {});
    for (const CHMLinkItem *page : index.pageList())
        (void)index.getNextPage(page);
}

/// The bytes as a whole CHM file, whose metadata objects are read as for naming a new book.
void fuzzChmFile(QByteArrayView data)
{
    static const QTemporaryDir folder;
    QFile file(folder.filePath("book.chm"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(data.data(), data.size());
    file.close();
    (void)CHMDocument::TitleForFile(file.fileName());
}

/// The bytes as a whole CHM file opened for reading, with its contents and index read as the
/// reader's worker reads them, every object that its directory lists and every page that its
/// contents list, asked for as the web view asks.
void fuzzChmDocument(QByteArrayView data)
{
    // The document of a path stays open until another path is opened.
    static const QTemporaryDir folder;
    static bool isSecond = false;
    isSecond = !isSecond;
    QFile file(folder.filePath(isSecond ? "second.chm" : "first.chm"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(data.data(), data.size());
    file.close();
    // As the import does: a file that crashes chmlib as it opens never reaches the reader.
    if (CHMDocument::CrashesOnOpening(file.fileName()))
        return;
    const CHMDocumentPtr document = CHMDocument::OpenDocument(file.fileName());
    while (!document->tocIsReady())
        QThread::yieldCurrentThread();
    if (!document->directory())
        return;
    for (const std::string &path : document->directory()->paths())
        (void)document->content(QString::fromStdString(path));
    if (const auto toc = document->tocSource()) {
        for (const CHMLinkItem *page : toc->pageList())
            (void)document->answerRequest(QUrl("itss://chm/" + page->path()));
    }
}

/// A link that a store page navigates to, taken apart as the page's callbacks take it, with the
/// book that its parameters describe. That book may name no path of the device.
void fuzzStoreCallback(QByteArrayView data)
{
    const QString link = WebBackCallPerformer::scheme + QString::fromUtf8(data);
    const WebBackCall call = WebBackCallPerformer::methodNameFromRequestUrlParams(link);
    if (const BookPtr book = storeBookOfParameters(call.parameters);
        book && (book->isLocalFile || !book->localFilePath().isEmpty()))
        qFatal("a store page chose a local file");
}

constexpr Entry allEntries[] = {
    {"umd", fuzzUmd},
    {"qeb", fuzzQeb},
    {"epub-package", fuzzEpubPackage},
    {"chapter-html", fuzzChapterHtml},
    {"chaptering", fuzzChaptering},
    {"record-archive", fuzzRecordArchive},
    {"server-answer", fuzzServerAnswer},
    {"chm-metadata", fuzzChmMetadata},
    {"chm-sitemap", fuzzChmSitemap},
    {"chm-file", fuzzChmFile},
    {"chm-document", fuzzChmDocument},
    {"store-callback", fuzzStoreCallback},
};

} // namespace

std::span<const Entry> entries()
{
    return allEntries;
}

const Entry *entryNamed(const QString &name)
{
    for (const Entry &entry : allEntries) {
        if (name == QLatin1String(entry.name))
            return &entry;
    }
    return nullptr;
}

void prepareProcess()
{
    static const QTemporaryDir home;
    qputenv("QUILLANE_HOME", home.filePath("home").toUtf8());
    std::setlocale(LC_CTYPE, "C.UTF-8");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "quillane-fuzz";
        static char *argv[] = {name, nullptr};
        static QGuiApplication application(argc, argv);
    }
}

} // namespace ql::fuzz
