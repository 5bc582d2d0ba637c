#include "Fuzz/Entries.h"

#include "Foundation/Books/Book.h"
#include "Foundation/Record/Codec.h"
#include "LocalBooks/Formats/LocalFormats.h"
#include "Network/NetworkService.h"
#include "Platform/Documents/OfficeKind.h"
#include "WebStore/Callbacks/StoreBookParameter.h"
#include "WebStore/Callbacks/WebBackCallPerformer.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <clocale>

namespace ql::fuzz {

namespace {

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

std::vector<Entry> allEntries()
{
    std::vector<Entry> entries;
    for (const LocalFormat &format : LocalFormats::all())
        entries.insert(entries.end(), format.fuzzEntries.begin(), format.fuzzEntries.end());
    entries.push_back({"office-kind", fuzzParser<officeKindOfContent>});
    entries.push_back({"record-archive", fuzzRecordArchive});
    entries.push_back({"server-answer", fuzzServerAnswer});
    entries.push_back({"store-callback", fuzzStoreCallback});
    return entries;
}

} // namespace

std::span<const Entry> entries()
{
    static const std::vector<Entry> all = allEntries();
    return all;
}

const Entry *entryNamed(const QString &name)
{
    for (const Entry &entry : entries()) {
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
