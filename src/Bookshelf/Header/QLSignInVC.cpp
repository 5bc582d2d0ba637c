/*
 * Fetches the reader's sign-in state, draws the week as seven discs and sends the sign-in when the
 * button is tapped. A server reply passes through updateContentWithSignedCountHasSignedToday,
 * which turns a running count into discs and sets the button to match. The panel tells its host
 * what to do next through the load result or through report. The pop-up class below is built by a
 * static factory, reads its data once when its view loads, and passes on a confirmation but not a
 * cancellation.
 */
#include "Bookshelf/Header/QLSignInVC.h"

#include "Foundation/Text/Dates.h"
#include "Foundation/Text/STTransformer.h"
#include "Network/NetworkService.h"
#include "Network/StoreAddresses.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Queues.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Dialogs/PromptShowTool.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Theme/QLAppThemeManager.h"
#include "Shell/Theme/ThemedControls.h"

#include <QPainter>
#include <QVBoxLayout>

namespace ql {

namespace {

constexpr QColor doneCaption(0xF2, 0x4A, 0x41);
constexpr QColor openCaption(0x99, 0x99, 0x99);
constexpr QColor openDay(0xEE, 0xEE, 0xF0);
constexpr int cardPadding = 12;
constexpr int buttonRowHeight = 34;

} // namespace

/// The seven days of the week as discs with their captions.
class SignInWeek : public QWidget
{
public:
    using QWidget::QWidget;

    // Takes the first six days as a count and the seventh as its own flag, because a count taken
    // modulo seven can't tell a full week from an empty one.
    void paint(int done, bool lastDone)
    {
        m_done = done;
        m_lastDone = lastDone;
        update();
    }

    int done() const { return m_done; }
    bool lastDone() const { return m_lastDone; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const int n = QLSignInVC::dayCount;
        const double pitch = width() / double(n);
        // The disc follows the width but stays between 28 and 40. A width of 350 gives a pitch of
        // 50 and a disc of 38. At the upper limit the caption starts at 44 and is 16 high, which
        // just fills the widget's fixed height of 60.
        const double size = std::min(std::max(28.0, pitch - 12), 40.0);
        const QColor accent = QLAppThemeManager::shareManager().colorForButton();
        for (int i = 0; i < n; ++i) {
            const bool isLast = i == n - 1;
            // The seventh disc ignores m_done, so a caller that wants a full week must pass the
            // flag as well as a count of 6.
            const bool done = isLast ? m_lastDone : i < m_done;
            const QRectF disc(i * pitch + (pitch - size) / 2, 0, size, size);
            painter.setPen(Qt::NoPen);
            painter.setBrush(done ? accent : openDay);
            painter.drawEllipse(disc);
            painter.setPen(done ? Qt::white : openCaption);
            painter.setFont(Look::font(isLast ? 11 : 12, QFont::DemiBold));
            // The first six discs read +10 to +60, and the last shows the prize caption instead of
            // a number.
            painter.drawText(disc, Qt::AlignCenter,
                             isLast ? localized("大奖") : QString("+%1").arg(10 * (i + 1)));
            painter.setPen(done ? doneCaption : openCaption);
            painter.setFont(Look::font(11));
            painter.drawText(QRectF(i * pitch, size + 4, pitch, 16), Qt::AlignCenter,
                             localized("%1天").arg(i + 1));
        }
    }

private:
    int m_done = 0;
    bool m_lastDone = false;
};

QLSignInVC::QLSignInVC()
{
    setNavigationBarHidden(true);
}

void QLSignInVC::viewDidLoad()
{
    auto *column = new QVBoxLayout(view());
    column->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    column->setSpacing(10);
    m_week = new SignInWeek;
    m_week->setFixedHeight(60);
    column->addWidget(m_week);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_signInBtn = new QLThemeButtonFilled;
    m_moreGiftBtn = new QLThemeButtonBordered;
    for (Button *button : {m_signInBtn, m_moreGiftBtn}) {
        button->setFontSize(14);
        button->setCornerRadius(buttonRowHeight / 2.0);
        button->setFixedHeight(buttonRowHeight);
        buttons->addWidget(button, 1);
    }
    m_signInBtn->onClick([this] { handleSignInAtOnce(); });
    m_moreGiftBtn->onClick([this] { handleMoreGitAction(); });
    column->addLayout(buttons);
    // Gives the card a valid state before any reply has come: no day done and the button enabled.
    // It needs both m_week and m_signInBtn, so it must follow their creation.
    updateContentWithSignedCountHasSignedToday(0, false);
    QLBaseViewController::viewDidLoad();
}

// Repeats the sizes set in viewDidLoad: two paddings of 12, the week's 60, the column spacing of
// 10 and the button row of 34, together 128. Change both places together, or the host reserves the
// wrong height.
int QLSignInVC::panelHeight(int) const
{
    return 2 * cardPadding + 60 + 10 + buttonRowHeight;
}

// Repainting the week is enough to renew its captions, since paintEvent localizes them on each
// pass. The widgets must exist already, as there is no null check here.
void QLSignInVC::setupSTText()
{
    m_moreGiftBtn->setText(localized("更多好礼"));
    m_week->update();
}

// The button's enabled state serves as the record of whether today is signed, so the caption can
// be rebuilt without asking the server again.
void QLSignInVC::updateSTContent()
{
    setupSTText();
    m_signInBtn->setText(localized(m_signInBtn->isEnabled() ? "立即签到" : "已签到"));
}

// Compares calendar days, not elapsed hours: a state fetched at 23:50 is overdue at 00:10. With no
// successful fetch yet the date is invalid, which also counts as overdue.
bool QLSignInVC::isSignStateInfoOverdue() const
{
    return !m_dateOfLastUpdateSignInfoSuccessfully.isValid()
           || !isTheSameDayWithDate(m_dateOfLastUpdateSignInfoSuccessfully, Clock::now());
}

// While today isn't known to be signed the state is worth fetching again. Once it is signed,
// nothing can change until the day does, so the answer stays false until then.
bool QLSignInVC::checkNeedsUpdateSigninState() const
{
    return !m_hasSignedToday || isSignStateInfoOverdue();
}

// A reply ends in exactly one call of completion, whichever branch it takes. The last branch
// touches the week and the button, so the view must be loaded by then. The whileAlive wrapper ties
// the callback to this object, which it captures as a bare pointer.
void QLSignInVC::getContentDataWithCompletionBlock(Loaded completion)
{
    NetworkService::newlyGetUserSignWithRequestCompletionBlock(
        whileAlive(this, [this, completion](const NetworkError &error, const ObjectResult &result) {
            if (error || !result.isSucceed) {
                completion(PanelLoad::Failed);
                return;
            }
            const QJsonObject &state = result.resultModel;
            m_hasSignedCount = state.value("cc").toVariant().toLongLong();
            // Set for any successful reply, even one that leads to NotToShow, but not for a failed
            // one, so a failure leaves the state as overdue as it was.
            m_dateOfLastUpdateSignInfoSuccessfully = Clock::now();
            if (m_hasSignedCount < 0) {
                completion(PanelLoad::NotToShow);
                return;
            }
            // "issn" 1 means that the reader has yet to sign in today.
            m_hasSignedToday = state.value("issn").toVariant().toInt() != 1;
            if (m_hasSignedToday) {
                completion(PanelLoad::NotToShow);
                return;
            }
            updateContentWithSignedCountHasSignedToday(m_hasSignedCount, false);
            completion(PanelLoad::Ready);
        }));
}

// A count that is a multiple of seven has two readings. With today signed, 7 means a week just
// completed: 6 discs plus the last one. With today still open, 7 gives 0 discs, the start of a new
// week. Other counts need no such case: 9 gives 2 either way. A count of 0 never lights the last
// disc.
void QLSignInVC::updateContentWithSignedCountHasSignedToday(qint64 count, bool hasSignedToday)
{
    int done = int(count % dayCount);
    bool lastDone = false;
    if (hasSignedToday && done == 0 && count > 0) {
        done = dayCount - 1;
        lastDone = true;
    }
    m_week->paint(done, lastDone);
    m_signInBtn->setEnabled(!hasSignedToday);
    m_signInBtn->setText(localized(hasSignedToday ? "已签到" : "立即签到"));
}

int QLSignInVC::daysShownDone() const
{
    return m_week->done();
}

bool QLSignInVC::isLastDayDone() const
{
    return m_week->lastDone();
}

// A failed request or a refusal, where "rs" isn't 1, shows a toast and leaves the card as it was,
// so the reader can tap again. A refusal prefers the server's own message and falls back to the
// general one when that is empty.
void QLSignInVC::handleSignInAtOnce()
{
    NetworkService::newlyUserSignWithRequestCompletionBlock(
        whileAlive(this, [this](const NetworkError &error, const ObjectResult &result) {
            if (error || !result.isSucceed) {
                ViewUtils::showToast("签到失败");
                return;
            }
            const QJsonObject &answer = result.resultModel;
            const QString message = answer.value("ms").toVariant().toString();
            if (answer.value("rs").toVariant().toInt() != 1) {
                ViewUtils::showToast(message.isEmpty() ? QString("签到失败") : message);
                return;
            }
            report(HeaderAction::CloseForToday);
            const qint64 count = answer.value("cc").toVariant().toLongLong();
            if (count == dayCount) {
                // The answer travels whole into the pop-up, which picks the "ms" value out of it
                // for the large number.
                auto *alert = QLSignInTipAlertVC::alertVCWithTypeDataInfoCompletionBlock(
                    QLSignInTipAlertVC::Type::SevenDays, answer.toVariantMap(),
                    whileAlive(this, [this](bool) { report(HeaderAction::OpenTasks); }));
                PromptShowTool::shareTool().showPromptViewControllerInContainerWithIdentifier(
                    alert, QLSignInTipAlertVC::identifier);
            } else {
                ViewUtils::showToast(QStringLiteral("签到成功，恭喜获得%1").arg(message));
            }
            // Runs after either kind of congratulation. A count of 3 lights three discs, a count
            // of 7 all seven, and the button is disabled in both cases.
            updateContentWithSignedCountHasSignedToday(count, true);
        }));
}

void QLSignInVC::handleMoreGitAction()
{
    report(HeaderAction::OpenTasks, StoreAddress::tasks());
}

// The pop-up.

QLSignInTipAlertVC *
QLSignInTipAlertVC::alertVCWithTypeDataInfoCompletionBlock(Type type, const QVariantMap &dataInfo,
                                                           std::function<void(bool)> completion)
{
    // The constructor is private, so this is the way in for other classes. The type and data must
    // be set before the view loads, because viewDidLoad reads them once to choose texts and rows.
    auto *alert = new QLSignInTipAlertVC;
    alert->m_type = type;
    alert->m_dataInfo = dataInfo;
    alert->m_clickBlock = std::move(completion);
    return alert;
}

void QLSignInTipAlertVC::viewDidLoad()
{
    setNavigationBarHidden(true);
    setBackgroundColor(Look::scrim);
    const bool isNewUser = m_type == Type::NewUser;
    auto *card = new Card(view());
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(10);
    auto *title = new Label(localized(isNewUser ? "欢迎使用墨屿阅读" : "签到成功"), 18);
    title->setBold();
    const QString message =
        isNewUser ? localized(m_dataInfo.value("tip").toString()) : localized("您已经连续签到7天");
    auto *line = new Label(message, 14, Look::secondaryText);
    line->setWordWrap(true);
    auto *hint = new Label(
        localized(isNewUser ? "点击上方签到会有更多奖励哦！" : "完成任务可以获得更多惊喜！"), 13,
        Look::hintText);
    for (Label *label : {title, line, hint}) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    // The gain is shown for the seven-day type alone. A "ms" value that can't be read as a number
    // appears as 0.
    if (!isNewUser) {
        auto *coins = new Label(QString::number(m_dataInfo.value("ms").toInt()), 28,
                                QLAppThemeManager::shareManager().colorForText());
        coins->setBold();
        coins->setAlignment(Qt::AlignCenter);
        column->addWidget(coins);
    }
    auto *buttons = new QHBoxLayout;
    auto *cancel = new QLThemeButtonBordered(localized("关闭"));
    auto *confirm = new QLThemeButtonFilled(localized(isNewUser ? "去做任务" : "去抽奖"));
    // The casts give both list elements one type. Without them the two button classes differ and
    // the loop's initializer list has no type to deduce.
    for (Button *button : {static_cast<Button *>(cancel), static_cast<Button *>(confirm)}) {
        button->setCornerRadius(18);
        button->setFixedHeight(36);
        buttons->addWidget(button, 1);
    }
    cancel->onClick([this] { handleCancelBtnAction(); });
    confirm->onClick([this] { handleConfirmBtnAction(); });
    column->addSpacing(8);
    column->addLayout(buttons);
    auto *centre = new QVBoxLayout(view());
    centre->setContentsMargins(40, 0, 40, 0);
    centre->addStretch();
    centre->addWidget(card);
    centre->addStretch();
    QLBaseViewController::viewDidLoad();
}

void QLSignInTipAlertVC::handleConfirmBtnAction()
{
    // The callback is copied to the stack first, so it stays callable even if hiding the prompt
    // destroys this object. After the hide no member is touched.
    const auto block = m_clickBlock;
    PromptShowTool::shareTool().hidePromptViewControllerWithIdentifier(identifier);
    if (block)
        block(true);
}

void QLSignInTipAlertVC::handleCancelBtnAction()
{
    PromptShowTool::shareTool().hidePromptViewControllerWithIdentifier(identifier);
}

} // namespace ql
