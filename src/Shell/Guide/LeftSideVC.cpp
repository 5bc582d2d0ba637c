/*
 * Builds a side menu with a logo header above a column of rows. viewDidLoad() lays out the column,
 * sets the entries and calls reloadData(), which adds cells until there are enough and then
 * refills them. Cells are never removed, only hidden when there are fewer entries.
 */
#include "Shell/Guide/LeftSideVC.h"

#include "Platform/Ui/Images.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Shell/Controls/Switch.h"

namespace ql {

namespace {

constexpr int headHeight = 120;
constexpr int logoSize = 56;

} // namespace

LeftSideCell::LeftSideCell(QWidget *parent)
    : QWidget(parent)
    , m_titleLable(new Label({}, 16))
    , m_remindSwich(new Switch)
{
    setFixedHeight(rowHeight);
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(Look::margin, 0, Look::margin, 0);
    line->addWidget(m_titleLable);
    // The stretch pushes the switch to the right edge.
    line->addStretch();
    line->addWidget(m_remindSwich);
    m_remindSwich->hide();
}

void LeftSideCell::fillItemAtIndexPath(const LeftSideMode &mode, int row)
{
    m_titleLable->setText(mode.title);
    // The position decides, not the entry: reordering the entries leaves the switch on the first
    // row.
    m_remindSwich->setVisible(row == 0);
}

void LeftSideCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Look::surface);
    // Moving the left edge in by the margin starts the line where the title starts.
    Look::drawHairline(painter, rect().adjusted(Look::margin, 0, 0, 0));
}

LeftSideVC::LeftSideVC() = default;

void LeftSideVC::viewDidLoad()
{
    setBackgroundColor(Look::surface);
    auto *column = new QVBoxLayout(view());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_headView = new QWidget;
    m_headView->setFixedHeight(headHeight);
    Look::setBackground(m_headView, Look::groupedBackground);
    auto *logo = new QLabel;
    logo->setPixmap(Images::named("appicon180", QSize(logoSize, logoSize)));
    auto *head = new QHBoxLayout(m_headView);
    head->addWidget(logo, 0, Qt::AlignCenter);
    column->addWidget(m_headView);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(0);
    column->addLayout(m_rows);
    // Takes up the spare height, so the rows stay together under the header.
    column->addStretch();

    // The entries and m_rows must both be ready before reloadData(), which reads the one and adds
    // cells to the other.
    m_dataArr = {{"追跟提醒"}, {"我要反馈"}, {"关于墨屿"}};
    reloadData();
    QLBaseViewController::viewDidLoad();
}

void LeftSideVC::reloadData()
{
    // With three entries, the first call makes three cells and a second call makes none. Adding a
    // cell to the layout also gives it a parent, as m_rows already belongs to the view's layout.
    while (m_cells.size() < m_dataArr.size()) {
        auto *cell = new LeftSideCell;
        m_rows->addWidget(cell);
        m_cells.append(cell);
    }
    for (qsizetype row = 0; row < m_cells.size(); ++row) {
        m_cells[row]->setVisible(row < m_dataArr.size());
        if (row < m_dataArr.size())
            m_cells[row]->fillItemAtIndexPath(m_dataArr[row], int(row));
    }
}

} // namespace ql
