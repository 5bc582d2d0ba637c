/*
 * Serves two forms with one screen: the type given at construction picks the title, the starting
 * text, the check and the request field that takes the typed value. The path runs from the save
 * button through save(), which checks the text, to doHttpRequest(). The cached user supplies the
 * starting text and the unedited values, and is only read here.
 */
#include "Account/Profile/ChangeUserInfoVC.h"

#include "Foundation/Account/UserManager2.h"
#include "Foundation/Text/STTransformer.h"
#include "Foundation/Text/Validation.h"
#include "Network/FailureToast.h"
#include "Network/NetworkService.h"
#include "Platform/Core/Queues.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/NavigationBar.h"
#include "Platform/Ui/NavigationController.h"
#include "Shell/Controls/TextInputs.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Extensions/Views.h"

namespace ql {

namespace {

constexpr QColor saveColor(0xF6, 0x68, 0x1C);

} // namespace

ChangeUserInfoVC::ChangeUserInfoVC(InfoType infoType)
    : m_infoType(infoType)
{}

void ChangeUserInfoVC::viewDidLoad()
{
    createView();
    setupNavigationItem();
    QLBaseViewController::viewDidLoad();
}

void ChangeUserInfoVC::createView()
{
    setBackgroundColor(Look::surface);
    const UserPtr user = UserManager2::cachedUser();
    auto *column = new QVBoxLayout(view());
    column->setContentsMargins(Look::margin, Look::margin, Look::margin, Look::margin);
    column->setSpacing(Look::margin / 2);
    m_contentTF = new TextField;
    column->addWidget(m_contentTF);
    m_ensampleLable =
        new Label(localized("例如：reader@example.com，用于找回密码"), 13, Look::secondaryText);
    m_ensampleLable->setWordWrap(true);
    column->addWidget(m_ensampleLable);
    column->addStretch();

    // The missing user is handled first because the other two arms read from it. An empty result
    // brings up the placeholder below instead of a text.
    const QString current = !user                           ? QString()
                            : m_infoType == InfoType::Email ? user->email
                                                            : user->nickname;
    if (!current.isEmpty())
        m_contentTF->setText(current);
    else
        m_contentTF->setPlaceholderText(
            localized(m_infoType == InfoType::Email ? "邮箱未填写" : "还没设置昵称"));
    // The label is made for both types, but its example is of an e-mail address and would mislead
    // under a nickname.
    m_ensampleLable->setVisible(m_infoType == InfoType::Email);
    // Return only ends the editing; saving is the button's.
    connect(m_contentTF, &QLineEdit::returnPressed, m_contentTF, &QWidget::clearFocus);
    hideKeyboardWithOutTapTextFiledAndTextView(view(), {m_contentTF});
}

void ChangeUserInfoVC::setupNavigationItem()
{
    setTitle(localized(m_infoType == InfoType::Email ? "邮箱绑定" : "昵称修改"));
    m_btnRight = new Button(localized("保存"));
    m_btnRight->setColor(saveColor);
    m_btnRight->setFontSize(16);
    m_btnRight->onClick([this] { save(); });
    navigationBar()->setRightItems({m_btnRight});
}

void ChangeUserInfoVC::save()
{
    m_contentTF->clearFocus();
    const QString text = m_contentTF->text();
    // An e-mail address must pass the format check, while a nickname only has to be non-empty. A
    // text that was not changed is sent like any other.
    switch (m_infoType) {
    case InfoType::Email:
        if (validateEmail(text))
            doHttpRequest();
        else
            ViewUtils::showToast(localized("格式错误"));
        break;
    case InfoType::Nickname:
        if (!text.isEmpty())
            doHttpRequest();
        else
            ViewUtils::showToast(localized("昵称不能为空"));
        break;
    }
}

void ChangeUserInfoVC::doHttpRequest()
{
    const UserPtr user = UserManager2::cachedUser();
    if (!user)
        return;
    // The values go as typed: the request escapes each of them once.
    UpdateUserInfoRequest request;
    // The request carries all three values, so the ones not edited are filled from the user. With
    // "Ann" typed on the nickname form, nn is "Ann", while email and ic are the user's present
    // values.
    request.email = m_infoType == InfoType::Email ? m_contentTF->text() : user->email;
    request.nn = m_infoType == InfoType::Nickname ? m_contentTF->text() : user->nickname;
    request.ic = user->profileImage;
    NetworkService::upDateUserInfoWithRequestCompletionBlcok(
        request, [alive = QPointer(this)](const NetworkError &error, const NetworkResult &result) {
            // After a failure the screen stays open with the typed text, so the user can correct
            // it and save again.
            if (showFailureOf(error, result))
                return;
            ViewUtils::showToast(localized("修改成功"));
            // The screen may be gone by now, which the QPointer reports as null, or another may
            // lie on top of it. pop() removes the top screen, so without this check it could close
            // the wrong one.
            if (alive && alive->navigationController()
                && alive->navigationController()->topScreen() == alive)
                alive->navigationController()->pop();
        });
}

} // namespace ql
