#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ql {

/// One file that a package document lists.
struct EpubManifestItem
{
    QString id;
    QString href;
    QString mediaType;
    QStringList properties;
};

using EpubManifest = QList<EpubManifestItem>;

} // namespace ql
