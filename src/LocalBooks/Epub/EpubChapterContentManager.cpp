/*
 * Turns a chapter's HTML into styled text for the paginator, and reads links and pictures back
 * from the pages that were cut. The two loading methods differ in where the HTML comes from; both
 * give load() a function that is called later, when the content source runs. That source imports
 * the HTML, converts its script and builds the lists of sizes, pictures, links and centred
 * paragraphs from the same import.
 */
#include "LocalBooks/Epub/EpubChapterContentManager.h"

#include "Foundation/Config/AppSetting.h"
#include "Foundation/Text/STTransformer.h"
#include "LocalBooks/Epub/EpubLinks.h"
#include "LocalBooks/Epub/Html/EpubFileContentHandler.h"
#include "LocalBooks/Epub/LNEpubManager.h"
#include "PageEngine/Pagination/PageGeometry.h"

#include <QFileInfo>
#include <QImageReader>

#include <cmath>

namespace ql {

namespace {

/// Books are styled for wide pages, so a narrow column shows half of each enlargement.
QList<SizeRun> sizeRuns(const ImportedText &imported, int bodySize)
{
    constexpr qreal largestScale = 1.6;
    QList<SizeRun> runs;
    // Over a body of 20 pixels, a scale of 2 becomes 1.5 and gives 30; a scale of 3 would become
    // 2, is held at 1.6 and gives 32.
    for (const auto &[range, scale] : imported.enlargements)
        runs.append({range, std::round(bodySize * std::min((1 + scale) / 2, largestScale))});
    return runs;
}

QList<InlinePicture> measuredPictures(const ImportedText &imported, const EpubLocation &folder)
{
    QHash<QString, InlinePicture> bySource;
    QList<InlinePicture> pictures;
    for (const auto &[location, source] : imported.pictures) {
        // A source that occurs many times, such as an ornament, is looked up and measured once;
        // each occurrence then gets a copy with its own location.
        if (!bySource.contains(source)) {
            const QString path = folder.existingFile(source);
            QImageReader reader(path);
            reader.setDecideFormatFromContent(true);
            const QSize size = path.isEmpty() ? QSize() : reader.size();
            // A missing or unreadable picture has the size -1 by -1, which this raises to 0 by 0,
            // an empty size that showsNothing() recognises.
            bySource.insert(source, {.size = size.expandedTo({0, 0}), .path = path});
        }
        pictures.append(bySource.value(source));
        pictures.last().location = location;
    }
    return pictures;
}

QList<TextLink> handleHyperlink(const ImportedText &imported)
{
    QList<TextLink> links;
    for (const auto &[range, href] : imported.links) {
        const QString target = linkTargetOfHref(href);
        if (!target.isEmpty() && !range.isEmpty())
            links.append({range, target});
    }
    return links;
}

/// Each centred paragraph runs from its start to its line feed.
QList<TextRange> centredParagraphs(const ImportedText &imported)
{
    QList<TextRange> paragraphs;
    for (const qsizetype start : imported.centredParagraphs) {
        // The last paragraph may have no line feed and then runs to the end of the text.
        const qsizetype end = imported.text.indexOf(u'\n', start);
        paragraphs.append(TextRange::between(start, end < 0 ? imported.text.size() : end));
    }
    return paragraphs;
}

/// A chapter of missing pictures alone would be a blank page that explains nothing.
bool showsNothing(const StyledText &chapter)
{
    // Pictures are spaces in the text by now, so a chapter of pictures alone also trims to nothing
    // and their sizes must decide. With no pictures at all, blank text is enough.
    return QStringView(chapter.text).trimmed().isEmpty()
           && std::ranges::all_of(chapter.pictures, &QSize::isEmpty, &InlinePicture::size);
}

} // namespace

void EpubChapterContentManager::loadContentWithHtmlStringImageRootPath(const QString &html,
                                                                       const QString &imageRootPath)
{
    load([html] { return html; }, imageRootPath);
}

void EpubChapterContentManager::loadContentOfFile(const QString &path,
                                                  std::function<void(qsizetype)> whenRead)
{
    const auto readHtml = [path, whenRead = std::move(whenRead)] {
        const QString html = LNEpubManager::epubBookChapterHtmlContentWithFilePath(path);
        postToMainThread([whenRead, length = html.size()] { whenRead(length); });
        return html;
    };
    load(readHtml, QFileInfo(path).path());
}

void EpubChapterContentManager::load(std::function<QString()> readHtml, const QString &folder)
{
    // Read here because the function below runs on the layout thread; a later change of either
    // setting needs a new load.
    const AppLanguage script = AppSetting::sharedAppSetting().appLanguage();
    const int bodySize = PageGeometry::currentTextStyle().font.pixelSize();
    setContentSource([readHtml = std::move(readHtml), folder, script, bodySize]() -> StyledText {
        if (folder.isEmpty())
            return {};
        const EpubLocation location = EpubLocation::ofFolder(folder);
        const ImportedText imported =
            EpubFileContentHandler::attFromHtmlString(readHtml(), location);
        // The lists count characters of the unconverted text, so the script conversion has to
        // leave each character at its position.
        const StyledText chapter{.text = STTransformer::inScript(imported.text, script),
                                 .sizes = sizeRuns(imported, bodySize),
                                 .pictures = measuredPictures(imported, location),
                                 .links = handleHyperlink(imported),
                                 .centred = centredParagraphs(imported)};
        return showsNothing(chapter) ? StyledText() : chapter;
    });
}

QList<PlacedPicture> EpubChapterContentManager::imageForPageIndex(qsizetype page) const
{
    return layoutOfPage(page).pictures();
}

QList<TextLink> EpubChapterContentManager::hyperlinkDictForPageAtIndex(qsizetype page) const
{
    return layoutOfPage(page).links();
}

PageLayout EpubChapterContentManager::layoutOfPage(qsizetype page) const
{
    const bool exists = page >= 0 && page < totalPage();
    return exists ? PageLayout(attributeContentStrForPageIndex(page)) : PageLayout();
}

} // namespace ql
