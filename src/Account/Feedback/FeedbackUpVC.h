#pragma once

#include "Shell/QLBaseViewController.h"

namespace ql {

class Button;
class Label;
class TextField;
class TextView;

/// The feedback form: a message to the support desk with a QQ or mobile number for the answer,
/// and the way to the earlier messages. A sent form closes itself two seconds later.
class FeedbackUpVC : public QLBaseViewController
{
public:
    FeedbackUpVC();

protected:
    void viewDidLoad() override;
    void setupSTText() override;

private:
    void createView();
    void setupNavigationItem();
    void createEvent();
    void submit();
    void doFeedBackUpWithHttpRequest();
    /// Lifts the form out of a keyboard's way on the short screens, and lowers it again.
    void tableViewUpAnimation();
    void tableViewDownAnimation();
    void moveContent(int top);

    TextView *m_feedbackTV = nullptr;
    TextField *m_QQTF = nullptr;
    TextField *m_mobileNumTF = nullptr;
    QList<Label *> m_tipLabels;
    Button *m_lookRecordBtn = nullptr;
    Button *m_btnRight = nullptr;
    QWidget *m_content = nullptr;
    QList<QWidget *> m_textFieldArr;
};

} // namespace ql
