/*
 * Puts the shared controls on one gallery screen and checks their theme colours, script, pointer
 * handling, length limits and behaviour under covers. init() pushes a new Gallery before each
 * test, and the tests find its controls by type or text. The ListView tests show screens of their
 * own instead, and check that long lists paint, measure and draw ahead no more rows than they need
 * at a time.
 */
#include "Foundation/Config/AppSetting.h"
#include "Foundation/Notifications.h"
#include "Foundation/Reader/BookReaderSetting.h"
#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/NavigationBar.h"
#include "Shell/Controls/FormRow.h"
#include "Shell/Controls/LargeTouchView.h"
#include "Shell/Controls/ListView.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Controls/Slider.h"
#include "Shell/Controls/Switch.h"
#include "Shell/Controls/TextInputs.h"
#include "Shell/Extensions/TextInputHandlers.h"
#include "Shell/QLBaseViewController.h"
#include "Shell/Theme/DarkModeView.h"
#include "Shell/Theme/QLAppThemeManager.h"
#include "Shell/Theme/QLThemeSegmentView.h"
#include "Shell/Theme/ThemedControls.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace ql;
using namespace ql::test;

namespace {

// The mode row starts empty and gets its words in setupSTText(), so a change of script can set
// them again. The other row is localized once, when it is built.
class Gallery : public QLBaseViewController
{
    void viewDidLoad() override
    {
        navigationBar()->setTitleView(new QLThemeSegmentView({"目录", "书签", "笔记"}, 0));
        navigationBar()->setRightItems({Button::withIcon("search", "搜索")});

        auto *page = new ScrollView;
        fillWith(view(), page);
        auto *script = new FormRow(localized("繁体"));
        script->setAccessory(new Switch(true));
        m_mode = new FormRow({});
        m_mode->onClick([] {});
        page->column()->addWidget(script);
        page->column()->addWidget(m_mode);

        auto *controls = new QVBoxLayout;
        controls->setContentsMargins(16, 16, 16, 16);
        controls->setSpacing(12);
        // The list type is spelled out because the controls have different classes, from which a
        // bare braced list could not deduce one.
        for (QWidget *control : std::initializer_list<QWidget *>{
                 new Slider, new TextField("书名或作者"), new TextView("写下想法"),
                 new QLThemeButtonFilled("确定"), new QLThemeButtonBordered("取消"),
                 new EmptyStateView("这里还是空的")})
            controls->addWidget(control);
        page->column()->addLayout(controls);
        // Called last, when m_mode exists, since setupSTText() uses that pointer without a check.
        QLBaseViewController::viewDidLoad();
    }

    void setupSTText() override
    {
        m_mode->setText(localized("翻页动画"));
        m_mode->setDetail(localized("覆盖"));
    }

    void handleLanguageChangeNotification() override { setupSTText(); }

    FormRow *m_mode = nullptr;
};

} // namespace

class ControlsTest : public QObject
{
    Q_OBJECT

private slots:
    // The push is not animated, so the gallery is in place when the test starts.
    void init() { showScreen(new Screen)->push(std::make_unique<Gallery>(), Animated::No); }

    void controlsFollowTheTheme()
    {
        // The values carry no alpha, which QColor's constructor from a QRgb ignores: 0x729AB5
        // becomes an opaque 114, 154, 181.
        const QList<std::pair<MainColor, QRgb>> themes{{MainColor::Blue, 0x729AB5},
                                                       {MainColor::Pink, 0xF497A0},
                                                       {MainColor::Black, 0x494949},
                                                       {MainColor::Orange, 0xFF803B}};
        for (const auto &[theme, color] : themes) {
            QLAppThemeManager::shareManager().setCurrentMainColor(theme);
            // Posted after the colour is set, so that controls which react to it read the new one.
            NotificationCenter::post(kQLAppThemeChangedNotification);
            screenshot(QString("kit-theme-%1").arg(int(theme)));
            // The point has to lie on the bare fill, clear of the rounded corners and the caption.
            QCOMPARE(find<QLThemeButtonFilled>()->grab().toImage().pixelColor(20, 20),
                     QColor(color));
            QCOMPARE(find<NavigationBar>()->palette().color(QPalette::Link), QColor(color));
        }
    }

    void barsShowTheArrowAloneAndNoLine()
    {
        auto *bar = find<NavigationBar>();
        const QImage picture = bar->grab().toImage();
        // The middle of the bar's lowest pixel row is where a separating line would show.
        QCOMPARE(picture.pixelColor(bar->width() / 2, picture.height() - 1), QColor(Qt::white));
        // findText() finds the button although its text() is empty, so the name is still there
        // without being drawn. The cast gives null if nothing or another kind of widget is found.
        auto *back = dynamic_cast<Button *>(findText("返回"));
        QVERIFY(back && back->text().isEmpty());
    }

    void aScreenFollowsTheScript()
    {
        AppSetting::sharedAppSetting().changeAppLanguage();
        screenshot("kit-traditional");
        QVERIFY(findText("翻頁動畫"));
        // The call toggles the script, so the second one checks the way back and also restores the
        // shared setting.
        AppSetting::sharedAppSetting().changeAppLanguage();
        QVERIFY(findText("翻页动画"));
    }

    void controlsAnswerThePointer()
    {
        QList<int> moves;
        find<QLThemeSegmentView>()->segmentViewDidMoveFromToIndex = [&](int from, int to) {
            moves << from << to;
        };
        QVERIFY(clickText("笔记"));
        QVERIFY(clickText("笔记"));
        // The first click moves from 0 to 2. The second, on the segment already chosen, is still
        // reported, as a move from 2 to 2.
        QCOMPARE(moves, QList({0, 2, 2, 2}));

        click(find<Switch>());
        QVERIFY(!find<Switch>()->isChecked());
        auto *slider = find<Slider>();
        // The drag ends 40 pixels beyond the right edge, where the value has to stop at the
        // maximum.
        drag(slider, {20, 16}, {slider->width() + 40, 60});
        QCOMPARE(slider->value(), slider->maximum());
    }

    void anEditThatIsTooLongIsRefusedWhole()
    {
        auto *field = find<TextField>();
        auto *view = find<TextView>();
        setMaxLength(field, 3);
        setMaxLength(view, 3);
        QList<TextFieldAction> actions;
        // Refuses the clearing and allows everything else, so the clear button must leave the text
        // as it is.
        setActionTypeBlock(field, [&](TextFieldAction action) {
            actions.append(action);
            return action != TextFieldAction::ShouldClear;
        });

        // The four characters must come as one edit. Typed one by one, the first three would fit
        // and stay.
        typeInto(field, "一二三四");
        QCOMPARE(field->text(), "");
        typeInto(field, "一二三");
        key(Qt::Key_X);
        QVERIFY(clickText("清除"));
        QCOMPARE(field->text(), "一二三");
        typeInto(view, "甲乙丙");
        key(Qt::Key_X);
        QCOMPARE(view->toPlainText(), "甲乙丙");

        using enum TextFieldAction;
        // Typing into the field twice is one editing session, which ends when the view takes the
        // focus. The refused clearing has no follow-up action, and edits over the limit add none.
        QCOMPARE(actions, QList({ShouldBeginEditing, DidBeginEditing, ShouldClear, ShouldEndEditing,
                                 DidEndEditing}));
    }

    void nightShadeAndTouchViewLetClicksThrough()
    {
        // The touch view covers the whole window and the night shade is shown as well, so the
        // click on the switch has to get past both. The switch was built on, and being off proves
        // that one click arrived.
        auto *cover = new LargeTouchView(AppWindow::shared().activeScreen());
        cover->resize(AppWindow::screenSize());
        cover->show();
        BookReaderSetting::sharedBookReaderSetting().isDayTimeMode = false;
        DarkModeView::instance().show();
        click(find<Switch>());
        screenshot("kit-night");
        QVERIFY(!find<Switch>()->isChecked());

        // The shade's own button is the exception that does take the click. It also sets the
        // shared setting back to day.
        QVERIFY(clickText("关闭夜间模式"));
        QVERIFY(DarkModeView::instance().isHidden());
        QVERIFY(BookReaderSetting::sharedBookReaderSetting().isDayTimeMode);
    }

    void aLongListPaintsOnlyWhatShows()
    {
        QSet<int> painted;
        int tapped = -1;
        auto *list = new ListView;
        list->paintRow = [&](QPainter &, const QRect &, int row) { painted.insert(row); };
        list->onTap = [&](int row, QPoint) { tapped = row; };
        list->reloadData(100'000);
        // The list is scrolled before it has its place on the screen, and the position must
        // survive the layout: the click below has to hit this very row.
        list->scrollToRow(60'000);
        auto *screen = new Screen;
        fillWith(screen->view(), list);
        showScreen(screen);

        click(list);
        QCOMPARE(tapped, 60'000);
        // The set gathers rows over all paints, so fewer than 20 of 100'000 means that no frame
        // went through the rest.
        QVERIFY(painted.contains(60'000) && painted.size() < 20);
        // The list's callbacks refer to this function's locals, so it has to leave the screen
        // before they go.
        showScreen(new Screen);
    }

    /// Rows of their own heights are measured as they are needed and the rest soon after: every
    /// row the list places stands where the heights before it put it, from the first paint on.
    void rowsOfTheirOwnHeightsAreMeasuredLazilyButPlacedExactly()
    {
        constexpr int rows = 20'000;
        // Heights repeat every seven rows: 30, 41, 52 and so on to 96, then 30 again. Seven rows
        // make 441, so topOf(7) is 441.
        const auto heightOf = [](int row) { return 30 + row % 7 * 11; };
        const auto topOf = [&](int row) {
            int top = 0;
            for (int above = 0; above < row; ++above)
                top += heightOf(above);
            return top;
        };
        int measured = 0;
        auto *list = new ListView;
        list->paintRow = [](QPainter &, const QRect &, int) {};
        list->heightForRow = [&](int row, int) {
            // As long as laying out a row's text takes.
            QElapsedTimer clock;
            // At ten microseconds a row, measuring all 20'000 takes at least 200 ms, which would
            // be felt as a stall if reloadData() did it in one go.
            clock.start();
            while (clock.nsecsElapsed() < 10'000) {
            }
            ++measured;
            return heightOf(row);
        };
        list->reloadData(rows);
        QCOMPARE(list->rowCount(), rows);
        QVERIFY(!list->isFullyMeasured() && measured < rows);

        // Asked for far down before the rest is measured: placed after every row above it.
        constexpr int far = 15'000;
        QCOMPARE(list->rowRect(far).height(), heightOf(far));
        // rowRect() is relative to the viewport, so the scroll value is added to get the place in
        // the whole list. Row 15'000 has 2142 full cycles and six more rows above it: 2142 * 441 +
        // 345 = 944'967.
        QCOMPARE(list->rowRect(far).top() + list->verticalScrollBar()->value(), topOf(far));
        auto *screen = new Screen;
        fillWith(screen->view(), list);
        showScreen(screen);
        list->scrollToRow(far, Qt::AlignTop);
        settle();
        QCOMPARE(list->rowAt(QPointF(1, 1)), far);

        QVERIFY(waitUntil([&] { return list->isFullyMeasured(); }));
        // The scroll range and one viewport make up the full height, here 2857 cycles and one row
        // of 30, or 1'259'967.
        QCOMPARE(list->verticalScrollBar()->maximum() + list->viewport()->height(), topOf(rows));
        const int scrolled = list->verticalScrollBar()->value();
        // Rows 6 and 7 straddle the jump from 96 back to 30. The others are the two ends and the
        // row just above the one scrolled to.
        for (const int row : {0, 1, 6, 7, far - 1, rows - 1}) {
            QCOMPARE(list->rowRect(row).top() + scrolled, topOf(row));
            QCOMPARE(list->rowRect(row).height(), heightOf(row));
        }
        // Measuring the rest must not shift what the user sees: the same row is still at the top.
        QCOMPARE(list->rowAt(QPointF(1, 1)), far);
        showScreen(new Screen);
    }

    /// New rows are drawn off screen, in turns that leave the window responsive, from the first
    /// new one through a few screens, and the list takes them only then; a plain reload meanwhile
    /// drops them.
    void newRowsAreDrawnAheadBeforeTheListTakesThem()
    {
        QList<int> drawn;
        auto *list = new ListView;
        list->paintRow = [&](QPainter &painter, const QRect &, int row) {
            // Paints straight to the viewport are ordinary ones. What remains is the drawing
            // ahead.
            if (painter.device() == list->viewport())
                return;
            drawn.append(row);
            // As long as drawing a row of new glyphs takes.
            QElapsedTimer clock;
            clock.start();
            while (clock.nsecsElapsed() < 500'000) {
            }
        };
        list->reloadData(4);
        auto *screen = new Screen;
        fillWith(screen->view(), list);
        showScreen(screen);
        // Rounds up to whole rows: with a viewport of 601 and rows of 50, 1803 / 50 gives 37.
        const int threeScreens =
            (3 * list->viewport()->height() + Look::rowHeight - 1) / Look::rowHeight;

        int shown = 0;
        list->reloadDataOnceDrawn(100'000, 4, [&] { ++shown; });
        QCOMPARE(list->rowCount(), 4);
        // Some rows are drawn within the call itself, but not all, so the rest has to wait for the
        // event loop.
        QVERIFY(!drawn.isEmpty() && drawn.size() < threeScreens);
        QVERIFY(waitUntil([&] { return shown == 1; }));
        QCOMPARE(list->rowCount(), 100'000);
        QCOMPARE(drawn.first(), 4);
        QCOMPARE(drawn.size(), threeScreens);
        // The rows come without gaps from the first new one: if three screens are 37 rows, they
        // are 4 to 40.
        QCOMPARE(drawn.last(), drawn.first() + drawn.size() - 1);

        list->reloadDataOnceDrawn(200'000, 0, [&] { ++shown; });
        // Comes while the larger reload is still pending. settle() then gives the dropped work a
        // chance to show itself, but the count stays 7 and its completion is not called.
        list->reloadData(7);
        settle();
        QCOMPARE(list->rowCount(), 7);
        QCOMPARE(shown, 1);
        showScreen(new Screen);
    }
};

QL_TEST(ControlsTest)
#include "ControlsTest.moc"
