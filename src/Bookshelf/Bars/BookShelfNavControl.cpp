/*
 * Builds the shelf screen's navigation items from the model's state and swaps the manage bar with
 * the tab strip. A refresh makes new buttons in the current theme colour, so what an old button
 * remembers, such as the menu button's selected state, has to be carried over by hand. A tap first
 * updates the state kept here, if it changes any, and then goes to the delegate. Screen, buttons
 * and manage bar are held in QPointers, which turn null when those objects are destroyed.
 */
#include "Bookshelf/Bars/BookShelfNavControl.h"

#include "Bookshelf/Bars/QLBookManagerView.h"
#include "Bookshelf/Model/BookShelfDataSource.h"
#include "Foundation/Config/ConfigDefine.h"
#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/NavigationBar.h"
#include "Platform/Ui/Screen.h"
#include "Shell/QLAppDelegateHelper.h"
#include "Shell/Theme/QLAppThemeManager.h"

namespace ql {

namespace {

/// The group's title is a chip tinted with the accent, which a tap renames.
constexpr double titleTint = 0.1;
constexpr double titlePressedTint = 0.2;
constexpr QSize titleSize(150, 30);

RootTabBar *tabBar()
{
    return QLAppDelegateHelper::sharedInstance().currentTabbarVC();
}

QColor buttonColor()
{
    return QLAppThemeManager::shareManager().colorForButton();
}

} // namespace

// The model and the delegate are plain pointers used without a null check, so both have to outlive
// this object.
BookShelfNavControl::BookShelfNavControl(Screen *presentController, BookShelfDataSource *dataSource,
                                         QLBookShelfVCDelegate *delegate)
    : m_presentController(presentController)
    , m_dataSource(dataSource)
    , m_delegate(delegate)
{
    followTheme(presentController, [this] { changeTheme(); });
}

BookShelfNavControl::~BookShelfNavControl() = default;

Button *BookShelfNavControl::makeIconButton(const QString &image, const QString &description,
                                            ShelfNavButton code)
{
    Button *button = Button::withIcon(image, localized(description));
    button->setColor(buttonColor());
    button->setPadding({10, 10});
    button->onClick([this, code] {
        // The selection flips before the delegate is told, so isMenuButtonSelected() already gives
        // the new state when the delegate asks.
        if (code == ShelfNavButton::Menu && m_menuButton)
            m_menuButton->setSelected(!m_menuButton->isSelected());
        if (code == ShelfNavButton::SignIn)
            menuBtnClose();
        if (code == ShelfNavButton::ShowAll) {
            changeTabbarShowStyleAllHidden(true);
            menuBtnClose();
        }
        m_delegate->bookShelfNavButtonClick(code);
    });
    return button;
}

Button *BookShelfNavControl::makeTextButton(const QString &title, ShelfNavButton code)
{
    auto *button = new Button(title);
    button->setColor(buttonColor());
    button->setFontSize(16);
    button->onClick([this, code] {
        if (code == ShelfNavButton::Finish) {
            changeTabbarShowStyleAllHidden(true);
            menuBtnClose();
        }
        m_delegate->bookShelfNavButtonClick(code);
    });
    return button;
}

void BookShelfNavControl::refreshNavBarItem()
{
    if (!m_presentController)
        return;
    NavigationBar *bar = m_presentController->navigationBar();
    RootTabBar *tabs = tabBar();
    if (!m_dataSource->isManaging()) {
        if (tabs)
            tabs->hiddePlayBar(false);
        // Read before the button is replaced: the new one knows nothing of the old one's state,
        // and a theme change would lose the mark of an open menu.
        const bool wasOpen = m_menuButton && m_menuButton->isSelected();
        bar->setTitleView(nullptr);
        if (m_dataSource->isWholeShelf()) {
            bar->setTitle(localized("书架"));
            bar->setLeftItems({});
            m_menuButton = makeIconButton("nav_list", "菜单", ShelfNavButton::Menu);
            m_menuButton->setSelected(wasOpen);
            bar->setRightItems(
                {makeIconButton("signin_nav", "签到", ShelfNavButton::SignIn), m_menuButton});
        } else {
            auto *title = new Button(localized(m_dataSource->currentGroupTitle));
            m_titleBtn = title;
            title->setFontSize(16);
            title->setColors(Button::State::Normal,
                             {buttonColor(), Look::withAlpha(buttonColor(), titleTint)});
            title->setColors(Button::State::Pressed,
                             {buttonColor(), Look::withAlpha(buttonColor(), titlePressedTint)});
            title->setCornerRadius(titleSize.height() / 2.0);
            title->setFixedSize(titleSize);
            title->setAccessibleName("分组名称");
            title->onClick(
                [this] { m_delegate->bookShelfNavButtonClick(ShelfNavButton::GroupTitle); });
            bar->setTitleView(title);
            bar->setLeftItems({makeIconButton("reader_nav_back", "返回", ShelfNavButton::ShowAll)});
            Button *manage = Button::withIcon("manage-group", localized("管理分组"));
            manage->setColor(buttonColor());
            manage->setPadding({10, 10});
            manage->onClick([this] { m_delegate->managerBooks(); });
            bar->setRightItems({manage});
        }
        changeTabbarShowStyleAllHidden(true);
        return;
    }
    if (tabs)
        tabs->hiddePlayBar(true);
    bar->setTitleView(nullptr);
    bar->setTitle("批量管理");
    changeTabbarShowStyleAllHidden(false);
    bar->setLeftItems({makeTextButton(localized("完成"), ShelfNavButton::Finish)});
    m_cheakAllBtn = makeTextButton(localized("全选"), ShelfNavButton::SelectAll);
    bar->setRightItems({m_cheakAllBtn});
    // A count of zero sets the plain manage title and leaves the bar's four buttons disabled, so
    // manage mode starts with nothing to act on.
    refreshSelectedInfoIsLocalFile(0, false);
}

void BookShelfNavControl::layOutManageBar(QRect bounds)
{
    // QRect::bottom() is top + height - 1, hence the + 1. For bounds from y 0 with height 800 the
    // bar starts at 799 + 1 - 60 = 740 and ends flush with the bottom edge.
    managerView()->setGeometry(bounds.x(), bounds.bottom() + 1 - QLBookManagerView::barHeight,
                               bounds.width(), QLBookManagerView::barHeight);
}

void BookShelfNavControl::refreshSelectedInfo()
{
    const QList<BookPtr> selected = m_dataSource->getBookArrFromeBookEditChooseArr();
    // The local flag matters for a single book only. Two imported books give 2 and false, as the
    // manage bar turns detail and comment off for any count but 1.
    const bool isLocal = selected.size() == 1 && selected.first()->isLocalFile;
    refreshSelectedInfoIsLocalFile(selected.size(), isLocal);
}

void BookShelfNavControl::refreshSelectedInfoIsLocalFile(qsizetype count, bool isLocalFile)
{
    // Outside manage mode the title belongs to the shelf or a group and is left alone; the manage
    // bar's counters are refreshed either way.
    if (m_presentController && m_dataSource->isManaging())
        m_presentController->navigationBar()->setTitle(
            count != 0 ? QStringLiteral("已选%1本").arg(count) : QStringLiteral("批量管理"));
    managerView()->refreshSelectedCountIsLocalFile(count, isLocalFile);
}

// The button's selected flag is the record of whether all are selected; the model is not asked. A
// first tap finds it false, selects all and changes the caption to 取消; the next clears the
// selection and puts 全选 back. Outside manage mode a call just clears the selection.
void BookShelfNavControl::setCheakAllBtnStyle()
{
    if (!m_dataSource->isManaging()) {
        m_dataSource->selectAllBooks(false);
        return;
    }
    const bool selectsAll = !(m_cheakAllBtn && m_cheakAllBtn->isSelected());
    m_dataSource->selectAllBooks(selectsAll);
    if (m_cheakAllBtn) {
        m_cheakAllBtn->setSelected(selectsAll);
        m_cheakAllBtn->setText(localized(selectsAll ? "取消" : "全选"));
    }
}

void BookShelfNavControl::changeGroupTitleNow()
{
    // As typed, until the next refresh converts it to the chosen script.
    if (m_titleBtn)
        m_titleBtn->setText(m_dataSource->currentGroupTitle);
}

// True hides the manage bar and shows the tab strip, false does the reverse. The first call
// creates the manage bar, even if only to hide it.
void BookShelfNavControl::changeTabbarShowStyleAllHidden(bool isNormalStyle)
{
    QLBookManagerView *bar = managerView();
    bar->setHidden(isNormalStyle);
    if (RootTabBar *tabs = tabBar())
        tabs->hiddeTabView(!isNormalStyle);
    if (!isNormalStyle)
        bar->raise();
}

void BookShelfNavControl::menuBtnClose()
{
    if (m_menuButton)
        m_menuButton->setSelected(false);
}

bool BookShelfNavControl::isMenuButtonSelected() const
{
    return m_menuButton && m_menuButton->isSelected();
}

// Made on first use as a child of the screen's view, which then owns it. The result is null when
// there is neither a bar nor a screen to put one in, so the layout and refresh calls need a live
// screen.
QLBookManagerView *BookShelfNavControl::managerView()
{
    if (!m_managerView && m_presentController) {
        m_managerView = new QLBookManagerView(m_presentController->view());
        m_managerView->hide();
        m_managerView->mBlock = [this](ShelfBookAction action) {
            m_delegate->QLBookShelfVCDelegateTypeEntity(action, nullptr);
        };
    }
    return m_managerView;
}

void BookShelfNavControl::changeTheme()
{
    // Buttons get their colours when they are made, so a new theme needs a whole refresh. Before
    // the view is loaded there is nothing to recolour.
    if (m_presentController && m_presentController->isViewLoaded())
        refreshNavBarItem();
}

} // namespace ql
