#pragma once

#include <QString>

// The pictures that the server draws, as SVG, and the paths at which it serves them.

namespace ql::server {

struct StoreBook;

QString coverPath(const StoreBook &book);
QString posterPath(const StoreBook &book);
QString bannerPath(const StoreBook &book);

QString drawCover(const StoreBook &book);
/// A cover of the same kind for a book that the server does not sell itself, such as an
/// operator's; the seed picks its landscape.
QString drawCover(const QString &title, const QString &author, qint64 seed);
QString drawPoster(const StoreBook &book);
QString drawBanner(const StoreBook &book);

/// Avatars are numbered from 1.
inline constexpr int avatarCount = 8;
QString avatarPath(int number);
QString drawAvatar(int number);

} // namespace ql::server
