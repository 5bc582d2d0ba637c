#pragma once

#include "LocalBooks/Epub/Package/EpubManifest.h"
#include "Platform/Core/Result.h"

#include <QByteArrayView>

namespace ql {

class EpubLocation;

/// The package file that a container document names, as its reference stands there.
Result<QString> parseEpubContainer(QByteArrayView bytes);

/// What a package document says of itself, read from its bytes alone.
struct EpubPackageDocument
{
    QString title;
    EpubManifest manifest;
    /// The manifest ids of the spine's items in reading order, without those marked as not
    /// linear. Never empty.
    QStringList spine;
    /// The ids of those marked as not linear, which only links lead to, in the spine's order.
    QStringList nonLinearItems;
    /// The manifest id that the metadata names as the cover; null when it names none.
    QString coverId;
};

Result<EpubPackageDocument> parseEpubPackageDocument(QByteArrayView bytes);

/// What a package document and its contents document say of a book, with their references
/// resolved in the unpacked book. Paths are absolute, and empty for what the book does not have.
struct EpubPackage
{
    struct SpineItem
    {
        QString path;
        QString title;
        /// Read in turn, rather than only where a link leads.
        bool isLinear = true;
    };

    QString title;
    QString coverPath;

    /// In reading order, and then the items that are not linear. Never empty.
    QList<SpineItem> spine;

    static Result<EpubPackage> read(const QString &packagePath, const EpubLocation &bookFolder);
};

} // namespace ql
