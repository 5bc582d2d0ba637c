#include "App/Launch/Migration.h"

#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "LocalBooks/Qeb/QebBook.h"
#include "LocalBooks/Umd/UMD.h"
#include "Platform/Core/UserDefaults.h"

namespace ql {

namespace {

constexpr QLatin1String markerKey("clearChaptersForAllLocalPureTextBook");
constexpr QLatin1String doneMarker("2");

/// Whether the book has changed for the better.
bool renewChapters(Book &book)
{
    if (book.isLocalFile && book.localBookType == LocalBookType::Txt) {
        book.chapters = QList<ChapterPtr>();
        return true;
    }
    if (auto *qeb = dynamic_cast<QebBook *>(&book))
        return static_cast<bool>(qeb->handleQebBookContent());
    if (auto *umd = dynamic_cast<UMD *>(&book)) {
        umd->handleUmdBookContent();
        return true;
    }
    return false;
}

} // namespace

void clearChaptersForAllLocalPureTextBook()
{
    if (UserDefaults::value(markerKey).toString() == doneMarker)
        return;

    for (const BookPtr &book : QLUserCacheManager::allCachedBooks()) {
        if (renewChapters(*book))
            book->save();
    }
    QLUserCacheManager::waitForBookSaves();
    UserDefaults::setValue(markerKey, QString(doneMarker));
}

} // namespace ql
