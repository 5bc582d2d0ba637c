/*
 * Shows a page of sample controls and a set of dialogs, and takes pictures of them while checking
 * what they answer. showKit sets theme and language and then builds a new KitScreen; walkTheStack
 * presses, scrolls and pushes on it, and walkTheDialogs opens one dialog after another. Both walks
 * name their pictures with m_prefix, so the prefix has to be set before either runs. The theme
 * test does both walks for each data row, while the small-window test does the dialogs alone.
 */
#include "Foundation/Config/AppSetting.h"
#include "Foundation/Error.h"
#include "Foundation/Notifications.h"
#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/NavigationBar.h"
#include "Shell/Controls/FormRow.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Controls/Slider.h"
#include "Shell/Controls/Switch.h"
#include "Shell/Controls/TextInputs.h"
#include "Shell/Dialogs/QLAlertViewController.h"
#include "Shell/Dialogs/QLChoiceViewController.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/QLBaseViewController.h"
#include "Shell/Theme/QLAppThemeManager.h"
#include "Shell/Theme/QLThemeSegmentView.h"
#include "Shell/Theme/ThemedControls.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QHBoxLayout>
#include <QScrollBar>

using namespace ql;
using namespace ql::test;

namespace {

/// A settings page that holds one of each of the kit's controls, and more rows than fit.
class KitScreen : public QLBaseViewController
{
public:
    // Both pointers are null until viewDidLoad has built the controls, so a test may use them only
    // once the screen has been shown.
    ScrollView *page = nullptr;
    QLThemeButtonFilled *confirm = nullptr;

private:
    void viewDidLoad() override
    {
        navigationBar()->setTitleView(
            new QLThemeSegmentView({localized("目录"), localized("书签"), localized("笔记")}, 1));
        navigationBar()->setRightItems({Button::withIcon("search", localized("搜索"))});

        page = new ScrollView;
        fillWith(view(), page);
        QVBoxLayout *column = page->column();
        addSwitchRow(localized("音量键翻页"), true);
        addSwitchRow(localized("自动购买下一章"), false);
        auto *mode = new FormRow(localized("翻页动画"));
        mode->setDetail(localized("覆盖"));
        mode->onClick([] {});
        column->addWidget(mode);

        auto *controls = new QVBoxLayout;
        controls->setContentsMargins(16, 16, 16, 16);
        controls->setSpacing(12);
        auto *brightness = new Slider;
        // The middle of the slider's own range, whatever that is: a range of 0 to 100 would give
        // 50.
        brightness->setValue((brightness->minimum() + brightness->maximum()) / 2);
        auto *title = new TextField(localized("书名或作者"));
        title->setText(localized("山海经"));
        auto *search = new TextField(localized("搜索书名"), TextField::Shape::Capsule);
        search->setImage("search");
        auto *note = new TextView(localized("写下想法"));
        note->setFixedHeight(88);
        confirm = new QLThemeButtonFilled(localized("确定"));
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(12);
        buttons->addWidget(new QLThemeButtonBordered(localized("取消")));
        buttons->addWidget(confirm);
        for (QWidget *control : std::initializer_list<QWidget *>{brightness, title, search, note})
            controls->addWidget(control);
        controls->addLayout(buttons);
        column->addLayout(controls);

        // These rows make the column longer than the window. Without them walkTheStack could not
        // scroll the page past 40.
        for (const char *row : {"字体", "行间距", "段间距", "简繁转换", "关于"}) {
            auto *more = new FormRow(localized(row));
            more->onClick([] {});
            column->addWidget(more);
        }
        QLBaseViewController::viewDidLoad();
    }

    // Adds to the page's column, so page has to be set before the first call.
    void addSwitchRow(const QString &title, bool isOn)
    {
        auto *row = new FormRow(title);
        row->setAccessory(new Switch(isOn));
        page->column()->addWidget(row);
    }
};

class DetailScreen : public QLBaseViewController
{
    void viewDidLoad() override
    {
        setTitle(localized("书籍详情"));
        fillWith(view(), new EmptyStateView(localized("这里还是空的")));
        QLBaseViewController::viewDidLoad();
    }
};

// One theme of the data table, with the name that goes into the row's tag and from there into the
// picture names.
struct Theme
{
    MainColor color;
    const char *name;
};

} // namespace

/// Walks the kit in every theme and both scripts. QT_SCALE_FACTOR=2 gives the pictures at 2×.
class KitTourTest : public QObject
{
    Q_OBJECT

    QString m_prefix;
    // The screen of the latest showKit call; walkTheStack reads its controls through this pointer.
    KitScreen *m_kit = nullptr;

    void picture(const QString &what) { screenshot(m_prefix + what); }

    // The order matters: the kit builds its texts with localized() when it loads, so theme and
    // language are set, and the change announced, before the new screen is made.
    void showKit(MainColor color, AppLanguage language)
    {
        QLAppThemeManager::shareManager().setCurrentMainColor(color);
        AppSetting::sharedAppSetting().setAppLanguage(language);
        NotificationCenter::post(kQLAppThemeChangedNotification);
        m_kit = new KitScreen;
        showScreen(m_kit);
    }

    // Needs a screen from showKit. It ends with that same screen on top again, so the dialogs that
    // follow open over the kit and not over the pushed page.
    void walkTheStack()
    {
        picture("controls");
        press(m_kit->confirm, m_kit->confirm->rect().center());
        // Taken between press and release, the only time at which the button looks pressed.
        picture("pressed");
        release();

        // The indicator shows only while the page moves.
        wheel(m_kit->page->viewport(), 3);
        QVERIFY(waitUntil([this] { return m_kit->page->verticalScrollBar()->value() > 40; }));
        screenshotNow(m_prefix + "scrolled");

        // The detail screen passes to the navigation controller, which owns it from here on;
        // Escape then takes it off the stack.
        m_kit->navigationController()->push(std::make_unique<DetailScreen>());
        QVERIFY(waitForText(localized("书籍详情")));
        picture("pushed");
        key(Qt::Key_Escape);
        QVERIFY(waitForTextToGo(localized("书籍详情")));
        QCOMPARE(m_kit->navigationController()->topScreen(), m_kit);
    }

    // Opens each dialog, pictures it and answers it before the next one. The callbacks write to
    // local variables by reference, so a dialog must not be left open to answer after this method
    // has returned.
    void walkTheDialogs()
    {
        std::optional<ViewUtils::AlertButton> answer;
        ViewUtils::showAlertWithMessageConfirmBtnTitleCancelBtnTitleAlertTitleConfirmBlock(
            localized("喜欢这本书就把它加入书架吧，下次可以从读到的地方接着读。"),
            localized("加入"), localized("算了"), localized("提示"),
            [&](ViewUtils::AlertButton button) { answer = button; });
        picture("alert");
        QVERIFY(clickText(localized("加入")));
        // Compared right after the tap with no wait, so the alert has to call back before
        // clickText returns. The other dialogs here are held to the same.
        QCOMPARE(answer, ViewUtils::AlertButton::Confirm);

        QString group;
        QVERIFY(QLAlertViewController::
                    alertVCWithTitleMsgConfirmBtnTitleCancelBtnTitleAlertTypeCompletionBlock(
                        "新建分组", {}, "确定", "取消", QLAlertViewController::Type::TextInput,
                        [&](bool, const QString &text) { group = text; })
                        ->showAsPrompt());
        typeInto(waitFor<TextField>(), localized("古典小说"));
        picture("themed-alert");
        QVERIFY(clickText(localized("确定")));
        // The typed text must come back through the callback when 确定 is tapped.
        QCOMPARE(group, localized("古典小说"));

        int choice = -1;
        QVERIFY(
            QLChoiceViewController::choiceViewControllerWithTitlesDefaultSelectIndexCompletionBlock(
                {"仿真", "覆盖", "上下滑动", "无"}, 1, [&](int index) { choice = index; })
                ->showAsPrompt());
        picture("choice");
        QVERIFY(clickText(localized("完成")));
        // Nothing is picked in the list, so 完成 hands back the preselected index 1, which is 覆盖.
        // The starting value of -1 shows that the callback did run.
        QCOMPARE(choice, 1);

        ViewUtils::showActionSheetTitlesInViewControllerCompleteBlock(
            {localized("去书城"), localized("Wi-Fi传书")}, this,
            [&](int index) { choice = index; });
        picture("sheet");
        QVERIFY(clickText(localized("取消")));
        // Cancel reports the index after the last title: the two titles are 0 and 1, so it gives
        // 2. The variable still held 1 from the choice dialog, so the 2 must come from the sheet.
        QCOMPARE(choice, 2);

        ViewUtils::showPrompt(localized("已加入书架"));
        picture("toast");
        ViewUtils::showErrorTip({kUrlLoadingErrorDomain, -1, "refused"});
        NewlyViewUtils::showBigToast(localized("第十二章 风起"));
        picture("big-toast");
        // Takes the big toast down at once, so that it does not lie over the progress view in the
        // next picture.
        NewlyViewUtils::hideBigToastImmediately();

        ViewUtils::showProgressViewWithText(localized("正在导入"));
        picture("progress");
        ViewUtils::hideProgressView();
        // The progress view may take a moment to go, so its end is waited for and not checked at
        // once.
        QVERIFY(waitUntil([] { return !ViewUtils::isProgressViewShown(); }));
    }

private slots:
    // Makes eight rows, four themes in each of two scripts. A tag such as orange-simplified turns
    // into the prefix kit-orange-simplified-, which keeps the pictures of the rows apart.
    void kitInEveryThemeAndScript_data()
    {
        QTest::addColumn<int>("color");
        QTest::addColumn<int>("language");
        const Theme themes[] = {{MainColor::Orange, "orange"},
                                {MainColor::Blue, "blue"},
                                {MainColor::Pink, "pink"},
                                {MainColor::Black, "black"}};
        for (const auto &[language, script] :
             {std::pair(AppLanguage::SimplifiedChinese, "simplified"),
              std::pair(AppLanguage::TraditionalChinese, "traditional")}) {
            for (const Theme &theme : themes) {
                // The columns are declared as int, so the enum values are cast here and cast back
                // when the test fetches them.
                QTest::addRow("%s-%s", theme.name, script) << int(theme.color) << int(language);
            }
        }
    }

    void kitInEveryThemeAndScript()
    {
        QFETCH(int, color);
        QFETCH(int, language);
        m_prefix = QString("kit-%1-").arg(QTest::currentDataTag());
        showKit(MainColor(color), AppLanguage(language));
        walkTheStack();
        walkTheDialogs();
        // Waits until the last toasts are gone, so that none of them shows up in the pictures of
        // the next row.
        QVERIFY(waitUntil([] { return AppWindow::shared().overlays().isEmpty(); }));
    }

    // The window shrinks before the kit is built, so the screen is laid out small from the start.
    // The old size is read first and put back at the end. A failed check inside walkTheDialogs
    // returns from that method only, so the window is restored even then.
    void kitInTheSmallestWindow()
    {
        const QSize phone = AppWindow::screenSize();
        resizeWindow({320, 480});
        m_prefix = "kit-small-";
        showKit(MainColor::Orange, AppLanguage::SimplifiedChinese);
        walkTheDialogs();
        resizeWindow(phone);
    }
};

QL_TEST(KitTourTest)
#include "KitTourTest.moc"
