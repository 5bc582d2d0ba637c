/*
 * Keeps a row of tab buttons, the cursor under it and a strip of album pages in step. A tapped
 * button makes the strip scroll, and each offset the strip reports goes to scrolled(), which works
 * out the selected button, the cursor's place and the pages to load. The pages are created
 * together but stay empty until they come into view. They do no navigation themselves: a chosen
 * album or a request for more comes back through callbacks set here, and this screen pushes the
 * next one.
 */
#include "Audio/Catalogue/QLAudioMainViewController.h"

#include "Audio/Catalogue/OpenAlbum.h"
#include "Audio/Catalogue/QLAudioMoreAlbumViewController.h"
#include "Audio/Catalogue/QLAudioTableViewController.h"
#include "Audio/Player/PagingView.h"
#include "Audio/State/QLAudioDataManager.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/NavigationController.h"
#include "Shell/Extensions/Colors.h"
#include "Shell/Theme/QLAppThemeManager.h"

namespace ql {

namespace {

constexpr int cursorHeight = 2;
/// How wide the cursor is under the last tab once the pages settle there.
constexpr int narrowCursor = 40;
constexpr QColor tabTitleColor = colorWithRGBHex(0x333333);
constexpr QColor lineColor = colorWithRGBHex(0xF5F5F5);

} // namespace

QLAudioMainViewController::QLAudioMainViewController() = default;

const std::array<QStringList, QLAudioMainViewController::tabCount> &
QLAudioMainViewController::categoryArray()
{
    // The position in this table is the tab index, so its order must match tabTitles(). The same
    // index is handed to the page as its tab number.
    static const std::array<QStringList, tabCount> tags{
        QStringList{"都市生活", "官场商战", "浪漫言情", "青春校园"},
        QStringList{"古言宫斗", "穿越架空"},
        QStringList{"玄幻奇幻", "武侠仙侠"},
        QStringList{"恐怖嫌疑", "历史军事", "探索推理", "科幻游戏"},
        QStringList{"文学名著", "诗词散文", "社科经营", "博集天卷", "读客图书", "磨铁阅读",
                    "中信出版", "果麦文化", "正能量有声书"},
    };
    return tags;
}

const std::array<QString, QLAudioMainViewController::tabCount> &
QLAudioMainViewController::tabTitles()
{
    static const std::array<QString, tabCount> titles{"都市言情", "古装言情", "玄幻仙侠",
                                                      "科幻惊悚", "出版"};
    return titles;
}

void QLAudioMainViewController::viewDidLoad()
{
    setBackgroundColor(Look::surface);
    m_scrollview = new QWidget(view());
    Look::setBackground(m_scrollview, Look::surface);
    const QColor theme = QLAppThemeManager::shareManager().colorForButton();
    const QColor selectedText = QLAppThemeManager::shareManager().colorForText();
    for (int tab = 0; tab < tabCount; ++tab) {
        auto *button = new Button(tabTitles().at(size_t(tab)), m_scrollview);
        button->setFontSize(13);
        button->setColors(Button::State::Normal, {.foreground = tabTitleColor});
        button->setColors(Button::State::Selected, {.foreground = selectedText});
        button->setSelected(tab == 0);
        button->onClick([this, tab] { changePage(tab); });
        m_buttonArray.at(size_t(tab)) = button;
    }
    m_line = new QWidget(view());
    Look::setBackground(m_line, lineColor);
    m_cursorView = new QWidget(view());
    Look::setBackground(m_cursorView, theme);

    m_collection = new PagingView(view());
    for (int tab = 0; tab < tabCount; ++tab) {
        auto *page = new QLAudioTableViewController(tab, categoryArray().at(size_t(tab)));
        page->onAlbumChosen = [this](const AudioAlbumPtr &album) {
            openPlayerOnAlbum(album, *this);
        };
        page->onMore = [this, tab](AlbumSortDimension dimension, const QString &title) {
            navigationController()->push(std::make_unique<QLAudioMoreAlbumViewController>(
                tab, categoryArray().at(size_t(tab)), dimension, title));
        };
        m_collection->addPage(page);
        m_subViewControllerArray.at(size_t(tab)) = page;
    }
    m_collection->onScroll = [this](double offset) { scrolled(offset); };
    Analytics::event("audio_audiozone");
    QLBaseViewController::viewDidLoad();
}

void QLAudioMainViewController::viewDidLayoutSubviews()
{
    const int width = view()->width();
    // Whole division: at a width of 377 each button gets 75, and 2 points stay free at the right
    // end.
    const int buttonWidth = width / tabCount;
    m_scrollview->setGeometry(0, 0, width, tabRowHeight);
    for (int tab = 0; tab < tabCount; ++tab)
        m_buttonArray.at(size_t(tab))->setGeometry(tab * buttonWidth, 0, buttonWidth, tabRowHeight);
    m_line->setGeometry(0, tabRowHeight - 1, width, 1);
    m_collection->setGeometry(0, tabRowHeight, width, view()->height() - tabRowHeight);
    // A new width moves the page boundaries without any scrolling, so the cursor and the selection
    // are worked out again.
    scrolled(m_collection->offset());
    loadVisiblePages();
}

void QLAudioMainViewController::viewWillAppear()
{
    setTitle("有声书分类");
}

void QLAudioMainViewController::viewWillDisappear()
{
    QLAudioDataManager &state = QLAudioDataManager::defaultManager();
    state.clearAllPage();
    state.isShowPlayer = false;
}

// Gives the first selected button in tab order. With none selected the result is tabCount, one
// past the last tab, which is no valid index.
int QLAudioMainViewController::selectedTab() const
{
    const auto selected = std::ranges::find_if(m_buttonArray, &Button::isSelected);
    return int(selected - m_buttonArray.begin());
}

void QLAudioMainViewController::changePage(int tab)
{
    // The buttons are set before the scroll starts, and scrolled() sets them again from the
    // offsets that follow.
    for (Button *button : m_buttonArray)
        button->setSelected(button == m_buttonArray.at(size_t(tab)));
    m_collection->scrollToPage(tab);
}

void QLAudioMainViewController::scrolled(double offset)
{
    // The floor of 1 keeps the divisions below from dividing by zero while the view has no width.
    const double pageWidth = std::max(1, view()->width());
    // Adding half a page rounds to the nearest one: with pages of 400, an offset of 199 gives tab
    // 0 and 250 gives tab 1. The clamp covers pulls beyond either end.
    const int nearPage = std::clamp(int((offset + pageWidth / 2) / pageWidth), 0, tabCount - 1);
    if (offset != nearPage * pageWidth) {
        // Between two pages just the nearer and the farther button change. Beyond an end both are
        // the same tab, as at offset -30 where -1 is clamped to 0, and the check below then keeps
        // that tab from being deselected.
        const int farPage = std::clamp(offset > nearPage * pageWidth ? nearPage + 1 : nearPage - 1,
                                       0, tabCount - 1);
        m_buttonArray.at(size_t(nearPage))->setSelected(true);
        if (farPage != nearPage)
            m_buttonArray.at(size_t(farPage))->setSelected(false);
    } else {
        // Resting exactly on a page sets the whole row, which also clears a button left selected
        // by a jump over several pages.
        for (int tab = 0; tab < tabCount; ++tab)
            m_buttonArray.at(size_t(tab))->setSelected(tab == nearPage);
    }
    // The cursor follows the pages a fifth as fast, and narrows as it nears the last tab.
    double x = offset / tabCount;
    double width = pageWidth / tabCount;
    // Narrowing runs over the last page's width of travel. With pages of 400 it starts past offset
    // 1200; at 1400 it is half done, so the 80 wide cursor is 60 wide and starts at 290, not 280.
    // At 1600 it is 40 wide and starts at 340.
    const double lastStart = pageWidth * (tabCount - 1);
    if (offset > lastStart - pageWidth) {
        const double towardsLast =
            std::clamp((offset - (lastStart - pageWidth)) / pageWidth, 0.0, 1.0);
        const double narrowing = (width - narrowCursor) * towardsLast;
        // Moving the start by half of what is lost keeps the cursor centred under its tab.
        x += narrowing / 2;
        width -= narrowing;
    }
    m_cursorView->setGeometry(int(std::lround(x)), tabRowHeight - cursorHeight,
                              int(std::lround(width)), cursorHeight);
    m_cursorView->raise();
    loadVisiblePages();
}

void QLAudioMainViewController::loadVisiblePages()
{
    // Reckoned from the offset, since the pages may not be laid out yet.
    const double width = view()->width();
    if (width <= 0)
        return;
    for (int tab = 0; tab < tabCount; ++tab) {
        const double left = tab * width - m_collection->offset();
        // A page counts as visible when any part of it overlaps the view. With a width of 400 and
        // an offset of 250, tab 0 starts at -250 and tab 1 at 150, so both load, while tab 2 at
        // 550 waits. Asking a loaded page again does nothing.
        if (left < width && left + width > 0)
            m_subViewControllerArray.at(size_t(tab))->loadIfNeeded();
    }
}

} // namespace ql
