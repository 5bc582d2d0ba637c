/*
 * Reads a book's container and package documents and ties them to the unpacked files. The two
 * parse functions work on bytes alone and leave ids and hrefs as written; EpubPackage::read then
 * resolves them against the folder of the package document, not the root of the book. It goes from
 * the package to the contents document for the titles, and then to the cover and the spine. The
 * first step that fails ends the read with its failure, whereas a missing cover or chapter file
 * only leaves an empty path.
 */
#include "LocalBooks/Epub/Package/EpubPackage.h"

#include "LocalBooks/Epub/Package/EpubContents.h"
#include "LocalBooks/Epub/Package/EpubLocation.h"
#include "LocalBooks/Markup/XmlDocument.h"

#include <QDir>
#include <QImageReader>
#include <QSet>

namespace ql {

namespace {

// The properties are split into words, so later tests match a whole word: "svg cover-image"
// contains "cover-image" but not "cover".
EpubManifest readManifest(XmlNode package)
{
    EpubManifest manifest;
    for (const XmlNode item : package.elementsAt("*.item")) {
        manifest.append({item.attribute("id"), item.attribute("href"), item.attribute("media-type"),
                         item.attribute("properties").split(' ', Qt::SkipEmptyParts)});
    }
    return manifest;
}

enum class Linearity { Linear, NonLinear };

// Called once for each linearity, which puts every itemref into exactly one of the two lists, in
// document order.
QStringList readSpine(XmlNode package, Linearity wanted)
{
    QStringList spine;
    for (const XmlNode reference : package.elementsAt("*.itemref")) {
        // Only the exact value "no" makes an item non-linear; a missing or different value leaves
        // it in the reading order.
        const bool isLinear = reference.attribute("linear") != "no";
        if (isLinear == (wanted == Linearity::Linear))
            spine.append(reference.attribute("idref"));
    }
    return spine;
}

QString readCoverId(XmlNode package)
{
    QString coverId;
    for (const XmlNode meta : package.elementsAt("metadata.meta")) {
        // No early exit: when several entries name a cover, the last one counts.
        if (meta.attribute("name") == "cover")
            coverId = meta.attribute("content");
    }
    return coverId;
}

QList<EpubPackage::SpineItem> resolveSpine(const EpubPackageDocument &document,
                                           const EpubTitles &titles, const EpubLocation &folder)
{
    // When an id occurs twice, the later item replaces the earlier. An item without id or href is
    // left out, so looking it up gives an empty href and in turn an empty path.
    QHash<QString, QString> hrefById;
    for (const EpubManifestItem &item : document.manifest) {
        if (!item.id.isEmpty() && !item.href.isEmpty())
            hrefById.insert(item.id, item.href);
    }

    QList<EpubPackage::SpineItem> spine;
    for (const QString &id : document.spine) {
        // Each spine id gets a place, even one without a file, whose path and title are then
        // empty. That keeps the positions equal to the spine's and the list from being empty.
        const QString path = folder.existingFile(hrefById.value(id));
        spine.append({path, titles.value(path)});
    }
    // Kept after the others, so that no place in the reading order moves for them.
    QSet<QString> paths;
    for (const EpubPackage::SpineItem &item : spine)
        paths.insert(item.path);
    for (const QString &id : document.nonLinearItems) {
        const QString path = folder.existingFile(hrefById.value(id));
        // Unlike the linear items, these are dropped when their file is missing or already listed.
        // With a and b in the reading order, the non-linear items b, c, c add c once.
        if (!path.isEmpty() && !paths.contains(path)) {
            paths.insert(path);
            spine.append({path, titles.value(path), false});
        }
    }
    return spine;
}

/// The files of the picture folder that are named like a cover, else its only file.
QStringList coversInPictureFolder(const EpubLocation &packageFolder)
{
    // The two spellings are different folders on a disk that minds letter case. If neither exists,
    // the listing below is empty.
    QDir pictures(packageFolder.folder() + "/Images");
    if (!pictures.exists())
        pictures.setPath(packageFolder.folder() + "/images");

    const QStringList names = pictures.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    // A lone "1.jpg" is taken whatever its name, but "1.jpg" beside "Cover.png" leaves only
    // "Cover.png".
    QStringList covers = names.size() == 1 ? names : names.filter("cover", Qt::CaseInsensitive);
    for (QString &cover : covers)
        cover = pictures.filePath(cover);
    return covers;
}

QStringList declaredCovers(const EpubPackageDocument &document, const EpubLocation &folder)
{
    QStringList covers;
    for (const EpubManifestItem &item : document.manifest) {
        // A missing cover id equals an empty item id, so without the first test an item that has
        // no id would pass for the cover.
        const bool isMetadataCover = !item.id.isEmpty() && item.id == document.coverId;
        // Prepending puts the items with "cover" in their id first and in reverse: "cover1",
        // "cover2" and then a "cover-image" item named "pic" give cover2, cover1, pic. A page with
        // such an id gets in only through the second branch. Paths may be empty here; chooseCover
        // skips those.
        if (item.id.contains("cover") && !item.href.contains("htm"))
            covers.prepend(folder.existingFile(item.href));
        else if (isMetadataCover || item.properties.contains("cover-image"))
            covers.append(folder.existingFile(item.href));
    }
    return covers;
}

// Candidates run from picture files named like "cover.jpg" or "cover.png", through the covers the
// package declares, to whatever else the picture folder offered. The first that is a readable kind
// of image wins. Some paths stand in the list twice, which changes nothing, since the earlier
// place decides.
QString chooseCover(const EpubPackageDocument &document, const EpubLocation &folder)
{
    const QStringList found = coversInPictureFolder(folder);
    QStringList candidates;
    for (const QString &path : found) {
        const QString name = QFileInfo(path).fileName().toLower();
        if (name.contains("cover.jpg") || name.contains("cover.png"))
            candidates.append(path);
    }
    candidates << declaredCovers(document, folder) << found;

    const auto cover = std::ranges::find_if(candidates, [](const QString &path) {
        // Looks at the file rather than trusting its name, so a page or a broken picture is passed
        // over for the next candidate.
        return !path.isEmpty() && !QImageReader::imageFormat(path).isEmpty();
    });
    return cover == candidates.end() ? QString() : *cover;
}

} // namespace

Result<QString> parseEpubContainer(QByteArrayView bytes)
{
    const std::optional<XmlDocument> container = XmlDocument::fromXml(bytes.toByteArray());
    if (!container)
        return Failure{"EPUB: the container is not XML"};
    const QString reference =
        container->root().child("rootfiles").child("rootfile").attribute("full-path");
    // Trimmed for the test only; the reference is returned with its spaces as written.
    if (reference.trimmed().isEmpty())
        return Failure{"EPUB: the container names no package file"};
    return reference;
}

Result<EpubPackageDocument> parseEpubPackageDocument(QByteArrayView bytes)
{
    const std::optional<XmlDocument> document = XmlDocument::fromXml(bytes.toByteArray());
    if (!document)
        return Failure{"EPUB: the package document is not XML"};

    const XmlNode root = document->root();
    EpubPackageDocument package{.title = root.child("metadata").child("title").text().simplified(),
                                .manifest = readManifest(root),
                                .spine = readSpine(root, Linearity::Linear),
                                .nonLinearItems = readSpine(root, Linearity::NonLinear),
                                .coverId = readCoverId(root)};
    // Only linear items count, so a package that marks all of its itemrefs "no" fails too.
    // resolveSpine relies on this to give a spine that is never empty.
    if (package.spine.isEmpty())
        return Failure{"EPUB: the package's spine lists no chapter to read"};
    return package;
}

Result<EpubPackage> EpubPackage::read(const QString &packagePath, const EpubLocation &bookFolder)
{
    QFile file(packagePath);
    if (packagePath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return Failure{"EPUB: the package document cannot be read"};
    const Result<EpubPackageDocument> document = parseEpubPackageDocument(file.readAll());
    if (!document)
        return document.failure();

    const EpubLocation folder = bookFolder.beside(packagePath);
    // The titles are required: a book without a readable contents document fails here, even though
    // its spine was read.
    const Result<EpubTitles> titles = readEpubTitles(document->manifest, folder);
    if (!titles)
        return titles.failure();
    return EpubPackage{.title = document->title,
                       .coverPath = chooseCover(*document, folder),
                       .spine = resolveSpine(*document, *titles, folder)};
}

} // namespace ql
