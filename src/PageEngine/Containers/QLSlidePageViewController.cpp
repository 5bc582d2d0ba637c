/*
 * Scrolls a column of pages, where m_offset is how much of the first one lies above the top edge.
 * Drags and the touchpad call scrollBy directly, while wheel notches, arrow keys, flicks and page
 * turns reach it in steps through glideBy. scrollBy fetches neighbours before it moves and drops
 * pages that have left the view, then layOutRows places the rest. That ends in
 * refreshReadingSchedule, which keeps the bars in step and tells of a new current page.
 */
#include "PageEngine/Containers/QLSlidePageViewController.h"

#include "PageEngine/Containers/Touchpad.h"
#include "PageEngine/Pages/BookLabelCTView.h"
#include "PageEngine/Pages/BookPageVC.h"
#include "PageEngine/Pages/ReaderBottomView.h"
#include "PageEngine/Pages/ReaderTopView.h"
#include "PageEngine/Pagination/PageGeometry.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Images.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace ql {

namespace {

using enum TurnDirection;

/// For a notch of the wheel or an arrow key.
constexpr int stepDistance = 96;
constexpr int stepMs = 180;
constexpr int pageTurnMs = 320;

constexpr int coastMs = 1300;
// In pixels per second. A flick glides for a quarter of its speed times 1.3 seconds, so these
// bounds mean about 39 and 1950 pixels.
constexpr qreal slowestFlick = 120;
constexpr qreal fastestFlick = 6000;

constexpr QSize tipSize(140, 140);
constexpr int tipFadeInMs = 250;
constexpr int tipStayMs = 500;
constexpr int tipFadeOutMs = 500;

} // namespace

QLSlidePageViewController::QLSlidePageViewController(QWidget *parent)
    : PXPageViewControllerProtocol(parent)
    , m_tableView(new QWidget(this))
    , m_topView(new ReaderTopView(this))
    , m_bottomView(new ReaderBottomView(this))
{
    layOutRows();
    addGestures();
    m_tipTimer.setSingleShot(true);
    m_tipTimer.callOnTimeout(this, [this] {
        fadeTo(m_maloperationTipsView, 0, tipFadeOutMs, [this] { m_maloperationTipsView->hide(); });
    });
}

void QLSlidePageViewController::addGestures()
{
    auto *drag = new PanGesture(this, Qt::Vertical);
    drag->onBegan = [this](const Pan &) {
        m_glide.cancel();
        m_dragged = 0;
    };
    drag->onChanged = [this](const Pan &pan) {
        const int dragged = -qRound(pan.translation.y());
        // The translation counts from the start of the drag, so the part already scrolled is taken
        // off: totals of 30 and then 50 scroll by 30 and then 20.
        scrollBy(dragged - std::exchange(m_dragged, dragged));
    };
    drag->onEnded = [this](const Pan &pan) {
        // A quartic ease-out sets off at four times its mean speed, which must be the flick's.
        const qreal speed = std::clamp(-pan.velocity.y(), -fastestFlick, fastestFlick);
        if (std::abs(speed) > slowestFlick)
            glideBy(qRound(speed * coastMs / 4000), Glide::Coast);
    };

    // A press on coasting text stops it, and is no tap for the screen.
    auto *brake = new TapGesture(this);
    brake->shouldReceive = [this](QPointF) {
        const bool isCoasting = m_glide.isRunning() && m_glideKind == Glide::Coast;
        if (isCoasting)
            m_glide.cancel();
        return isCoasting;
    };

    auto *maloperationGesture = new PanGesture(this, Qt::Horizontal);
    maloperationGesture->shouldBegin = [](const Pan &pan) { return pan.translation.y() == 0; };
    maloperationGesture->onEnded = [this](const Pan &) { showMaloperationTip(); };
}

void QLSlidePageViewController::setViewController(BookPageVC *page)
{
    if (!page)
        return;
    m_glide.cancel();
    // The array is emptied first and the page may come from it, so that one is spared and taken in
    // again by hold.
    for (BookPageVC *held : std::exchange(m_pageArray, {})) {
        if (held != page)
            discard(held);
    }
    m_offset = 0;
    hold(page, Forward);
    layOutRows();
}

void QLSlidePageViewController::appendViewController(BookPageVC *page)
{
    while (m_pageArray.size() > 1)
        discard(m_pageArray.takeLast());
    // Measured before the new page joins the rows: with a first row of 700 and an offset of 200,
    // the new top is 500 away.
    const int distance = heightOfRows() - m_offset;
    hold(page, Forward);
    layOutRows();
    glideBy(distance, Glide::PageTurn);
}

void QLSlidePageViewController::insertViewController(BookPageVC *page)
{
    hold(page, Backward);
    // The offset grows by the new row, so the text in sight stays where it is until the glide
    // carries the view up to the top of the new page.
    m_offset += rowHeight(page);
    layOutRows();
    glideBy(-m_offset, Glide::PageTurn);
}

bool QLSlidePageViewController::turnPage(TurnDirection direction)
{
    if (m_glideKind == Glide::PageTurn)
        m_glide.finish();
    // Going back from the middle of a page leads to its own top first. The base class fetches a
    // neighbour only when no held page will do.
    if (direction == Backward && m_offset > 0)
        glideBy(-m_offset, Glide::PageTurn);
    else if (direction == Forward && m_pageArray.size() > 1)
        glideBy(rowHeight(m_pageArray.front()) - m_offset, Glide::PageTurn);
    else
        return PXPageViewControllerProtocol::turnPage(direction);
    return true;
}

bool QLSlidePageViewController::turnByKey(const QKeyEvent &key)
{
    if (key.key() != Qt::Key_Down && key.key() != Qt::Key_Up)
        return PXPageViewControllerProtocol::turnByKey(key);
    glideBy(key.key() == Qt::Key_Down ? stepDistance : -stepDistance, Glide::Step);
    return true;
}

void QLSlidePageViewController::wheelEvent(QWheelEvent *event)
{
    if (!isFromTouchpad(*event)) {
        // A full notch is 120, so it scrolls 96 pixels, and a finer wheel that reports 40 and no
        // pixels scrolls 32. Turning the wheel up gives a positive angle, hence the minus.
        glideBy(-event->angleDelta().y() * stepDistance / QWheelEvent::DefaultDeltasPerStep,
                Glide::Step);
        return;
    }
    // A touchpad is smooth already.
    m_glide.cancel();
    scrollBy(-event->pixelDelta().y());
}

/// A chapter's last page keeps the full height, which sets the chapters apart.
int QLSlidePageViewController::rowHeight(const BookPageVC *page) const
{
    const int full = std::max(1, m_tableView->height());
    const bool runsOn = page->pageType == BookPageType::Content && page->displayView()
                        && page->rangeInChapter().end() < page->contentStr.chapter.text.size();
    if (!runsOn)
        return full;
    // Half the view is the least a row gets: in a view of 800, lines that end at 730 give 730, and
    // lines that end at 300 give 400.
    return std::max(qRound(page->displayView()->ctvLines().bottom()), full / 2);
}

int QLSlidePageViewController::heightOfRows() const
{
    int total = 0;
    for (const BookPageVC *page : m_pageArray)
        total += rowHeight(page);
    return total;
}

void QLSlidePageViewController::hold(BookPageVC *page, TurnDirection side)
{
    adopt(page, m_tableView);
    m_pageArray.insert(side == Forward ? m_pageArray.size() : 0, page);
    // Queued, since a page tells of each step of a reload and has its height only after the last.
    connect(page, &BookPageVC::changed, this, &QLSlidePageViewController::layOutRows,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

bool QLSlidePageViewController::askForViewController(TurnDirection side)
{
    BookPageVC *page =
        neighbourOf(side == Forward ? m_pageArray.back() : m_pageArray.front(), side);
    if (!page)
        return false;
    hold(page, side);
    announce(page);
    // Measured after the announcement, so a height that this changed is the one counted. Without
    // the shift the text in sight would jump down by a row.
    if (side == Backward)
        m_offset += rowHeight(page);
    return true;
}

int QLSlidePageViewController::scrollBy(int distance)
{
    if (m_pageArray.isEmpty() || distance == 0)
        return 0;
    const int visible = m_tableView->height();
    int moved = distance;
    if (distance > 0) {
        // In a view of 700 with two rows of 700 and an offset of 600, only 100 is left below. A
        // scroll by 200 fetches a third row, moves the offset to 800, then drops the first row and
        // leaves 100.
        while (heightOfRows() - m_offset - visible < distance && askForViewController(Forward)) {
        }
        // Rows may end above the bottom edge, which makes the rest negative. It then counts as 0,
        // so a forward scroll never moves back.
        moved = std::clamp(heightOfRows() - m_offset - visible, 0, distance);
        m_offset += moved;
        while (m_pageArray.size() > 1 && m_offset >= rowHeight(m_pageArray.front())) {
            m_offset -= rowHeight(m_pageArray.front());
            discard(m_pageArray.takeFirst());
        }
    } else {
        while (m_offset < -distance && askForViewController(Backward)) {
        }
        moved = std::max(-m_offset, distance);
        m_offset += moved;
        while (m_pageArray.size() > 1
               && heightOfRows() - rowHeight(m_pageArray.back()) >= m_offset + visible) {
            discard(m_pageArray.takeLast());
        }
    }
    layOutRows();
    return moved;
}

void QLSlidePageViewController::glideBy(int distance, Glide kind)
{
    // Quick notches of the wheel add up.
    if (kind == Glide::Step && m_glideKind == Glide::Step && m_glide.isRunning())
        distance += m_glideRemaining;
    m_glideKind = kind;
    m_glideRemaining = distance;

    // Each frame scrolls whatever separates the rest from its planned value. At half of 100 that
    // is 50; if just 20 gave way, 80 remain, and at three quarters the next frame asks for 55.
    const auto step = [this, distance](double progress) {
        // What a loading chapter held up is made good in a later frame.
        m_glideRemaining -= scrollBy(m_glideRemaining - qRound(distance * (1 - progress)));
    };
    const auto done = [this] { emit didFinishAnimating(true); };
    if (kind == Glide::Coast)
        m_glide.run(coastMs, step, done, QEasingCurve::OutQuart);
    else
        m_glide.run(kind == Glide::Step ? stepMs : pageTurnMs, step, done);
}

void QLSlidePageViewController::layOutRows()
{
    const int band = PageGeometry::barHeight;
    m_topView->setGeometry(0, 0, width(), band);
    // Row heights derive from this widget's height, so it has to be sized before the rows are
    // placed.
    m_tableView->setGeometry(rect().adjusted(0, band, 0, -band));
    m_bottomView->setGeometry(0, height() - band, width(), band);

    int top = -m_offset;
    for (BookPageVC *page : std::as_const(m_pageArray)) {
        page->setGeometry(0, top, width(), rowHeight(page));
        top += page->height();
    }
    refreshReadingSchedule();
}

void QLSlidePageViewController::refreshReadingSchedule()
{
    const BookPageVC *page = currentViewController();
    if (!page)
        return;
    m_topView->updateBookNameLabelWithBookName(page->bookName);
    m_topView->updateChapterNameLabelWithChapterName(page->chapterName);
    m_bottomView->updatePageLabelWithPageString(page->pageLabel());
    // Layout runs on each scroll, so the signal is sent just when the page differs. The exchange
    // comes first, so a slot that causes another layout does not set it off again.
    if (std::exchange(m_reportedPage, page) != page)
        emit currentPageChanged();
}

void QLSlidePageViewController::updateThemeThemeImage(const QColor &color, const QImage &image)
{
    m_backgroundImage = image;
    m_topView->updateThemeColor(color);
    m_bottomView->updateThemeColor(color);
    // A null image paints nothing, so Qt must then still clear the background itself.
    setAttribute(Qt::WA_OpaquePaintEvent, !image.isNull());
    update();
}

void QLSlidePageViewController::paintEvent(QPaintEvent *)
{
    QPainter(this).drawImage(rect(), m_backgroundImage);
}

void QLSlidePageViewController::resizeEvent(QResizeEvent *)
{
    layOutRows();
}

void QLSlidePageViewController::showMaloperationTip()
{
    if (!m_maloperationTipsView) {
        m_maloperationTipsView = new QLabel(this);
        m_maloperationTipsView->setObjectName("maloperationTipsView");
        m_maloperationTipsView->setAlignment(Qt::AlignCenter);
        m_maloperationTipsView->setPixmap(Images::named("ver", tipSize));
        setOpacity(m_maloperationTipsView, 0);
    }
    m_maloperationTipsView->setGeometry(rect());
    m_maloperationTipsView->show();
    fadeTo(m_maloperationTipsView, 1, tipFadeInMs);
    m_tipTimer.start(tipStayMs);
}

} // namespace ql
