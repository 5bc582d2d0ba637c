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

} // namespace

void addAdRoutes(Router &router)
{
    router.addOperation("adv/adv", Access::Anyone, ads);
}

} // namespace ql::server
