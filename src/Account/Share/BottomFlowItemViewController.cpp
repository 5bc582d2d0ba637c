/*
 * Shows a list of items as a card at the bottom of the window, with a cancel button beneath it.
 * The sheet is handed to the prompt tool under one fixed identifier, and a pick, the cancel
 * button, going back and a tap outside all end in closeMenu, which hides it by that identifier.
 * The cells are created once when the view loads; rows, spacing and positions are worked out again
 * from the current size at every layout.
 */
#include "Account/Share/BottomFlowItemViewController.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Dialogs/PromptShowTool.h"
#include "Shell/Extensions/Views.h"

#include <QBoxLayout>

#include <cmath>

namespace ql {

namespace {

inline const QString identifier = QStringLiteral("QLBottomFlowItemViewControllerIdentifier");

constexpr int sideMargin = 12;
constexpr int panelInset = 10;
// Distance from the top of one row to the top of the next, including rowGap. A cell is therefore
// int(98.5 - 15) = 83 high.
constexpr double rowHeight = 98.5;
constexpr double rowGap = 15;
constexpr int radius = 10;
constexpr int cancelHeight = 50;
constexpr int iconSize = 52;

/// An item's round icon above its caption.
class BottomFlowItemCollectionCell : public QWidget
{
public:
    BottomFlowItemCollectionCell()
        : m_itemBtn(new Button)
        , m_itemTitleLabel(new Label({}, 12, Look::secondaryText))
    {
        setFixedSize(BottomFlowItemViewController::itemWidth, int(rowHeight - rowGap));
        m_itemBtn->setFixedSize(iconSize, iconSize);
        // Half of the button's side as the radius makes it a circle.
        m_itemBtn->setCornerRadius(iconSize / 2.0);
        m_itemBtn->setPadding({0, 0});
        m_itemBtn->setColors(Button::State::Normal, {Look::text, Look::groupedBackground});
        m_itemBtn->setColors(Button::State::Pressed, {Look::text, Look::pressed});
        m_itemTitleLabel->setAlignment(Qt::AlignCenter);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 4, 0, 0);
        column->setSpacing(8);
        column->addWidget(m_itemBtn, 0, Qt::AlignHCenter);
        column->addWidget(m_itemTitleLabel);
        column->addStretch();
    }

    void fillCellWithImgTitleWithBlock(const QString &image, const QString &title,
                                       std::function<void()> block)
    {
        m_itemBtn->setImage(image, 26);
        m_itemBtn->setAccessibleName(localized(title));
        m_itemTitleLabel->setText(localized(title));
        // The caption answers a tap as the icon does.
        addTagEvenBlock(this, block);
        // The block may be moved only here, after addTagEvenBlock has been given its copy; the
        // other way round, the caption would get an empty function.
        m_itemBtn->onClick(std::move(block));
    }

private:
    Button *m_itemBtn;
    Label *m_itemTitleLabel;
};

} // namespace

BottomFlowItemViewController::BottomFlowItemViewController(
    QList<QLBottomItem> items, BottomFlowItemViewControllerDelegate delegate)
    : m_showingItems(std::move(items))
    , m_delegate(std::move(delegate))
{
    setNavigationBarHidden(true);
    setBackgroundColor(Look::scrim);
}

void BottomFlowItemViewController::showBottomFlowItemsVCDelegate(
    const QList<QLBottomItem> &items, BottomFlowItemViewControllerDelegate delegate)
{
    PromptShowTool::shareTool().showPromptViewControllerInContainerWithIdentifier(
        new BottomFlowItemViewController(items, std::move(delegate)), identifier);
}

void BottomFlowItemViewController::closeMenu()
{
    PromptShowTool::shareTool().hidePromptViewControllerWithIdentifier(identifier);
}

// Going back closes the sheet without telling the delegate of a pick.
bool BottomFlowItemViewController::goBack()
{
    closeMenu();
    return true;
}

// At a screen width of 375 the usable width is 375 - 44 = 331. Three items need 246, so they take
// one row of height 83.5 and a spacing of 85 / 2 - 0.5 = 42. Five items need 410, so they take two
// rows of height 182, and the spacing stays null.
BottomFlowItemViewController::Arrangement
BottomFlowItemViewController::arrangementForItems(qsizetype count, double screenWidth)
{
    const double usable = screenWidth - (sideMargin + panelInset) * 2;
    Arrangement arrangement;
    // Even an empty list counts as one row, which keeps the height positive.
    arrangement.rows = std::max(1, int(std::ceil(double(count) * itemWidth / usable)));
    arrangement.height = rowHeight * arrangement.rows - rowGap;
    // At least two items are needed, as the spacing is divided by the number of gaps.
    if (arrangement.rows <= 1 && count > 1) {
        const double spacing = (usable - double(itemWidth) * double(count)) / double(count - 1);
        // Half a pixel is taken off only where more than that is there, so this step cannot bring
        // the spacing down to zero or below.
        arrangement.spacing = spacing > 0.5 ? spacing - 0.5 : spacing;
    }
    return arrangement;
}

void BottomFlowItemViewController::viewDidLoad()
{
    m_menuView = new Card(view(), Look::surface, radius);
    m_menuPanel = new QWidget(m_menuView);
    for (const QLBottomItem &item : m_showingItems) {
        auto *cell = new BottomFlowItemCollectionCell;
        cell->setParent(m_menuPanel);
        // The item is captured by value, so the handler does not depend on the list. The delegate
        // runs before closeMenu because it receives a reference to this sheet, which has to be
        // alive during the call.
        cell->fillCellWithImgTitleWithBlock(item.itemIcon, item.itemTitle, [this, item] {
            if (m_delegate)
                m_delegate(*this, item);
            closeMenu();
        });
        m_cells.append(cell);
    }

    auto *cancel = new Button(localized("取消"), view());
    cancel->setFixedHeight(cancelHeight);
    cancel->setFontSize(17);
    cancel->setCornerRadius(radius);
    cancel->setColors(Button::State::Normal, {Look::text, Look::surface});
    cancel->setColors(Button::State::Pressed, {Look::text, Look::groupedBackground});
    cancel->onClick([this] { closeMenu(); });
    m_cancelBtn = cancel;
    // A tap beside the panels closes the sheet too.
    auto *tap = new TapGesture(view());
    tap->onTap = [this](QPointF point) {
        // The gap of 8 pixels between the card and the cancel button belongs to neither, so a tap
        // there closes the sheet as well.
        if (!m_menuView->geometry().contains(point.toPoint())
            && !m_cancelBtn->geometry().contains(point.toPoint()))
            closeMenu();
    };
    QLBaseViewController::viewDidLoad();
}

void BottomFlowItemViewController::viewDidLayoutSubviews()
{
    layOutItems();
}

// Builds upwards from the bottom edge: the cancel button, a gap of 8, then the card. In a view of
// 375 by 667 with three items, the button starts at y = 605, the card is 84 + 20 + 12 = 116 high,
// and so it starts at 481.
void BottomFlowItemViewController::layOutItems()
{
    const int width = view()->width();
    const Arrangement arrangement = arrangementForItems(m_cells.size(), width);
    const int panelWidth = width - sideMargin * 2;
    const int usable = panelWidth - panelInset * 2;
    // The extra 12 is split by the offset of 6 given to the inner panel below, which leaves about
    // 6 more above the items and 6 more beneath them.
    const int panelHeight = int(std::ceil(arrangement.height)) + panelInset * 2 + 12;
    const int bottom = view()->height() - sideMargin;
    m_cancelBtn->setGeometry(sideMargin, bottom - cancelHeight, panelWidth, cancelHeight);
    m_menuView->setGeometry(sideMargin, m_cancelBtn->y() - 8 - panelHeight, panelWidth,
                            panelHeight);
    m_menuPanel->setGeometry(panelInset, panelInset + 6, usable, int(arrangement.height));

    // At least one, even in a very narrow window, because the loop below divides by it.
    const int perRow = std::max(1, usable / itemWidth);
    // Without a given spacing, a full row is spread over the usable width: at 331 four cells fit,
    // and the 3 pixels left make a spacing of 1.
    const double spacing = arrangement.spacing.value_or(
        perRow > 1 ? double(usable - perRow * itemWidth) / (perRow - 1) : 0);
    for (int index = 0; index < m_cells.size(); ++index) {
        const int row = index / perRow;
        const int column = index % perRow;
        m_cells[index]->move(int(column * (itemWidth + spacing)), int(row * rowHeight));
    }
}

} // namespace ql
