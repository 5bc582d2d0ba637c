#include "LocalServer/Catalogue/Epub.h"

#include "LocalServer/Catalogue/Catalogue.h"
#include "LocalServer/Storage/StoredZip.h"

namespace ql::server {

namespace {

constexpr char containerXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles>
<rootfile full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/>
</rootfiles></container>)";

constexpr char packageXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<package xmlns="http://www.idpf.org/2007/opf" version="2.0" unique-identifier="id">
<metadata xmlns:dc="http://purl.org/dc/elements/1.1/">
<dc:identifier id="id">quillane-%1</dc:identifier><dc:language>zh-CN</dc:language>
<dc:title>%2</dc:title><dc:creator>%3</dc:creator></metadata>
<manifest><item id="ncx" href="toc.ncx" media-type="application/x-dtbncx+xml"/>%4</manifest>
<spine toc="ncx">%5</spine></package>)";

constexpr char contentsXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<ncx xmlns="http://www.daisy.org/z3986/2005/ncx/" version="2005-1">
<head><meta name="dtb:uid" content="quillane-%1"/></head>
<docTitle><text>%2</text></docTitle><navMap>%3</navMap></ncx>)";

constexpr char manifestItemXml[] = R"(
<item id="c%1" href="c%1.xhtml" media-type="application/xhtml+xml"/>)";

constexpr char navPointXml[] = R"(
<navPoint id="c%1" playOrder="%1"><navLabel><text>%2</text></navLabel>
<content src="c%1.xhtml"/></navPoint>)";

constexpr char chapterXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<html xmlns="http://www.w3.org/1999/xhtml"><head><title>%1</title>
<style type="text/css">h2 { text-align: center; color: #8a4b2d } p { text-indent: 2em }</style>
</head><body><h2>%1</h2>
<p>%2</p></body></html>)";

} // namespace

QByteArray makeEpub(const StoreBook &book)
{
    StoredZip zip;
    zip.add("mimetype", "application/epub+zip");
    zip.add("META-INF/container.xml", containerXml);

    QString manifest, spine, navPoints;
    for (const StoreChapter &chapter : book.epubChapters) {
        const QString number = QString::number(chapter.number);
        const QString title = chapter.title.toHtmlEscaped();
        const QString text = chapter.text.trimmed().toHtmlEscaped().replace('\n', "</p>\n<p>");
        zip.add("OEBPS/c" + number.toLatin1() + ".xhtml", QString(chapterXml).arg(title, text));
        manifest += QString(manifestItemXml).arg(number);
        spine += QString(R"(<itemref idref="c%1"/>)").arg(number);
        navPoints += QString(navPointXml).arg(number, title);
    }

    const QString id = QString::number(book.id);
    const QString title = book.title.toHtmlEscaped();
    zip.add("OEBPS/content.opf",
            QString(packageXml).arg(id, title, book.author.toHtmlEscaped(), manifest, spine));
    zip.add("OEBPS/toc.ncx", QString(contentsXml).arg(id, title, navPoints));
    return zip.bytes();
}

} // namespace ql::server
