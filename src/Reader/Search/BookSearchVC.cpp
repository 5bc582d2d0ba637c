/*
 * Lets the user search the book, with a table of past searches and a table of hits taking turns
 * under the text field. A search stores its text in the history, starts a new session and sends a
 * copy of the session's operator to the serial queue. The copy comes back advanced, with a page of
 * hits, and both go into the session. m_runningPage holds the token of the page under way and is
 * empty otherwise. A chosen hit goes to the delegate with the session, from which a later screen
 * can show the same list.
 */
#include "Reader/Search/BookSearchVC.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/NavigationController.h"
#include "Platform/Ui/Scroller.h"
#include "Reader/Search/BookSearchCells.h"
#include "Reader/Search/BookSearchHistory.h"
#include "Shell/Controls/ListView.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Controls/TextInputs.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QApplication>
#include <QBoxLayout>

#include <utility>

namespace ql {

namespace {

constexpr int longestSearchText = 20;
constexpr int historyFooterHeight = 56;

/// Serial, since the copies of an operator share one snapshot of the book.
WorkQueue &searchQueue()
{
    static WorkQueue queue("book search");
    return queue;
}

void moveToFront(QStringList &texts, const QString &text)
{
    // A text is kept once: searching for c again with a, b, c stored gives c, a, b.
    texts.removeAll(text);
    texts.prepend(text);
}

} // namespace

BookSearchVC::BookSearchVC(BookPtr sourceBook, Delegate delegate,
                           std::shared_ptr<BookSearchSession> session)
    : m_sourceBook(std::move(sourceBook))
    , m_delegate(std::move(delegate))
    , m_session(std::move(session))
{
    setNavigationBarHidden(true);
}

BookSearchVC::~BookSearchVC()
{
    // Covers a page still running when the screen is destroyed; if viewWillDisappear has cancelled
    // it already, this does nothing.
    cancelPage();
}

void BookSearchVC::viewDidLoad()
{
    m_searchHistoryArr = QLUserCacheManager::cachedHistory();
    // The tables come before the field, whose signals show the history and so use both.
    setupHistoryTable();
    setupResultTable();

    auto *column = new QVBoxLayout(view());
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addLayout(setupTextField());
    column->addWidget(new Hairline);
    column->addWidget(m_historyTable, 1);
    column->addWidget(m_resultTable, 1);

    if (m_session) {
        // QLineEdit doesn't send textEdited for a text set by code, so the history isn't called up
        // over the hits.
        m_searchTF->setText(m_session->searchContent);
        showResultTable();
        m_resultTable->scrollToRow(m_session->selectedRow);
    } else {
        showHistoryTable();
    }
    QLBaseViewController::viewDidLoad();
}

void BookSearchVC::viewDidAppear()
{
    // With a session the hits are on show, and focus in the field would put the history in their
    // place.
    if (!m_session)
        m_searchTF->setFocus();
}

void BookSearchVC::viewWillDisappear()
{
    cancelPage();
    m_searchTF->clearFocus();
}

QLayout *BookSearchVC::setupTextField()
{
    m_searchTF = new TextField(localized("搜索全书内容"), TextField::Shape::Capsule);
    m_searchTF->setImage("search");
    m_searchTF->setFixedHeight(34);
    m_searchTF->setMaxLength(longestSearchText);
    m_searchTF->setFocusPolicy(Qt::ClickFocus);
    connect(m_searchTF, &QLineEdit::returnPressed, this,
            [this] { searchSearchContent(m_searchTF->text()); });
    connect(m_searchTF, &QLineEdit::textEdited, this, &BookSearchVC::showHistoryTable);
    // The field is the receiver, so the connection ends with it although the application object
    // lives on. Focus that comes while the screen is not showing is ignored.
    connect(qApp, &QApplication::focusChanged, m_searchTF, [this](QWidget *, QWidget *focus) {
        if (focus == m_searchTF && isOnScreen())
            showHistoryTable();
    });

    auto *cancelBtn = new Button(localized("取消"));
    cancelBtn->setPadding({Look::margin, 8});
    cancelBtn->onClick([this] { goBack(); });
    followTheme(cancelBtn, [cancelBtn] {
        cancelBtn->setColor(QLAppThemeManager::shareManager().colorForButton());
    });

    auto *row = new QHBoxLayout;
    row->setContentsMargins(Look::margin, 6, 0, 6);
    row->setSpacing(0);
    row->addWidget(m_searchTF, 1);
    row->addWidget(cancelBtn);
    return row;
}

/// The last row is a footer: the clear button, or a tip while there is nothing to clear.
void BookSearchVC::setupHistoryTable()
{
    m_historyTable = new ListView;
    m_historyTable->setSeparatorColor(Qt::transparent);
    m_historyTable->heightForRow = [this](int row, int) {
        return row < m_searchHistoryArr.size() ? BookSearchHistoryCell::height
                                               : historyFooterHeight;
    };
    m_historyTable->paintRow = std::bind_front(&BookSearchVC::paintHistoryRow, this);
    m_historyTable->onTap = [this](int row, QPoint) { selectHistoryRow(row); };
}

void BookSearchVC::paintHistoryRow(QPainter &painter, const QRect &rect, int row) const
{
    // Rows below the history's size are past searches and the one after them is the footer, so an
    // empty history has just the tip, in row 0.
    if (row < m_searchHistoryArr.size()) {
        BookSearchHistoryCell::paint(painter, rect, m_searchHistoryArr[row]);
    } else if (m_searchHistoryArr.isEmpty()) {
        Look::drawElidedText(painter, rect, localized("输入关键词，按回车键搜索"), Look::font(13),
                             Look::hintText, Qt::AlignHCenter);
    } else {
        Look::drawElidedText(painter, rect, localized("清除搜索历史"), Look::font(14),
                             QLAppThemeManager::shareManager().colorForButton(), Qt::AlignHCenter);
    }
}

void BookSearchVC::showHistoryTable()
{
    m_resultTable->hide();
    // One row more than the history, for the footer: three searches give four rows.
    m_historyTable->reloadData(int(m_searchHistoryArr.size()) + 1);
    m_historyTable->show();
}

void BookSearchVC::selectHistoryRow(int row)
{
    if (row < m_searchHistoryArr.size()) {
        m_searchTF->setText(m_searchHistoryArr[row]);
        searchSearchContent(m_searchTF->text());
        return;
    }
    // Only the footer gets this far. A tap on the tip comes here too and clears a list that is
    // already empty.
    QLUserCacheManager::clearHistory();
    m_searchHistoryArr.clear();
    showHistoryTable();
}

/// The history shown is the one stored, read as the screen loaded and changed only here since.
void BookSearchVC::updateHistoryDataWithHistory(const QString &text)
{
    moveToFront(m_searchHistoryArr, text);
    QLUserCacheManager::cacheHistories(m_searchHistoryArr);
}

/// Without hits there is one row, which says so.
void BookSearchVC::setupResultTable()
{
    m_resultTable = new ListView;
    m_resultTable->heightForRow = std::bind_front(&BookSearchVC::resultRowHeight, this);
    m_resultTable->paintRow = [this](QPainter &painter, const QRect &rect, int row) {
        if (row < m_session->searchResultArr.size())
            BookSearchCell::paint(painter, rect, m_session->searchResultArr[row]);
        else
            BookSearchNoResultCell::paint(painter, rect, m_session->searchContent);
    };
    m_resultTable->onTap = [this](int row, QPoint) { selectResultRow(row); };
    m_resultTable->onNearEnd = [this] { loadNextPage(); };
    // A pull is a second way to ask for more besides nearing the end, and only one with a negative
    // distance counts.
    m_resultTable->scroller()->onPullEnded = [this](double distance) {
        if (distance < 0)
            loadNextPage();
    };
}

/// The list asks for every row's height again as each page of hits comes, and laying out a hit's
/// text is what takes the time, so each is measured once for a width. Hits are only ever added.
int BookSearchVC::resultRowHeight(int row, int width)
{
    const QList<BookSearchCellItem> &hits = m_session->searchResultArr;
    if (row >= hits.size())
        return BookSearchNoResultCell::height;
    // The exchange stores the new width and gives back the old one, so a changed width throws the
    // heights away and the loop below measures them again as they are asked for.
    if (width != std::exchange(m_measuredWidth, width))
        m_rowHeights.clear();
    // A height stands at its row's index, so gaps are filled in order: with 20 measured, asking
    // for row 25 measures rows 20 to 25.
    while (m_rowHeights.size() <= row)
        m_rowHeights.append(BookSearchCell::height(hits[m_rowHeights.size()], width));
    return m_rowHeights[row];
}

void BookSearchVC::searchSearchContent(const QString &text)
{
    // The running page is cancelled before the session is replaced, so that its callback stops at
    // the token and its hits don't land in the new session.
    cancelPage();
    m_session.reset();
    m_rowHeights.clear();
    // The table is emptied along with the session, since measuring or painting a row reads the
    // session without checking for null.
    m_resultTable->reloadData(0);
    // Takes the focus from the field, so that a later click on the field is a focus change and
    // brings the history back.
    setFocus();

    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        showHistoryTable();
        ViewUtils::showToast("请输入有效关键词");
        return;
    }
    updateHistoryDataWithHistory(trimmed);
    // The history stays up, with the new text at the top, until the first page of hits has been
    // found.
    showHistoryTable();
    // The session is shared because the delegate receives it with a chosen hit and may keep it
    // longer than this screen.
    m_session =
        std::make_shared<BookSearchSession>(trimmed, BookSearchOperator(*m_sourceBook, trimmed));
    // Counts a search with hits once, since loadNextPage passes a completion that does nothing.
    updateResultDataWithSearchContentCompletionBlock([this] {
        if (!m_session->searchResultArr.isEmpty())
            Analytics::event("globalbooksearch_vaildsearch");
    });
}

// Serves a session handed in at construction: its rows are loaded at once, without the drawing in
// turns that showHitsFrom asks for.
void BookSearchVC::showResultTable()
{
    m_historyTable->hide();
    updateResultSeparators();
    m_resultTable->reloadData(std::max(int(m_session->searchResultArr.size()), 1));
    m_resultTable->show();
}

void BookSearchVC::updateResultSeparators()
{
    // The lone notice row gets no line.
    const bool hasHits = !m_session->searchResultArr.isEmpty();
    m_resultTable->setSeparatorColor(hasHits ? Look::separator : QColor(Qt::transparent));
}

/// Drawn for the first time, a page of hits takes longer than a frame, so its rows are drawn off
/// screen in short turns before the list takes them. The list shows first, for its size.
void BookSearchVC::showHitsFrom(int firstNewHit, std::function<void()> shown)
{
    if (m_resultTable->isHidden()) {
        m_historyTable->hide();
        m_resultTable->reloadData(0);
        m_resultTable->show();
        // A layout otherwise waits for the event loop, and the rows need the table's real width to
        // be measured and drawn.
        view()->layout()->activate();
    }
    const int hitCount = int(m_session->searchResultArr.size());
    m_resultTable->reloadDataOnceDrawn(std::max(hitCount, 1), firstNewHit,
                                       [this, shown = std::move(shown)] {
                                           // Left until the new rows are taken, so that the lines
                                           // change together with the rows they belong to.
                                           updateResultSeparators();
                                           shown();
                                       });
}

void BookSearchVC::loadNextPage()
{
    // Nearing the end and a pull can both ask for the same page; two runs from one position would
    // add its hits twice.
    if (!m_session || m_runningPage || m_session->searchOperator.isAtEnd())
        return;
    updateResultDataWithSearchContentCompletionBlock([] {});
}

/// The page counts as searched for until its rows show.
void BookSearchVC::updateResultDataWithSearchContentCompletionBlock(
    std::function<void()> completion)
{
    // The lambdas below hold copies of the token, because m_runningPage may be empty or belong to
    // a newer page by the time they run.
    const CancelToken cancel = m_runningPage.emplace();
    ViewUtils::showProgressViewCanRespond();

    // It is mutable because the search advances the captured copy. The session's own operator
    // stays at the old position until the page is accepted.
    const auto search = [advanced = m_session->searchOperator, cancel]() mutable {
        QList<BookSearchCellItem> hits = advanced.nextPageSearchList(cancel);
        return std::pair(advanced, hits);
    };
    searchQueue().run(this, search, [this, cancel, completion](const auto &page) {
        // Checked before m_session is touched, which a new search may have emptied or replaced.
        if (cancel.isCancelled())
            return;
        // Position and hits change together. A page cancelled before this point is searched again
        // if the session goes on; one cancelled while its rows are being drawn stays in the
        // session, and a later screen can show it.
        m_session->searchOperator = page.first;
        // With 20 hits held and 20 more coming, the new rows are 20 to 39.
        const int firstNewHit = int(m_session->searchResultArr.size());
        m_session->searchResultArr += page.second;
        showHitsFrom(firstNewHit, [this, cancel, completion] {
            if (cancel.isCancelled())
                return;
            m_runningPage.reset();
            ViewUtils::hideProgressView();
            completion();
        });
    });
}

void BookSearchVC::cancelPage()
{
    // The token is taken out first, so a second call finds none and doesn't hide the progress view
    // again.
    if (const std::optional<CancelToken> running = std::exchange(m_runningPage, std::nullopt)) {
        running->cancel();
        ViewUtils::hideProgressView();
    }
}

void BookSearchVC::selectResultRow(int row)
{
    // The notice's row lies past the hits and leads nowhere. A further tap while the screen is
    // leaving would report a second choice.
    if (row >= m_session->searchResultArr.size() || isLeaving())
        return;
    const BookSearchCellItem hit = m_session->searchResultArr[row];
    // Stored in the session, so that a screen opened with it scrolls back to this row.
    m_session->selectedRow = row;
    navigationController()->remove(this);
    m_delegate({hit.chapterIndex, hit.characterInChapter, m_session});
}

} // namespace ql
