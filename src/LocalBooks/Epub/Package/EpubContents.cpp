/*
 * Turns a book's contents document into a map from chapter file to title. readEpubTitles picks
 * candidates from the manifest, titlesFrom opens one and hands its bytes to parseEpubContents, and
 * the raw hrefs that come back are then resolved to files on disk. Parsing needs nothing but the
 * bytes, so the disk is touched in titlesFrom alone. The order of the parsed entries matters,
 * because the first usable label for a file is the one kept.
 */
#include "LocalBooks/Epub/Package/EpubContents.h"

#include "Foundation/Text/TextDecoding.h"
#include "LocalBooks/Epub/Package/EpubLocation.h"
#include "LocalBooks/Markup/XmlDocument.h"

#include <QFile>

namespace ql {

namespace {

bool isNcx(const EpubManifestItem &item)
{
    return item.mediaType == "application/x-dtbncx+xml";
}

bool isContentsPage(const EpubManifestItem &item)
{
    // Compared in lower case and as a whole, so "TOC.xhtml" matches while "mytoc" does not; an
    // item with any other id needs the "nav" property.
    static const QStringList ids = {"toc", "toc.html", "toc.xhtml", "toc.htm", "toc.xml"};
    return item.mediaType == "application/xhtml+xml"
           && (ids.contains(item.id.toLower()) || item.properties.contains("nav"));
}

EpubContentsEntry ncxEntry(XmlNode point)
{
    return {point.child("content").attribute("src"), point.child("navlabel").child("text").text()};
}

QList<EpubContentsEntry> ncxEntries(XmlNode root)
{
    QList<EpubContentsEntry> entries;
    const QList<XmlNode> topLevel = root.elementsAt("*.navpoint");
    for (const XmlNode point : topLevel)
        entries.append(ncxEntry(point));
    // A second pass, so that nested points follow every top-level one: A holding a1, then B
    // holding b1, gives A, B, a1, b1.
    for (const XmlNode point : topLevel) {
        for (const XmlNode nested : point.descendants("navpoint"))
            entries.append(ncxEntry(nested));
    }
    return entries;
}

QList<EpubContentsEntry> contentsPageEntries(XmlNode root)
{
    const XmlNode body = root.child("body");
    QList<EpubContentsEntry> entries;
    for (const XmlNode nav : body.descendants("nav")) {
        if (!nav.attribute("type").contains("toc"))
            continue;
        for (const XmlNode anchor : nav.elementsAt("ol.li.a"))
            entries.append({anchor.attribute("href"), anchor.text()});
    }
    // Rows come after the nav entries and so only title files that those left out. The label is
    // the row's text, not its link's.
    for (const XmlNode row : body.elementsAt("div") + body.elementsAt("ol"))
        entries.append({row.child("a").attribute("href"), row.text()});
    return entries;
}

std::optional<EpubTitles> titlesFrom(const EpubManifestItem &item,
                                     const EpubLocation &packageFolder)
{
    const QString path = packageFolder.existingFile(item.href);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto kind = isNcx(item) ? EpubContentsKind::Ncx : EpubContentsKind::Page;
    const Result<QList<EpubContentsEntry>> entries = parseEpubContents(file.readAll(), kind);
    if (!entries)
        return std::nullopt;

    // A contents document's hrefs are relative to its own folder, not the package's: in
    // "OEBPS/nav/toc.ncx", "../text/1.xhtml" means "OEBPS/text/1.xhtml".
    const EpubLocation folder = packageFolder.beside(path);
    // The top-level entries come first, so they keep their files' titles.
    EpubTitles titles;
    for (const EpubContentsEntry &entry : *entries) {
        const QString chapter = folder.existingFile(entry.href);
        const QString title = entry.label.simplified();
        // Fragments are gone by now, so "1.html#a" and "1.html#b" share one key and the first
        // keeps it. A blank label does not claim its file, which leaves it to a later entry.
        if (!chapter.isEmpty() && !title.isEmpty() && !titles.contains(chapter))
            titles.insert(chapter, title);
    }
    return titles;
}

} // namespace

Result<QList<EpubContentsEntry>> parseEpubContents(QByteArrayView bytes, EpubContentsKind kind)
{
    if (kind == EpubContentsKind::Ncx) {
        const auto document = XmlDocument::fromXml(bytes.toByteArray());
        if (!document)
            return Failure{"EPUB: the NCX contents are not XML"};
        return ncxEntries(document->root());
    }
    const auto document = XmlDocument::fromXhtml(decodeText(bytes));
    if (!document)
        return Failure{"EPUB: the contents page holds no markup"};
    return contentsPageEntries(document->root());
}

Result<EpubTitles> readEpubTitles(const EpubManifest &manifest, const EpubLocation &packageFolder)
{
    // The kind is the outer loop, so an NCX item anywhere in the manifest is tried before any
    // page. A file that is missing or does not parse passes the search on; one that parses ends
    // it, even when it gave no titles.
    for (const auto isCandidate : {isNcx, isContentsPage}) {
        for (const EpubManifestItem &item : manifest) {
            if (auto titles = isCandidate(item) ? titlesFrom(item, packageFolder) : std::nullopt)
                return *titles;
        }
    }
    return Failure{"EPUB: the package lists no readable contents, neither NCX nor page"};
}

} // namespace ql
