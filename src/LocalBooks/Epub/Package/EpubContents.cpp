#include "LocalBooks/Epub/Package/EpubContents.h"

#include "Foundation/Text/TextDecoding.h"
#include "LocalBooks/Epub/Package/EpubLocation.h"
#include "LocalBooks/Markup/XmlDocument.h"

namespace ql {

namespace {

struct Entry
{
    QString href;
    QString label;
};

bool isNcx(const EpubManifestItem &item)
{
    return item.mediaType == "application/x-dtbncx+xml";
}

bool isContentsPage(const EpubManifestItem &item)
{
    static const QStringList ids = {"toc", "toc.html", "toc.xhtml", "toc.htm", "toc.xml"};
    return item.mediaType == "application/xhtml+xml"
           && (ids.contains(item.id.toLower()) || item.properties.contains("nav"));
}

QList<Entry> ncxEntries(XmlNode root)
{
    QList<Entry> entries;
    for (const XmlNode point : root.elementsAt("*.navpoint")) {
        entries.append({point.child("content").attribute("src"),
                        point.child("navlabel").child("text").text()});
    }
    return entries;
}

QList<Entry> contentsPageEntries(XmlNode root)
{
    const XmlNode body = root.child("body");
    QList<Entry> entries;
    for (const XmlNode nav : body.descendants("nav")) {
        if (!nav.attribute("type").contains("toc"))
            continue;
        for (const XmlNode anchor : nav.elementsAt("ol.li.a"))
            entries.append({anchor.attribute("href"), anchor.text()});
    }
    for (const XmlNode row : body.elementsAt("div") + body.elementsAt("ol"))
        entries.append({row.child("a").attribute("href"), row.text()});
    return entries;
}

std::optional<EpubTitles> titlesFrom(const EpubManifestItem &item,
                                     const EpubLocation &packageFolder)
{
    const QString path = packageFolder.existingFile(item.href);
    if (path.isEmpty())
        return std::nullopt;
    const auto document = isNcx(item) ? XmlDocument::fromXmlFile(path)
                                      : XmlDocument::fromXhtml(stringFromFileForQuillane(path));
    if (!document)
        return std::nullopt;

    const EpubLocation folder = packageFolder.beside(path);
    const XmlNode root = document->root();
    EpubTitles titles;
    for (const Entry &entry : isNcx(item) ? ncxEntries(root) : contentsPageEntries(root)) {
        const QString file = folder.existingFile(entry.href);
        const QString title = entry.label.simplified();
        if (!file.isEmpty() && !title.isEmpty() && !titles.contains(file))
            titles.insert(file, title);
    }
    return titles;
}

} // namespace

std::optional<EpubTitles> readEpubTitles(const EpubManifest &manifest,
                                         const EpubLocation &packageFolder)
{
    for (const auto isCandidate : {isNcx, isContentsPage}) {
        for (const EpubManifestItem &item : manifest) {
            if (auto titles = isCandidate(item) ? titlesFrom(item, packageFolder) : std::nullopt)
                return titles;
        }
    }
    return std::nullopt;
}

} // namespace ql
