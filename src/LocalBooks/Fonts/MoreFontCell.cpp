/*
 * Shows one font as a button that paints its own card, border and state mark, with a FontPreview
 * laid over it for the text. The state is not stored: a paint asks the font and the reader
 * settings afresh, so a new choice or a finished download needs no more than a repaint.
 */
#include "LocalBooks/Fonts/MoreFontCell.h"

#include "Foundation/Reader/BookReaderSetting.h"
#include "LocalBooks/Fonts/FontPreview.h"
#include "Platform/Ui/Images.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QPainter>

namespace ql {

namespace {

constexpr int cellHeight = 95;
constexpr int markSize = 16;
constexpr int markInset = 8;

} // namespace

MoreFontCell::MoreFontCell(QLFontPtr font)
    : m_font(std::move(font))
{
    // paintEvent does not draw this text; it gives the button a name for accessibility tools.
    setText(fontTitle(*m_font));
    setFixedHeight(cellHeight);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    fillWith(this, new FontPreview(*m_font));
}

QString MoreFontCell::stateImageName() const
{
    // Being in use is tested first, so it wins over both download states.
    if (isFontUsing())
        return "font_tick_selected";
    return m_font->isFontDownloaded() ? "font_tick_selective" : "font_tick_download";
}

bool MoreFontCell::isFontUsing() const
{
    return m_font->isFontUsing(BookReaderSetting::sharedBookReaderSetting().fontFamily);
}

void MoreFontCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor accent = QLAppThemeManager::shareManager().colorForText();
    Look::fillRounded(painter, rect(), Look::cardRadius, Look::surface);
    if (isDown())
        Look::fillRounded(painter, rect(), Look::cardRadius, Look::pressed);
    if (isFontUsing())
        Look::strokeRounded(painter, rect(), Look::cardRadius, accent, 1.5);

    // Top right corner: in a cell 200 wide the mark starts at x = 200 - 8 - 16 = 176.
    const QRect mark(width() - markInset - markSize, markInset, markSize, markSize);
    Images::draw(painter, mark, stateImageName(), isFontUsing() ? accent : Look::hintText);
}

} // namespace ql
