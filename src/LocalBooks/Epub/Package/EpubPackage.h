#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace ql {

class EpubLocation;

/// What a package document and its contents document say of a book. Paths are absolute, and empty
/// for what the book does not have.
struct EpubPackage
{
    struct SpineItem
    {
        QString path;
        QString title;
    };

    QString title;
    QString coverPath;

    /// In reading order, without the items marked as not linear. Never empty.
    QList<SpineItem> spine;

    static std::optional<EpubPackage> read(const QString &packagePath,
                                           const EpubLocation &bookFolder);
};

} // namespace ql
