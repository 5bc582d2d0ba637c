#include "LocalBooks/Epub/Package/EpubPackage.h"

#include "LocalBooks/Epub/Package/EpubContents.h"
#include "LocalBooks/Epub/Package/EpubLocation.h"
#include "LocalBooks/Markup/XmlDocument.h"

#include <QDir>
#include <QImageReader>

namespace ql {

namespace {

EpubManifest readManifest(XmlNode package)
{
    EpubManifest manifest;
    for (const XmlNode item : package.elementsAt("*.item")) {
        manifest.append({item.attribute("id"), item.attribute("href"), item.attribute("media-type"),
                         item.attribute("properties").split(' ', Qt::SkipEmptyParts)});
    }
    return manifest;
}

QList<EpubPackage::SpineItem> readSpine(XmlNode package, const EpubManifest &manifest,
                                        const EpubTitles &titles, const EpubLocation &folder)
{
    QHash<QString, QString> hrefById;
    for (const EpubManifestItem &item : manifest) {
        if (!item.id.isEmpty() && !item.href.isEmpty())
            hrefById.insert(item.id, item.href);
    }

    QList<EpubPackage::SpineItem> spine;
    for (const XmlNode reference : package.elementsAt("*.itemref")) {
        if (reference.attribute("linear") == "no")
            continue;
        const QString path = folder.existingFile(hrefById.value(reference.attribute("idref")));
        spine.append({path, titles.value(path)});
    }
    return spine;
}

/// The files of the picture folder that are named like a cover, else its only file.
QStringList coversInPictureFolder(const EpubLocation &packageFolder)
{
    QDir pictures(packageFolder.folder() + "/Images");
    if (!pictures.exists())
        pictures.setPath(packageFolder.folder() + "/images");

    const QStringList names = pictures.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    QStringList covers = names.size() == 1 ? names : names.filter("cover", Qt::CaseInsensitive);
    for (QString &cover : covers)
        cover = pictures.filePath(cover);
    return covers;
}

QStringList declaredCovers(XmlNode package, const EpubManifest &manifest,
                           const EpubLocation &folder)
{
    QString metadataCoverId;
    for (const XmlNode meta : package.elementsAt("metadata.meta")) {
        if (meta.attribute("name") == "cover")
            metadataCoverId = meta.attribute("content");
    }

    QStringList covers;
    for (const EpubManifestItem &item : manifest) {
        const bool isMetadataCover = !item.id.isEmpty() && item.id == metadataCoverId;
        if (item.id.contains("cover") && !item.href.contains("htm"))
            covers.prepend(folder.existingFile(item.href));
        else if (isMetadataCover || item.properties.contains("cover-image"))
            covers.append(folder.existingFile(item.href));
    }
    return covers;
}

QString chooseCover(XmlNode package, const EpubManifest &manifest, const EpubLocation &folder)
{
    const QStringList found = coversInPictureFolder(folder);
    QStringList candidates;
    for (const QString &path : found) {
        const QString name = QFileInfo(path).fileName().toLower();
        if (name.contains("cover.jpg") || name.contains("cover.png"))
            candidates.append(path);
    }
    candidates << declaredCovers(package, manifest, folder) << found;

    const auto cover = std::ranges::find_if(candidates, [](const QString &path) {
        return !path.isEmpty() && !QImageReader::imageFormat(path).isEmpty();
    });
    return cover == candidates.end() ? QString() : *cover;
}

} // namespace

std::optional<EpubPackage> EpubPackage::read(const QString &packagePath,
                                             const EpubLocation &bookFolder)
{
    const std::optional<XmlDocument> document = XmlDocument::fromXmlFile(packagePath);
    if (!document)
        return std::nullopt;

    const XmlNode root = document->root();
    const EpubLocation folder = bookFolder.beside(packagePath);
    const EpubManifest manifest = readManifest(root);
    const std::optional<EpubTitles> titles = readEpubTitles(manifest, folder);
    if (!titles)
        return std::nullopt;

    EpubPackage package{.title = root.child("metadata").child("title").text().simplified(),
                        .coverPath = chooseCover(root, manifest, folder),
                        .spine = readSpine(root, manifest, *titles, folder)};
    if (package.spine.isEmpty())
        return std::nullopt;
    return package;
}

} // namespace ql
