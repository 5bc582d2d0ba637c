/*
 * Shows the reader's menu on an otherwise empty screen, clicks its buttons by their captions and
 * checks what comes out. The menu gets a book and a host: the host answers its questions about
 * book type, progress and readiness, and keeps the commands it is sent in a list. The tests
 * compare that whole list, so a surplus command fails them just as a missing one does. Buttons
 * that open a panel are checked by looking for the panel instead.
 */
#include "Reader/Menu/QLReaderMenuVC.h"
#include "Reader/Menu/QLReaderSubMenuFontVC.h"
#include "Reader/Menu/QLReaderSubMenuThemeVC.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QAbstractSlider>

using namespace ql;
using namespace ql::test;

// Lets the data table hold this type in a column, to be read back by QFETCH.
Q_DECLARE_METATYPE(ReaderMenuType)
Q_DECLARE_METATYPE(ReaderMenuCommand)

namespace {

/// Stands for the reading screen, and notes what the menu passes on.
class Host final : public QLReaderMenuVCDelegate
{
public:
    explicit Host(ReaderMenuType type)
        : m_type(type)
    {}

    bool rcCanMenuRespond() const override { return canRespond; }
    ReaderMenuType readerMenuTypeOfReaderMenuVC() const override { return m_type; }
    ReaderNavType readerNavMenuTypeOfReaderMenuVC() const override { return NavMore; }
    bool hasBookMarkAtCurPage() const override { return false; }
    ReadingProgress readingProgress() const override { return progress; }
    void readerMenuVCDidSelectObject(const ReaderMenuCommand &command) override
    {
        commands.append(command);
    }
    // The calls with empty bodies leave no trace in the list, so a test can't tell from it whether
    // the menu made them.
    void popupMenuVCDidSelectBtnItemType(ReaderPopupItem) override {}
    void readerSubMenuFontVCChangeFontSubtypeTo(const ReaderFontChange &) override {}
    void readerSubMenuFontVCDidSelectMoreFont() override {}
    void menuThemeVCDidSelectTheme(const Theme &) override {}
    void menuThemeVCChangeBrightnessTo(double) override {}

    QList<ReaderMenuCommand> commands;
    // Read anew at each call of rcCanMenuRespond(), so a test can make the host busy by setting it
    // to false.
    bool canRespond = true;
    ReadingProgress progress;

private:
    ReaderMenuType m_type;
};

/// Two chapters in the contents, and a third that only a link reaches.
class BookWithUnlistedNote final : public Book
{
public:
    qsizetype listedChapterCount() const override { return 2; }
};

// Waits instead of looking once, since a panel need not be there the moment the click returns.
template<typename Panel>
bool shows()
{
    return waitUntil([] { return find<Panel>() != nullptr; });
}

} // namespace

class ReaderMenuTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row names a button that opens the theme panel and another whose click must reach the
    // host as the given command.
    void eachKindOfBookHasItsButtons_data()
    {
        QTest::addColumn<ReaderMenuType>("type");
        QTest::addColumn<QString>("displayButton");
        QTest::addColumn<QString>("passedOn");
        QTest::addColumn<ReaderMenuCommand>("command");
        using namespace MenuCommand;
        QTest::newRow("text") << ReaderMenuType::Text << "亮度主题"
                              << "全本查找" << ReaderMenuCommand{Search{}};
        QTest::newRow("online") << ReaderMenuType::Online << "亮度主题"
                                << "章节列表" << ReaderMenuCommand{Contents{}};
        // Picture and CHM books have another caption on the button, yet it must open the same
        // theme panel as for text.
        QTest::newRow("picture") << ReaderMenuType::Picture << "显示设置"
                                 << "下一页" << ReaderMenuCommand{NextPage{}};
        QTest::newRow("chm") << ReaderMenuType::Chm << "显示设置"
                             << "首页" << ReaderMenuCommand{HomePage{}};
    }

    void eachKindOfBookHasItsButtons()
    {
        QFETCH(ReaderMenuType, type);
        QFETCH(QString, displayButton);
        QFETCH(QString, passedOn);
        QFETCH(ReaderMenuCommand, command);

        Host host(type);
        auto *page = new Screen;
        showScreen(page);
        auto *menu = new QLReaderMenuVC(std::make_shared<Book>(), host);
        menu->showInContainerVCAnimatedCompletionBlock(*page, Animated::No);

        QVERIFY(clickText(passedOn));
        // Compared before the next click, so the list holds the outcome of this button alone.
        QCOMPARE(host.commands, QList{command});
        QVERIFY(clickText(displayButton));
        QVERIFY(shows<QLReaderSubMenuThemeVC>());
        QVERIFY(!find<QLReaderSubMenuFontVC>());
    }

    void theChapterButtonsPassTheChapterOnAndStopAtTheEnds()
    {
        Host host(ReaderMenuType::Text);
        // Chapter 1 is the last of the two, so there is a chapter before it and none after.
        host.progress = {1, 0.5};
        auto book = std::make_shared<Book>();
        book->chapters = QList{std::make_shared<Chapter>(), std::make_shared<Chapter>()};
        auto *page = new Screen;
        showScreen(page);
        auto *menu = new QLReaderMenuVC(book, host);
        menu->showInContainerVCAnimatedCompletionBlock(*page, Animated::No);

        using MenuCommand::GoToChapter;
        QVERIFY(clickText("上一章"));
        // The button is there to be clicked but adds nothing: the host still reports chapter 1,
        // and a step on would ask for chapter 2, which the book lacks.
        QVERIFY(clickText("下一章"));
        QCOMPARE(host.commands, QList<ReaderMenuCommand>{GoToChapter{0}});
    }

    /// A chapter that only links lead to, as a note an EPUB keeps out of its reading order, is
    /// no step of the buttons or the slider.
    void theChapterButtonsAndSliderStopAtTheListedChapters()
    {
        Host host(ReaderMenuType::Text);
        host.progress = {1, 0.5};
        auto book = std::make_shared<BookWithUnlistedNote>();
        // Three chapters with two listed: chapter 1 is the last listed one, though chapter 2
        // exists. Going by the size of this list would wrongly let the next button pass on
        // GoToChapter{2}.
        book->chapters = QList{std::make_shared<Chapter>(), std::make_shared<Chapter>(),
                               std::make_shared<Chapter>()};
        auto *page = new Screen;
        showScreen(page);
        auto *menu = new QLReaderMenuVC(book, host);
        menu->showInContainerVCAnimatedCompletionBlock(*page, Animated::No);

        QVERIFY(clickText("下一章"));
        QVERIFY(host.commands.isEmpty());
        auto *slider = find<QAbstractSlider>();
        QVERIFY(slider);
        // Two listed chapters give the slider the positions 0 and 1; counting all three would make
        // the maximum 2.
        QCOMPARE(slider->maximum(), 1);
    }

    /// While the reader is busy, leaving is all that the menu passes on.
    void onlyLeavesWhileTheReaderCannotTakeCommands()
    {
        Host host(ReaderMenuType::Text);
        host.canRespond = false;
        auto *page = new Screen;
        showScreen(page);
        auto *menu = new QLReaderMenuVC(std::make_shared<Book>(), host);
        menu->showInContainerVCAnimatedCompletionBlock(*page, Animated::No);

        QVERIFY(clickText("全本查找"));
        QVERIFY(clickText("字体设置"));
        QVERIFY(clickText("返回"));
        QCOMPARE(host.commands, QList<ReaderMenuCommand>{MenuCommand::Exit{}});
        // The font button opens a panel and sends no command, so the list above could not show
        // that its click was ignored.
        QVERIFY(!find<QLReaderSubMenuFontVC>());
    }
};

QL_TEST(ReaderMenuTest)
#include "ReaderMenuTest.moc"
