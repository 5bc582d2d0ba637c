/*
 * Paints one row of the shelf list itself and slides that painted content left to uncover a strip
 * of action buttons. The fill methods first call reset, then set texts, badge and covers; painting
 * later reads just those members. m_right is how far the content has moved and drives both the
 * painting and the strip, while m_startingRight is where the present drag began or the last
 * movement ended. A drag, an animation and a direct open or close all lead to setRight, which
 * keeps the two in step.
 */
#include "Bookshelf/List/BookShelfTableViewCell.h"

#include "Bookshelf/Cells/ShelfCellParts.h"
#include "Bookshelf/Grid/CircleProgressView.h"
#include "Bookshelf/Model/OnlineShelf.h"
#include "Foundation/Text/Dates.h"
#include "Foundation/Text/STTransformer.h"
#include "OnlineBooks/OnlineBook.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/Look.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QPainter>

#include <cmath>

namespace ql {

namespace {

constexpr QColor pressedBackground(0xE0, 0xE0, 0xE0);
constexpr QColor buttonBorder(0xDE, 0xDE, 0xDE);
constexpr QColor buttonPressed(0xEE, 0xEE, 0xEE);
// Also the measure for the swipe: the full width of the strip and the distances that decide
// between open and closed are multiples of it.
constexpr int buttonWidth = 72;
constexpr int overshoot = 20;
// Lasts for one leg of the movement. A full open or close has two legs, the overshoot and the
// return, so it takes 400 ms.
constexpr int swipeMs = 200;
// Relative to the top left corner of the moved content, not of the row. The text starts at 92,
// which is this left edge of 16, the width of 60 and another 16 of space.
constexpr QRectF coverRect(16, 14, 60, 80);
constexpr double coverRadius = 4;
constexpr double textLeft = 92;

/// The strip from the right edge: delete and move first, as every row that opens shows them.
constexpr ShelfBookAction stripOrder[] = {ShelfBookAction::Delete, ShelfBookAction::MoveToGroup,
                                          ShelfBookAction::Comment, ShelfBookAction::Detail};

const char *titleOf(ShelfBookAction action)
{
    switch (action) {
    case ShelfBookAction::Delete:
        return "删除";
    case ShelfBookAction::MoveToGroup:
        return "移动";
    case ShelfBookAction::Comment:
        return "评论";
    case ShelfBookAction::Detail:
        return "详情";
    }
    return "";
}

// Prefers the count stored in vct, but never goes below the chapters actually present, nor below
// 1. For example, 120 with 100 chapters gives 120, 50 with 80 chapters gives 80, and 0 with none
// gives 1.
qint64 chapterCount(const Book &book)
{
    const qint64 chapters = book.chapters.size();
    qint64 count = book.vct;
    if (count == 0 || count < chapters)
        count = chapters;
    return std::max<qint64>(count, 1);
}

} // namespace

BookShelfTableViewCell::BookShelfTableViewCell(QWidget *parent)
    : QWidget(parent)
    , m_strip(new QWidget(this))
    , m_percentView(new CircleProgressView(this, 28))
{
    for (auto &loader : m_groupLoaders)
        loader = std::make_unique<CoverLoader>(this);
    for (int i = 0; i < 4; ++i) {
        // m_buttons runs parallel to stripOrder. swipeButton finds a button by that shared index,
        // and layOutButtons shows the first two or all four, so the order of the array decides
        // what a short strip offers.
        const ShelfBookAction action = stripOrder[i];
        auto *button = new Button(localized(titleOf(action)), m_strip);
        button->setFontSize(14);
        button->setColors(Button::State::Normal,
                          {action == ShelfBookAction::Delete ? Qt::white : ShelfCellLook::title,
                           action == ShelfBookAction::Delete ? Look::destructive : Look::surface,
                           buttonBorder});
        button->setColors(
            Button::State::Pressed,
            {ShelfCellLook::title,
             action == ShelfBookAction::Delete ? Look::destructive.darker(115) : buttonPressed,
             buttonBorder});
        // The delegate is read when the button is clicked, so the list can set it after the cell
        // has been built.
        button->onClick([this, action] {
            if (delegate.buttonTapped)
                delegate.buttonTapped(this, action);
        });
        m_buttons[i] = button;
    }
    m_percentView->hide();
    addGesture();
    // The book is passed as a function, not a value, because a reused cell changes its book while
    // this subscription stays.
    followDownloadProgress(
        this, [this] { return m_book; },
        [this](const FileDownloadInfoPtr &info) { refreshDownloadStatusWithDownloadInfo(info); });
    followTheme(this, [this] { update(); });
}

// Gives null for an action that isn't in stripOrder. layOutButtons uses the result for MoveToGroup
// without a check, so that entry has to stay in the array.
Button *BookShelfTableViewCell::swipeButton(ShelfBookAction action) const
{
    for (int i = 0; i < 4; ++i) {
        if (stripOrder[i] == action)
            return m_buttons[i];
    }
    return nullptr;
}

void BookShelfTableViewCell::addGesture()
{
    auto *pan = new PanGesture(this, Qt::Horizontal);
    // Swiping is for books and ads outside the managing mode. A movement that is more vertical
    // than horizontal is refused, which leaves it to the scrolling of the list.
    pan->shouldBegin = [this](const Pan &pan) {
        const bool swipeable =
            m_content == ListCellContent::Book || m_content == ListCellContent::Ad;
        const bool managing = m_cellType == ListCellType::ManageUnselected
                              || m_cellType == ListCellType::ManageSelected;
        return swipeable && !managing
               && std::abs(pan.translation.y()) <= std::abs(pan.translation.x());
    };
    pan->onBegan = [this](const Pan &) {
        m_animator.finish();
        // Taken after the running animation has been brought to its end, so that the drag is
        // measured from where the row then stands.
        m_startingRight = m_right;
    };
    pan->onChanged = [this](const Pan &pan) { panThisCell(pan.translation.x(), false); };
    pan->onEnded = [this](const Pan &pan) { panThisCell(pan.translation.x(), true); };
}

// Ads and local books have two buttons, 144 wide; other books have four, 288 wide. The result
// rests on m_content and m_book, so both must be set before anything is laid out or opened.
int BookShelfTableViewCell::buttonTotalWidth() const
{
    const bool short_ = m_content == ListCellContent::Ad || (m_book && m_book->isLocalFile);
    return (short_ ? 2 : 4) * buttonWidth;
}

// A drag to the left has a negative translation and uncovers more: from 0, a translation of -100
// gives 100. The result is held between 0 and the strip's width, so the overshoot comes from the
// animations and not from the finger.
void BookShelfTableViewCell::panThisCell(double translation, bool ended)
{
    const double width = buttonTotalWidth();
    if (!ended) {
        setRight(std::clamp(m_startingRight - translation, 0.0, width));
        return;
    }
    // From closed, uncovering one button is enough to open. From open, two must still show to stay
    // open: of 288, dragging back 100 leaves 188 and stays open, dragging back 160 leaves 128 and
    // closes. With a strip of 144 the limit equals its width, so any net drag back closes it.
    const double threshold = m_startingRight == 0 ? buttonWidth : 2.0 * buttonWidth;
    if (m_right >= std::min(threshold, width)) {
        m_cellType = ListCellType::Open;
        setConstraintsToShowAllButtonsNotifyDelegateDidOpen(true, true);
    } else {
        m_cellType = ListCellType::Closed;
        resetConstraintContstantsToZeroNotifyDelegateDidClose(true, true);
    }
}

// Doesn't limit its value, as the animations pass through -20 and through the strip's width plus
// 20.
void BookShelfTableViewCell::setRight(double right)
{
    m_right = right;
    layOutButtons();
    update();
}

// Moves in two legs, first past the goal and then back to it. Opening four buttons goes from the
// present position to 308 and then to 288; closing goes to -20 and then to 0. Starting from
// m_right lets a released drag go on without a jump. m_startingRight is renewed at the very end.
void BookShelfTableViewCell::animateTo(double target, double bounce)
{
    const double from = m_right;
    m_animator.run(
        swipeMs, [this, from, bounce](double p) { setRight(interpolate(from, bounce, p)); },
        [this, bounce, target] {
            m_animator.run(
                swipeMs,
                [this, bounce, target](double p) { setRight(interpolate(bounce, target, p)); },
                [this] { m_startingRight = m_right; });
        },
        QEasingCurve::OutCubic);
}

void BookShelfTableViewCell::resetConstraintContstantsToZeroNotifyDelegateDidClose(bool animated,
                                                                                   bool notify)
{
    // The delegate is told before the early return, so the record of open rows is corrected even
    // when the row has nothing left to move.
    if (notify && delegate.cellDidClose)
        delegate.cellDidClose(this);
    // Both values are needed: in a drag that began closed, m_startingRight is 0 while m_right is
    // not, and the row must still be moved back.
    if (m_startingRight == 0 && m_right == 0)
        return;
    if (animated) {
        animateTo(0, -overshoot);
    } else {
        // A running animation would go on setting m_right, so it is stopped before the new
        // position is written.
        m_animator.cancel();
        setRight(0);
        m_startingRight = 0;
    }
}

void BookShelfTableViewCell::setConstraintsToShowAllButtonsNotifyDelegateDidOpen(bool animated,
                                                                                 bool notify)
{
    if (notify && delegate.cellDidOpen)
        delegate.cellDidOpen(this);
    const double width = buttonTotalWidth();
    // A row that already stands fully open isn't animated again, which would make it bounce for no
    // reason.
    if (m_startingRight == width && m_right == width)
        return;
    if (animated) {
        animateTo(width, width + overshoot);
    } else {
        m_animator.cancel();
        setRight(width);
        m_startingRight = width;
    }
}

// Tells the delegate nothing and doesn't animate. The list calls it while filling a row that is
// already recorded as open, so there is no change to report and no movement to show.
void BookShelfTableViewCell::openCell()
{
    m_cellType = ListCellType::Open;
    setConstraintsToShowAllButtonsNotifyDelegateDidOpen(false, false);
}

// Unlike openCell, this answers a tap by the reader: it animates, and the delegate hears of it and
// can forget the row.
void BookShelfTableViewCell::closeCell()
{
    m_cellType = ListCellType::Closed;
    resetConstraintContstantsToZeroNotifyDelegateDidClose(true, true);
}

void BookShelfTableViewCell::layOutButtons()
{
    // The buttons lie under the content along the right edge. The content is painted by the row
    // and its children would cover it, so the strip holds them and is only as wide as the part
    // that the content has uncovered.
    const int uncovered = std::clamp(int(std::ceil(m_right)), 0, width());
    m_strip->setGeometry(width() - uncovered, 0, uncovered, height());
    m_strip->setVisible(uncovered > 0);
    const int shown = buttonTotalWidth() / buttonWidth;
    for (int i = 0; i < 4; ++i) {
        Button *button = m_buttons[i];
        button->setVisible(i < shown);
        // Places are counted from the strip's right end, so the buttons stay still against the row
        // while the strip grows. With 100 uncovered, Delete lies at 28 to 100 and the next at -44
        // to 28, of which the part from 0 on is seen.
        button->setGeometry(uncovered - (i + 1) * buttonWidth, 0, buttonWidth, height());
    }
    // An ad shows the move button as well, but disabled.
    swipeButton(ShelfBookAction::MoveToGroup)->setEnabled(m_content == ListCellContent::Book);
}

void BookShelfTableViewCell::resizeEvent(QResizeEvent *)
{
    layOutButtons();
    m_percentView->setGeometry(rect());
}

// The position is set to 0 before reset, because reset lays out the strip from m_right. The
// animation is cancelled first so that it can't move the row for its next item.
void BookShelfTableViewCell::prepareForReuse()
{
    m_animator.cancel();
    m_right = 0;
    m_startingRight = 0;
    m_isPressed = false;
    reset(ListCellContent::AddItem);
}

// Clears what the former item left, but touches neither m_right nor m_cellType; those belong to
// the callers. Cancelling the loaders keeps a late cover of the former item from landing in the
// new one.
void BookShelfTableViewCell::reset(ListCellContent content)
{
    m_content = content;
    m_book.reset();
    m_title.clear();
    m_stateLine.clear();
    m_recordLine.clear();
    m_badge.clear();
    m_typeLabel.clear();
    m_cover = {};
    m_coverLoader.cancel();
    m_groupBooks.clear();
    m_groupCovers = {};
    for (auto &loader : m_groupLoaders)
        loader->cancel();
    m_percentView->hide();
    layOutButtons();
    update();
}

void BookShelfTableViewCell::fillItemAtIndexPath(const BookPtr &book)
{
    // A null book leaves the cell as it was, with its former contents.
    if (!book)
        return;
    reset(ListCellContent::Book);
    m_book = book;
    m_cellType = ListCellType::Closed;
    m_title = localized(book->bookName);
    setAccessibleName(m_title);
    if (needsDownloadOverlay(*book))
        m_percentView->show();
    // The file type is written on the cover just for a local book that has no picture from either
    // source.
    if (book->coverImageUrl.isEmpty() && book->localFileCoverImagePath().isEmpty()
        && book->isLocalFile)
        m_typeLabel = coverTypeOfBook(*book);
    // Asks for twice the drawn size, 120 by 160 for an area of 60 by 80, which keeps the cover
    // sharp on dense screens. Until it arrives, painting uses the default cover.
    m_coverLoader.load(*book, (coverRect.size() * 2).toSize(), [this](const QImage &image) {
        m_cover = image;
        update();
    });
    // The chapter index starts at 0, so index 4 reads as chapter 5. An invalid date means that the
    // book hasn't been opened yet.
    m_recordLine = book->lastReadDate.isValid()
                       ? localized("%1 阅读至%2章")
                             .arg(DateTool::comparingWithDate(book->lastReadDate))
                             .arg(book->readingChapterIndex + 1)
                       : localized("尚未阅读");
    const qint64 count = chapterCount(*book);
    if (book->isLocalFile) {
        m_badge = localized("本地");
        m_stateLine = localized("本地书，共%1章").arg(count);
    } else if (book->cprs() == CopyrightState::NoCopyright) {
        m_badge = localized("本地");
        m_stateLine =
            localized("总章节%1章，本地已有%2章")
                .arg(count)
                .arg(std::min<qsizetype>(book->noCopyrightDownloadCount(), book->chapters.size()));
    } else if (hasPendingUpdate(*book)) {
        m_badge = localized("有更新");
        m_stateLine = localized("%1更新，更新至第%2章")
                          .arg(DateTool::comparingWithDate(book->serverChapterUpdateDate))
                          .arg(count);
    } else {
        if (isNeedShowOffLineSymbol(*book))
            m_badge = localized("离线");
        else if (book->isRecommendBook)
            m_badge = localized("推荐");
        m_stateLine = book->es == "e" ? localized("已完结，共%1章").arg(count)
                                      : localized("连载中，更新至%1章").arg(count);
    }
    // Needed a second time: reset laid out the strip while m_book was empty, which gives a book
    // four buttons. Now that the book is known, a local one gets its two.
    layOutButtons();
}

void BookShelfTableViewCell::fillGroupAtIndexPath(const ShelfGroup &group)
{
    reset(ListCellContent::Group);
    m_title = group.name;
    m_recordLine = QStringLiteral("共%1本").arg(group.books.size());
    // Keeps at most four books, one for each loader and each slot of the two by two grid. The line
    // above still counts the whole group.
    m_groupBooks = group.books.mid(0, 4);
    setAccessibleName(m_title);
    for (int i = 0; i < m_groupBooks.size(); ++i) {
        m_groupLoaders[i]->load(*m_groupBooks[i], QSize(56, 76), [this, i](const QImage &image) {
            m_groupCovers[i] = image;
            update();
        });
    }
}

// The type must match what the variant holds, since std::get throws otherwise. Each call also
// sends a show event, so filling the same ad again is counted again.
void BookShelfTableViewCell::fillItemWithAdAtIndexPathType(const ShelfAd &ad, ShelfAdType type)
{
    reset(ListCellContent::Ad);
    m_cellType = ListCellType::Closed;
    m_badge = localized("推广");
    // A bare Book that carries just the picture address, so that ads can use the same cover loader
    // as books.
    Book picture;
    if (type == ShelfAdType::Server) {
        const AdvPtr &adv = std::get<AdvPtr>(ad);
        Analytics::event("all_adv_show", "书架推广广告展示");
        // Takes the last picture of the list, or the single address when the list or its last
        // entry is empty. The test for an empty list comes first because last() needs an element.
        picture.coverImageUrl = adv->vcImgUrlList.isEmpty() || adv->vcImgUrlList.last().isEmpty()
                                    ? adv->vcImgUrl
                                    : adv->vcImgUrlList.last();
        m_title = localized(adv->vcAdvName);
        m_recordLine = localized(adv->vcFstTitle);
    } else {
        const QVariantMap &properties = std::get<NativeAdPtr>(ad)->properties;
        Analytics::event("all_adv_show", "本地推广书架广告展示");
        picture.coverImageUrl = properties.value("icon").toString();
        m_title = localized(properties.value("title").toString());
        m_recordLine = localized(properties.value("desc").toString());
    }
    setAccessibleName(m_title);
    m_coverLoader.load(picture, (coverRect.size() * 2).toSize(), [this](const QImage &image) {
        m_cover = image;
        update();
    });
    layOutButtons();
}

void BookShelfTableViewCell::setupAddItem()
{
    reset(ListCellContent::AddItem);
    m_title = localized("添加更多书籍");
    setAccessibleName(m_title);
}

// Belongs after fillItemAtIndexPath, which would set the type back to closed. The progress ring is
// hidden here because that fill may have shown it.
void BookShelfTableViewCell::fillItemWithBookEidt(bool isSelected)
{
    m_percentView->hide();
    m_cellType = isSelected ? ListCellType::ManageSelected : ListCellType::ManageUnselected;
    update();
}

void BookShelfTableViewCell::setPressed(bool pressed)
{
    m_isPressed = pressed;
    update();
}

void BookShelfTableViewCell::refreshDownloadStatusWithDownloadInfo(const FileDownloadInfoPtr &info)
{
    // Changes the badge alone, without a new fill, so the cover and the other lines stay in place.
    showDownloadProgress(*m_percentView, info, m_book, [this] {
        m_badge = localized("离线");
        update();
    });
}

void BookShelfTableViewCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Look::surface);
    // Cuts the fraction off, while layOutButtons rounds up. At 10.4 the content moves by 10 and
    // the strip is 11 wide, so they overlap by a point and no gap opens between them.
    const QRect content = rect().translated(-int(m_right), 0);
    painter.fillRect(content, m_isPressed ? pressedBackground : ShelfCellLook::background);
    paintContent(painter, content);
    Look::drawHairline(painter, content, Qt::BottomEdge, QColor(0xED, 0xED, 0xED));
}

void BookShelfTableViewCell::paintContent(QPainter &painter, const QRect &content) const
{
    const QPointF origin = content.topLeft();
    const QLAppThemeManager &theme = QLAppThemeManager::shareManager();
    if (m_content == ListCellContent::AddItem) {
        Images::draw(painter, QRectF(origin + QPointF(30, 38), QSizeF(32, 32)), "smallplus2",
                     theme.colorForText());
        Look::drawElidedText(painter, QRectF(origin + QPointF(textLeft, 44), QSizeF(200, 20)),
                             m_title, Look::font(15), theme.colorForText());
        return;
    }
    if (m_content == ListCellContent::Group) {
        for (int i = 0; i < m_groupBooks.size(); ++i) {
            // Fills the grid row by row: the fourth cover, with index 3, lies at 47 across and 55
            // down from the content's corner.
            const QRectF slot(origin.x() + 16 + (i % 2) * 31, origin.y() + 14 + (i / 2) * 41, 28,
                              38);
            if (m_groupCovers[i].isNull())
                drawDefaultCover(painter, slot, 2, {});
            else
                drawRoundedCover(painter, slot, 2, m_groupCovers[i]);
            Look::strokeRounded(painter, slot, 2, Look::withAlpha(theme.colorForText(), 0.5), 0.5);
        }
    } else {
        const QRectF cover = coverRect.translated(origin);
        if (m_cover.isNull())
            drawDefaultCover(painter, cover, coverRadius,
                             m_content == ListCellContent::Book ? m_title : QString());
        else
            drawRoundedCover(painter, cover, coverRadius, m_cover);
        if (!m_typeLabel.isEmpty()) {
            painter.setPen(Qt::white);
            painter.setFont(Look::font(10, QFont::Bold));
            painter.drawText(cover.adjusted(0, 0, 0, -6), Qt::AlignHCenter | Qt::AlignBottom,
                             m_typeLabel);
        }
    }
    // The comparison relies on both managing values coming after the closed and open ones in the
    // enum. The 48 leaves room for the mark: 12 of space, 24 of mark and 12 to the edge.
    const double right = content.right() - (m_cellType >= ListCellType::ManageUnselected ? 48 : 16);
    const QFont titleFont = Look::font(16, QFont::Medium);
    const QString badge = m_badge.isEmpty() ? QString() : QStringLiteral(" - %1").arg(m_badge);
    const int badgeWidth = QFontMetrics(Look::font(12)).horizontalAdvance(badge);
    const double titleTop = m_content == ListCellContent::Group ? 32 : 18;
    // The badge's width is taken off first, so a long title is shortened and the badge still fits.
    const QRectF title(origin.x() + textLeft, origin.y() + titleTop,
                       right - origin.x() - textLeft - badgeWidth, 22);
    Look::drawElidedText(painter, title, m_title, titleFont, ShelfCellLook::title);
    if (!badge.isEmpty()) {
        // The badge follows the title as drawn, which an ellipsis may have made shorter.
        const double used = QFontMetricsF(titleFont).horizontalAdvance(
            Look::elidedLine(m_title, titleFont, title.width()));
        // The colour is chosen by the badge's text, so these words must stay the same as those the
        // fill methods and the download callback set.
        const bool isGreen = m_badge == localized("本地") || m_badge == localized("离线");
        Look::drawElidedText(
            painter, QRectF(title.left() + used, title.top() + 3, badgeWidth + 4, 18), badge,
            Look::font(12), isGreen ? ShelfCellLook::onDevice : ShelfCellLook::notice);
    }
    const double lineWidth = right - origin.x() - textLeft;
    if (m_content == ListCellContent::Group) {
        Look::drawElidedText(painter, QRectF(origin.x() + textLeft, origin.y() + 60, lineWidth, 18),
                             m_recordLine, Look::font(13), ShelfCellLook::info);
        // A group has no state line and no selection mark, so it ends here.
        return;
    }
    Look::drawElidedText(painter, QRectF(origin.x() + textLeft, origin.y() + 48, lineWidth, 18),
                         m_stateLine, Look::font(13), ShelfCellLook::info);
    Look::drawElidedText(painter, QRectF(origin.x() + textLeft, origin.y() + 70, lineWidth, 18),
                         m_recordLine, Look::font(13), ShelfCellLook::info);
    if (m_cellType >= ListCellType::ManageUnselected) {
        const bool selected = m_cellType == ListCellType::ManageSelected;
        Images::draw(painter, QRectF(right + 12, origin.y() + 42, 24, 24),
                     selected ? "shelf_style_selected" : "shelf_style_selective",
                     selected ? theme.colorForText() : Look::hintText);
    }
}

} // namespace ql
