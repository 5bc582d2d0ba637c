#pragma once

#include "Platform/Ui/Animator.h"
#include "Shell/QLBaseViewController.h"

#include <QStringList>

namespace ql {

class AccountListView;
class Button;
class FieldBox;
class Label;
enum class ThirdLoginPlatform : unsigned;

/// Signs the reader in: with an account and password, with a social platform, or as a guest. At
/// launch it is the root with no bar; pushed from the user centre it switches accounts. Success
/// replaces the window's root.
class QuillaneLoginVC : public QLBaseViewController
{
public:
    QuillaneLoginVC();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    void viewDidLayoutSubviews() override;
    void setupSTText() override;

private:
    QWidget *createHeader();
    QWidget *createAccountForm();
    QWidget *createSocialButtons();
    void createEvents();

    void openCountListBtnAction();
    void chooseAccount(const QString &accountKey);
    void signInWithAccount();
    void signInWithPlatform(ThirdLoginPlatform platform);
    void confirmTravellerSignIn();
    void handleUserDrivingSignInResult(const QString &message);
    void endEditing();

    QWidget *m_logo = nullptr;
    Label *m_titleLabel = nullptr;
    FieldBox *m_countBgView = nullptr;
    FieldBox *m_passwordBgView = nullptr;
    Button *m_openCountListBtn = nullptr;
    Button *m_findPasswordBtn = nullptr;
    Button *m_loginBtn = nullptr;
    Button *m_sigInBtn = nullptr;
    Label *m_thirdLoginTipLabel = nullptr;
    Button *m_qqLoginBtn = nullptr;
    Button *m_wechatLoginBtn = nullptr;
    Button *m_weiboLoginBtn = nullptr;
    Button *m_travellerLoginBtn = nullptr;
    AccountListView *m_listBgView = nullptr;
    Animator m_dropDownAnimator;
    /// The account keys of earlier sign-ins, the latest last.
    QStringList m_dataArr;
    /// Whether a user is signed in, so that this screen switches accounts.
    bool m_isSwitching = false;
};

} // namespace ql
