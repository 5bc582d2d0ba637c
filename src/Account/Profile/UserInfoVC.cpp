/*
 * Builds the profile form with one cell per title and fills it from the cached user. Each
 * appearance starts a fetch and fills the cells at once, so the cached values stand until the
 * answer is merged into the cached user and the cells are filled again. Cell taps go through one
 * switch, which pushes an editing page or raises the avatar panel. A picked avatar is sent as an
 * address; when that succeeds, the profile is fetched again, which is how the new picture reaches
 * the cache and then the cells.
 */
#include "Account/Profile/UserInfoVC.h"

#include "Account/Password/ChangePasswordVC.h"
#include "Account/Profile/ChangeUserInfoVC.h"
#include "Account/Profile/UserInfoCell.h"
#include "Foundation/Account/UserManager2.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Text/STTransformer.h"
#include "Network/NetworkService.h"
#include "Platform/Core/Queues.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/NavigationController.h"
#include "Shell/Dialogs/ViewUtils.h"

#include <QGridLayout>

namespace ql {

namespace {

// Two avatar rows of 72 take 144 of this, which leaves 56 for the row with the two buttons.
// Changing the number of avatars or the row height means working this out again.
constexpr int panelHeight = 200;
constexpr int avatarRowHeight = 72;
constexpr int avatarsPerRow = 4;
// Tags count up from here: 500 is avatar 1 and 507 is avatar 8.
constexpr int firstAvatarTag = 500;
constexpr int avatarPictureSize = 52;

/// One built-in avatar of the panel, drawn in its own colours.
class AvatarButton : public QAbstractButton
{
public:
    explicit AvatarButton(int number)
        : m_picture(QString("user_head_%1").arg(number))
    {
        // The button paints only a picture and has no text, so its name for screen readers must be
        // set by hand.
        setAccessibleName(localized("头像 %1").arg(number));
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(avatarRowHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), isDown() ? Look::groupedBackground : Look::surface);
        painter.setRenderHint(QPainter::Antialiasing);
        QRectF circle(0, 0, avatarPictureSize, avatarPictureSize);
        circle.moveCenter(QRectF(rect()).center());
        QPainterPath clip;
        clip.addEllipse(circle);
        // The clip has to be in place before the picture is drawn, as it cuts the square image to
        // a circle; the background above is painted unclipped to cover the corners.
        painter.setClipPath(clip);
        Images::draw(painter, circle, m_picture);
    }

private:
    const QString m_picture;
};

Button *makePanelButton(const QString &title, const QColor &color)
{
    auto *button = new Button(title);
    button->setColors(Button::State::Normal, {color, Look::surface});
    button->setColors(Button::State::Pressed, {color, Look::groupedBackground});
    button->setFontSize(16);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

} // namespace

UserInfoVC::UserInfoVC() = default;

QString UserInfoVC::avatarAddress(int number)
{
    return Config::host("storeHost") + QString("/Content/Images/UserAvator/%1.png").arg(number);
}

// The order matters: createView makes one cell for each title from createData, and createEvent
// connects the cells that createView made.
void UserInfoVC::viewDidLoad()
{
    setupNavigationItem();
    createData();
    createView();
    createEvent();
    QLBaseViewController::viewDidLoad();
}

void UserInfoVC::viewWillAppear()
{
    doHttpRequest();
    reloadTable();
}

void UserInfoVC::setupNavigationItem()
{
    setTitle(localized("编辑资料"));
}

void UserInfoVC::createData()
{
    // The position in this list becomes the UserInfoCell::Row of the cell, so the titles must keep
    // the order of that enumeration. For example, index 2 is the nickname title and Row::Nickname.
    for (const char *title : {"我的账号", "修改头像", "修改昵称", "邮箱绑定", "修改密码"})
        m_titleArr.append(localized(title));
}

void UserInfoVC::createView()
{
    setBackgroundColor(Look::groupedBackground);
    auto *column = new QVBoxLayout(view());
    column->setContentsMargins(0, Look::margin, 0, 0);
    column->setSpacing(0);
    for (int row = 0; row < m_titleArr.size(); ++row) {
        auto *cell = new UserInfoCell(UserInfoCell::Row(row), m_titleArr[row]);
        m_cells.append(cell);
        column->addWidget(cell);
    }
    column->addStretch();
}

void UserInfoVC::createEvent()
{
    for (UserInfoCell *cell : m_cells) {
        connect(cell, &QAbstractButton::clicked, this,
                [this, cell] { tableViewDidSelectRowAtIndexPath(int(cell->row())); });
    }
}

void UserInfoVC::reloadTable()
{
    // Kept in a local so that the raw pointer handed to the cells stays valid through the loop.
    // With no cached user the cells receive null.
    const UserPtr user = UserManager2::cachedUser();
    for (UserInfoCell *cell : m_cells)
        cell->fillItemAtIndexPath(user.get());
}

void UserInfoVC::tableViewDidSelectRowAtIndexPath(int row)
{
    switch (UserInfoCell::Row(row)) {
    case UserInfoCell::Row::Account:
        break;
    case UserInfoCell::Row::Avatar:
        userHeadViewAnimicion(true);
        break;
    case UserInfoCell::Row::Nickname:
        navigationController()->push(
            std::make_unique<ChangeUserInfoVC>(ChangeUserInfoVC::InfoType::Nickname));
        break;
    case UserInfoCell::Row::Email:
        navigationController()->push(
            std::make_unique<ChangeUserInfoVC>(ChangeUserInfoVC::InfoType::Email));
        break;
    case UserInfoCell::Row::Password: {
        const UserPtr user = UserManager2::cachedUser();
        // A non-empty thirdType marks an account that signed in through a third party; it gets a
        // toast instead of the password page.
        if (user && !user->thirdType.isEmpty())
            ViewUtils::showToast(localized("第三方登录，不能修改密码"));
        else
            navigationController()->push(std::make_unique<ChangePasswordVC>());
        break;
    }
    }
}

QWidget *UserInfoVC::makeUserHeadView()
{
    auto *panel = new QWidget;
    // This colour shows through wherever no child paints: the one-pixel margin above the two
    // buttons and the one-pixel spacing between them become dividing lines.
    Look::setBackground(panel, Look::separator);
    panel->setFixedHeight(panelHeight);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setVerticalSpacing(0);
    for (int index = 0; index < btnNum; ++index) {
        const int tag = firstAvatarTag + index;
        auto *button = new AvatarButton(index + 1);
        connect(button, &QAbstractButton::clicked, this,
                [this, tag] { userHeadViewBtnAction(tag); });
        // Fills the grid row by row: index 5 is avatar 6 with tag 505, in row 1, column 1.
        grid->addWidget(button, index / avatarsPerRow, index % avatarsPerRow);
    }

    auto *headCancelBtn = makePanelButton(localized("取消"), Look::secondaryText);
    auto *headPrimaryBtn = makePanelButton(localized("默认头像"), QColor());
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 1, 0, 0);
    buttons->setSpacing(1);
    buttons->addWidget(headCancelBtn);
    buttons->addWidget(headPrimaryBtn);
    // With 8 avatars, 4 to a row, the buttons land in grid row 2, just below the avatars, and span
    // all four columns.
    grid->addLayout(buttons, btnNum / avatarsPerRow, 0, 1, avatarsPerRow);

    headCancelBtn->onClick([this] { userHeadViewAnimicion(false); });
    headPrimaryBtn->onClick([this] {
        userHeadViewAnimicion(false);
        // The default picture is simply built-in avatar 1, sent the same way as a picked one.
        m_heardImageIndex = 1;
        refreshHeadViewHttpRequest(avatarAddress(m_heardImageIndex));
    });
    return panel;
}

void UserInfoVC::userHeadViewAnimicion(bool shown)
{
    if (!shown) {
        // The QPointer turns null once the panel is deleted, so hiding when nothing is shown does
        // nothing.
        if (m_userHeadView)
            ViewUtils::hidePopupWithViewToDirectionWithAnimation(
                m_userHeadView, ViewUtilsDirectionBottom, Animated::Yes);
        return;
    }
    // A panel that still exists blocks a second one, so repeated taps on the avatar row cannot
    // stack panels.
    if (m_userHeadView || !ViewUtils::canPushPopupView())
        return;
    // The pop-up owns the panel and deletes it when it closes, so each showing builds it anew.
    m_userHeadView = makeUserHeadView();
    ViewUtils::
        pushPopupViewFromDirectionToDirectionRemoveToDirectionCanMaskViewRespondWithAnimation(
            m_userHeadView, ViewUtilsDirectionBottom, ViewUtilsDirectionBottom,
            ViewUtilsDirectionBottom, MaskTap::Ignored, Animated::Yes);
}

void UserInfoVC::userHeadViewBtnAction(int tag)
{
    // Turns the tag back into the avatar's number, counted from 1: 503 gives 503 - 500 + 1 = 4.
    m_heardImageIndex = tag - firstAvatarTag + 1;
    reloadTable();
    userHeadViewAnimicion(false);
    refreshHeadViewHttpRequest(avatarAddress(m_heardImageIndex));
}

void UserInfoVC::refreshHeadViewHttpRequest(const QString &address)
{
    const UserPtr user = UserManager2::cachedUser();
    if (!user)
        return;
    UpdateUserInfoRequest request;
    request.ic = address;
    // The nickname and e-mail go along as cached, so that the update changes only the picture.
    request.nn = user->nickname;
    request.email = user->email;
    // The answer may arrive after the screen is gone. The toasts need no screen and are shown
    // regardless; the refresh after them runs only while the QPointer is still set.
    NetworkService::upDateUserInfoWithRequestCompletionBlcok(
        request, [alive = QPointer(this)](const NetworkError &error, const NetworkResult &result) {
            if (error) {
                ViewUtils::showErrorTip(error);
                return;
            }
            if (!result.isSucceed) {
                ViewUtils::showToast(localized("设置失败"));
                return;
            }
            ViewUtils::showToast(localized("设置成功"));
            if (!alive)
                return;
            alive->doHttpRequest();
            alive->reloadTable();
        });
}

void UserInfoVC::doHttpRequest()
{
    // The account's key is taken now, before the request, so that the handler can compare it with
    // whoever is signed in when the answer arrives.
    const UserPtr asker = UserManager2::cachedUser();
    if (!asker)
        return;
    NetworkService::getUserinfoWithRequestCompletionBlcok(
        whileAlive(this, [this, askerKey = asker->unId](const NetworkError &error,
                                                        const RecordResult<User> &result) {
            if (error || !result.isSucceed || !result.resultModel)
                return;
            // Another account may have signed in meanwhile: the profile is only the asker's.
            const UserPtr current = UserManager2::cachedUser();
            if (!current || current->unId != askerKey)
                return;
            current->updateUserUsingUser(result.resultModel.get());
            // The merged user must be stored before reloadTable, which reads the cache and not
            // this local.
            UserManager2::cacheUser(current);
            reloadTable();
        }));
}

} // namespace ql
