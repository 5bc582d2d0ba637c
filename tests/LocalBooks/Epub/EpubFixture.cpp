/*
 * Builds EPUB files in memory for the tests and imports them the way a local book is imported. The
 * chapter builders only put together a manifest, a spine and a file list; epubArchive() wraps
 * these in the container and package document and zips them. importEpub() then writes the bytes to
 * the local book folder and lets LNEpubManager read them from there.
 */
#include "EpubFixture.h"

#include "LocalBooks/Epub/LNEpubManager.h"
#include "Support/Files.h"

#include <QBuffer>
#include <QImage>

namespace ql::test {

QByteArray epubArchive(const QByteArray &manifest, const QByteArray &spine,
                       const QList<ArchiveMember> &files, const QByteArray &metadata)
{
    // The container spells the path oebps/Content.opf while the member is OEBPS/content.opf, so a
    // book built here opens only if the lookup ignores case. The title has spaces around it, which
    // the reader has to trim.
    QList<ArchiveMember> members = {
        {"META-INF/container.xml",
         "<container><rootfiles><rootfile full-path='oebps/Content.opf'/></rootfiles></container>"},
        {"OEBPS/content.opf",
         "<package xmlns='http://www.idpf.org/2007/opf' xmlns:dc='urn:dc'><metadata>"
         "<dc:title> 山居 </dc:title>"
             + metadata + "</metadata><manifest>" + manifest + "</manifest><spine>" + spine
             + "</spine></package>"}};
    for (const ArchiveMember &file : files)
        members.append({"OEBPS/" + file.name, file.content});
    return zipArchive(members);
}

QByteArray epubOfChapters(const QList<QByteArray> &bodies, QList<ArchiveMember> files)
{
    QByteArray manifest = "<item id='n' href='toc.ncx' media-type='application/x-dtbncx+xml'/>";
    QByteArray spine;
    // Import refuses a book whose manifest or archive lacks the NCX, so even an empty one must be
    // there.
    files.append(ArchiveMember{"toc.ncx", "<ncx/>"});
    for (qsizetype index = 0; index < bodies.size(); ++index) {
        const QByteArray name = "Text/" + QByteArray::number(index + 1) + ".html";
        manifest += "<item id='" + name + "' href='" + name + "'/>";
        spine += "<itemref idref='" + name + "'/>";
        // Only a null body leaves its file out; an empty but non-null one still gets a page. The
        // manifest and spine name the chapter either way.
        if (!bodies[index].isNull())
            files.append({name, xhtml(bodies[index])});
    }
    return epubArchive(manifest, spine, files);
}

QByteArray epubWithANoteOutOfOrder()
{
    return epubArchive(
        "<item id='n' href='toc.ncx' media-type='application/x-dtbncx+xml'/>"
        "<item id='a' href='Text/1.html'/><item id='note' href='Text/note.html'/>"
        "<item id='b' href='Text/2.html'/>",
        "<itemref idref='a'/><itemref idref='note' linear='no'/><itemref idref='b'/>",
        {{"toc.ncx", "<ncx/>"},
         {"Text/1.html", xhtml("<p>一<a href='note.html'>[1]</a></p>")},
         {"Text/note.html", xhtml("<p>[1] 注释</p>")},
         {"Text/2.html", xhtml("<p>二</p>")}});
}

std::shared_ptr<LNEpubBook> importEpub(const QByteArray &archive, const QString &name)
{
    const QString path = writeFile(FileDefine::quillaneLocalBookDirectory() + '/' + name, archive);
    const auto book = LNEpubManager().generateLocalEpubBookWithFilePath(path);
    if (!book)
        return nullptr;
    (*book)->isLocalFile = true;
    return *book;
}

QByteArray xhtml(const QByteArray &body, const QByteArray &head)
{
    return "<?xml version='1.0'?><html xmlns='http://www.w3.org/1999/xhtml'><head><title>题</title>"
           + head + "</head><body>" + body + "</body></html>";
}

QByteArray png(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The buffer is not opened here because the image writer behind save() opens a closed device
    // itself.
    QBuffer buffer;
    image.save(&buffer, "PNG");
    return buffer.data();
}

} // namespace ql::test
