/*
 * Takes a user name and asks the server to mail the reset letter to the address given at sign-up.
 * The widgets are made without texts, which setupSTText() fills in. The button leads through
 * confirm(), which refuses an empty name, to the request, whose outcome is shown as a toast.
 */
#include "Account/Password/FindPasswardVC.h"

#include "Account/Forms/FieldBox.h"
#include "Foundation/Text/STTransformer.h"
#include "Network/NetworkService.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Label.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Controls/TextInputs.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Extensions/Views.h"

#include <QBoxLayout>

namespace ql {

namespace {

constexpr double waitSeconds = 10;

} // namespace

FindPasswardVC::FindPasswardVC() = default;

void FindPasswardVC::viewDidLoad()
{
    // Comes first because createEvent() and setupSTText() use the widgets without a null check.
    createView();
    createEvent();
    setupNavigationItem();
    QLBaseViewController::viewDidLoad();
}

void FindPasswardVC::createView()
{
    setBackgroundColor(Look::surface);
    auto *column = new QVBoxLayout(view());
    setUpFormColumn(column);
    m_emailBgView = new FieldBox({}, {});
    column->addWidget(m_emailBgView);
    m_tipLabel = new Label({}, 13, Look::secondaryText);
    m_tipLabel->setWordWrap(true);
    column->addWidget(m_tipLabel);
    m_certainBtn = makePrimaryButton({});
    endFormColumn(column, m_certainBtn);
    clearErrorsOnEditing({m_emailBgView});
}

void FindPasswardVC::setupSTText()
{
    // The field holds the user name, although its member is named for an e-mail address. The
    // address itself is not asked for.
    m_emailBgView->caption()->setText(localized("用户名"));
    m_emailBgView->field()->setPlaceholderText(localized("请输入注册时的用户名"));
    m_tipLabel->setText(localized("我们会把重置密码的邮件发到这个账号注册时填写的邮箱。"));
    m_certainBtn->setText(localized("发送重置邮件"));
}

void FindPasswardVC::createEvent()
{
    m_certainBtn->onClick([this] { confirm(); });
    TextField *field = m_emailBgView->field();
    // Return only ends the editing; the request starts from the button.
    connect(field, &QLineEdit::returnPressed, field, [field] { field->clearFocus(); });
    hideKeyboardWithOutTapTextFiledAndTextView(view(), {field});
}

void FindPasswardVC::setupNavigationItem()
{
    setTitle(localized("找回密码"));
}

void FindPasswardVC::confirm()
{
    m_emailBgView->field()->clearFocus();
    // Stops before the progress view is shown, so there is nothing to hide on this path.
    if (m_emailBgView->text().isEmpty()) {
        ViewUtils::showPrompt(localized("请输入用户名"));
        m_emailBgView->setErrorShown(true);
        return;
    }
    ViewUtils::showProgressViewWithDelay(waitSeconds);
    doHttpRequestSendEmail();
}

void FindPasswardVC::doHttpRequestSendEmail()
{
    // The network layer escapes the name once, so it stays one value whatever it holds.
    NetworkService::forgetPasswordWithRequestCompletionBlcok(
        m_emailBgView->text(), [](const NetworkError &error, const TextResult &result) {
            // Hidden before the outcome is looked at, so all three branches end without it. The
            // answer captures nothing and may outlive the screen.
            ViewUtils::hideProgressView();
            if (error)
                ViewUtils::showToast(error.localizedDescription);
            else if (result.isSucceed)
                ViewUtils::showToast(localized("重置密码邮件已发送，请查收邮件"));
            else
                ViewUtils::showToast(result.errorStr);
        });
}

} // namespace ql
