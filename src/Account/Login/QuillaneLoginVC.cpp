/*
 * Lays out the sign-in form and turns its buttons into calls to UserManager2, whose completions
 * all end in handleUserDrivingSignInResult. That method either shows the message and stays, or
 * replaces the window's root. Whether a user was signed in at construction decides the bar, the
 * header, the top margin and the guest button. The controls are built first without text, then
 * connected, and setupSTText fills in their words. The drop-down of earlier accounts floats over
 * the form, and the selected state of its button records whether it is open.
 */
#include "Account/Login/QuillaneLoginVC.h"

#include "Account/Forms/FieldBox.h"
#include "Account/Login/AccountListView.h"
#include "Account/Manager/AccountManager.h"
#include "Account/Password/FindPasswardVC.h"
#include "Account/SignUp/QuillaneSignUpVC.h"
#include "Account/ThirdLoginSDK/ThirdLoginSDK.h"
#include "Foundation/CacheLayer/QLDefaultCacheManager.h"
#include "Foundation/Config/ConfigDefine.h"
#include "Foundation/Text/STTransformer.h"
#include "Platform/Core/Queues.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/NavigationController.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Controls/TextInputs.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Extensions/Views.h"
#include "Shell/Navigation/AppDelegate.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QBoxLayout>

namespace ql {

namespace {

inline const QString travellerWarning = QStringLiteral(
    "亲爱的用户，您即将使用游客模式登录墨屿，在此模式下的用户相关记录及信息只保留在此设备上，且会在"
    "恢复出厂设置后清空！为了保障您的虚拟财产以及体验更好的信息云同步服务，建议您使用墨屿账户或者第"
    "三"
    "方账户登录和使用墨屿阅读~");

constexpr int logoSize = 72;
constexpr int boxRadius = 5;
constexpr int socialSize = 48;
constexpr int dropDownMs = 500;
/// The height below which the logo makes room for the form.
constexpr int smallScreenHeight = 480;

// The strings are kept as bare pointers, so pass literals, which live as long as the program.
struct SocialLook
{
    ThirdLoginPlatform platform;
    const char *imageName;
    const char *description;
    QColor color;
};

/// A round button in the platform's own colour.
Button *makeSocialButton(const SocialLook &look)
{
    Button *button = Button::withIcon(look.imageName, localized(look.description));
    button->setImage(look.imageName, 24);
    button->setFixedSize(socialSize, socialSize);
    // Half of the side turns the square into a circle: 48 / 2 = 24.
    button->setCornerRadius(socialSize / 2.0);
    button->setPadding({0, 0});
    button->setColors(Button::State::Normal, {Qt::white, look.color});
    // A factor of 115 divides the brightness by 1.15, so a brightest channel of 245 drops to about
    // 213.
    button->setColors(Button::State::Pressed, {Qt::white, look.color.darker(115)});
    return button;
}

/// A caption between two hairlines.
QWidget *makeDividerCaption(Label *caption)
{
    auto *divider = new QWidget;
    auto *row = new QHBoxLayout(divider);
    row->setContentsMargins({});
    row->setSpacing(12);
    // Both lines have the same stretch, which keeps the caption in the middle whatever its length.
    row->addWidget(new Hairline, 1);
    row->addWidget(caption);
    row->addWidget(new Hairline, 1);
    return divider;
}

} // namespace

// The cached user is looked at once, here. A sign-in that completes later does not change the
// layout of this screen.
QuillaneLoginVC::QuillaneLoginVC()
    : m_isSwitching(UserManager2::cachedUser() != nullptr)
{
    setTitle(localized("登录"));
    setNavigationBarHidden(!m_isSwitching);
}

void QuillaneLoginVC::viewDidLoad()
{
    ThirdLoginSDK::setupRegisteredPlatforms();
    // Read once per screen. The drop-down is filled from this copy, so accounts added to the cache
    // later do not show up in it.
    m_dataArr = QLDefaultCacheManager::cachedAccountList();

    auto *scrollView = new ScrollView;
    fillWith(view(), scrollView);
    QVBoxLayout *column = scrollView->column();
    column->setContentsMargins(Look::margin * 2, m_isSwitching ? 24 : 56, Look::margin * 2, 24);
    column->setSpacing(0);
    column->addWidget(createHeader());
    column->addWidget(createAccountForm());
    // The stretch pushes the social buttons to the bottom of a tall window. The fixed 32 below it
    // still parts them from the form when there is no height to spare.
    column->addStretch(1);
    column->addSpacing(32);
    column->addWidget(createSocialButtons());

    // A child of the view and not of the column, so opening it covers the form instead of pushing
    // it down. Its position must therefore be given in the view's coordinates.
    m_listBgView = new AccountListView(view());
    m_listBgView->setAccounts(m_dataArr);
    m_listBgView->hide();
    m_listBgView->onChoose = [this](const QString &accountKey) { chooseAccount(accountKey); };

    // Connects controls by their pointers, so the header, form, social buttons and list must all
    // exist by now.
    createEvents();
    QLBaseViewController::viewDidLoad();
}

QWidget *QuillaneLoginVC::createHeader()
{
    auto *header = new QWidget;
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 32);
    column->setSpacing(12);

    auto *logo = new QLabel;
    logo->setPixmap(Images::named("AppIcon60x60", {logoSize, logoSize}));
    logo->setFixedSize(logoSize, logoSize);
    column->addWidget(logo, 0, Qt::AlignHCenter);

    m_titleLabel = new Label({}, 22);
    m_titleLabel->setBold();
    m_titleLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(m_titleLabel);

    // Despite the name this is the whole header, so hiding it takes the title away along with the
    // picture.
    m_logo = header;
    m_logo->setVisible(!m_isSwitching);
    return header;
}

QWidget *QuillaneLoginVC::createAccountForm()
{
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins({});
    column->setSpacing(12);

    // Caption and placeholder stay empty here, because setupSTText supplies them.
    m_countBgView = new FieldBox({}, {});
    m_countBgView->setCornerRadius(boxRadius);
    m_openCountListBtn = Button::withIcon("login_arrow", localized("更多账号"));
    m_openCountListBtn->setColor(Look::hintText);
    m_openCountListBtn->setFixedSize(40, 40);
    m_countBgView->setAccessory(m_openCountListBtn);
    column->addWidget(m_countBgView);

    m_passwordBgView = new FieldBox({}, {}, FieldBox::Input::Password);
    m_passwordBgView->setCornerRadius(boxRadius);
    column->addWidget(m_passwordBgView);

    m_findPasswordBtn = makeLinkButton({});
    column->addWidget(m_findPasswordBtn, 0, Qt::AlignRight);

    m_loginBtn = makePrimaryButton({});
    m_sigInBtn = makeSecondaryButton({});
    column->addSpacing(4);
    column->addWidget(m_loginBtn);
    column->addWidget(m_sigInBtn);
    return form;
}

QWidget *QuillaneLoginVC::createSocialButtons()
{
    auto *area = new QWidget;
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins({});
    column->setSpacing(20);

    m_thirdLoginTipLabel = new Label({}, 13, Look::hintText);
    column->addWidget(makeDividerCaption(m_thirdLoginTipLabel));

    m_qqLoginBtn = makeSocialButton({ThirdLoginPlatform::QQ, "login_qq", "QQ", {0x12, 0xB7, 0xF5}});
    m_wechatLoginBtn =
        makeSocialButton({ThirdLoginPlatform::WeChat, "login_wechat", "微信", {0x07, 0xC1, 0x60}});
    m_weiboLoginBtn = makeSocialButton(
        {ThirdLoginPlatform::SinaWeibo, "login_weibo", "微博", {0xE6, 0x16, 0x2D}});
    // Without WeChat the other two sit to either side of the middle.
    m_wechatLoginBtn->setVisible(!ConfigDefine::isInAppstoreReview()
                                 && ThirdLoginSDK::isWXAppInstalled());
    auto *row = new QHBoxLayout;
    row->setSpacing(40);
    row->addStretch();
    row->addWidget(m_qqLoginBtn);
    row->addWidget(m_wechatLoginBtn);
    row->addWidget(m_weiboLoginBtn);
    row->addStretch();
    column->addLayout(row);

    m_travellerLoginBtn = makeLinkButton({});
    m_travellerLoginBtn->setImage("login_traveller", 16);
    // A reader who is already signed in is not offered the guest mode.
    m_travellerLoginBtn->setVisible(!m_isSwitching);
    column->addWidget(m_travellerLoginBtn, 0, Qt::AlignHCenter);
    return area;
}

// Writes to controls that the create methods make, so it can run only after those. It sets texts
// and nothing else, which lets it run again at no cost to what was typed.
void QuillaneLoginVC::setupSTText()
{
    m_titleLabel->setText(localized("墨屿小说"));
    m_countBgView->caption()->setText(localized("账号"));
    m_countBgView->field()->setPlaceholderText(localized("请输入用户名"));
    m_passwordBgView->caption()->setText(localized("密码"));
    m_passwordBgView->field()->setPlaceholderText(localized("请输入密码"));
    m_findPasswordBtn->setText(localized("忘记密码？"));
    m_loginBtn->setText(localized("登录"));
    m_sigInBtn->setText(localized("注册新账号"));
    m_thirdLoginTipLabel->setText(localized("其他方式登录"));
    m_travellerLoginBtn->setText(localized("游客登录"));
}

void QuillaneLoginVC::createEvents()
{
    m_openCountListBtn->onClick([this] { openCountListBtnAction(); });
    m_loginBtn->onClick([this] { signInWithAccount(); });
    m_sigInBtn->onClick([this] {
        auto signUp = std::make_unique<QuillaneSignUpVC>();
        // Carries over the name typed so far, so the reader need not enter it twice.
        signUp->setUsername(m_countBgView->text());
        navigationController()->push(std::move(signUp));
    });
    m_findPasswordBtn->onClick(
        [this] { navigationController()->push(std::make_unique<FindPasswardVC>()); });
    m_qqLoginBtn->onClick([this] { signInWithPlatform(ThirdLoginPlatform::QQ); });
    m_wechatLoginBtn->onClick([this] { signInWithPlatform(ThirdLoginPlatform::WeChat); });
    m_weiboLoginBtn->onClick([this] { signInWithPlatform(ThirdLoginPlatform::SinaWeibo); });
    m_travellerLoginBtn->onClick([this] { confirmTravellerSignIn(); });

    TextField *userNameTF = m_countBgView->field();
    TextField *userPasswordTF = m_passwordBgView->field();
    connect(userNameTF, &QLineEdit::returnPressed, userPasswordTF,
            [userPasswordTF] { userPasswordTF->setFocus(); });
    // Return in the password field only drops the focus. Signing in takes a press of the button.
    connect(userPasswordTF, &QLineEdit::returnPressed, userPasswordTF,
            [userPasswordTF] { userPasswordTF->clearFocus(); });
    hideKeyboardWithOutTapTextFiledAndTextView(view(), {userNameTF, userPasswordTF});
    clearErrorsOnEditing({m_countBgView, m_passwordBgView});
}

void QuillaneLoginVC::viewWillAppear()
{
    // Set again at each appearance, so that a change made by a pushed screen does not last.
    setNavigationBarHidden(!m_isSwitching);
}

void QuillaneLoginVC::viewWillDisappear()
{
    endEditing();
}

// The limit works out at 480 - 64 = 416: the header shows at a height of 417 and is hidden at 416.
void QuillaneLoginVC::viewDidLayoutSubviews()
{
    // A short window keeps the form and gives up the logo.
    m_logo->setVisible(!m_isSwitching && view()->height() > smallScreenHeight - 64);
    // An open list follows the box in width only. Its place and its height, which the animation
    // may still be changing, are kept.
    if (m_listBgView->isVisible())
        m_listBgView->setGeometry(m_listBgView->x(), m_listBgView->y(), m_countBgView->width(),
                                  m_listBgView->height());
}

// Opens the list or closes it, by the button's selected state. Closing is immediate and opening is
// animated.
void QuillaneLoginVC::openCountListBtnAction()
{
    const QRect box(m_countBgView->mapTo(view(), QPoint()), m_countBgView->size());
    // QRect::bottom() is the last row inside the box. A box at 100 with a height of 44 has its
    // bottom at 143, so the list starts at 145 and leaves one free row between them.
    const QRect closed(box.left(), box.bottom() + 2, box.width(), 0);
    if (m_openCountListBtn->isSelected()) {
        // Stop the animation first, or a later step of it could give the closed list a height
        // again.
        m_dropDownAnimator.cancel();
        m_listBgView->setGeometry(closed);
        m_listBgView->hide();
        m_openCountListBtn->setImage("login_arrow");
        m_openCountListBtn->setSelected(false);
        return;
    }
    endEditing();
    m_listBgView->setGeometry(closed);
    // Shown at height zero and raised above its siblings before it starts to grow.
    m_listBgView->show();
    m_listBgView->raise();
    const int openHeight = m_listBgView->openHeight();
    m_dropDownAnimator.run(dropDownMs, [this, closed, openHeight](double progress) {
        // Only the bottom edge moves. Three accounts open to 150, so at a progress of 0.5 the list
        // is 75 high. With no accounts the height stays at zero.
        m_listBgView->setGeometry(closed.adjusted(0, 0, 0, int(openHeight * progress)));
    });
    m_openCountListBtn->setImage("login_arrow_up");
    m_openCountListBtn->setSelected(true);
}

// A row can be clicked only while the list is open, so the toggle closes it here. The key is
// decoded for the field, and the password is left for the reader to type.
void QuillaneLoginVC::chooseAccount(const QString &accountKey)
{
    openCountListBtnAction();
    m_countBgView->field()->setText(UserManager2::userNameOfAccountKey(accountKey));
}

void QuillaneLoginVC::signInWithAccount()
{
    endEditing();
    const QString name = m_countBgView->text();
    const QString password = m_passwordBgView->text();
    // Checked before the progress view appears, so this early return has nothing to hide.
    if (name.isEmpty() || password.isEmpty()) {
        ViewUtils::showToast(localized("账号或密码不能为空"));
        return;
    }
    ViewUtils::showProgressView();
    // The flag is ignored, since the message alone tells success from failure.
    UserManager2::signInByQLAccountWithPsdCompletionBlock(
        name, password, whileAlive(this, [this](bool, const QString &message) {
            ViewUtils::hideProgressView();
            handleUserDrivingSignInResult(message);
        }));
}

// The manager hides this progress view while the platform asks the reader, and shows it again for
// the request to the server. The completion here hides it for good, also after a cancel.
void QuillaneLoginVC::signInWithPlatform(ThirdLoginPlatform platform)
{
    endEditing();
    ViewUtils::showProgressView();
    UserManager2::signInByThirdPartyAccountCompletionBlock(
        platform, whileAlive(this, [this](bool, const QString &message) {
            ViewUtils::hideProgressView();
            handleUserDrivingSignInResult(message);
        }));
}

void QuillaneLoginVC::confirmTravellerSignIn()
{
    endEditing();
    ViewUtils::showAlertWithMessageConfirmBtnTitleCancelBtnTitleAlertTitleConfirmBlock(
        localized(travellerWarning), localized("继续游客登录"), localized("其他方式登录"),
        localized("提示"), whileAlive(this, [this](ViewUtils::AlertButton button) {
            // The other button just closes the alert and leaves the reader on this screen.
            if (button != ViewUtils::AlertButton::Confirm)
                return;
            ViewUtils::showProgressView();
            UserManager2::signInByTravellerWithCompletionBlock(
                whileAlive(this, [this](bool, const QString &message) {
                    ViewUtils::hideProgressView();
                    handleUserDrivingSignInResult(message);
                }));
        }));
}

// An empty message means success, so a failure must come with a text. The manager keeps to this by
// falling back on a general one.
void QuillaneLoginVC::handleUserDrivingSignInResult(const QString &message)
{
    if (!message.isEmpty()) {
        ViewUtils::showPrompt(localized(message));
        return;
    }
    // The manager stores whether the user is new just before it reports success, so the answer is
    // ready here.
    QLGetAppDelegate().changeRootViewController(
        UserManager2::wasNewUserAtSignIn() ? RootKind::SexChooser : RootKind::Tabs);
}

void QuillaneLoginVC::endEditing()
{
    m_countBgView->field()->clearFocus();
    m_passwordBgView->field()->clearFocus();
}

} // namespace ql
