#pragma once

#include "Foundation/Ads/Adv.h"
#include "Foundation/Books/Book.h"

#include <QVariantMap>
#include <variant>

namespace ql {

/// A user group as the whole shelf shows it: a folder of the group's books, newest first.
struct ShelfGroup
{
    QString name;
    QList<BookPtr> books;

    bool operator==(const ShelfGroup &other) const;
};

/// One entry of the shelf's list: a book or a group folder.
using ShelfItem = std::variant<BookPtr, ShelfGroup>;

/// Null for a group.
BookPtr bookOf(const ShelfItem &item);
const ShelfGroup *groupOf(const ShelfItem &item);
/// What stays the same for an item across reloads: its book id, or its group name.
QString keyOf(const ShelfItem &item);
/// A digest of what the item's cell shows, which differs when the cell must be filled anew.
size_t lookOf(const ShelfItem &item);

/// A native ad of the ad network, described by its properties ("icon", "title", "desc").
struct NativeAd
{
    QVariantMap properties;
};
using NativeAdPtr = std::shared_ptr<NativeAd>;

/// An ad among the shelf's items.
using ShelfAd = std::variant<AdvPtr, NativeAdPtr>;

/// What the shelf's ads are.
enum class ShelfAdType { Server = 0, Native = 1 };

/// The names that never name a user group: the whole shelf and the online shelf.
inline const QString kAllBooksGroup = QStringLiteral("全部");
inline const QString kOnlineGroup = QStringLiteral("在线");

} // namespace ql
