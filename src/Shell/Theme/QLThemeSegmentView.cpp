/*
 * Lays out title buttons of equal width in a row and paints a bar beneath the selected one. A tap
 * selects its index and then reports the old and the new one, while selectSegmentAtIndex alone
 * moves the bar without a report. The bar's place is kept as a fractional index that the animation
 * drives and paintEvent turns into pixels.
 */
#include "Shell/Theme/QLThemeSegmentView.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Button.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QPainter>

#include <utility>

namespace ql {

namespace {

/// A title's cell is as wide as the widest title, and at least this.
constexpr int cellWidth = 42;
constexpr int cellGap = 35;
constexpr int viewHeight = 40;
constexpr int barThickness = 2;
constexpr int slideMs = 350;
constexpr QColor restingTitle(0x99, 0x99, 0x99);

} // namespace

QLThemeSegmentView::QLThemeSegmentView(const QStringList &titles, int selectedIndex,
                                       QWidget *parent)
    : QWidget(parent)
{
    loadContent(titles, selectedIndex);
    followTheme(this, [this] { colorTitles(); });
}

void QLThemeSegmentView::loadContent(const QStringList &titles, int selectedIndex)
{
    qDeleteAll(std::exchange(m_buttons, {}));
    // Starts again from the minimum, or cells widened by earlier titles would never shrink.
    m_cellWidth = cellWidth;
    for (int index = 0; index < titles.size(); ++index) {
        auto *button = new Button(localized(titles.at(index)), this);
        button->setFontSize(16);
        button->onClick([this, index] { handleTitleViewBtnAction(index); });
        button->show();
        m_cellWidth = std::max(m_cellWidth, button->sizeHint().width());
        m_buttons.append(button);
    }
    // A second pass, since the widest title is known only once all buttons exist. Three cells of
    // 42 start at 0, 77 and 154, which makes the view 196 wide.
    for (int index = 0; index < m_buttons.size(); ++index)
        m_buttons[index]->setGeometry(pitch() * index, 0, m_cellWidth, viewHeight);
    setFixedSize(m_buttons.isEmpty() ? 0 : m_buttons.last()->x() + m_cellWidth, viewHeight);

    // A slide still under way would overwrite the bar position set below.
    m_slide.cancel();
    m_selectedIndex = selectedIndex;
    m_barPosition = selectedIndex;
    colorTitles();
    update();
}

int QLThemeSegmentView::pitch() const
{
    return m_cellWidth + cellGap;
}

void QLThemeSegmentView::selectSegmentAtIndex(int index)
{
    if (index < 0 || index >= m_buttons.size())
        return;
    m_selectedIndex = index;
    colorTitles();
    // Starts from where the bar is now, so that a tap during a slide does not make it jump.
    m_slide.run(slideMs, [this, from = m_barPosition](double progress) {
        m_barPosition = interpolate<double>(from, m_selectedIndex, progress);
        update();
    });
}

void QLThemeSegmentView::paintEvent(QPaintEvent *)
{
    // A single title leaves nothing to choose, so it gets no bar.
    if (m_buttons.size() < 2)
        return;
    QPainter painter(this);
    Look::fillRounded(
        painter,
        {pitch() * m_barPosition, viewHeight - barThickness, double(m_cellWidth), barThickness}, 1,
        QLAppThemeManager::shareManager().colorForButton());
}

void QLThemeSegmentView::handleTitleViewBtnAction(int index)
{
    // Read first, since the next call overwrites it. A tap on the selected title reports the same
    // index twice.
    const int previous = m_selectedIndex;
    selectSegmentAtIndex(index);
    if (segmentViewDidMoveFromToIndex)
        segmentViewDidMoveFromToIndex(previous, index);
}

void QLThemeSegmentView::colorTitles()
{
    const QColor accent = QLAppThemeManager::shareManager().colorForText();
    for (int index = 0; index < m_buttons.size(); ++index)
        m_buttons.at(index)->setColor(index == m_selectedIndex ? accent : restingTitle);
}

} // namespace ql
