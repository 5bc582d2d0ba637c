#pragma once

#include "Shell/QLBaseViewController.h"

namespace ql {

class Button;
class FieldBox;
class Label;

/// Asks the server to send the account's reset letter, for a user name.
class FindPasswardVC : public QLBaseViewController
{
public:
    FindPasswardVC();

protected:
    void viewDidLoad() override;
    void setupSTText() override;

private:
    void createView();
    void createEvent();
    void setupNavigationItem();
    void confirm();
    void doHttpRequestSendEmail();

    FieldBox *m_emailBgView = nullptr;
    Button *m_certainBtn = nullptr;
    Label *m_tipLabel = nullptr;
};

} // namespace ql
