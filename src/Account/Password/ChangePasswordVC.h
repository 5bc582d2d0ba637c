#pragma once

#include "Shell/QLBaseViewController.h"

namespace ql {

class Button;
class FieldBox;

/// Changes the signed-in account's password on the server, and the one kept for renewing its
/// token.
class ChangePasswordVC : public QLBaseViewController
{
public:
    ChangePasswordVC();

protected:
    void viewDidLoad() override;

private:
    void createViews();
    void setupNavigationItem();
    void createData();
    void createEvent();
    void confirm();
    /// Shows why when it answers false.
    bool validatePassword(const QString &password);
    void doHttpRequest();

    FieldBox *m_oldPasswordBg = nullptr;
    FieldBox *m_alterPasswordBg = nullptr;
    Button *m_commentBtn = nullptr;
};

} // namespace ql
