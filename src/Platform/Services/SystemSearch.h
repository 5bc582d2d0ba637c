#pragma once

#include "Platform/Core/Result.h"

#include <QByteArray>
#include <QString>

class QUrl;

/// Items for the desktop's file search to find. Each is a link file under Library/SearchItems
/// that opens the application with its identifier.
namespace ql::SystemSearch {

struct Item
{
    QString uniqueIdentifier;
    QString domain;
    QString title;
    QString description;
    /// The bytes of a picture file, if any.
    QByteArray thumbnail;
};

/// Adds or replaces the item and gives the path of its file. Blocks; safe on any thread.
Result<QString> index(const Item &item);

/// The identifier of the item that the link opens; null for any other link.
QString identifierOfLink(const QUrl &link);

} // namespace ql::SystemSearch
