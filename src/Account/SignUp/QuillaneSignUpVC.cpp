/*
 * Builds a four-field registration form, checks it on the device and sends it to the account
 * service. viewDidLoad creates the widgets before it wires them, because the wiring reads the list
 * of boxes and the button. Each validate method returns whether its field passes and reports a
 * problem through refuse, so the Return key and the register button share the same checks. A reply
 * that carries a message keeps the form open; one without a message replaces the window's root.
 */
#include "Account/SignUp/QuillaneSignUpVC.h"

#include "Account/Forms/AccountChecks.h"
#include "Account/Forms/FieldBox.h"
#include "Account/Manager/AccountManager.h"
#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Label.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Controls/TextInputs.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Extensions/Views.h"
#include "Shell/Navigation/AppDelegate.h"

#include <QBoxLayout>

namespace ql {

namespace {

// Positions in m_textFieldBgViews, so the order must match the list built in createView and both
// text arrays in setupSTText. Email has to stay last: createEvent loops over the indexes below it,
// 0 to 2.
enum Field { UserName = 0, Password = 1, PasswordAgain = 2, Email = 3 };

} // namespace

QuillaneSignUpVC::QuillaneSignUpVC() = default;

void QuillaneSignUpVC::viewDidLoad()
{
    createView();
    createEvent();
    setupNavigationItem();
    QLBaseViewController::viewDidLoad();
}

void QuillaneSignUpVC::createView()
{
    setBackgroundColor(Look::surface);
    auto *scrollView = new ScrollView;
    fillWith(view(), scrollView);
    QVBoxLayout *column = scrollView->column();
    setUpFormColumn(column);

    m_textFieldBgViews = {
        new FieldBox({}, {}),
        new FieldBox({}, {}, FieldBox::Input::Password),
        new FieldBox({}, {}, FieldBox::Input::Password),
        new FieldBox({}, {}, FieldBox::Input::Email),
    };
    for (FieldBox *box : m_textFieldBgViews)
        column->addWidget(box);
    // The name is read only here, so setUsername has an effect only when it is called before the
    // view loads.
    if (!m_username.isEmpty())
        m_textFieldBgViews[UserName]->field()->setText(m_username);

    m_registerBtn = makePrimaryButton({});
    endFormColumn(column, m_registerBtn);
    registerForKeyboardNotificationsWithScrollView(scrollView, {});
}

// Fills in the texts of the boxes and the button, which createView makes empty. It needs
// createView to have run, since m_registerBtn is null until then.
void QuillaneSignUpVC::setupSTText()
{
    static const char *const captions[] = {"用户名", "密码", "确认密码", "邮箱"};
    static const char *const placeholders[] = {"6-18位字母、数字或下划线", "6-18位字母、数字或符号",
                                               "请再次输入密码", "用于找回密码，可不填"};
    for (int index = 0; index < m_textFieldBgViews.size(); ++index) {
        m_textFieldBgViews[index]->caption()->setText(localized(captions[index]));
        m_textFieldBgViews[index]->field()->setPlaceholderText(localized(placeholders[index]));
    }
    m_registerBtn->setText(localized("注册"));
}

void QuillaneSignUpVC::createEvent()
{
    m_registerBtn->onClick([this] { registerAction(); });
    QList<QWidget *> fields;
    for (FieldBox *box : m_textFieldBgViews)
        fields.append(box->field());
    hideKeyboardWithOutTapTextFiledAndTextView(view(), fields);
    clearErrorsOnEditing(m_textFieldBgViews);

    // One check for each field before Email, in the order of Field; the loop below uses the same
    // index for the check and for the box.
    const auto checks = std::array<std::function<bool()>, 3>{
        [this] { return validateName(m_textFieldBgViews[UserName]->text()); },
        [this] { return validatePassword(m_textFieldBgViews[Password]->text()); },
        [this] { return validateAgainPassword(); },
    };
    // Return moves the focus to the next field only when the check passes: from 0 to 1, 1 to 2,
    // and 2 to 3, the e-mail. Otherwise refuse has marked the field and the focus is not moved.
    for (int index = 0; index < Email; ++index) {
        connect(m_textFieldBgViews[index]->field(), &QLineEdit::returnPressed, this,
                [this, index, check = checks[index]] {
                    if (check())
                        m_textFieldBgViews[index + 1]->field()->setFocus();
                });
    }
    TextField *email = m_textFieldBgViews[Email]->field();
    // The e-mail has no check and no field after it, so Return just ends the editing and does not
    // submit the form.
    connect(email, &QLineEdit::returnPressed, email, [email] { email->clearFocus(); });
}

void QuillaneSignUpVC::setupNavigationItem()
{
    setTitle(localized("注册"));
}

// Takes the untranslated message, which is localized here, so callers pass the source text.
void QuillaneSignUpVC::refuse(int field, const QString &message)
{
    ViewUtils::showPrompt(localized(message));
    m_textFieldBgViews[field]->setErrorShown(true);
}

bool QuillaneSignUpVC::validateName(const QString &name)
{
    const QString problem = userNameProblem(name);
    if (!problem.isEmpty())
        refuse(UserName, problem);
    return problem.isEmpty();
}

bool QuillaneSignUpVC::validatePassword(const QString &password)
{
    if (!isValidPassword(password))
        refuse(Password, "密码长度为6到18位");
    return isValidPassword(password);
}

bool QuillaneSignUpVC::validateAgainPassword()
{
    // Both fields are read at the time of the check. A first password changed after the second was
    // typed is therefore caught when registerAction checks again.
    const bool isSame =
        m_textFieldBgViews[PasswordAgain]->text() == m_textFieldBgViews[Password]->text();
    if (!isSame)
        refuse(PasswordAgain, "密码不一致");
    return isSame;
}

void QuillaneSignUpVC::registerAction()
{
    for (FieldBox *box : m_textFieldBgViews)
        box->field()->clearFocus();
    // The first check that fails stops the chain, so one problem is shown at a time and no request
    // goes out.
    if (validateName(m_textFieldBgViews[UserName]->text())
        && validatePassword(m_textFieldBgViews[Password]->text()) && validateAgainPassword())
        userRegisterWithHttpRequest();
}

void QuillaneSignUpVC::userRegisterWithHttpRequest()
{
    ViewUtils::showProgressView();
    // The callback ignores the flag and takes an empty message as success. It captures nothing, so
    // it does not need this screen to exist still when the reply comes.
    UserManager2::signUpWithQLAccountWithPsdWithEmailCompletionBlock(
        m_textFieldBgViews[UserName]->text(), m_textFieldBgViews[Password]->text(),
        m_textFieldBgViews[Email]->text(), [](bool, const QString &message) {
            ViewUtils::hideProgressView();
            if (!message.isEmpty()) {
                ViewUtils::showToast(localized(message));
                return;
            }
            QLGetAppDelegate().changeRootViewController(
                UserManager2::wasNewUserAtSignIn() ? RootKind::SexChooser : RootKind::Tabs);
        });
}

} // namespace ql
