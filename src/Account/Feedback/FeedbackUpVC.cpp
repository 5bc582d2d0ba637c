#include "Account/Feedback/FeedbackUpVC.h"

#include "Account/Feedback/FeedbackChecks.h"
#include "Account/Feedback/FeedbackDownVC.h"
#include "Foundation/Text/STTransformer.h"
#include "Network/FailureToast.h"
#include "Network/NetworkService.h"
#include "Platform/Ui/AppWindow.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/NavigationBar.h"
#include "Platform/Ui/NavigationController.h"
#include "Shell/Controls/TextInputs.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Extensions/Views.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QPropertyAnimation>
#include <QTimer>

namespace ql {

namespace {

constexpr double progressSeconds = 10;
constexpr int closeDelayMs = 2000;
constexpr int liftedTop = -120;
constexpr int liftMs = 300;
constexpr int messageHeight = 180;
constexpr int shortMessageHeight = 140;
/// The heights of the screens whose keyboard covers the lower fields.
constexpr int shortScreens[] = {480, 568};

bool isShortScreen(const QWidget *widget)
{
    const int height = widget->window()->height();
    return std::ranges::find(shortScreens, height) != std::end(shortScreens);
}

} // namespace

FeedbackUpVC::FeedbackUpVC() = default;

void FeedbackUpVC::viewDidLoad()
{
    createView();
    setupNavigationItem();
    createEvent();
    QLBaseViewController::viewDidLoad();
}

void FeedbackUpVC::createView()
{
    setBackgroundColor(Look::surface);
    m_content = new QWidget(view());
    auto *outer = new QVBoxLayout(view());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_content);

    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(Look::margin, Look::margin, Look::margin, Look::margin);
    column->setSpacing(Look::margin / 2);

    auto addTip = [&](const QString &text) {
        auto *tip = new Label(text, 13, Look::secondaryText);
        m_tipLabels.append(tip);
        column->addWidget(tip);
    };
    addTip("您的意见和建议");
    m_feedbackTV = new TextView(localized("请写下您遇到的问题或建议，我们会认真阅读每一条"));
    m_feedbackTV->setFixedHeight(
        AppWindow::screenSize().height() == shortScreens[0] ? shortMessageHeight : messageHeight);
    column->addWidget(m_feedbackTV);

    addTip("联系方式（QQ号或手机号，至少填一项）");
    m_QQTF = new TextField("QQ号");
    m_QQTF->setInputMethodHints(Qt::ImhDigitsOnly);
    m_mobileNumTF = new TextField("手机号");
    m_mobileNumTF->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    column->addWidget(m_QQTF);
    column->addWidget(m_mobileNumTF);

    m_lookRecordBtn = new Button("反馈记录");
    m_lookRecordBtn->setFontSize(15);
    m_lookRecordBtn->setColor(QLAppThemeManager::shareManager().colorForButton());
    column->addWidget(m_lookRecordBtn, 0, Qt::AlignRight);
    column->addStretch();

    m_textFieldArr = {m_QQTF, m_mobileNumTF, m_feedbackTV};
}

void FeedbackUpVC::setupNavigationItem()
{
    setTitle(localized("用户反馈"));
    m_btnRight = new Button(localized("提交"));
    m_btnRight->setFontSize(16);
    m_btnRight->setColor(QLAppThemeManager::shareManager().colorForButton());
    m_btnRight->onClick([this] { submit(); });
    navigationBar()->setRightItems({m_btnRight});
}

void FeedbackUpVC::setupSTText()
{
    for (Label *tip : m_tipLabels)
        tip->setText(localized(tip->text()));
    m_QQTF->setPlaceholderText(localized(m_QQTF->placeholderText()));
    m_mobileNumTF->setPlaceholderText(localized(m_mobileNumTF->placeholderText()));
    m_lookRecordBtn->setText(localized(m_lookRecordBtn->text()));
}

void FeedbackUpVC::createEvent()
{
    m_lookRecordBtn->onClick(
        [this] { navigationController()->push(std::make_unique<FeedbackDownVC>()); });
    hideKeyboardWithOutTapTextFiledAndTextView(view(), m_textFieldArr);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now == m_QQTF || now == m_mobileNumTF)
            tableViewUpAnimation();
    });
    connect(m_QQTF, &QLineEdit::returnPressed, m_mobileNumTF,
            [this] { m_mobileNumTF->setFocus(); });
    connect(m_mobileNumTF, &QLineEdit::returnPressed, this, [this] { tableViewDownAnimation(); });
}

void FeedbackUpVC::moveContent(int top)
{
    auto *animation = new QPropertyAnimation(m_content, "pos", m_content);
    animation->setDuration(liftMs);
    animation->setEndValue(QPoint(0, top));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void FeedbackUpVC::tableViewUpAnimation()
{
    if (isShortScreen(this))
        moveContent(liftedTop);
}

void FeedbackUpVC::tableViewDownAnimation()
{
    for (QWidget *input : m_textFieldArr)
        input->clearFocus();
    if (m_content->pos().y() != 0)
        moveContent(0);
}

void FeedbackUpVC::submit()
{
    tableViewDownAnimation();
    const auto refusal = FeedbackChecks::refusalOf(m_feedbackTV->toPlainText(), m_QQTF->text(),
                                                   m_mobileNumTF->text());
    if (refusal) {
        if (refusal->kind == FeedbackChecks::Refusal::Kind::Toast)
            ViewUtils::showToast(localized(refusal->text));
        else
            ViewUtils::showPrompt(localized(refusal->text));
        return;
    }
    ViewUtils::showProgressViewWithDelay(progressSeconds);
    doFeedBackUpWithHttpRequest();
}

void FeedbackUpVC::doFeedBackUpWithHttpRequest()
{
    // The values go as typed: the request escapes each of them once.
    FeedBackRequest request;
    request.usgt = m_feedbackTV->toPlainText();
    request.qq = m_QQTF->text();
    request.mob = m_mobileNumTF->text();
    // The answer is shown even when the user has left the form meanwhile.
    NetworkService::feedBackUpWithRequestCompletionBlcok(
        request, [form = QPointer(this)](const NetworkError &error, const NetworkResult &result) {
            ViewUtils::hideProgressView();
            if (showFailureOf(error, result))
                return;
            ViewUtils::showToast(localized("反馈成功"));
            QTimer::singleShot(closeDelayMs, [form] {
                if (!form)
                    return;
                NavigationController *stack = form->navigationController();
                if (stack && stack->topScreen() == form)
                    stack->pop();
            });
        });
}

} // namespace ql
