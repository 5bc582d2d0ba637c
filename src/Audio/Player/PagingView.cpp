/*
 * Moves a strip of side-by-side pages by one number, the offset in pixels from the first page.
 * Drags and animated scrolls both pass through setOffset(), which stores the offset, places the
 * pages and then calls the listeners. When a drag ends, settle() picks the page to rest on and
 * scrollToPage() takes the strip there.
 */
#include "Audio/Player/PagingView.h"

#include "Platform/Ui/Gestures.h"

#include <QResizeEvent>

namespace ql {

namespace {

constexpr int settleMs = 300;
/// A flick faster than this, in points per second, goes on to the next page.
constexpr double flickSpeed = 300;

} // namespace

PagingView::PagingView(QWidget *parent)
    : QWidget(parent)
    , m_pan(new PanGesture(this, Qt::Horizontal))
{
    m_pan->shouldBegin = [this](const Pan &) { return m_isScrollEnabled && width() > 0; };
    m_pan->onBegan = [this](const Pan &) {
        // A running animation would go on writing its own offsets against the finger.
        m_animator.cancel();
        m_dragStart = m_offset;
    };
    m_pan->onChanged = [this](const Pan &pan) {
        const double widest = double(width()) * (pageCount() - 1);
        setOffset(std::clamp(m_dragStart - pan.translation.x(), 0.0, widest));
    };
    m_pan->onEnded = [this](const Pan &pan) { settle(pan.velocity.x()); };
}

void PagingView::addPage(QWidget *page)
{
    page->setParent(this);
    m_pages.append(page);
    layOutPages();
    page->show();
}

int PagingView::currentPage() const
{
    return width() > 0 ? int((m_offset + width() / 2.0) / width()) : 0;
}

void PagingView::scrollToPage(int index, Animated animated)
{
    // Without pages the upper bound stays 0, as std::clamp() needs a range that is not reversed.
    index = std::clamp(index, 0, std::max(0, pageCount() - 1));
    const double from = m_offset;
    const double to = double(index) * width();
    if (animated == Animated::No) {
        m_animator.cancel();
        setOffset(to);
        return;
    }
    m_animator.run(settleMs, [this, from, to](double progress) {
        setOffset(interpolate(from, to, progress));
    });
}

void PagingView::setScrollEnabled(bool enabled)
{
    m_isScrollEnabled = enabled;
}

// A leftward flick has a negative velocity. With pages 400 wide, a drag from 400 to 500 flicked at
// -500 is still nearest to page 1, where it started, so the target becomes 2. Past the middle the
// nearest page is already 2, and the flick adds no further page.
void PagingView::settle(double velocity)
{
    int target = currentPage();
    const double start = double(m_dragStart) / std::max(1, width());
    if (velocity < -flickSpeed && target <= int(start))
        target = int(start) + 1;
    else if (velocity > flickSpeed && target >= int(std::ceil(start)))
        target = int(std::ceil(start)) - 1;
    scrollToPage(target);
}

void PagingView::setOffset(double offset)
{
    m_offset = offset;
    layOutPages();
    if (onScroll)
        onScroll(offset);
    // Only an exact page boundary counts as fully in view, and m_shownPage keeps a drag that
    // returns to the same page from being reported again.
    if (width() > 0 && std::fmod(offset, width()) == 0) {
        const int shown = int(offset / width());
        if (std::exchange(m_shownPage, shown) != shown && onPageShown)
            onPageShown(shown);
    }
}

void PagingView::layOutPages()
{
    for (qsizetype i = 0; i < m_pages.size(); ++i) {
        QWidget *page = m_pages.at(i);
        const int left = int(std::lround(double(i) * width() - m_offset));
        page->setGeometry(left, 0, width(), height());
        // Pages out of view are hidden, so that what they animate stops.
        page->setVisible(left < width() && left + width() > 0);
    }
}

void PagingView::resizeEvent(QResizeEvent *event)
{
    // Keeps the nearest page in view: offset 800 at width 400 is page 2, which at width 500 lies
    // at 1000.
    const int oldWidth = event->oldSize().width();
    if (oldWidth > 0)
        m_offset = std::round(m_offset / oldWidth) * width();
    layOutPages();
}

} // namespace ql
