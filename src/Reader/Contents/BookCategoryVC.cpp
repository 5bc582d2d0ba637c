/*
 * Shows a book's chapters in one list, with a second list sliding over it that jumps to every
 * hundredth chapter. Both draw their rows from the book on demand, so reloadLists only has to
 * refresh the counts. Loads by scrolling, tapping the footer, pulling or choosing a selection all
 * end in loadChaptersToCountCompletionBlock, where m_listing lets one run at a time. Its callback
 * updates m_listing, then the lists, then tells the caller. Tapping a chapter closes the enclosing
 * screen and hands the jump to the delegate.
 */
#include "Reader/Contents/BookCategoryVC.h"

#include "Foundation/Text/STTransformer.h"
#include "OnlineBooks/ChapterList.h"
#include "Platform/Core/Queues.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/NavigationController.h"
#include "Platform/Ui/Scroller.h"
#include "Reader/Contents/BookCategoryCell.h"
#include "Reader/Contents/BookCategoryDelegate.h"
#include "Shell/Controls/ActivityIndicator.h"
#include "Shell/Controls/ListView.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Dialogs/ViewUtils.h"

#include <QBoxLayout>
#include <QScrollBar>

namespace ql {

namespace {

constexpr int selectionSize = 100;
constexpr int barHeight = 44;
constexpr int slideMs = 350;

ListView *makeList(QWidget *parent)
{
    auto *list = new ListView(parent);
    list->heightForRow = [](int, int) { return BookCategoryCell::height; };
    Look::setBackground(list->viewport(), BookCategoryCell::background);
    return list;
}

} // namespace

BookCategoryVC::BookCategoryVC(BookPtr book, BookCategoryDelegate &delegate)
    : m_book(std::move(book))
    , m_delegate(delegate)
{}

// Both setups come before reloadLists, which writes to the widgets of each. The reading chapter is
// scrolled to before the first load, so the list already stands there while more arrives.
void BookCategoryVC::viewDidLoad()
{
    setupCategoryTable();
    setupSelections();
    reloadLists();
    jumpCategoryViewToPage(int(m_book->readingChapterIndex / selectionSize));
    // The opening load ignores its outcome, so a failure here shows no toast.
    if (canLoadMore())
        loadChaptersToCountCompletionBlock(0, [](LoadOutcome) {});

    // Connected after the opening load has begun, so that the first scroll cannot start a load of
    // its own that would report failure.
    m_categoryTableView->onNearEnd = [this] { loadNextPage(); };
    QLBaseViewController::viewDidLoad();
}

void BookCategoryVC::setupCategoryTable()
{
    ListView *list = m_categoryTableView = makeList(view());
    // Rows below m_listedChapterCount are chapters; the one row after them, present only while
    // canLoadMore holds, is the footer. onTap splits the rows in the same way.
    list->paintRow = [this](QPainter &painter, const QRect &rect, int row) {
        if (row < m_listedChapterCount)
            BookCategoryCell::forChapter(*m_book, row).paint(painter, rect);
        else
            paintFooter(painter, rect);
    };
    list->onTap = [this](int row, QPoint) {
        if (row < m_listedChapterCount)
            jumpAndClose(row);
        else
            loadNextPage();
    };
    // Only a negative distance counts. loadNextPage is silent while a load runs, so the pull gives
    // its own answer in that case.
    list->scroller()->onPullEnded = [this](double distance) {
        if (distance < 0 && m_listing == Listing::Loading)
            reportLoad(LoadOutcome::Busy);
        else if (distance < 0)
            loadNextPage();
    };

    m_footerLoadingTipView =
        new ActivityIndicator(16, BookCategoryCell::textColor, list->viewport());
    // The button follows the scrolling: with row 250 at the top, the selection is 2. The max keeps
    // a negative row from counting.
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, list] {
        setCurPageIndex(std::max(0, list->rowAt({})) / selectionSize);
        placeLoadingIndicator();
    });
}

void BookCategoryVC::setupSelections()
{
    m_selectionsTableView = makeList(view());
    m_selectionsTableView->paintRow = [this](QPainter &painter, const QRect &rect, int row) {
        // Row 2 of a book of 250 chapters reads 201～250. The 1L widens the sum to the long that
        // %ld expects.
        const QString title = QString::asprintf("第%ld～%ld章", row * selectionSize + 1L,
                                                long(lastChapterOfSelection(row)));
        BookCategoryCell{.title = title, .isCurrent = row == m_curPageIndex}.paint(painter, rect);
    };
    m_selectionsTableView->onTap = [this](int row, QPoint) { selectSelection(row); };

    m_totalChaptersCountLabel = new Label({}, 14, Look::secondaryText);
    m_selectionsButton = new Button;
    m_selectionsButton->setFontSize(14);
    m_selectionsButton->setPadding({Look::margin, 11});
    m_selectionsButton->setImage("up_arrow", 12, Button::IconPlace::AfterTitle);
    m_selectionsButton->onClick([this] { handleSelectionsTapAction(); });

    auto *row = new QHBoxLayout;
    row->setContentsMargins(Look::margin, 0, 0, 0);
    row->addWidget(m_totalChaptersCountLabel, 1);
    row->addWidget(m_selectionsButton);

    // Created after both lists and so stacked above them, which lets the panel slide up from
    // behind the bar.
    m_selectionsBar = new QWidget(view());
    Look::setBackground(m_selectionsBar, Look::surface);
    auto *column = new QVBoxLayout(m_selectionsBar);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(new Hairline);
    column->addLayout(row);
}

// Also runs at each step of the panel's slide. The panel has the chapter list's size and is pushed
// down by the full height at a reveal of 0, and by nothing at 1, where it covers the list. At 0 it
// is hidden as well.
void BookCategoryVC::viewDidLayoutSubviews()
{
    const QRect lists(0, 0, width(), height() - barHeight);
    m_categoryTableView->setGeometry(lists);
    m_selectionsTableView->setGeometry(
        lists.translated(0, interpolate(height(), 0, m_panelReveal)));
    m_selectionsTableView->setVisible(m_panelReveal > 0);
    m_selectionsBar->setGeometry(0, lists.height(), width(), barHeight);
    placeLoadingIndicator();
}

/// The footer is one more row, for as long as the list may go on.
void BookCategoryVC::paintFooter(QPainter &painter, const QRect &rect) const
{
    Look::drawElidedText(painter, rect,
                         localized(m_listing == Listing::Loading ? "正在载入..." : "松手载入更多"),
                         Look::font(13), BookCategoryCell::textColor, Qt::AlignHCenter);
}

// The place comes from the footer's present rectangle, so scrolling, layout, a reload and the
// start of a load each call this again.
void BookCategoryVC::placeLoadingIndicator()
{
    const QRect footer = m_categoryTableView->rowRect(int(m_listedChapterCount));
    m_footerLoadingTipView->move(width() / 2 - 60, footer.center().y() - 7);
    m_footerLoadingTipView->setVisible(m_listing == Listing::Loading);
}

// The order matters: the listed count is the floor for the maximum, and the maximum sizes the
// panel. The division rounds up, so 250 chapters make 3 selections and none make 0. The current
// selection is set again because the end of its range may have moved.
void BookCategoryVC::reloadLists()
{
    m_listedChapterCount = m_book->listedChapterCount();
    computeMaxShowChapterCount();
    m_totalChaptersCountLabel->setText(
        localized(QString::asprintf("共%ld章", long(m_maxShowChapterCount))));
    m_selectionsTableView->reloadData((m_maxShowChapterCount + selectionSize - 1) / selectionSize);
    m_categoryTableView->reloadData(int(m_listedChapterCount) + (canLoadMore() ? 1 : 0));
    setCurPageIndex(m_curPageIndex);
    placeLoadingIndicator();
}

void BookCategoryVC::computeMaxShowChapterCount()
{
    // The server's count sizes a list, so it is not believed without bounds.
    constexpr qint64 mostChapters = 1'000'000;
    const qint64 announced = m_book->cprs() == CopyrightState::NoCopyright
                                 ? m_book->noCopyrightDownloadCount()
                                 : std::min(m_book->vct, mostChapters);
    // The total never falls below the rows on show: 300 announced with 320 listed gives 320.
    m_maxShowChapterCount = int(std::max<qint64>(announced, m_listedChapterCount));
}

// Counted from 1 and inclusive: with 250 chapters, selection 1 ends at 200 and selection 2 at 250,
// not 300.
int BookCategoryVC::lastChapterOfSelection(int selection) const
{
    return std::min((selection + 1) * selectionSize, m_maxShowChapterCount);
}

void BookCategoryVC::setCurPageIndex(int selection)
{
    m_curPageIndex = selection;
    m_selectionsButton->setText(localized(QString::asprintf(
        "选集%ld～%ld", selection * selectionSize + 1L, long(lastChapterOfSelection(selection)))));
    // Without chapters the range would read 1～0, so the button is hidden.
    m_selectionsButton->setVisible(m_maxShowChapterCount > 0);
}

void BookCategoryVC::handleSelectionsTapAction()
{
    m_isPanelOpen = !m_isPanelOpen;
    m_selectionsButton->setImage(m_isPanelOpen ? "down_arrow" : "up_arrow", 12,
                                 Button::IconPlace::AfterTitle);
    if (m_isPanelOpen)
        m_selectionsTableView->scrollToRow(m_curPageIndex, Qt::AlignTop);
    // The slide starts from the present reveal, so a tap in the middle of it turns the panel round
    // without a leap.
    m_panelSlide.run(slideMs, [this, from = m_panelReveal](double progress) {
        m_panelReveal = interpolate(from, m_isPanelOpen ? 1.0 : 0.0, progress);
        viewDidLayoutSubviews();
    });
}

void BookCategoryVC::selectSelection(int selection)
{
    if (m_isPanelOpen)
        handleSelectionsTapAction();

    // firstChapter counts from 0, so one chapter more must be held: selection 3 starts at index
    // 300 and needs 301 chapters. The jump waits for a load if they are not there, and after
    // Failed or Busy the list stays where it was.
    const qsizetype firstChapter = selection * selectionSize;
    if (isAllChaptersLoadedBeforeGivenChapterIndex(firstChapter + 1)) {
        jumpCategoryViewToPage(selection);
        return;
    }
    loadChaptersToCountCompletionBlock(firstChapter, [this, selection](LoadOutcome outcome) {
        if (outcome == LoadOutcome::Loaded)
            jumpCategoryViewToPage(selection);
        reportLoad(outcome);
    });
}

// The selection that holds the reading chapter leads to that chapter, the others to their first.
// Reading index 237, selection 2 scrolls to row 237 and selection 1 to row 100.
void BookCategoryVC::jumpCategoryViewToPage(int selection)
{
    const int reading = int(m_book->readingChapterIndex);
    m_categoryTableView->scrollToRow(
        selection == reading / selectionSize ? reading : selection * selectionSize, Qt::AlignTop);
    // Comes after the scroll, whose handler takes the selection from the top row. Near the list's
    // end that row can belong to the selection before.
    setCurPageIndex(selection);
}

void BookCategoryVC::jumpAndClose(qsizetype chapterIndex)
{
    // The jump may push a screen, such as that of a payment, which must stay.
    NavigationController *stack = navigationController();
    // Guards against a second tap while the screen is on its way out. What is removed is the
    // parent, as this list is only a child of the tabbed screen.
    if (isLeaving() || !stack)
        return;
    stack->remove(parentScreen());
    m_delegate.jumpToChapterIndexCompletionBlock(chapterIndex, {});
}

// Still true during a load, which keeps the footer row in place to show its progress.
bool BookCategoryVC::canLoadMore() const
{
    return m_book->isSupportMoreCategory() && m_listing != Listing::Complete;
}

bool BookCategoryVC::isAllChaptersLoadedBeforeGivenChapterIndex(qsizetype chapterIndex) const
{
    // The demand is capped at the total: asked for 301 in a book of 250, holding 250 is enough.
    // Once nothing more can load, any demand counts as met.
    return !canLoadMore()
           || m_book->chapters.size() >= std::min<qsizetype>(chapterIndex, m_maxShowChapterCount);
}

void BookCategoryVC::loadNextPage()
{
    if (canLoadMore() && m_listing != Listing::Loading)
        loadChaptersToCountCompletionBlock(0, reportLoad);
}

void BookCategoryVC::loadChaptersToCountCompletionBlock(qsizetype count,
                                                        std::function<void(LoadOutcome)> completion)
{
    // One step both tests and claims the loading state. A caller that comes second gets Busy at
    // once and is not queued.
    if (std::exchange(m_listing, Listing::Loading) == Listing::Loading) {
        completion(LoadOutcome::Busy);
        return;
    }
    placeLoadingIndicator();
    // At least the page after those held, so that the next page and a refresh fetch something.
    const qsizetype wanted = std::max(count, qsizetype(m_book->chapters.size()));
    loadChapterListWithGivenCountWithCompletion(
        m_book, wanted,
        whileAlive(this,
                   [this, completion](const BookPtr &, const NetworkError &error, bool finished) {
                       // Set first, since it decides whether reloadLists adds a footer row.
                       // Leaving Loading, after an error too, is what allows another load. The
                       // completion runs last, so a jump in it finds the new rows.
                       m_listing = finished ? Listing::Complete : Listing::Partial;
                       reloadLists();
                       completion(error ? LoadOutcome::Failed : LoadOutcome::Loaded);
                   }));
}

void BookCategoryVC::reportLoad(LoadOutcome outcome)
{
    if (outcome != LoadOutcome::Loaded)
        ViewUtils::showToast(outcome == LoadOutcome::Busy ? "正在加载章节列表"
                                                          : "加载章节列表出错");
}

} // namespace ql
