/*
 * Takes the old and the new password, checks them on the device and sends the change to the
 * server. The button leads to confirm(), which stops at empty or malformed entries, and from there
 * to doHttpRequest(). A successful answer also puts the new password into the cached user.
 */
#include "Account/Password/ChangePasswordVC.h"

#include "Account/Forms/AccountChecks.h"
#include "Account/Forms/FieldBox.h"
#include "Account/Manager/AccountManager.h"
#include "Foundation/Text/STTransformer.h"
#include "Network/NetworkService.h"
#include "Platform/Core/Queues.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Label.h"
#include "Shell/Controls/TextInputs.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Extensions/Views.h"

#include <QBoxLayout>

namespace ql {

namespace {

constexpr double waitSeconds = 20;

} // namespace

ChangePasswordVC::ChangePasswordVC() = default;

void ChangePasswordVC::viewDidLoad()
{
    // The fields and the button must exist first: createData() and createEvent() use them without
    // a null check.
    createViews();
    setupNavigationItem();
    createData();
    createEvent();
    QLBaseViewController::viewDidLoad();
}

void ChangePasswordVC::createViews()
{
    setBackgroundColor(Look::surface);
    auto *column = new QVBoxLayout(view());
    setUpFormColumn(column);
    m_oldPasswordBg = new FieldBox("原密码", "请输入原密码", FieldBox::Input::Password);
    m_alterPasswordBg = new FieldBox("新密码", "6-18位字母、数字或符号", FieldBox::Input::Password);
    column->addWidget(m_oldPasswordBg);
    column->addWidget(m_alterPasswordBg);
    m_commentBtn = makePrimaryButton("确认修改");
    endFormColumn(column, m_commentBtn);
}

void ChangePasswordVC::setupNavigationItem()
{
    setTitle(localized("修改密码"));
}

void ChangePasswordVC::createData()
{
    hideKeyboardWithOutTapTextFiledAndTextView(
        view(), {m_oldPasswordBg->field(), m_alterPasswordBg->field()});
    clearErrorsOnEditing({m_oldPasswordBg, m_alterPasswordBg});
}

void ChangePasswordVC::createEvent()
{
    m_commentBtn->onClick([this] { confirm(); });
    TextField *oldField = m_oldPasswordBg->field();
    TextField *newField = m_alterPasswordBg->field();
    connect(oldField, &QLineEdit::returnPressed, newField, [newField] { newField->setFocus(); });
    // Return in the new field checks the entry at once but sends nothing; only the button starts
    // the request.
    connect(newField, &QLineEdit::returnPressed, this, [this, newField] {
        validatePassword(newField->text());
        newField->clearFocus();
    });
}

// A failed check has two effects, the prompt and the error mark on the new field, so a caller
// needs only the answer to decide whether to go on.
bool ChangePasswordVC::validatePassword(const QString &password)
{
    if (isValidPassword(password))
        return true;
    ViewUtils::showPrompt(localized("新密码长度为6到18位"));
    m_alterPasswordBg->setErrorShown(true);
    return false;
}

void ChangePasswordVC::confirm()
{
    m_oldPasswordBg->field()->clearFocus();
    m_alterPasswordBg->field()->clearFocus();
    // Emptiness is tested for both fields before the format, which is tested for the new password
    // alone. Whether the old one is right shows in the server's answer.
    if (m_oldPasswordBg->text().isEmpty() || m_alterPasswordBg->text().isEmpty()) {
        ViewUtils::showToast(localized("原密码或新密码不能为空"));
        return;
    }
    if (!validatePassword(m_alterPasswordBg->text())) {
        ViewUtils::showPrompt(localized("新密码格式不对，请重新填写"));
        return;
    }
    ViewUtils::showProgressViewWithDelay(waitSeconds);
    doHttpRequest();
}

void ChangePasswordVC::doHttpRequest()
{
    const UserPtr user = UserManager2::cachedUser();
    if (!user)
        return;
    ChangePasswordRequest request;
    request.opw = m_oldPasswordBg->text();
    request.npw = m_alterPasswordBg->text();
    // The user holds the account key, an escaped form of the name. The request needs the plain
    // name, since escaping the key again would name a different account.
    request.un = UserManager2::userNameOfAccountKey(user->unId);
    // The password that was sent is the one to keep, whatever the field holds by the answer.
    NetworkService::changePasswordWithRequestCompletionBlcok(
        request,
        [user, sent = request.npw](const NetworkError &error, const NetworkResult &result) {
            // Nothing in this answer touches the screen or its fields, so it may arrive after the
            // screen has closed.
            ViewUtils::hideProgressView();
            if (error) {
                ViewUtils::showToast(error.localizedDescription);
                return;
            }
            if (!result.isSucceed) {
                ViewUtils::showToast(result.errorStr.isEmpty() ? localized("请求失败")
                                                               : result.errorStr);
                return;
            }
            ViewUtils::showToast(localized("修改成功"));
            // Another user may have signed in while the request was under way. Caching the
            // captured one then would make the former account current again.
            if (UserManager2::cachedUser() != user)
                return;
            user->psd = sent;
            UserManager2::cacheUser(user);
        });
}

} // namespace ql
