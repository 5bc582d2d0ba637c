#pragma once

#include "Foundation/Record/BaseObject.h"
#include "PageEngine/Text/AttributedText.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Queues.h"

#include <functional>
#include <optional>

namespace ql {

/// A chapter is cut to its end.
inline constexpr NotificationName kPagingCompletionNotification("kPagingCompletionNotification");
inline constexpr QLatin1String
    kPagingCompletionNotificationChpaterIndexKey("kPagingCompletionNotificationChpaterIndexKey");
inline constexpr QLatin1String kPagingCompletionNotificationTotalPageCountKey(
    "kPagingCompletionNotificationTotalPageCountKey");

/// What a report of a cut says: one more page, the chapter's last page, or that the chapter has
/// no text, which ends the cut without a page.
enum class PagingStep { Page, LastPage, NoText };

struct PagingProgress
{
    PagingStep step = PagingStep::NoText;
    qsizetype pageIndex = 0;
    TextRange range;

    /// Nothing is reported after this one.
    bool isFinished() const { return step != PagingStep::Page; }
};

/// Cuts one chapter into pages. The cut runs on the layout thread from a snapshot, and each page is
/// reported on the main thread, so the first can show before the last is cut. A cut stops, and
/// reports nothing more, when its paginator is dropped, gets other text or starts another cut.
class ChapterContentManager : public BaseObject
{
    QL_RECORD(BaseObject)

public:
    using ProgressBlock = std::function<void(const PagingProgress &)>;
    /// Runs on a worker, so it owns what it needs.
    using ContentSource = std::function<StyledText()>;

    enum class State { NotCut, Cutting, Cut };

    ChapterContentManager() = default;
    ~ChapterContentManager() override;
    Q_DISABLE_COPY_MOVE(ChapterContentManager)

    /// Empty until a content source has run.
    const QString &contentStr() const { return m_content.text; }
    const StyledText &content() const { return m_content; }

    /// The pages stay when the text is the same.
    void setContentStr(const QString &text);
    void setContent(StyledText content);

    /// Leaves reading and parsing the chapter to the next cut, off the main thread.
    void setContentSource(ContentSource source);

    const QList<TextRange> &pageRanges() const { return m_pageRanges; }
    const QList<TextRange> &allPageRanges() const { return m_pageRanges; }
    void setPageRanges(QList<TextRange> ranges);

    /// The pages cut so far.
    virtual qsizetype totalPage() const { return m_pageRanges.size(); }

    /// {0, 0} for a page that does not exist.
    TextRange bookRangeWithPage(qsizetype page) const { return m_pageRanges.value(page); }

    /// The page that holds the character; the last page for one past the end.
    qsizetype bookPageIndexWithCharacterIndex(qsizetype character) const;

    /// Text in the current reader settings and the colour of the current theme.
    static AttributedText attributedForContentString(const QString &text);

    /// These keep the style of the cut. A page that does not exist gives the whole chapter.
    AttributedText attributeContentStr() const;
    AttributedText attributeContentStrForPageIndex(qsizetype page) const;

    /// Starts a cut in the current reader settings and screen size. A title gets room on page 0.
    void genernatePagesForChapterIndexChapterNameWithBlock(qsizetype chapterIndex,
                                                           const QString &chapterName,
                                                           ProgressBlock block);
    void genernatePagesForChapterIndexWithBlock(qsizetype chapterIndex, ProgressBlock block);

    /// Hands the further reports of a running cut to someone else.
    void setProgressBlock(ProgressBlock block) { m_progress = std::move(block); }

    State state() const { return m_state; }

    /// Whether a cut has started, and neither the settings nor the screen have changed since.
    bool isCutForCurrentStyle() const;

    /// Forgets the pages and stops the cut; the text stays.
    void discardPages();

private:
    class Cut;

    void takePages(const QList<TextRange> &pages, bool areLast, qsizetype chapterIndex);
    void report(const PagingProgress &progress);

    StyledText m_content;
    ContentSource m_source;
    QList<TextRange> m_pageRanges;
    std::optional<TextStyle> m_style;
    State m_state = State::NotCut;
    ProgressBlock m_progress;
    CancelToken m_cancel;
};

} // namespace ql
