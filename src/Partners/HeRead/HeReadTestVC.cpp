/*
 * Tries the HeRead site by hand from one table: each row gives a button, and the row's index
 * travels from the press through menuBlock to request(). There two rows run actions of their own,
 * adding books and signing in by SMS, while the rest fill a request, send it through
 * HeReadNetworkService and put the answer in the text box. The covers of added books arrive later
 * and go to the books on the shelf, not to this screen.
 */
#include "Partners/HeRead/HeReadTestVC.h"

#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Notifications.h"
#include "Partners/HeRead/HeReadNetworkService.h"
#include "Platform/Core/Queues.h"
#include "Platform/Services/TextMessages.h"
#include "Platform/Ui/Button.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Dialogs/MessageComposeVC.h"
#include "Shell/Dialogs/ViewUtils.h"

#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace ql {

namespace {

using namespace HeReadNetworkService;

constexpr int buttonHeight = 40;
constexpr int buttonGap = 10;
constexpr int sideMargin = 50;
constexpr QColor buttonColor(0xE5, 0x3A, 0x3A);

// The site's test book and chapters, and the value that goes with them.
constexpr QLatin1String testBook("200000001");
constexpr QLatin1String testChapter("1000001");
constexpr QLatin1String secondTestChapter("1000004");
constexpr QLatin1String testCm("M3000001");

/// A page of the site and the fields of its request, or an action of the screen.
struct Row
{
    const char16_t *title;
    // Null for the two rows that request() takes out before it reads the path. The others need a
    // path and a callable fill, since both are used unchecked.
    const char *path;
    std::function<void(HeReadRequest &)> fill;
};

// The order matters: a row's position is the index of its button, and addBooksRow and smsRow name
// two of these positions.
const QList<Row> &rows()
{
    static const QList<Row> rows{
        {u"添加图书", nullptr, {}},
        {u"激活页面", "/sso/p/activedata.jsp?", [](HeReadRequest &r) { r.layout = "9"; }},
        {u"作品详情", "/r/p/viewdata.jsp?", [](HeReadRequest &r) { r.bid = testBook; }},
        {u"目录页面", "/r/p/catalogdata.jsp?",
         [](HeReadRequest &r) {
             r.bid = testBook;
             r.orderType = "asc";
             r.page = "1";
             r.pageSize = "50";
         }},
        {u"作品章节内容", "/r/bid/cid/index.htm?",
         [](HeReadRequest &r) {
             // The path equals Page::chapter, so the service moves bid and cid into it: the
             // request goes to /r/200000001/1000001/index.htm? with page, cm and vt as parameters.
             r.page = "1";
             r.bid = testBook;
             r.cid = testChapter;
             r.cm = testCm;
         }},
        {u"订购页面", "/r/bid/cid.htm?",
         [](HeReadRequest &r) {
             // This path is Page::chapterShort, which gives /r/200000001/1000004.htm? with cm and
             // vt as parameters.
             r.bid = testBook;
             r.cid = secondTestChapter;
             r.cm = testCm;
         }},
        {u"需要充值的订购页面", "/r/p/buydata.jsp?",
         [](HeReadRequest &r) {
             r.bid = testBook;
             r.cid = secondTestChapter;
         }},
        {u"作品状态和连载更新接口", "/r/p/statusdata.jsp?",
         [](HeReadRequest &r) {
             r.bid = testBook;
             r.cid = secondTestChapter;
         }},
        {u"退出登录", "", [](HeReadRequest &) {}},
        {u"搜索", "/r/p/SearchInterface.jsp?",
         [](HeReadRequest &r) {
             r.kw = QStringLiteral("阳光");
             r.ot = "1";
             r.it = "1";
             r.st = "1";
             r.ssr = "3";
             r.page = "1";
         }},
        {u"包月页面", "/r/p/MonthlyInterface.jsp?",
         [](HeReadRequest &r) {
             r.pageSize = "10";
             r.ftl_type = "3";
             r.nid = "sdf";
         }},
        {u"我的空间", "/r/p/myspacedata.jsp?", [](HeReadRequest &) {}},
        {u"充值", "/r/p/BuyTicketInterface.jsp?", [](HeReadRequest &r) { r.bt = "100"; }},
        {u"积分兑换", "/r/p/ChangeScoreInterface.jsp?", [](HeReadRequest &r) { r.bt = "100"; }},
        {u"最近阅读", "/r/p/SysBookmarkInterface.jsp?",
         [](HeReadRequest &r) {
             r.pageSize = "20";
             r.page = "1";
         }},
        {u"消费", "/r/p/consumedata.jsp?",
         [](HeReadRequest &r) {
             r.startTime = "20150915101010";
             r.endTime = "20150916101010";
         }},
        {u"评论列表", "/r/p/commentdata.jsp?",
         [](HeReadRequest &r) {
             r.bid = testBook;
             r.page = "1";
         }},
        {u"短信测试", nullptr, {}},
        {u"验证一键登录", "", [](HeReadRequest &) {}},
    };
    return rows;
}

// Positions in rows(), counted from 0. A new row ahead of the SMS row moves that one from 17 to
// 18, and the constant has to follow, or a press on it would go on to call its empty fill.
constexpr int addBooksRow = 0;
constexpr int smsRow = 17;

QString textOfAnswer(const std::optional<QJsonObject> &answer)
{
    return answer ? QString::fromUtf8(QJsonDocument(*answer).toJson(QJsonDocument::Indented))
                  : QStringLiteral("(null)");
}

// The id goes into bid, while the number that the site knows goes into heid, which takeCoverOf()
// sends as the bid of its request.
BookPtr testBookOf(qint64 id, const QString &name, const QString &heid, const QString &cheid)
{
    auto book = std::make_shared<Book>();
    book->bookName = name;
    book->bid = id;
    book->heid = heid;
    book->cheid = cheid;
    book->bookSource = BookSourceType::HeRead;
    book->setCprs(CopyrightState::Partner);
    book->ext = "txt";
    return book;
}

/// The site names the book's cover among its details. The book takes it unless it has left the
/// shelf meanwhile, and the shelf, which may be showing the book already, shows it anew.
void takeCoverOf(const BookPtr &book)
{
    HeReadRequest request;
    request.bid = book->heid;
    getHeReadWithUrlRequestCompletionBlcok(
        baseAddress() + Page::bookInformation, request,
        [book](const NetworkError &error, const std::optional<QJsonObject> &answer) {
            const QString cover = answer ? (*answer)["coverUrl"].toString() : QString();
            // Compares pointers, not numbers: should another object stand in the cache under this
            // number by now, the cover for this one is dropped.
            if (error || cover.isEmpty()
                || QLUserCacheManager::cachedBookWithBookId(book->bookId()) != book)
                return;
            // A relative cover such as /img/a.jpg is completed with the site's address; an
            // absolute one keeps its own host.
            book->coverImageUrl = QUrl(baseAddress()).resolved(QUrl(cover)).toString();
            book->save();
            NotificationCenter::post(kOnlineBookShelfUpdatedNotificaton);
        });
}

} // namespace

HeReadTestVC::HeReadTestVC()
{
    setTitle("和阅读测试");
}

void HeReadTestVC::viewDidLoad()
{
    QLBaseViewController::viewDidLoad();
    setupViews();
    setupButtonClick();
}

void HeReadTestVC::setupViews()
{
    m_scrollView = new ScrollView(view());
    QVBoxLayout *column = m_scrollView->column();
    column->setContentsMargins(sideMargin, buttonGap, sideMargin, 0);
    column->setSpacing(buttonGap);
    for (int index = 0; index < rows().size(); ++index) {
        auto *button = new Button(QString::fromUtf16(rows()[index].title));
        button->setColors(Button::State::Normal,
                          {.foreground = Qt::white, .background = buttonColor});
        button->setColors(Button::State::Pressed,
                          {.foreground = Qt::white, .background = buttonColor.darker(120)});
        button->setFixedHeight(buttonHeight);
        // menuBlock is read at the press, not now, so the buttons follow whichever block was set
        // last.
        button->onClick([this, index] {
            if (menuBlock)
                menuBlock(index);
        });
        column->addWidget(button);
    }
    m_textV = new QPlainTextEdit;
    m_textV->setReadOnly(true);
    m_textV->setStyleSheet("QPlainTextEdit { color: red; background: white; font-size: 16px; }");
    // Taken once, from the height at loading; a later layout sets the geometry of the scroll view
    // alone.
    m_textV->setMinimumHeight(view()->height());
    column->addSpacing(buttonGap);
    column->addWidget(m_textV);
}

void HeReadTestVC::viewDidLayoutSubviews()
{
    if (m_scrollView)
        m_scrollView->setGeometry(view()->rect());
}

void HeReadTestVC::setupButtonClick()
{
    // A later call of bookShelfMenuClick() replaces this block, and the buttons then no longer
    // reach request().
    bookShelfMenuClick([this](int index) { request(index); });
}

void HeReadTestVC::request(int index)
{
    if (index == addBooksRow) {
        addTestBooks();
        return;
    }
    if (index == smsRow) {
        trySmsSignIn();
        return;
    }
    const Row &row = rows()[index];
    HeReadRequest request;
    row.fill(request);
    const QString address = *row.path ? baseAddress() + row.path : QString();
    // The request is tied to the application and may end after this screen has gone, hence
    // whileAlive. The error is passed over: a failed request shows as (null), just like an empty
    // body.
    getHeReadWithUrlRequestCompletionBlcok(
        address, request,
        whileAlive(this, [this](const NetworkError &, const std::optional<QJsonObject> &answer) {
            showAnswer(textOfAnswer(answer));
        }));
}

void HeReadTestVC::addTestBooks()
{
    for (const BookPtr &book : {testBookOf(88000001, "和阅读按章购买", "200000001", "M3000001"),
                                testBookOf(880000002, "和阅读整本购买", "200000002", "M3000002")}) {
        // Cached before the cover is asked for, because the handler in takeCoverOf() drops the
        // cover of a book that it does not find there.
        QLUserCacheManager::cacheBookWithBookIdBook(book->bookId(), book);
        takeCoverOf(book);
    }
    showAnswer("已添加两本测试书");
}

void HeReadTestVC::trySmsSignIn()
{
    // Without a request record the address gets vt=9 alone. A failure leaves the text box as it
    // was.
    getHeReadWithUrlRequestCompletionBlcok(
        baseAddress() + Page::signInData, std::nullopt,
        whileAlive(this, [this](const NetworkError &error,
                                const std::optional<QJsonObject> &answer) {
            if (error || !answer)
                return;
            // The code signs in whoever sends it: it is shown nowhere.
            const QString smsTo = (*answer)["smsTo"].toString();
            // The recipient comes from the answer, so it has to equal the number in the settings
            // before a message is made out to it. With no number set, each answer ends here.
            if (!isServiceNumber(smsTo)) {
                showAnswer("短信号码不是和阅读的服务号码");
                return;
            }
            if (!TextMessages::canSendText()) {
                ViewUtils::showAlertWithMessageConfirmBtnTitleCancelBtnTitleAlertTitleConfirmBlock(
                    "该设备不支持短信功能", "确定", {}, "提示", {});
                return;
            }
            auto composer = std::make_unique<MessageComposeVC>(QStringList{smsTo},
                                                               (*answer)["cmccContent"].toString());
            composer->setTitle("一键登录");
            // Ownership moves away here and leaves the pointer empty, so the title has to be set
            // first.
            present(std::move(composer));
        }));
}

void HeReadTestVC::showAnswer(const QString &text)
{
    // Replaces the answer before it and shows markup as plain characters. The box exists only from
    // setupViews() on.
    m_textV->setPlainText(text);
}

} // namespace ql
