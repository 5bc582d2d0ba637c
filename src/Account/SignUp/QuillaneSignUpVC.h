#pragma once

#include "Shell/QLBaseViewController.h"

namespace ql {

class Button;
class FieldBox;
class Label;

/// Makes an account from a user name, a password typed twice and an e-mail address, after checking
/// the first three on the device. Success replaces the window's root.
class QuillaneSignUpVC : public QLBaseViewController
{
public:
    QuillaneSignUpVC();

    /// The name that the login screen's field held.
    void setUsername(const QString &username) { m_username = username; }

protected:
    void viewDidLoad() override;
    void setupSTText() override;

private:
    void createView();
    void createEvent();
    void setupNavigationItem();

    bool validateName(const QString &name);
    bool validatePassword(const QString &password);
    bool validateAgainPassword();
    void userRegisterWithHttpRequest();
    void registerAction();
    void refuse(int field, const QString &message);

    QString m_username;
    /// User name, password, password again, e-mail.
    QList<FieldBox *> m_textFieldBgViews;
    Button *m_registerBtn = nullptr;
};

} // namespace ql
