#include "PageEngine/Pagination/ChapterContentManager.h"

#include "Foundation/Reader/BookReaderSetting.h"
#include "Foundation/Record/Fields.h"
#include "PageEngine/Pagination/PageCutter.h"
#include "PageEngine/Pagination/PageGeometry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <algorithm>

namespace ql {

namespace {

/// One thread for good: a new one would have to load the fonts and measure the glyphs again.
WorkQueue &layoutQueue()
{
    // The thread holds font engines, so it must end before the application does.
    static std::optional<WorkQueue> queue;
    if (!queue) {
        queue.emplace("layout");
        qAddPostRoutine([] { queue.reset(); });
    }
    return *queue;
}

/// Reads and parses chapters ahead of the layout thread, so that the next chapter is ready when the
/// cut of the last one ends. Of its own, so that a read never waits behind a cut; two threads, as
/// parsing a chapter takes longer than cutting it.
WorkQueue &readingQueue()
{
    constexpr int threads = 2;
    static std::optional<WorkQueue> queue;
    if (!queue) {
        queue.emplace("chapter reading", threads);
        qAddPostRoutine([] { queue.reset(); });
    }
    return *queue;
}

QColor currentTextColor()
{
    return BookReaderSetting::sharedBookReaderSetting().theme().fontColor;
}

} // namespace

/// The layout thread's side of a cut. It reaches its paginator only through the main thread, where
/// the token tells whether that is still there.
class ChapterContentManager::Cut
{
public:
    ChapterContentManager *paginator;
    CancelToken cancel;
    StyledText content;
    ContentSource source;
    TextStyle style;
    QString title;
    qsizetype chapterIndex;

    /// Reads the content on the reading thread if it has to be read, then cuts it on the layout
    /// thread.
    void start() const
    {
        if (!source) {
            layoutQueue().run(*this);
            return;
        }
        readingQueue().run([cut = *this]() mutable {
            if (cut.cancel.isCancelled())
                return;
            cut.read();
            if (!cut.cancel.isCancelled())
                layoutQueue().run(std::move(cut));
        });
    }

    void operator()() const
    {
        if (!cancel.isCancelled())
            cutPages();
    }

private:
    void read()
    {
        content = source();
        source = {};
        tell([content = content](ChapterContentManager &owner) {
            owner.m_content = content;
            owner.m_source = {};
        });
    }

    void cutPages() const
    {
        // Pages travel in batches, or a long chapter would flood the main thread with events.
        constexpr std::chrono::milliseconds batchTime(3);
        PageCutter cutter(content, style, title);
        QDeadlineTimer batchEnd(0);
        do {
            QList<TextRange> pages;
            while (!cutter.atEnd() && (pages.isEmpty() || !batchEnd.hasExpired()))
                pages.append(cutter.nextPage());
            tell([pages, last = cutter.atEnd(), index = chapterIndex](
                     ChapterContentManager &owner) { owner.takePages(pages, last, index); });
            batchEnd.setRemainingTime(batchTime);
        } while (!cutter.atEnd() && !cancel.isCancelled());
    }

    void tell(std::function<void(ChapterContentManager &)> news) const
    {
        postToMainThread([paginator = paginator, cancel = cancel, news = std::move(news)] {
            if (!cancel.isCancelled())
                news(*paginator);
        });
    }
};

const RecordType &ChapterContentManager::staticRecordType()
{
    static const RecordType type = describeRecord<ChapterContentManager>(
        "ChapterContentManager", {
                                     ignoredField<&ChapterContentManager::m_content>("contentStr"),
                                     field<&ChapterContentManager::m_pageRanges>("pageRanges"),
                                 });
    return type;
}

ChapterContentManager::~ChapterContentManager()
{
    m_cancel.cancel();
}

void ChapterContentManager::setContentStr(const QString &text)
{
    if (m_source || text != m_content.text)
        setContent({text});
}

void ChapterContentManager::setContent(StyledText content)
{
    discardPages();
    m_content = std::move(content);
    m_source = {};
}

void ChapterContentManager::setContentSource(ContentSource source)
{
    setContent({});
    m_source = std::move(source);
}

void ChapterContentManager::setPageRanges(QList<TextRange> ranges)
{
    discardPages();
    m_pageRanges = std::move(ranges);
}

void ChapterContentManager::discardPages()
{
    std::exchange(m_cancel, {}).cancel();
    m_pageRanges.clear();
    m_style.reset();
    m_progress = {};
    m_state = State::NotCut;
}

qsizetype ChapterContentManager::bookPageIndexWithCharacterIndex(qsizetype character) const
{
    if (m_pageRanges.isEmpty())
        return 0;
    const auto page = std::ranges::upper_bound(m_pageRanges, character, {}, &TextRange::end);
    return std::min(page - m_pageRanges.begin(), m_pageRanges.size() - 1);
}

AttributedText ChapterContentManager::attributedForContentString(const QString &text)
{
    return {{text}, {0, text.size()}, PageGeometry::currentTextStyle(), currentTextColor()};
}

AttributedText ChapterContentManager::attributeContentStr() const
{
    const TextStyle style = m_style ? *m_style : PageGeometry::currentTextStyle();
    return {m_content, {0, m_content.text.size()}, style, currentTextColor()};
}

AttributedText ChapterContentManager::attributeContentStrForPageIndex(qsizetype page) const
{
    AttributedText text = attributeContentStr();
    text.range = m_pageRanges.value(page, text.range);
    return text;
}

bool ChapterContentManager::isCutForCurrentStyle() const
{
    return m_style == PageGeometry::currentTextStyle();
}

void ChapterContentManager::genernatePagesForChapterIndexWithBlock(qsizetype chapterIndex,
                                                                   ProgressBlock block)
{
    genernatePagesForChapterIndexChapterNameWithBlock(chapterIndex, {}, std::move(block));
}

void ChapterContentManager::genernatePagesForChapterIndexChapterNameWithBlock(
    qsizetype chapterIndex, const QString &chapterName, ProgressBlock block)
{
    discardPages();
    m_style = PageGeometry::currentTextStyle();
    m_progress = std::move(block);
    m_state = State::Cutting;
    Cut{this, m_cancel, m_content, m_source, *m_style, chapterName, chapterIndex}.start();
}

void ChapterContentManager::takePages(const QList<TextRange> &pages, bool areLast,
                                      qsizetype chapterIndex)
{
    if (pages.isEmpty()) {
        m_state = State::Cut;
        report({.step = PagingStep::NoText});
        return;
    }

    const CancelToken cancel = m_cancel;
    const qsizetype first = m_pageRanges.size();
    for (qsizetype index = 0; index < pages.size(); ++index) {
        const bool isLast = areLast && index == pages.size() - 1;
        m_pageRanges.append(pages[index]);
        if (isLast)
            m_state = State::Cut;
        report({.step = isLast ? PagingStep::LastPage : PagingStep::Page,
                .pageIndex = first + index,
                .range = pages[index]});
        // Whoever got the report may have dropped this paginator.
        if (cancel.isCancelled())
            return;
    }
    if (areLast) {
        NotificationCenter::post(kPagingCompletionNotification,
                                 {{kPagingCompletionNotificationChpaterIndexKey, chapterIndex},
                                  {kPagingCompletionNotificationTotalPageCountKey, totalPage()}});
    }
}

void ChapterContentManager::report(const PagingProgress &progress)
{
    // A copy, since the block may replace itself.
    if (const ProgressBlock block =
            progress.isFinished() ? std::exchange(m_progress, {}) : m_progress)
        block(progress);
}

} // namespace ql
