#include "LocalServer/Pictures/Pictures.h"
#include "LocalServer/Routes.h"
#include "LocalServer/Site.h"

namespace ql::server {

namespace {

enum class AdType {
    Launch = 5,
    ShelfItem = 6,
    Popup = 7,
    EndPage = 9,
    HeaderBook = 15,
    HeaderList = 16,
    HeaderBanner = 17,
};

constexpr int opensStorePage = 1;

/// Empty for a type that the server does not know.
QString picturePath(AdType type, const StoreBook &book)
{
    switch (type) {
    case AdType::Launch:
    case AdType::Popup:
        return posterPath(book);
    case AdType::ShelfItem:
    case AdType::HeaderBook:
    case AdType::HeaderList:
        return coverPath(book);
    case AdType::EndPage:
    case AdType::HeaderBanner:
        return bannerPath(book);
    }
    return {};
}

QJsonObject adRecord(const Site &site, AdType type, const StoreBook &book)
{
    const QString id = QString::number(book.id);
    const bool namesTheBook = type == AdType::HeaderBook;
    return {
        {"id", book.id * 100 + int(type)},
        {"iAdvType", int(type)},
        {"vcAdvName", book.title},
        {"vcFstTitle", namesTheBook ? book.author : book.summary},
        {"vcSecTitle", book.summary},
        {"vcThrTitle", "今日推荐：《" + book.title + "》"},
        {"vcImgUrl", site.url(picturePath(type, book))},
        {"vcGoUrl", namesTheBook ? id : site.url("/BookDetail/Index/" + id + ".chtml?id=" + id)},
        {"isGo", opensStorePage}};
}

/// The store advertises only its own books: one for each type asked for, another every day.
Response ads(const Call &call)
{
    if (!call.site.options().servesAds)
        return answer::list();

    const QList<const StoreBook *> books = call.site.catalogue().books();
    QJsonArray records;
    for (const QString &code : call.request.text("adtd").split(',')) {
        const auto type = AdType(code.toUShort());
        const qint64 turn = call.site.today().toJulianDay() + int(type);
        const StoreBook *book = books.isEmpty() ? nullptr : books[turn % books.size()];
        if (book && !picturePath(type, *book).isEmpty())
            records.append(adRecord(call.site, type, *book));
    }
    return answer::list(records);
}

constexpr int maxNativeAds = 30;

/// The ad network's native ads stand in for it here: the catalogue's books, from a different one
/// every day, as many as asked for up to 30.
Response nativeAds(const Call &call)
{
    if (!call.site.options().servesNativeAds)
        return Response::json({{"ads", QJsonArray()}});

    const QList<const StoreBook *> books = call.site.catalogue().books();
    const int count =
        std::min({call.request.text("count").toInt(), maxNativeAds, int(books.size())});
    const qint64 first = call.site.today().toJulianDay();
    QJsonArray records;
    for (int index = 0; index < count; ++index) {
        const StoreBook &book = *books[(first + index) % books.size()];
        const QString id = QString::number(book.id);
        records.append(
            QJsonObject{{"id", "native-" + id},
                        {"title", book.title},
                        {"desc", book.summary},
                        {"icon", call.site.url(coverPath(book))},
                        {"url", call.site.url("/BookDetail/Index/" + id + ".chtml?id=" + id)}});
    }
    return Response::json({{"ads", records}});
}

} // namespace

void addAdRoutes(Router &router)
{
    router.addOperation("adv/adv", Access::Anyone, ads);
    router.addPath("/native-ads", nativeAds);
    // Seen and tapped ads are only acknowledged: nothing here counts them.
    router.addPath("/native-ads/(shown|click)", [](const Call &) { return Response::json({}); });
}

} // namespace ql::server
