/*
 * Clicks and types through the progress views, toasts, alerts, sheets and popups, and checks what
 * they report and what they let through. Before each test init() shows a screen with one button in
 * its corner, whose click count tells whether an overlay kept a click to itself. The shared
 * callbacks append each answer to a list, so a test compares the whole sequence and notices an
 * answer that is missing, doubled or out of order.
 */
#include "Foundation/Error.h"
#include "Platform/Ui/AppWindow.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Look.h"
#include "Shell/Controls/TextInputs.h"
#include "Shell/Dialogs/PromptShowTool.h"
#include "Shell/Dialogs/QLAlertViewController.h"
#include "Shell/Dialogs/QLChoiceViewController.h"
#include "Support/Test.h"
#include "Support/Toasts.h"

using namespace ql;
using namespace ql::test;

class DialogsTest : public QObject
{
    Q_OBJECT

    Button *m_beneath = nullptr;
    int m_clicksBeneath = 0;
    QList<int> m_answers;
    // Set once for the object's lifetime. init() empties the list it appends to, not the callback.
    const ViewUtils::IndexCompletion m_record = [this](int index) { m_answers.append(index); };
    QList<ViewUtils::AlertButton> m_buttons;
    const ViewUtils::AlertCompletion m_recordButton = [this](ViewUtils::AlertButton button) {
        m_buttons.append(button);
    };

private slots:
    void init()
    {
        auto *screen = new Screen;
        // Left at the view's top left corner, away from the middle and the bottom, where the
        // dialogs and sheets stand.
        m_beneath = new Button({}, screen->view());
        m_beneath->resize(80, 80);
        m_beneath->onClick([this] { ++m_clicksBeneath; });
        m_clicksBeneath = 0;
        m_answers.clear();
        m_buttons.clear();
        showScreen(screen);
    }

    void onlyBlockingProgressKeepsClicksAway()
    {
        ViewUtils::showProgressViewWithText("正在排版");
        click(m_beneath);
        screenshot("kit-progress");
        QCOMPARE(m_clicksBeneath, 0);

        // Takes the place of the blocking view without hiding it first, and the next click must
        // already get through.
        ViewUtils::showProgressViewCanRespond();
        click(m_beneath);
        QCOMPARE(m_clicksBeneath, 1);

        ViewUtils::showProgressViewWithDelay(0.01);
        // Nothing here hides the view: it has to go by itself while the check keeps the event loop
        // running.
        QTRY_VERIFY(!ViewUtils::isProgressViewShown());
    }

    void aToastReplacesTheLastAndLeavesByItself()
    {
        // Must exist before the first toast, as it gathers the texts while they are shown.
        const ToastLog toasts;
        ViewUtils::showPrompt("第一条");
        ViewUtils::showErrorTip({kUrlLoadingErrorDomain, -1, "refused"});
        QVERIFY(!findText("第一条"));
        // The error's own text, "refused", does not reach the user, who gets a fixed message
        // instead.
        QCOMPARE(toasts.texts.last(), "网络未连接，请开启网络后重试");

        NewlyViewUtils::showBigToast("第十二章");
        // Clicks pass by a toast, unlike the blocking progress view.
        click(m_beneath);
        screenshot("kit-toasts");
        QCOMPARE(m_clicksBeneath, 1);
        QVERIFY(waitUntil([] { return AppWindow::shared().overlays().isEmpty(); }));
    }

    /// A long name that no line break can cut is elided in its middle, and stays inside the toast.
    void aToastKeepsALongWordInsideItsBox()
    {
        // A bare grey screen leaves the toast as the only source of very dark and very light
        // pixels.
        auto *plain = new Screen;
        plain->setNavigationBarHidden(true);
        Look::setBackground(plain->view(), Qt::gray);
        showScreen(plain);
        ViewUtils::showToast(QString(200, 'a') + "_end.txt已添加到书架");
        // Gives the toast time to appear in full, since half-faded colours would miss the limits
        // below.
        QTest::qWait(300);
        const QImage shown = shownPixels(&AppWindow::shared());
        screenshot("kit-long-toast");

        // The text is white, the toast's box dark over the grey.
        int textRows = 0;
        // Only the lower half is searched, as the toast stands there.
        for (int y = shown.height() / 2; y < shown.height(); ++y) {
            QList<int> text;
            QList<int> box;
            for (int x = 0; x < shown.width(); ++x) {
                const int gray = qGray(shown.pixel(x, y));
                // Qt::gray comes out at about 160, between the two limits, so the background
                // counts as neither text nor box. Pixels are visited from left to right, so
                // first() and last() are the outermost of each kind.
                if (gray > 220)
                    text.append(x);
                else if (gray < 90)
                    box.append(x);
            }
            // Rows of the box above and below the letters have nothing to compare.
            if (text.isEmpty())
                continue;
            ++textRows;
            // The box keeps off the window's edges, and the text keeps inside it.
            QVERIFY2(!box.isEmpty() && box.first() > 0 && box.last() < shown.width() - 1
                         && box.first() < text.first() && box.last() > text.last(),
                     qPrintable(QString("row %1").arg(y)));
        }
        // Without this the test would pass on a picture that shows no toast at all.
        QVERIFY(textRows > 10);
    }

    void oneAlertAtATime()
    {
        ViewUtils::showAlertWithMessageConfirmBtnTitleCancelBtnTitleAlertTitleConfirmBlock(
            "喜欢这本书就把它加入书架吧，下次可以从读到的地方接着读。", "加入", "算了", "提示",
            m_recordButton);
        // An alert asked for while another is open is dropped, not queued: it does not come up
        // after the first is answered and leaves no entry in m_buttons.
        ViewUtils::showAlertWithMessageConfirmBlock("第二个", m_recordButton);
        screenshot("kit-alert");
        QVERIFY(!findText("第二个"));
        QVERIFY(clickText("加入"));

        ViewUtils::showAlertWithMessageConfirmBlock("第三个", m_recordButton);
        key(Qt::Key_Escape);
        // A lone button answers as what it is, Esc included.
        ViewUtils::showAlertWithMessageConfirmBtnTitleCancelBtnTitleAlertTitleConfirmBlock(
            "第五个", "知道了", {}, {}, m_recordButton);
        key(Qt::Key_Escape);
        ViewUtils::showAlertWithMessageConfirmBtnTitleCancelBtnTitleAlertTitleConfirmBlock(
            "第六个", {}, "算了", {}, m_recordButton);
        QVERIFY(clickText("算了"));
        using enum ViewUtils::AlertButton;
        // In order: the click on "加入", Esc on the third alert with both buttons, Esc on the fifth
        // with only a confirm button, and the click on the sixth's only button, a cancel.
        QCOMPARE(m_buttons, QList({Confirm, Cancel, Confirm, Cancel}));

        QString name;
        ViewUtils::showAlertWithOneTextFieldWithMessageConfirmBlock(
            "书名", [&](const QString &text) { name = text; });
        // waitFor() lets the field come up first. Return then confirms just as the button would.
        typeInto(waitFor<TextField>(), "山海经");
        key(Qt::Key_Return);
        QCOMPARE(name, "山海经");
    }

    void dialogsWithoutACompletionCloseQuietly()
    {
        QVERIFY(
            QLAlertViewController::
                alertVCWithTitleMsgConfirmBtnTitleCancelBtnTitleAlertTypeCompletionBlock(
                    "提示", "已是最新版本", "知道了", {}, QLAlertViewController::Type::Message, {})
                    ->showAsPrompt());
        // An empty cancel title means no cancel button, not one with a default caption.
        QVERIFY(!findText("取消"));
        QCOMPARE(findText("知道了")->width(), 226);
        QVERIFY(clickText("知道了"));

        QVERIFY(
            QLChoiceViewController::choiceViewControllerWithTitlesDefaultSelectIndexCompletionBlock(
                {"仿真"}, 0, {})
                ->showAsPrompt());
        QVERIFY(clickText("完成"));

        ViewUtils::showAlertWithMessageConfirmBlock("第四个", {});
        QVERIFY(clickText("确定"));
        QVERIFY(waitForTextToGo("第四个"));
        // A prompt that closed without giving up its turn would keep all later ones from showing.
        QVERIFY(PromptShowTool::shareTool().canShowPromptNow());
    }

    void aSheetReportsItsRowOrTheCancel()
    {
        const QStringList titles{"去书城", "Wi-Fi传书"};
        ViewUtils::showActionSheetTitlesInViewControllerCompleteBlock(titles, this, m_record);
        screenshot("kit-sheet");
        QVERIFY(clickText("Wi-Fi传书"));
        ViewUtils::showActionSheetTitlesInViewControllerCompleteBlock(titles, this, m_record);
        click(m_beneath);
        // Rows count from 0, so the second is 1. A click outside cancels and reports the number of
        // titles, here 2.
        QCOMPARE(m_answers, QList({1, 2}));
        QCOMPARE(m_clicksBeneath, 0);
    }

    void popupsRestWhereTheyAreToldAndGoWithTheirMask()
    {
        // The QPointer turns null when the panel is deleted, which is how the test sees that the
        // mask's tap destroys it and does not merely hide it.
        const QPointer<QWidget> panel = new Button("面板");
        ViewUtils::
            pushPopupViewFromDirectionToDirectionRemoveToDirectionCanMaskViewRespondWithAnimation(
                panel, ViewUtilsDirectionBottom, ViewUtilsDirectionBottom, ViewUtilsDirectionBottom,
                MaskTap::Closes, Animated::Yes);
        settle();
        QCOMPARE(panel->geometry().bottomRight(), AppWindow::shared().rect().bottomRight());
        QVERIFY(!ViewUtils::canPushPopupView());
        click(m_beneath);
        settle();
        QVERIFY(!panel);

        // With an interval of 0 the card does not time out, and with MaskTap::Ignored a click
        // beside it does not close it, so it stays until it is hidden by call.
        const auto fadeIn = [](QWidget *view) {
            return ViewUtils::showPopupWithViewWithTimeoutIntervalAlignmentCanMaskViewRespond(
                view, 0, ViewUtilsDirectionCenter, MaskTap::Ignored);
        };
        auto *card = new Button("卡片");
        QVERIFY(fadeIn(card));
        QVERIFY(!fadeIn(new Button("另一张")));
        click(m_beneath);
        settle();
        // Allows a pixel of rounding in each direction, since QRect::center() rounds to whole
        // pixels.
        QVERIFY((card->geometry().center() - AppWindow::shared().rect().center()).manhattanLength()
                <= 2);
        // Without an animation the card is gone on return, so no settling is needed before the
        // check.
        ViewUtils::hidePopupWithViewWithAnimation(card, Animated::No);
        QVERIFY(!findText("卡片"));
    }

    void aPromptsCompletionCanShowTheNext()
    {
        QString group;
        // Runs as the alert's completion and shows the next prompt at once, so the alert must have
        // given up its turn before it calls this.
        const auto choose = [&](bool, const QString &text) {
            group = text;
            QLChoiceViewController::choiceViewControllerWithTitlesDefaultSelectIndexCompletionBlock(
                {"仿真", "覆盖", "上下滑动", "无"}, 9, m_record)
                ->showAsPrompt();
        };
        const auto alert = [&] {
            return QLAlertViewController::
                alertVCWithTitleMsgConfirmBtnTitleCancelBtnTitleAlertTypeCompletionBlock(
                    "新建分组", {}, "确定", "取消", QLAlertViewController::Type::TextInput, choose);
        };
        QVERIFY(alert()->showAsPrompt());
        QVERIFY(!alert()->showAsPrompt());
        typeInto(find<TextField>(), "古典");
        screenshot("kit-themed-alert");
        QVERIFY(clickText("确定"));
        QCOMPARE(group, "古典");

        key(Qt::Key_Down);
        screenshot("kit-choice");
        QVERIFY(clickText("完成"));
        // The default index 9 is beyond the four titles and falls back to the first, so one press
        // of Down leads to index 1.
        QCOMPARE(m_answers, QList({1}));
        QVERIFY(PromptShowTool::shareTool().canShowPromptNow());
    }
};

QL_TEST(DialogsTest)
#include "DialogsTest.moc"
