/*
 * Runs the search screen in two modes, chosen by whether the field is empty: hot words and history
 * come from the cache through setupData(), and suggestions come from the server through
 * doSearchString(). Both modes fill the same column of rows by showRows(), which replaces what
 * stood there. A tapped row or the return key first saves the word to the history and then pushes
 * a results page, while a hot word opens its page without being saved. Network answers arrive
 * late, so they look at the field's current text before they change what is visible.
 */
#include "WebStore/Search/SearchVC.h"

#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Text/STTransformer.h"
#include "Network/NetworkService.h"
#include "Network/StoreAddresses.h"
#include "Platform/Core/Queues.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/NavigationBar.h"
#include "Platform/Ui/NavigationController.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Controls/TextInputs.h"
#include "Shell/Extensions/Views.h"
#include "Shell/Theme/ThemedControls.h"
#include "WebStore/Pages/BaseWebVC.h"
#include "WebStore/Search/SearchResultCell.h"

#include <QFontMetrics>
#include <QVBoxLayout>

namespace ql {

namespace {

constexpr int hotWordLeft = 20;
constexpr int hotWordTop = 50;
constexpr int hotWordGap = 10;
constexpr int hotWordHeight = 30;
constexpr int hotWordPadding = 40;
constexpr int belowHotWords = 40;
constexpr int emptyHeaderHeight = 70;

// Kept in one script and passed through localized() at each use, so that setupSTText() can set the
// labels again from the same constants.
const QString noHistory = QStringLiteral("暂无搜索记录");
const QString searchPlaceholder = QStringLiteral("搜索书名、作者");
const QString cancelTitle = QStringLiteral("取消");
const QString everyOneWatchTitle = QStringLiteral("大家都在搜");
const QString searchHistoryTitle = QStringLiteral("搜索历史");
const QString clearTitle = QStringLiteral("清空搜索历史");
const QString noNetwork = QStringLiteral("无网络");

} // namespace

SearchVC::SearchVC() = default;

// Places words from left to right and wraps when one would pass the header's right edge. For
// widths 100, 120 and 150 in a header of 320, the first stands at (20, 50) and the second at (130,
// 50). The third would reach 260 + 150 = 410, so it moves to (20, 90), and the header becomes 90 +
// 30 + 40 = 160 high.
QList<QRect> SearchVC::hotWordFrames(const QList<int> &widths, int headerWidth)
{
    QList<QRect> frames;
    QRect previous;
    for (const int width : widths) {
        QRect frame(hotWordLeft, hotWordTop, width, hotWordHeight);
        // Null only before the first word, as every placed frame has a height.
        if (!previous.isNull()) {
            const int x = previous.x() + previous.width() + hotWordGap;
            frame.moveTo(x + width > headerWidth
                             ? QPoint(hotWordLeft, previous.y() + hotWordHeight + hotWordGap)
                             : QPoint(x, previous.y()));
        }
        frames.append(frame);
        previous = frame;
    }
    const int height =
        previous.isNull() ? emptyHeaderHeight : previous.y() + hotWordHeight + belowHotWords;
    // Appended even when there are no words, so the list is never empty and its last element can
    // be read without a check.
    frames.append(QRect(0, 0, headerWidth, height));
    return frames;
}

// Searching for b with the history a, b, c gives b, a, c. The length is not limited here.
QStringList SearchVC::historyWith(const QStringList &history, const QString &word)
{
    QStringList words = history;
    words.removeAll(word);
    words.prepend(word);
    return words;
}

void SearchVC::viewDidLoad()
{
    // The field and the cancel button are made here, and the two steps below connect to them, so
    // this comes first.
    setupNav();
    setupView();
    setupButtonAction();
    // The words of the last successful request fill the header until the server answers.
    m_hotbooks = QLUserCacheManager::cachedHotbooksActivity();
    setupHotbookView();
    QLBaseViewController::viewDidLoad();
}

void SearchVC::setupNav()
{
    m_searchTF = new TextField(localized(searchPlaceholder), TextField::Shape::Capsule);
    m_searchTF->setImage("search");
    navigationBar()->setTitleView(m_searchTF);
    m_cancelBtn = new Button(localized(cancelTitle));
    navigationBar()->setRightItems({m_cancelBtn});
}

void SearchVC::setupView()
{
    setBackgroundColor(QColor(0xEE, 0xEE, 0xEE));
    connect(m_searchTF, &QLineEdit::textEdited, this, [this] { textFieldEditChanged(); });
    connect(m_searchTF, &QLineEdit::returnPressed, this, [this] { textFieldShouldReturn(); });

    auto *page = new ScrollView;
    fillWith(view(), page);
    m_tableHeadView = new QWidget;
    page->column()->addWidget(m_tableHeadView);
    m_everyOneWatchLabel =
        new Label(localized(everyOneWatchTitle), 14, Look::secondaryText, m_tableHeadView);
    m_everyOneWatchLabel->move(hotWordLeft, 16);
    m_searchHistoryLabel = new Label(localized(searchHistoryTitle), 14, Look::secondaryText);
    m_searchHistoryLabel->setContentsMargins(hotWordLeft, 8, 0, 8);
    page->column()->addWidget(m_searchHistoryLabel);
    m_rows = new QWidget;
    new QVBoxLayout(m_rows);
    m_rows->layout()->setContentsMargins(0, 0, 0, 0);
    m_rows->layout()->setSpacing(0);
    page->column()->addWidget(m_rows);
    m_clearBtn = new QLThemeButtonBordered(localized(clearTitle));
    page->column()->addWidget(m_clearBtn, 0, Qt::AlignHCenter);
    page->column()->addStretch();
}

void SearchVC::setupButtonAction()
{
    m_cancelBtn->onClick([this] {
        m_searchTF->clearFocus();
        if (navigationController())
            navigationController()->pop();
    });
    m_clearBtn->onClick([this] {
        // Storing an empty list clears the history; setupData() then reads it back and shows the
        // status row instead.
        QLUserCacheManager::cachedSearchListActivity({});
        setupData();
    });
}

void SearchVC::setupSTText()
{
    m_searchTF->setPlaceholderText(localized(searchPlaceholder));
    m_cancelBtn->setText(localized(cancelTitle));
    m_everyOneWatchLabel->setText(localized(everyOneWatchTitle));
    // The label is placed by hand and not by a layout, so it has to be resized to its new text
    // here.
    m_everyOneWatchLabel->adjustSize();
    m_searchHistoryLabel->setText(localized(searchHistoryTitle));
    m_clearBtn->setText(localized(clearTitle));
}

void SearchVC::viewWillAppear()
{
    // Clearing from code does not emit textEdited, so the empty-field mode has to be set up
    // explicitly in the next step.
    m_searchTF->clear();
    setupData();
}

void SearchVC::viewDidAppear()
{
    m_searchTF->setFocus();
    getHotbooksWithRequest();
}

void SearchVC::viewDidLayoutSubviews()
{
    // Where the words wrap depends on the width, so the buttons are built again after each layout.
    setupHotbookView();
}

void SearchVC::setupData()
{
    const QStringList history = QLUserCacheManager::cachedSearchListActivity();
    showHotWordsIfAny();
    m_searchHistoryLabel->show();
    m_clearBtn->setVisible(!history.isEmpty());
    // An empty history gives one status row, which cannot be tapped.
    showRows(history.isEmpty() ? QStringList{noHistory} : history, history.isEmpty());
}

void SearchVC::getHotbooksWithRequest()
{
    NetworkService::getHotbooksWithRequestCompletionBlcok(
        whileAlive(this, [this](const NetworkError &error, const ListResult<Hotbook> &result) {
            if (error || !result.isSucceed)
                return;
            // The new list is also cached, so the next search screen starts with it. A failed
            // request leaves both the shown words and the cache alone.
            m_hotbooks = result.resultModel;
            QLUserCacheManager::cachedHotbooksActivity(m_hotbooks);
            setupHotbookView();
            // If the user has begun to type, the header is hidden and stays so; the rebuilt
            // buttons appear once the field is empty again.
            if (m_searchTF->text().isEmpty())
                showHotWordsIfAny();
        }));
}

void SearchVC::showHotWordsIfAny()
{
    // Until the first list arrives, a heading alone would look broken.
    m_tableHeadView->setVisible(!m_hotbooks.isEmpty());
}

void SearchVC::removeHotViewButton()
{
    // Only the buttons are deleted, since the heading label has the same parent and must stay.
    for (Button *button : m_tableHeadView->findChildren<Button *>())
        delete button;
}

int SearchVC::sizeOfTitle(const QString &title)
{
    // Drawn at 14 pixels, measured at 13, so that the buttons keep some air.
    QFont measured;
    measured.setPixelSize(13);
    return QFontMetrics(measured).horizontalAdvance(title);
}

void SearchVC::setupHotbookView()
{
    removeHotViewButton();
    // Each button is 40 wider than its measured word, so a word of 26 gets a button of 66.
    QList<int> widths;
    for (const HotbookPtr &hotbook : m_hotbooks)
        widths.append(sizeOfTitle(localized(hotbook->kw)) + hotWordPadding);
    // Before the first layout the view may still be narrow, so at least 320 is assumed. The result
    // has one element more than there are words, and that last one gives the header's height.
    const QList<QRect> frames = hotWordFrames(widths, std::max(view()->width(), 320));
    for (qsizetype i = 0; i < m_hotbooks.size(); ++i) {
        auto *button = new Button(localized(m_hotbooks[i]->kw), m_tableHeadView);
        button->setFontSize(14);
        button->setColor(QColor(0x55, 0x55, 0x55));
        button->setCornerRadius(hotWordHeight / 2.0);
        button->setColors(Button::State::Normal, {.background = Look::surface});
        button->setGeometry(frames[i]);
        // Captures the entry itself and not its index, because m_hotbooks is replaced when a new
        // list arrives.
        button->onClick([this, hotbook = m_hotbooks[i]] { gotoWebViewWith(*hotbook); });
        // A child added to a parent that is already visible stays hidden until it is shown.
        button->show();
    }
    m_tableHeadView->setFixedHeight(frames.last().height());
}

void SearchVC::textFieldEditChanged()
{
    const QString text = m_searchTF->text();
    if (text.isEmpty()) {
        setupData();
        return;
    }
    m_tableHeadView->hide();
    m_searchHistoryLabel->hide();
    m_clearBtn->hide();
    // Removes the rows of the earlier text at once, so that none can be tapped while the request
    // runs.
    showRows({}, false);
    doSearchString(text);
}

void SearchVC::doSearchString(const QString &text)
{
    // A request goes out on every edit; an answer for an older text is dropped.
    NetworkService::searchkeylistRequestCompletionBlock(
        text,
        whileAlive(this, [this, text](const NetworkError &error, const TextListResult &result) {
            // Only a failed connection is told to the user, and only for the text still in the
            // field; other failures leave the rows empty.
            if (error && error.is(TransportError::ConnectionFailed) && m_searchTF->text() == text) {
                showRows({noNetwork}, true);
                return;
            }
            if (error || !result.isSucceed || m_searchTF->text() != text)
                return;
            showRows(result.resultModel, false);
        }));
}

void SearchVC::textFieldShouldReturn()
{
    const QString text = m_searchTF->text();
    // Text of blanks alone is ignored; anything else is saved and searched exactly as typed, outer
    // blanks included.
    if (text.trimmed().isEmpty())
        return;
    saveSearchList(text);
    gotoSearchWebViewWith(text);
}

void SearchVC::showRows(const QStringList &rows, bool areStatus)
{
    m_dataArr = rows;
    m_rowsAreStatus = areStatus;
    QLayout *column = m_rows->layout();
    // takeAt() hands the item over but does not delete its widget, so both are deleted here.
    while (QLayoutItem *item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QString key = m_searchTF->text();
    for (const QString &word : rows) {
        auto *row = new SearchResultCell;
        // The history is shown with an empty field and so has no key to colour; status rows are
        // never coloured, even while text is typed.
        if (key.isEmpty() || areStatus)
            row->fillItem(word);
        else
            row->searchListItemWithSearchString(word, key);
        if (!areStatus) {
            // The word is copied into the handler, as the list it comes from may be gone by the
            // time of the tap. Saving it moves a word of the history to the front.
            addTagEvenBlock(row, [this, word] {
                saveSearchList(word);
                gotoSearchWebViewWith(word);
            });
        }
        column->addWidget(row);
    }
}

void SearchVC::saveSearchList(const QString &word)
{
    QLUserCacheManager::cachedSearchListActivity(
        historyWith(QLUserCacheManager::cachedSearchListActivity(), word));
}

void SearchVC::gotoWebViewWith(const Hotbook &hotbook)
{
    // The kind in pt decides which field is used: "subject" and "bdu" build their address from
    // ccu, while an entry without a kind is searched by its word kw.
    if (hotbook.pt == "subject")
        openPage(StoreAddress::subject(hotbook.ccu));
    else if (hotbook.pt == "bdu")
        openPage(StoreAddress::bookFromSearch(hotbook.ccu));
    else if (hotbook.pt.isEmpty())
        openPage(StoreAddress::searchResults(hotbook.kw));
    else
        openPage({});
}

void SearchVC::gotoSearchWebViewWith(const QString &word)
{
    openPage(StoreAddress::searchResults(word));
}

void SearchVC::openPage(const QString &address)
{
    m_searchTF->clearFocus();
    auto page = std::make_unique<CommonWebVC>();
    // Set before the push, because the page loads this address as soon as its view loads.
    page->setUrl(address);
    pushOnto(navigationController(), std::move(page));
}

} // namespace ql
