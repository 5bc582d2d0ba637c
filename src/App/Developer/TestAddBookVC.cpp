#include "App/Developer/TestAddBookVC.h"

#include "Account/SexChoose/SexChooseVC.h"
#include "App/Developer/DeveloperReaderMenuVC.h"
#include "App/Developer/RequestSeries.h"
#include "Bookshelf/Header/QLBookShelfTopVC.h"
#include "Foundation/Account/UserManager2.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Device/UUIDHandler.h"
#include "Foundation/Text/STTransformer.h"
#include "Network/Downloads/ResumableDownload.h"
#include "Platform/Ui/AppWindow.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/NavigationController.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Navigation/AppDelegate.h"
#include "Shell/Theme/QLAppThemeManager.h"
#include "WebStore/NetSource/NetSourceDownloadManager.h"

#include <QCoreApplication>
#include <QGridLayout>

namespace ql {

namespace {

constexpr QLatin1String testBookId("33608");

/// A download page, then one book as a text file and as an archive, each from two mirrors.
constexpr const char *servedDownloads[] = {
    "/downloads/lighthouse.html",       "/downloads/lighthouse.txt",
    "/mirror/downloads/lighthouse.txt", "/downloads/lighthouse.rar",
    "/mirror/downloads/lighthouse.rar",
};

Button *makeTestButton(const QString &title)
{
    auto *button = new Button(title);
    button->setFontSize(14);
    button->setCornerRadius(6);
    button->setColors(Button::State::Normal, {Look::text, Look::groupedBackground});
    button->setColors(Button::State::Pressed, {Look::text, Look::pressed});
    button->setColors(Button::State::Selected, {QLAppThemeManager::shareManager().colorForButton(),
                                                Look::groupedBackground});
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setFixedHeight(40);
    return button;
}

} // namespace

void startNetSourceTestDownload(const QString &address, const QString &fileName)
{
    constexpr std::chrono::seconds probeTimeout(10);
    ResumableDownload::probe(
        QUrl(address), probeTimeout, qApp, [fileName](const ResumableDownload::Probe &answer) {
            if (answer.error)
                return;
            const NetSourceDownloadItemPtr item =
                NetSourceDownloadItem::netSourceDownloadItemWithHttpHeaderDownloadUrl(
                    answer.headers, answer.finalUrl.toString(QUrl::FullyEncoded));
            item->setFileName(fileName);
            NetSourceDownloadManager::shareManager()->startDownloadItem(item);
        });
}

TestAddBookVC::TestAddBookVC() = default;

QStringList TestAddBookVC::downloadLinks()
{
    const QString host =
        Config::serviceHost("developerTestDownloadHost", Config::LocalService::OpenWeb);
    QStringList links;
    for (const char *path : servedDownloads)
        links.append(host + path);
    return links;
}

void TestAddBookVC::viewDidLoad()
{
    setTitle(localized("开发测试"));
    setBackgroundColor(Look::surface);
    auto *column = new QVBoxLayout(view());
    column->setContentsMargins(Look::margin, Look::margin, Look::margin, Look::margin);
    column->setSpacing(Look::margin / 2);
    m_bidLabel = new Label(testBookId, 14, Look::secondaryText);
    const UserPtr user = UserManager2::cachedUser();
    m_userNameLabel = new Label(user ? user->un : QString(), 14, Look::secondaryText);
    column->addWidget(m_bidLabel);
    column->addWidget(m_userNameLabel);
    m_readerBtn = makeTestButton(localized("阅读菜单"));
    m_readerBtn->setSelected(true);
    m_readerBtn->onClick([this] { handleReaderBtn(m_readerBtn); });
    column->addWidget(m_readerBtn);
    m_buttons = new QGridLayout;
    m_buttons->setSpacing(Look::margin / 2);
    column->addLayout(m_buttons);
    column->addStretch();

    addButton("清除钥匙串", [this] { clearKeyChainBtnTapped(); });
    addButton("签到日历图", [this] { btn1ButtonTapped(); });
    addButton("书架顶栏", [this] { button3Tapped(); });
    addButton("下载测试", [this] { btn4Tapped(); });
    addButton("重读书架", [this] { btn5Tapped(); });
    addButton("阅读偏好", [this] { btn6Tapped(); });
    addButton("和阅读测试", [this] { btn7Tapped(); });
    addButton("注册压测", [this] { testApiRegister(); });
    addButton("登录压测", [this] { testApiLogin(); });
    addButton("章节密钥压测", [this] { testBaidu(); });
    QLBaseViewController::viewDidLoad();
}

void TestAddBookVC::addButton(const QString &title, std::function<void()> action)
{
    const int index = m_buttons->count();
    Button *button = makeTestButton(localized(title));
    button->onClick(std::move(action));
    m_buttons->addWidget(button, index / 2, index % 2);
}

void TestAddBookVC::clearKeyChainBtnTapped()
{
    UUIDHandler::clearKeyChain();
    ViewUtils::showToast("keychain已清除");
}

void TestAddBookVC::btn1ButtonTapped()
{
    // The stretched picture covers the window until it is tapped.
    QWidget *window = &AppWindow::shared();
    auto *picture = new QLabel(window);
    picture->setGeometry(window->rect());
    picture->setScaledContents(true);
    picture->setPixmap(Images::named("signin_item_calender", window->size()));
    Look::setBackground(picture, Look::surface);
    new TapGesture(picture, [picture](QPointF) { picture->deleteLater(); });
    picture->show();
    picture->raise();
}

void TestAddBookVC::button3Tapped()
{
    auto *header = new QLBookShelfTopVC;
    addChildScreen(header);
    header->setGeometry(0, view()->height() - QLBookShelfTopVC::stripHeight * 4, view()->width(),
                        QLBookShelfTopVC::stripHeight * 4);
    header->show();
    header->raise();
}

void TestAddBookVC::btn4Tapped()
{
    const int index = m_kkkkindex;
    const QString link = downloadLinks().value(index);
    m_kkkkindex = (m_kkkkindex + 1) % downloadLinkCount;
    startNetSourceTestDownload(link, QString("file%1test").arg(index));
}

void TestAddBookVC::handleReaderBtn(Button *button)
{
    button->setSelected(false);
    present(std::make_unique<DeveloperReaderMenuVC>(), Animated::Yes);
}

void TestAddBookVC::btn6Tapped()
{
    navigationController()->push(std::make_unique<SexChooseVC>());
}

void TestAddBookVC::btn7Tapped()
{
    QLGetAppDelegate().open(Destination::HeReadTest);
}

void TestAddBookVC::testApiRegister()
{
    RequestSeries::of(RequestSeries::Kind::Register).run();
}

void TestAddBookVC::testApiLogin()
{
    RequestSeries::of(RequestSeries::Kind::Login).run();
}

/// The chapter-key series.
void TestAddBookVC::testBaidu()
{
    RequestSeries::of(RequestSeries::Kind::ChapterKey).run();
}

void TestAddBookVC::btn5Tapped()
{
    QLUserCacheManager::allCachedBooks();
    QLUserCacheManager::removeMemoryCacheBooks();
    QLUserCacheManager::allCachedBooks();
}

} // namespace ql
