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
constexpr int rowHeight = 40;
constexpr QColor matchColor(0xF5, 0x68, 0x1C);
constexpr QColor rowColor(0x66, 0x66, 0x66);

const QString noHistory = QStringLiteral("暂无搜索记录");
const QString noNetwork = QStringLiteral("无网络");

bool isThreeByteCharacter(QChar character)
{
    return character.unicode() >= 0x800 && !character.isSurrogate();
}

} // namespace

SearchVC::SearchVC() = default;

QList<QRect> SearchVC::hotWordFrames(const QList<int> &widths, int headerWidth)
{
    QList<QRect> frames;
    QRect previous;
    for (const int width : widths) {
        QRect frame(hotWordLeft, hotWordTop, width, hotWordHeight);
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
    frames.append(QRect(0, 0, headerWidth, height));
    return frames;
}

QStringList SearchVC::historyWith(const QStringList &history, const QString &word)
{
    QStringList words = history;
    words.removeAll(word);
    words.prepend(word);
    return words;
}

std::pair<qsizetype, qsizetype> SearchVC::matchedRun(const QString &item, const QString &key)
{
    qsizetype start = 0;
    qsizetype matched = 0;
    qsizetype taken = 0;
    bool isFirst = true;
    for (const QChar character : key) {
        if (!isThreeByteCharacter(character))
            break;
        ++taken;
        const qsizetype found = item.indexOf(character, start + matched);
        if (found >= 0) {
            if (isFirst) {
                start = found;
                isFirst = false;
                ++matched;
            } else if (found == start + taken - 1) {
                ++matched;
            }
        }
        if (matched != taken)
            break;
    }
    if (start + matched > item.size())
        matched = 0;
    return {start, matched};
}

void SearchVC::viewDidLoad()
{
    setBackgroundColor(QColor(0xEE, 0xEE, 0xEE));
    m_searchTF = new TextField(localized("搜索书名、作者"), TextField::Shape::Capsule);
    m_searchTF->setImage("search");
    navigationBar()->setTitleView(m_searchTF);
    auto *cancel = new Button(localized("取消"));
    cancel->onClick([this] {
        if (navigationController())
            navigationController()->pop();
    });
    navigationBar()->setRightItems({cancel});
    connect(m_searchTF, &QLineEdit::textEdited, this, [this] { textFieldEditChanged(); });
    connect(m_searchTF, &QLineEdit::returnPressed, this, [this] { textFieldShouldReturn(); });

    auto *page = new ScrollView;
    fillWith(view(), page);
    m_tableHeadView = new QWidget;
    page->column()->addWidget(m_tableHeadView);
    auto *everyOneWatch =
        new Label(localized("大家都在搜"), 14, Look::secondaryText, m_tableHeadView);
    everyOneWatch->move(hotWordLeft, 16);
    m_searchHistoryLabel = new Label(localized("搜索历史"), 14, Look::secondaryText);
    m_searchHistoryLabel->setContentsMargins(hotWordLeft, 8, 0, 8);
    page->column()->addWidget(m_searchHistoryLabel);
    m_rows = new QWidget;
    new QVBoxLayout(m_rows);
    m_rows->layout()->setContentsMargins(0, 0, 0, 0);
    m_rows->layout()->setSpacing(0);
    page->column()->addWidget(m_rows);
    m_clearBtn = new QLThemeButtonBordered(localized("清空搜索历史"));
    m_clearBtn->onClick([this] {
        QLUserCacheManager::cachedSearchListActivity({});
        setupData();
    });
    page->column()->addWidget(m_clearBtn, 0, Qt::AlignHCenter);
    page->column()->addStretch();

    m_hotbooks = QLUserCacheManager::cachedHotbooksActivity();
    setupHotbookView();
    QLBaseViewController::viewDidLoad();
}

void SearchVC::viewWillAppear()
{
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
    setupHotbookView();
}

void SearchVC::setupData()
{
    const QStringList history = QLUserCacheManager::cachedSearchListActivity();
    showHotWordsIfAny();
    m_searchHistoryLabel->show();
    m_clearBtn->setVisible(!history.isEmpty());
    showRows(history.isEmpty() ? QStringList{noHistory} : history, history.isEmpty());
}

void SearchVC::getHotbooksWithRequest()
{
    NetworkService::getHotbooksWithRequestCompletionBlcok(
        whileAlive(this, [this](const NetworkError &error, const ListResult<Hotbook> &result) {
            if (error || !result.isSucceed)
                return;
            m_hotbooks = result.resultModel;
            QLUserCacheManager::cachedHotbooksActivity(m_hotbooks);
            setupHotbookView();
            if (m_searchTF->text().isEmpty())
                showHotWordsIfAny();
        }));
}

void SearchVC::showHotWordsIfAny()
{
    // Until the first list arrives, a heading alone would look broken.
    m_tableHeadView->setVisible(!m_hotbooks.isEmpty());
}

void SearchVC::setupHotbookView()
{
    for (Button *button : m_tableHeadView->findChildren<Button *>())
        delete button;
    QFont measured;
    measured.setPixelSize(13);
    const QFontMetrics metrics(measured);
    QList<int> widths;
    for (const HotbookPtr &hotbook : m_hotbooks)
        widths.append(metrics.horizontalAdvance(localized(hotbook->kw)) + hotWordPadding);
    const QList<QRect> frames = hotWordFrames(widths, std::max(view()->width(), 320));
    for (qsizetype i = 0; i < m_hotbooks.size(); ++i) {
        auto *button = new Button(localized(m_hotbooks[i]->kw), m_tableHeadView);
        button->setFontSize(14);
        button->setColor(QColor(0x55, 0x55, 0x55));
        button->setCornerRadius(hotWordHeight / 2.0);
        button->setColors(Button::State::Normal, {.background = Look::surface});
        button->setGeometry(frames[i]);
        button->onClick([this, hotbook = m_hotbooks[i]] { gotoWebViewWith(*hotbook); });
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
    showRows({}, false);
    NetworkService::searchkeylistRequestCompletionBlock(
        text,
        whileAlive(this, [this, text](const NetworkError &error, const TextListResult &result) {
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
    while (QLayoutItem *item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QString key = m_searchTF->text();
    for (const QString &word : rows) {
        QString title = localized(word).toHtmlEscaped();
        if (!key.isEmpty() && !areStatus) {
            const auto [start, length] = matchedRun(word, key);
            const QString shown = localized(word);
            title = shown.first(start).toHtmlEscaped()
                    + QString("<span style=\"color:%1\">%2</span>")
                          .arg(matchColor.name(), shown.sliced(start, length).toHtmlEscaped())
                    + shown.sliced(start + length).toHtmlEscaped();
        }
        // The match is coloured, which the application's own label does not draw.
        auto *row = new QLabel;
        row->setFont(Look::font(15));
        row->setTextFormat(Qt::RichText);
        row->setStyleSheet(QString("color: %1").arg(rowColor.name()));
        row->setText(title);
        row->setFixedHeight(rowHeight);
        row->setContentsMargins(hotWordLeft, 0, hotWordLeft, 0);
        if (!areStatus) {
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
    auto *page = new CommonWebVC;
    page->setUrl(address);
    if (navigationController())
        navigationController()->push(page);
    else
        delete page;
}

} // namespace ql
