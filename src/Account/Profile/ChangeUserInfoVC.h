#pragma once

#include "Shell/QLBaseViewController.h"

namespace ql {

class Button;
class Label;
class TextField;

/// Edits one text of the profile, the nickname or the e-mail address, and saves it on the server
/// together with the other two values as the current user holds them.
class ChangeUserInfoVC : public QLBaseViewController
{
public:
    enum class InfoType { Nickname = 1, Email = 2 };

    explicit ChangeUserInfoVC(InfoType infoType);

protected:
    void viewDidLoad() override;

private:
    void createView();
    void setupNavigationItem();
    void save();
    void doHttpRequest();

    const InfoType m_infoType;
    TextField *m_contentTF = nullptr;
    Label *m_ensampleLable = nullptr;
    Button *m_btnRight = nullptr;
};

} // namespace ql
