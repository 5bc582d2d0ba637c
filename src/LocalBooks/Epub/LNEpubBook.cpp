/*
 * Serves the chapters of an unpacked EPUB as HTML or as plain text in the chosen script. Both
 * forms start from storedHtmlOfChapterIndex, which looks in the content cache before it reads the
 * chapter's file. The cache holds the HTML unconverted, and the script is applied on each call, so
 * a change of script needs no new read. A chapter without a file yields empty content.
 */
#include "LocalBooks/Epub/LNEpubBook.h"

#include "Foundation/Config/AppSetting.h"
#include "Foundation/Record/Fields.h"
#include "Foundation/Text/STTransformer.h"
#include "LocalBooks/Epub/EpubLinks.h"
#include "LocalBooks/Epub/Html/EpubFileContentHandler.h"
#include "LocalBooks/Epub/LNEpubManager.h"

#include <QFileInfo>

namespace ql {

namespace {

QString inChosenScript(const QString &text)
{
    return STTransformer::inScript(text, AppSetting::sharedAppSetting().appLanguage());
}

/// Tags stay as they are, since their attributes name files.
QString htmlInChosenScript(const QString &html)
{
    QString converted = inChosenScript(html);
    for (qsizetype start = html.indexOf('<'); start >= 0;) {
        const qsizetype end = html.indexOf('>', start);
        if (end < 0)
            break;
        // Copies the tag back over its converted form at the same offsets, which holds only while
        // the conversion gives one character for one. A tag that never closes ends the loop and
        // stays converted.
        std::copy(html.begin() + start, html.begin() + end, converted.begin() + start);
        start = html.indexOf('<', end);
    }
    return converted;
}

} // namespace

const RecordType &LNEpubChapter::staticRecordType()
{
    static const RecordType type = describeRecord<LNEpubChapter>(
        "LNEpubChapter", {field<&LNEpubChapter::m_chapterPath>("chapterPath").neverFromJson(),
                          field<&LNEpubChapter::isLinear>("isLinear").neverFromJson()});
    return type;
}

std::shared_ptr<LNEpubChapter> LNEpubChapter::initWithPathTitleChapterIndex(const QString &path,
                                                                            const QString &title)
{
    auto chapter = std::make_shared<LNEpubChapter>();
    chapter->m_chapterPath = path;
    chapter->vn = title;
    return chapter;
}

// The stored path is relative to the home folder. Despite its name, getRelativePath is what makes
// it absolute here.
QString LNEpubChapter::chapterPath() const
{
    return getRelativePath(m_chapterPath);
}

const RecordType &LNEpubBook::staticRecordType()
{
    static const RecordType type = describeRecord<LNEpubBook>("LNEpubBook", {});
    return type;
}

LNEpubBook::LNEpubBook()
{
    localBookType = LocalBookType::Epub;
}

QString LNEpubBook::contentOfChapterIndex(qsizetype chapterIndex) const
{
    return htmlInChosenScript(storedHtmlOfChapterIndex(chapterIndex));
}

QString LNEpubBook::pureTextContentOfChapterIndex(qsizetype chapterIndex) const
{
    const QString html = storedHtmlOfChapterIndex(chapterIndex);
    if (html.isEmpty())
        return {};
    const QString folder = QFileInfo(epubChapterPath(chapters.value(chapterIndex))).path();
    return inChosenScript(
        EpubFileContentHandler::pureTextFromHtmlString(html, EpubLocation::ofFolder(folder)));
}

std::optional<qsizetype> LNEpubBook::chapterIndexForLink(const QString &link) const
{
    for (qsizetype index = 0; index < chapters.size(); ++index) {
        if (linkTargetNamesFile(link, epubChapterPath(chapters.value(index))))
            return index;
    }
    return std::nullopt;
}

// With 12 entries of which the last two are not linear, the loop stops at index 10 and gives 10.
// It looks no further than the first such entry, so the linear ones must all come before it.
qsizetype LNEpubBook::listedChapterCount() const
{
    for (qsizetype index = 0; index < chapters.size(); ++index) {
        const auto *chapter = dynamic_cast<const LNEpubChapter *>(chapters.value(index).get());
        if (chapter && !chapter->isLinear)
            return index;
    }
    return chapters.size();
}

QString LNEpubBook::storedHtmlOfChapterIndex(qsizetype chapterIndex) const
{
    const QString path = epubChapterPath(chapters.value(chapterIndex));
    if (path.isEmpty())
        return {};
    const std::optional<BookContentCache> cache = bookContentCache();
    // A book without a bid could not be told from another one by it, so it does not read from the
    // cache.
    if (cache && bid && cache->bid == bid && cache->chapterIndex == chapterIndex)
        return cache->content;

    const QString html = LNEpubManager::epubBookChapterHtmlContentWithFilePath(path);
    // An empty result is not stored, so a file that gave nothing is read again on the next call.
    if (!html.isEmpty())
        setBookContentCache(BookContentCache{bid, chapterIndex, html});
    return html;
}

QString epubChapterPath(const ChapterPtr &chapter)
{
    const auto *epubChapter = dynamic_cast<const LNEpubChapter *>(chapter.get());
    return epubChapter ? epubChapter->chapterPath() : QString();
}

} // namespace ql
