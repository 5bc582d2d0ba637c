#include "App/Developer/UserConfigVC.h"

#include "App/Developer/TestViewController.h"
#include "Foundation/Account/UserManager2.h"
#include "Foundation/Books/Book.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Config/UserConfig.h"
#include "Foundation/Text/STTransformer.h"
#include "Network/Log/LogUpload.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/NavigationController.h"
#include "Shell/Controls/FormRow.h"
#include "Shell/Controls/Switch.h"
#include "Shell/Dialogs/ViewUtils.h"

namespace ql {

namespace {

// Gives back the switch rather than the row, since callers connect to it and set its state. The
// row becomes a child of the widget that the column lays out.
Switch *addSwitchRow(QVBoxLayout *column, const QString &title, bool isOn)
{
    auto *row = new FormRow(title);
    auto *control = new Switch(isOn);
    row->setAccessory(control);
    column->addWidget(row);
    return control;
}

QString copyrightText(CopyrightState state)
{
    return localized(state == CopyrightState::NoCopyright ? "现在都是无版权书"
                                                          : "现在都是有版权书");
}

} // namespace

UserConfigVC::UserConfigVC() = default;

void UserConfigVC::viewDidLoad()
{
    // Has to come first: the lines below use the switches and labels that it creates.
    createView();
    const UserConfig &config = UserConfig::sharedInstance();
    // Setting the states here runs no handler, because the handlers listen to clicked, which
    // setChecked() does not emit. With toggled, opening the screen would already write settings
    // and change books.
    m_showLogSwitch->setChecked(config.isAlertNetworkError());
    m_showTokenRefresh->setChecked(config.showTokenRefresh());
    m_showToBottomBtnTypeSwitch->setChecked(config.isShowToBottomBtn());
    connect(m_showLogSwitch, &QAbstractButton::clicked, this,
            [](bool on) { UserConfig::sharedInstance().setAlertNetworkError(on); });
    setupAbountServerType();
    setupAbountCopywriteType();
    QLBaseViewController::viewDidLoad();
}

void UserConfigVC::createView()
{
    setTitle(localized("开发者设置"));
    setBackgroundColor(Look::groupedBackground);
    auto *column = new QVBoxLayout(view());
    column->setContentsMargins(0, Look::margin, 0, Look::margin);
    column->setSpacing(0);

    m_showingServerTypeLabel = new Label(localized("现在是测试服务器"), 14, Look::secondaryText);
    m_showingServerTypeLabel->setContentsMargins(Look::margin, 0, Look::margin, Look::margin / 2);
    column->addWidget(m_showingServerTypeLabel);

    m_showLogSwitch = addSwitchRow(column, localized("请求失败时弹出详情"), false);
    m_showTokenRefresh = addSwitchRow(column, localized("提示令牌续期"), false);
    connect(m_showTokenRefresh, &QAbstractButton::clicked, this,
            [this](bool on) { showToast(on); });
    m_showToBottomBtnTypeSwitch = addSwitchRow(column, localized("显示回到底部按钮"), false);
    connect(m_showToBottomBtnTypeSwitch, &QAbstractButton::clicked, this,
            [this](bool on) { handleShowToBottomBtn(on); });

    // This row has no title of its own and gets a layout instead, because its text changes with
    // the switch. The layout makes the label and the switch children of the row, so hiding
    // m_copywriteRow hides them too.
    auto *copywriteRow = new FormRow(QString());
    m_showingBookCopywriteTypeLabel = new Label({}, 16);
    m_changeBookCopywriteTypeSwitch = new Switch;
    auto *copywriteLine = new QHBoxLayout(copywriteRow);
    copywriteLine->setContentsMargins(Look::margin, 0, Look::margin, 0);
    copywriteLine->addWidget(m_showingBookCopywriteTypeLabel);
    copywriteLine->addStretch();
    copywriteLine->addWidget(m_changeBookCopywriteTypeSwitch);
    connect(m_changeBookCopywriteTypeSwitch, &QAbstractButton::clicked, this,
            [this](bool on) { handleCopywriteSwitchAction(on); });
    m_copywriteRow = copywriteRow;
    column->addWidget(copywriteRow);

    m_uploadLogSwitch = addSwitchRow(column, localized("上传全部错误日志"), false);
    connect(m_uploadLogSwitch, &QAbstractButton::clicked, this,
            [this](bool on) { uploadLogAction(on); });

    auto *clearRow = new FormRow(localized("令牌作废"));
    clearRow->onClick([this] { clearToken(); });
    column->addWidget(clearRow);

    auto *testRow = new FormRow(localized("按压预览测试"));
    testRow->onClick([this] { button(); });
    m_testButton = testRow;
    column->addWidget(testRow);
    column->addStretch();
}

void UserConfigVC::setupAbountServerType()
{
    // The label already reads as the test server from createView(), so the text changes just when
    // the flag "IsWebTest" is off. Other builds don't show the label.
    if (!Config::isDeveloperBuild()) {
        m_showingServerTypeLabel->hide();
        return;
    }
    if (!Config::flag("IsWebTest"))
        m_showingServerTypeLabel->setText(localized("现在是正式服务器"));
}

void UserConfigVC::setupAbountCopywriteType()
{
    if (!Config::isDeveloperBuild()) {
        m_copywriteRow->hide();
        return;
    }
    const QList<BookPtr> books = QLUserCacheManager::allCachedBooks();
    const bool withoutCopyright =
        !books.isEmpty() && books.first()->cprs() == CopyrightState::NoCopyright;
    m_showingBookCopywriteTypeLabel->setText(
        copyrightText(withoutCopyright ? CopyrightState::NoCopyright : CopyrightState::Ordinary));
    m_changeBookCopywriteTypeSwitch->setChecked(!withoutCopyright);
}

void UserConfigVC::handleCopywriteSwitchAction(bool on)
{
    const CopyrightState state = on ? CopyrightState::Ordinary : CopyrightState::NoCopyright;
    m_showingBookCopywriteTypeLabel->setText(copyrightText(state));
    for (const BookPtr &book : QLUserCacheManager::allCachedBooks()) {
        book->setCprs(state);
        QLUserCacheManager::cacheBookWithBookIdBook(book->bookId(), book);
    }
}

// Shows nothing itself, unlike ViewUtils::showToast(): it just stores whether token renewals are
// to be announced.
void UserConfigVC::showToast(bool on)
{
    UserConfig::sharedInstance().setShowTokenRefresh(on);
}

void UserConfigVC::handleShowToBottomBtn(bool on)
{
    UserConfig::sharedInstance().setShowToBottomBtn(on);
}

void UserConfigVC::uploadLogAction(bool on)
{
    // The switch works as a trigger: turning it on starts an upload, turning it off neither stops
    // nor undoes one. Its state is not stored, so it is off whenever the screen is built.
    if (on)
        LoggerManager::uploadUserAllLogs();
}

// Does nothing while no user is cached. The replacement is not empty, so a user who carries it
// still counts as signed in for isSignedIn().
void UserConfigVC::clearToken()
{
    // Only in memory, so that the next requests meet a token that the server rejects.
    if (const UserPtr user = UserManager2::cachedUser())
        user->tk = rejectedToken;
}

void UserConfigVC::button()
{
    // With this flag the row answers once with a toast and then hides, and the test screen is not
    // opened. m_testButton is a QPointer, which turns null if the row is destroyed, hence the
    // check.
    if (Config::flag("isBrisel")) {
        ViewUtils::showToast(localized("你不是程序员哥哥,不陪你玩了!!!"));
        if (m_testButton)
            m_testButton->hide();
        return;
    }
    navigationController()->push(std::make_unique<TestViewController>());
}

void UserConfigVC::viewWillDisappear()
{
    UserConfig::sharedInstance().synchronize();
}

} // namespace ql
