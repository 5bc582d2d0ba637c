#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/AppSetting.h"
#include "Foundation/Reader/BookReaderSetting.h"
#include "Foundation/Text/STTransformer.h"
#include "LocalBooks/Epub/EpubFixture.h"
#include "LocalBooks/Registration.h"
#include "LocalBooks/Support/Importing.h"
#include "PageEngine/Pages/BookLabelCTView.h"
#include "PageEngine/Pages/BookPageVC.h"
#include "PageEngine/Pages/ReaderTopView.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Device/IdleTimer.h"
#include "Platform/Ui/AppWindow.h"
#include "Platform/Ui/Label.h"
#include "Reader/Host/BookReaderVC.h"
#include "Reader/Host/QLReaderTipVC.h"
#include "Reader/Menu/QLReaderMenuVC.h"
#include "Shell/Controls/Switch.h"
#include "Speech/QLSpeechTipVC.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"
#include "Support/Users.h"

using namespace ql;
using namespace ql::test;
using enum TurnPageAnimation;

Q_DECLARE_METATYPE(TurnPageAnimation)

namespace {

BookReaderSetting &setting()
{
    return BookReaderSetting::sharedBookReaderSetting();
}

/// Three chapters of numbered sentences, so that every page differs.
QByteArray novel()
{
    QString text;
    for (int chapter = 1; chapter <= 3; ++chapter) {
        text += QString("第%1章 远行\n").arg(chapter);
        for (int line = 0; line < 150; ++line)
            text +=
                QString("　　卷%1之%2，行路难，行路难，多歧路，今安在。\n").arg(chapter).arg(line);
    }
    return text.toUtf8();
}

/// The reading screen in the window, with a book open at its first page.
class Reader
{
public:
    explicit Reader(const BookPtr &opened = book)
    {
        // The first-use tip would take the first tap.
        UserDefaults::setValue(kIsFirstEnterReader, true);
        stack = showScreen(new Screen);
        auto owned = std::make_unique<BookReaderVC>();
        screen = owned.get();
        stack->push(std::move(owned));
        settle();
        screen->enterReaderVCToReadBookFromChapterIndex(opened);
    }

    QLBaseReaderController &controller() const { return *screen->readerModelController(); }

    [[nodiscard]] bool waitForPage() const
    {
        settle();
        return waitUntil([&] { return controller().rcCanMenuRespond(); });
    }

    /// Shows the page that holds the character of the second chapter.
    [[nodiscard]] bool openInSecondChapter(qsizetype character) const
    {
        if (!waitForPage())
            return false;
        screen->jumpToSubIndexInChapterChapterIndexCompletionBlock(character, 1, {});
        return waitForPage();
    }

    /// Turns the window through the settings screen's switch, and waits for the new page.
    [[nodiscard]] bool turnScreen(AppWindow::Orientation orientation) const
    {
        screen->menuDelegate().readerMenuVCDidSelectObject(MenuCommand::MoreSettings{});
        return clickText("横屏阅读") && waitUntil([&] {
                   return AppWindow::shared().orientation() == orientation && screen->isOnScreen();
               })
               && waitForPage();
    }

    /// Chapter and first character of the page on show.
    QString place() const
    {
        return QString("%1:%2").arg(controller().rcChapterIndex()).arg(*controller().rcSubIndex());
    }

    bool isMenuShown() const { return find<QLReaderMenuVC>() != nullptr; }

    inline static BookPtr book;
    NavigationController *stack = nullptr;
    BookReaderVC *screen = nullptr;
};

} // namespace

class ReaderHostTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerLocalBooks();
        signIn();
        Reader::book = importBook("远行.txt", novel());
        QVERIFY(Reader::book);
    }

    void init()
    {
        AppSetting::sharedAppSetting().setAppLanguage(AppLanguage::SimplifiedChinese);
        setting().reset();
        setting().save();
        resizeWindow({375, 667});
        Reader::book->readingChapterIndex = 0;
        Reader::book->setReadingSubIndex(0);
    }

    void turnsByTapKeyAndDragInEveryMode_data()
    {
        QTest::addColumn<TurnPageAnimation>("mode");
        QTest::newRow("curl") << Curl;
        QTest::newRow("cover") << Cover;
        QTest::newRow("none") << None;
        QTest::newRow("vertical slide") << VerticalSlide;
    }

    void turnsByTapKeyAndDragInEveryMode()
    {
        QFETCH(TurnPageAnimation, mode);
        setting().turnPageAnimation = mode;
        Reader reader;
        QVERIFY(reader.waitForPage());
        QWidget *view = reader.screen->view();
        const QString first = reader.place();

        click(view, {330, 500});
        QVERIFY(reader.waitForPage());
        if (mode == VerticalSlide) {
            // A tap anywhere calls up the menu, since a drag is how this mode turns.
            QVERIFY(waitUntil([&] { return reader.isMenuShown(); }));
            QCOMPARE(reader.place(), first);
            // The first menu comes with a tip about reading aloud. A tap on the page closes both.
            QVERIFY(find<QLSpeechTipVC>());
            click(view, {view->width() / 2, 400});
            QVERIFY(waitUntil([] { return !find<QLSpeechTipVC>(); }));
            QVERIFY(waitUntil([&] { return !reader.isMenuShown(); }));
        } else {
            QVERIFY(!reader.isMenuShown());
            QVERIFY(reader.place() != first);
            click(view, {40, 500});
            QVERIFY(reader.waitForPage());
            QCOMPARE(reader.place(), first);
        }

        key(Qt::Key_Right);
        QVERIFY(reader.waitForPage());
        const QString second = reader.place();
        QVERIFY(second != first);
        key(Qt::Key_Left);
        QVERIFY(reader.waitForPage());
        QCOMPARE(reader.place(), first);

        if (mode == VerticalSlide) {
            // The page runs on with the finger, and stays the current one while it shows.
            drag(view, {187, 600}, {187, 300});
            QCOMPARE(reader.controller().currentBookPageVC()->y(), -300);
        } else {
            drag(view, {330, 400}, {40, 400});
            QVERIFY(reader.waitForPage());
            QVERIFY(reader.place() != first);
        }
        QVERIFY(!reader.isMenuShown());
    }

    void theHeaderSpeaksTheScriptAtOnce_data()
    {
        QTest::addColumn<TurnPageAnimation>("mode");
        QTest::newRow("curl") << Curl;
        QTest::newRow("cover") << Cover;
        QTest::newRow("none") << None;
        QTest::newRow("vertical slide") << VerticalSlide;
        QTest::newRow("scroll") << Scroll;
    }

    /// The chapter's name above the page follows a switch of script through the font menu at
    /// once, on the book's first page and in the middle of a chapter, there and back again.
    void theHeaderSpeaksTheScriptAtOnce()
    {
        QFETCH(TurnPageAnimation, mode);
        setting().turnPageAnimation = mode;
        Reader reader;
        QVERIFY(reader.waitForPage());
        QWidget *view = reader.screen->view();
        const auto header = [view] {
            QStringList shown;
            for (ReaderTopView *top : widgetsOf<ReaderTopView>(view)) {
                if (top->isVisible())
                    shown.append(top->chapterNameLabel()->text());
            }
            return shown.join(" | ");
        };
        const auto switchScript = [&] {
            click(view, {view->width() / 2, view->height() / 2});
            QVERIFY(waitUntil([&] { return reader.isMenuShown(); }));
            QVERIFY(clickText(localized("字体设置")));
            QVERIFY(waitFor<Switch>());
            click(find<Switch>());
            key(Qt::Key_Escape);
            QVERIFY(waitUntil([&] { return !reader.isMenuShown(); }));
            QVERIFY(reader.waitForPage());
        };

        // The book's first page, as the contents list goes there.
        reader.screen->jumpToChapterIndexCompletionBlock(0, {});
        QVERIFY(reader.waitForPage());
        QCOMPARE(header(), "第1章 远行");
        switchScript();
        QCOMPARE(header(), "第1章 遠行");
        QVERIFY(reader.openInSecondChapter(2600));
        QCOMPARE(header(), "第2章 遠行");
        switchScript();
        QCOMPARE(header(), "第2章 远行");
        switchScript();
        QCOMPARE(header(), "第2章 遠行");
    }

    /// Each new page begins before the character read, which stays the same one.
    void keepsTheFirstCharacterThroughEveryChange()
    {
        Reader reader;
        QVERIFY(reader.openInSecondChapter(1500));
        QLReaderMenuVCDelegate &menu = reader.screen->menuDelegate();
        const qsizetype first = *reader.controller().rcSubIndex();

        const std::pair<const char *, std::function<void()>> changes[] = {
            {"size", [&] { menu.readerSubMenuFontVCChangeFontSubtypeTo(FontChange::Size{8}); }},
            {"line spacing",
             [&] { menu.readerSubMenuFontVCChangeFontSubtypeTo(FontChange::LineMargin{1}); }},
            {"paragraph spacing",
             [&] { menu.readerSubMenuFontVCChangeFontSubtypeTo(FontChange::ParagraphMargin{2}); }},
            {"orientation",
             [&] {
                 menu.readerMenuVCDidSelectObject(MenuCommand::MoreSettings{});
                 QVERIFY(clickText("横屏阅读"));
                 QVERIFY(waitUntil([] {
                     return AppWindow::shared().orientation() == AppWindow::Orientation::Landscape;
                 }));
             }},
            {"window size",
             [] {
                 resizeWindow({640, 480});
             }},
            {"turn mode",
             [&] {
                 menu.readerMenuVCDidSelectObject(MenuCommand::MoreSettings{});
                 QVERIFY(clickText("翻页方式"));
                 for (int row = 0; row < int(None); ++row)
                     key(Qt::Key_Down);
                 QVERIFY(clickText("完成"));
                 key(Qt::Key_Escape);
             }},
            // Last, since the settings screen then speaks the other script.
            {"script", [&] { menu.readerMenuVCDidSelectObject(MenuCommand::SwitchScript{}); }},
        };
        for (const auto &[name, change] : changes) {
            change();
            QVERIFY2(reader.waitForPage(), name);
            QVERIFY2(reader.screen->isOnScreen(), name);
            QCOMPARE(reader.controller().rcChapterIndex(), 1);
            QVERIFY2(reader.controller().rcRangeOfThisPageInChapter().contains(first), name);
        }
        QCOMPARE(setting().turnPageAnimation, None);
    }

    void aChangeAndItsReverseComeBackToTheSamePage_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("font size") << "font size";
        QTest::newRow("line spacing") << "line spacing";
        QTest::newRow("landscape") << "landscape";
    }

    void aChangeAndItsReverseComeBackToTheSamePage()
    {
        QFETCH(QString, change);
        Reader reader;
        QVERIFY(reader.openInSecondChapter(2600));
        QLReaderMenuVCDelegate &menu = reader.screen->menuDelegate();
        const auto pageText = [&] { return reader.controller().rcPageContent(); };
        const QString read = pageText();

        using FontChange::LineMargin;
        using FontChange::Size;
        const int size = setting().fontSizeLevel();
        const int lines = setting().lineMarginLevel();
        const auto setFont = [&](const ReaderFontChange &change) {
            menu.readerSubMenuFontVCChangeFontSubtypeTo(change);
            return reader.waitForPage();
        };

        if (change == "font size") {
            for (const int level : {size + 1, size + 2, size + 3, size + 2, size + 1, size})
                QVERIFY(setFont(Size{level}));
        } else if (change == "line spacing") {
            QVERIFY(setFont(LineMargin{7}));
            QVERIFY(setFont(LineMargin{lines}));
        } else {
            QVERIFY(reader.turnScreen(AppWindow::Orientation::Landscape));
            QVERIFY(reader.turnScreen(AppWindow::Orientation::Portrait));
        }
        QCOMPARE(pageText(), read);

        // Once the reader turns, the page then shown is the one that changes come back to.
        key(Qt::Key_Right);
        QVERIFY(reader.waitForPage());
        const QString next = pageText();
        QVERIFY(setFont(Size{size + 3}));
        QVERIFY(setFont(Size{size}));
        QCOMPARE(pageText(), next);
    }

    /// The page turned to begins with the character read. Landscape shows it, and so does the book
    /// reopened from its record there, back in portrait on the page that it began.
    void landscapeAndARestartKeepTheCharacterThatBeganThePage()
    {
        using enum AppWindow::Orientation;
        qsizetype first = 0;
        {
            Reader reader;
            QVERIFY(reader.openInSecondChapter(2600));
            key(Qt::Key_Right);
            QVERIFY(reader.waitForPage());
            first = *reader.controller().rcSubIndex();
            QVERIFY(reader.turnScreen(Landscape));
            const TextRange landscape = reader.controller().rcRangeOfThisPageInChapter();
            QVERIFY(landscape.contains(first));
            // Otherwise the page start would do as well as the character.
            QVERIFY(landscape.location < first);
            key(Qt::Key_Escape);
            QVERIFY(waitUntil([&] { return !reader.stack->find<BookReaderVC>(); }));
        }

        QLUserCacheManager::waitForBookSaves();
        QLUserCacheManager::removeMemoryCacheBooks();
        Reader::book = QLUserCacheManager::cachedBookWithBookId(Reader::book->bookId());
        Reader reopened;
        QVERIFY(reopened.waitForPage());
        QCOMPARE(AppWindow::shared().orientation(), Landscape);
        QVERIFY(reopened.controller().rcRangeOfThisPageInChapter().contains(first));
        QVERIFY(reopened.turnScreen(Portrait));
        QCOMPARE(reopened.place(), QString("1:%1").arg(first));
    }

    /// A book without pages of its own to go through turns by the menu's previous and next.
    void theMenusPreviousAndNextTurnThePage()
    {
        Reader reader;
        QVERIFY(reader.waitForPage());
        QLReaderMenuVCDelegate &menu = reader.screen->menuDelegate();
        const QString first = reader.place();
        menu.readerMenuVCDidSelectObject(MenuCommand::NextPage{});
        QVERIFY(reader.waitForPage());
        QVERIFY(reader.place() != first);
        menu.readerMenuVCDidSelectObject(MenuCommand::PreviousPage{});
        QVERIFY(reader.waitForPage());
        QCOMPARE(reader.place(), first);
    }

    /// A tapped link of an EPUB book leads to the chapter that it names; in a book whose text has
    /// no links to follow, the same link does nothing.
    void followsALinkToAChapterOfTheBook()
    {
        const auto tapLink = [] {
            NotificationCenter::post(kBookReaderCTViewTapGestureNotification, {},
                                     QString("3.html#top"));
        };
        {
            Reader reader;
            QVERIFY(reader.waitForPage());
            const QString place = reader.place();
            tapLink();
            QVERIFY(reader.waitForPage());
            QCOMPARE(reader.place(), place);
        }

        Reader reader(importEpub(epubOfChapters({"<p>一</p>", "<p>二</p>", "<p>三</p>"})));
        QVERIFY(reader.waitForPage());
        QCOMPARE(reader.controller().rcChapterIndex(), 0);
        tapLink();
        QVERIFY(waitUntil([&] { return reader.controller().rcChapterIndex() == 2; }));
    }

    /// A note that the spine keeps out of the reading order is opened by a link to it.
    void opensALinkedItemThatIsNotLinear()
    {
        const BookPtr book = importEpub(epubWithANoteOutOfOrder());
        Reader reader(book);
        QVERIFY(reader.waitForPage());
        QCOMPARE(reader.controller().rcChapterIndex(), 0);
        NotificationCenter::post(kBookReaderCTViewTapGestureNotification, {}, QString("note.html"));
        QVERIFY(waitUntil([&] { return reader.controller().rcChapterIndex() == 2; }));
        QVERIFY(reader.waitForPage());
        QVERIFY(book->pureTextContentOfChapterIndex(2).contains("注释"));

        // It is no part of the reading order: no turn leads out of it or into it.
        for (const Qt::Key turn : {Qt::Key_Right, Qt::Key_Left}) {
            key(turn);
            QVERIFY(reader.waitForPage());
            QCOMPARE(reader.controller().rcChapterIndex(), 2);
        }
        reader.controller().rcJumpToChapterIndexCompletionBlock(1, {});
        QVERIFY(waitUntil([&] { return reader.controller().rcChapterIndex() == 1; }));
        key(Qt::Key_Right);
        QVERIFY(reader.waitForPage());
        QCOMPARE(reader.controller().rcChapterIndex(), 1);
    }

    /// A web or mail link on a desktop that has no program for it.
    void saysWhenALinkCannotBeOpened()
    {
        Reader reader(importEpub(epubOfChapters({"<p>一</p>"})));
        QVERIFY(reader.waitForPage());
        for (const QString link : {"https://example.com/", "mailto:someone@example.com"}) {
            const ToastLog toasts;
            NotificationCenter::post(kBookReaderCTViewTapGestureNotification, {}, link);
            QVERIFY(toasts.waitFor("无法打开该链接"));
        }
    }

    void leavingSavesThePlaceAndLetsTheScreenSleep()
    {
        setting().isAllowScreenClose = false;
        QString place;
        {
            Reader reader;
            QVERIFY(reader.waitForPage());
            QVERIFY(IdleTimer::isDisabled());
            key(Qt::Key_Right);
            key(Qt::Key_Right);
            QVERIFY(reader.waitForPage());
            place = reader.place();
            key(Qt::Key_Escape);
            QVERIFY(waitUntil([&] { return !reader.stack->find<BookReaderVC>(); }));
            QVERIFY(!IdleTimer::isDisabled());
        }

        QLUserCacheManager::waitForBookSaves();
        QLUserCacheManager::removeMemoryCacheBooks();
        Reader::book = QLUserCacheManager::cachedBookWithBookId(Reader::book->bookId());
        Reader reopened;
        QVERIFY(reopened.waitForPage());
        QCOMPARE(reopened.place(), place);
    }
};

QL_TEST(ReaderHostTest)
#include "ReaderHostTest.moc"
