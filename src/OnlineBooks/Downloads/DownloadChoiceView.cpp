/*
 * Shows a bottom sheet offering further chapters of a book and carries out the choice made on it.
 * loadContent turns the book's allowance into a count for each run button and keeps it in
 * m_counts; a click looks that count up and hands it to the delegate through choose. The sheet
 * itself changes no book. downloadFurtherChapters does that: it raises the permitted count, stores
 * the book and only then queues the downloads. The constructor leaves texts and counts unset, so
 * loadContent has to run before the sheet is shown.
 */
#include "OnlineBooks/Downloads/DownloadChoiceView.h"

#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Text/STTransformer.h"
#include "OnlineBooks/Downloads/BookDownloadManager.h"
#include "OnlineBooks/OnlineBook.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QBoxLayout>
#include <QPainter>

namespace ql {

namespace {

constexpr int buttonHeight = 44;
constexpr int handleWidth = 36;
constexpr int handleHeight = 4;
constexpr QColor handleColor(0xD8, 0xD8, 0xDC);

void styleChoice(Button &button, const QColor &accent)
{
    button.setFixedHeight(buttonHeight);
    button.setFontSize(15);
    button.setCornerRadius(buttonHeight / 2.0);
    button.setColors(Button::State::Normal, {accent, Look::withAlpha(accent, 0.1)});
    button.setColors(Button::State::Pressed, {accent, Look::withAlpha(accent, 0.22)});
    button.setColors(Button::State::Disabled, {Look::disabled, Look::groupedBackground});
}

bool isOnShelf(const Book &book)
{
    return QLUserCacheManager::isBookExistWithBookId(book.bookId());
}

// The finished case is tested first, so an allowance of 0 out of 0, as loadContent uses without a
// book, also lands there.
QString detailOf(const ChapterAllowance &allowance)
{
    if (allowance.remaining() == 0)
        return QString("全书%1章都已可下载").arg(allowance.total);
    if (allowance.permitted == 0)
        return QString("全书共%1章，请选择要下载的章节").arg(allowance.total);
    return QString("已可下载%1章，还有%2章可以下载")
        .arg(allowance.permitted)
        .arg(allowance.remaining());
}

} // namespace

ChapterAllowance chapterAllowanceOf(const Book &book)
{
    // A book that is not on the shelf yet has been offered nothing.
    const BookPtr shelved = QLUserCacheManager::cachedBookWithBookId(book.bookId());
    // The announced count and the loaded list can differ, and the larger one counts: vct 120 with
    // 100 listed chapters gives 120, and so does an empty list with vct 120.
    return {.permitted = shelved ? shelved->noCopyrightDownloadCount() : 0,
            .total = std::max<qsizetype>(book.vct, book.chapters.size())};
}

DownloadChoiceView *DownloadChoiceView::downloadChoiceView()
{
    return new DownloadChoiceView;
}

DownloadChoiceView::DownloadChoiceView()
    : m_title(new Label({}, 17))
    , m_detail(new Label({}, 13, Look::secondaryText))
    , m_wholeButton(new Button)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Look::margin + 8, 24, Look::margin + 8, 28);
    column->setSpacing(0);

    m_title->setBold();
    m_title->setAlignment(Qt::AlignCenter);
    column->addWidget(m_title);
    column->addSpacing(6);
    m_detail->setAlignment(Qt::AlignCenter);
    column->addWidget(m_detail);
    column->addSpacing(20);

    const QColor accent = QLAppThemeManager::shareManager().colorForButton();
    auto *grid = new QHBoxLayout;
    grid->setSpacing(12);
    for (qsizetype i = 0; i < std::ssize(runs); ++i) {
        auto *button = new Button;
        styleChoice(*button, accent);
        // The count is looked up at the click, not captured here, so loadContent can change it
        // later without setting the handler again.
        button->onClick([this, button] { choose(m_counts.value(button)); });
        m_runButtons.append(button);
        grid->addWidget(button, 1);
    }
    column->addLayout(grid);
    column->addSpacing(12);

    m_wholeButton->setFixedHeight(buttonHeight);
    m_wholeButton->setFontSize(16);
    m_wholeButton->setCornerRadius(buttonHeight / 2.0);
    m_wholeButton->setColors(Button::State::Normal, {Qt::white, accent});
    m_wholeButton->setColors(Button::State::Pressed, {Qt::white, accent.darker(115)});
    m_wholeButton->setColors(Button::State::Disabled, {Qt::white, Look::disabled});
    m_wholeButton->onClick([this] { choose(wholeBook); });
    column->addWidget(m_wholeButton);
}

void DownloadChoiceView::loadContent()
{
    const ChapterAllowance allowance = book ? chapterAllowanceOf(*book) : ChapterAllowance{};
    const qsizetype remaining = allowance.remaining();
    m_title->setText(localized(book ? QString("下载《%1》").arg(book->bookName) : QString()));
    m_detail->setText(localized(detailOf(allowance)));

    // The largest count offered so far. With 150 chapters remaining, the runs 100, 200 and 500 are
    // cut to 100, 150 and 150: the first two buttons are enabled, the second reading 150, and the
    // third is disabled because 150 is not more than 150. A disabled button shows its uncut run,
    // here 500.
    qsizetype offered = 0;
    for (qsizetype i = 0; i < m_runButtons.size(); ++i) {
        Button *button = m_runButtons[i];
        const qsizetype count = std::min(runs[i], remaining);
        // A run cut to what remains repeats the one before it.
        const bool isEnabled = count > offered;
        m_counts[button] = count;
        button->setText(localized(QString("后%1章").arg(isEnabled ? count : runs[i])));
        button->setEnabled(isEnabled);
        offered = std::max(offered, count);
    }
    m_wholeButton->setText(localized(QString("下载全本（共%1章）").arg(allowance.total)));
    m_wholeButton->setEnabled(remaining > 0);
    adjustSize();
}

void DownloadChoiceView::choose(qsizetype count)
{
    if (delegate)
        delegate->downloadChoiceViewDidSelectChoice(this, count);
}

void DownloadChoiceView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The card is filled this much taller than the widget, so its lower rounded corners fall
    // outside the widget and are clipped.
    const double radius = Look::cardRadius;
    // Square at the bottom, where the sheet meets the window's edge.
    Look::fillRounded(painter, rect().adjusted(0, 0, 0, int(radius)), radius, Look::surface);
    const QRectF handle((width() - handleWidth) / 2.0, 8, handleWidth, handleHeight);
    Look::fillRounded(painter, handle, handleHeight / 2.0, handleColor);
}

void downloadFurtherChapters(const BookPtr &given, qsizetype count)
{
    const bool onShelf = isOnShelf(*given);
    const BookPtr shelved =
        onShelf ? QLUserCacheManager::cachedBookWithBookId(given->bookId()) : nullptr;
    const BookPtr book = shelved ? shelved : given;
    // Starts from 0 for a book that is not shelved, as chapterAllowanceOf does, so the result
    // matches what the sheet offered.
    const qsizetype base = shelved ? book->noCopyrightDownloadCount() : 0;
    const qsizetype total = std::max<qsizetype>(book->vct, book->chapters.size());
    // wholeBook is negative and must be told apart before any adding. A run stops at the end of
    // the book: 100 permitted plus 200 of 250 gives 250. The inner max keeps a run from lowering a
    // count that already exceeds the total: 300 permitted of 250 stays 300.
    book->setNoCopyrightDownloadCount(count == DownloadChoiceView::wholeBook
                                          ? total
                                          : std::min(base + count, std::max(total, base)));
    if (shelved) {
        book->save();
    } else {
        // The list is dated only if it has chapters; an empty one has yet to be loaded.
        if (!book->chapters.isEmpty())
            book->localChapterUpdateDate = QDateTime::currentDateTime();
        addOnlineBookToBookShelf(book);
    }
    ViewUtils::showToast("已加入下载队列");
    // Comes after the book is stored, because the batch works on the shelf's copy and reads the
    // permitted count there.
    BookDownloadManager::instance().downloadNoCopywriteBook(book);
}

} // namespace ql
