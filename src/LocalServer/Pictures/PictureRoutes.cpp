/*
 * Serves drawn book pictures and avatars as SVG, taking the id or number from the address and
 * answering 404 when it names nothing.
 */
#include "LocalServer/Pictures/Pictures.h"
#include "LocalServer/Routes.h"
#include "LocalServer/Site.h"

namespace ql::server {

namespace {

// The parameter's type picks the drawCover overload that takes a StoreBook.
template<QString (*draw)(const StoreBook &)>
Response bookPicture(const Call &call)
{
    const StoreBook *book = call.site.catalogue().book(call.captures[0].toLongLong());
    return book ? Response::svg(draw(*book)) : Response::error(404);
}

/// Clients know these addresses by their ".png", but go by the content when they decode.
Response avatar(const Call &call)
{
    // Digits too large for an int convert to 0 and so get the 404.
    const int number = call.captures[0].toInt();
    return number >= 1 && number <= avatarCount ? Response::svg(drawAvatar(number))
                                                : Response::error(404);
}

} // namespace

void addPictureRoutes(Router &router)
{
    // These patterns must match what coverPath and its siblings write.
    router.addPath(R"(/pictures/cover/(\d+)\.svg)", bookPicture<drawCover>);
    router.addPath(R"(/pictures/poster/(\d+)\.svg)", bookPicture<drawPoster>);
    router.addPath(R"(/pictures/banner/(\d+)\.svg)", bookPicture<drawBanner>);
    router.addPath(R"(/Content/Images/UserAvator/(\d+)\.png)", avatar);
}

} // namespace ql::server
