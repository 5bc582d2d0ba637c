/*
 * Stacks rows in a column and adds up their heights, which gives the panel's height. A derived
 * panel adds its rows through addRow and fills the layout it gets back.
 */
#include "Reader/Menu/MenuPanel.h"

#include "PageEngine/Controls/MenuLook.h"
#include "Platform/Ui/Gestures.h"
#include "Shell/Controls/Panels.h"

#include <QBoxLayout>

namespace ql {

namespace {

constexpr int widestRow = 620;

} // namespace

MenuPanel::MenuPanel()
    : m_rows(new QWidget(view()))
    , m_column(new QVBoxLayout(m_rows))
{
    setBackgroundColor(MenuLook::background);
    Gesture::shield(this);
    m_column->setContentsMargins(Look::margin, 0, Look::margin, 0);
    m_column->setSpacing(0);
}

QHBoxLayout *MenuPanel::addRow(int height)
{
    if (m_column->count() > 0) {
        auto *line = new Hairline;
        m_column->addWidget(line);
        // The line counts too, or the rows would be given less height than they need.
        m_rowsHeight += line->height();
    }
    auto *row = new QWidget;
    row->setFixedHeight(height);
    m_column->addWidget(row);
    m_rowsHeight += height;

    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    layout->setSpacing(8);
    return layout;
}

void MenuPanel::viewDidLayoutSubviews()
{
    // A panel 1000 wide gets rows of 620 starting at 190; one 400 wide gives them its full width.
    const int rowWidth = std::min(width(), widestRow);
    m_rows->setGeometry((width() - rowWidth) / 2, 0, rowWidth, m_rowsHeight);
}

} // namespace ql
