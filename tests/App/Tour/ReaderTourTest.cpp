/*
 * Takes an imported text book through the reader in one long session: turning a page by hand, the
 * menu with its font, theme, night, settings and contents entries, and a full-text search whose
 * hit is opened and left again. The steps share one running app, so each must leave the reader in
 * the state the next one expects, mostly with the menu closed. The two menu helpers wait for the
 * change they cause and report the outcome, and screenshots are taken along the way.
 */
#include "App/Support/Application.h"
#include "App/TabBar/TabBarVC.h"
#include "Foundation/Reader/BookReaderSetting.h"
#include "Foundation/Text/TextDecoding.h"
#include "PageEngine/Pages/BookPageVC.h"
#include "Reader/Host/BookReaderVC.h"
#include "Reader/Menu/QLReaderMenuVC.h"
#include "Reader/Menu/QLReaderSubMenuFontVC.h"
#include "Reader/Search/BookSearchSelectedResultItemDisplayVC.h"
#include "Reader/Search/BookSearchVC.h"
#include "Shell/Controls/ListView.h"
#include "Shell/Controls/TextInputs.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Speech/QLSpeechTipVC.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QFile>

using namespace ql;
using namespace ql::test;

namespace {

/// A novel from the corpus, or one of our own where that is absent.
QByteArray tourBook()
{
    const QString real = corpusPath("txt/sanguo-gbk.txt");
    if (QFile::exists(real))
        return readFile(real);

    // Six chapters of 60 equal lines, enough for several pages each. Every line contains 青山, the
    // word the search step looks for, so the fallback book gives hits in each chapter.
    QString text;
    for (int chapter = 1; chapter <= 6; ++chapter) {
        text += QString("第%1回　风起青萍之末\n").arg(chapter);
        for (int line = 0; line < 60; ++line)
            text += "　　江水东流，两岸青山相对出。渔樵闲话古今事，一壶浊酒喜相逢。\n";
    }
    return text.toUtf8();
}

BookReaderVC *reader()
{
    return find<BookReaderVC>();
}

// Returns a result instead of using QVERIFY, which would return from this helper only and let the
// test run on; callers wrap the call in QVERIFY themselves.
[[nodiscard]] bool openMenu()
{
    click(reader()->view());
    return waitFor<QLReaderMenuVC>() != nullptr;
}

[[nodiscard]] bool closeMenu()
{
    // Taps 20 pixels from the left edge at half height, beside the menu's bars and not on one of
    // its buttons.
    click(reader()->view(), {20, reader()->view()->height() / 2});
    return waitUntil([] { return !find<QLReaderMenuVC>(); });
}

} // namespace

class ReaderTourTest : public QObject
{
    Q_OBJECT

private slots:
    void readsABook()
    {
        Application app;
        const BookPtr book = app.importBook("三国演义.txt", tourBook());
        QVERIFY(book);
        app.tabBar()->showBookReaderWithBookPendingChapterIndex(book, std::nullopt);
        QVERIFY(waitFor<BookReaderVC>());
        // The reader's screen exists before its first page does, so the wait goes on until a page
        // view has been added.
        QVERIFY(
            waitUntil([] { return !reader()->view()->findChildren<BookPageVC *>().isEmpty(); }));
        screenshot("reader-tip");
        click(reader()->view());
        settle();
        screenshot("reader-page");

        // The corner follows the pointer, and the page falls back when let go this early.
        press(reader()->view(), {340, 600});
        moveTo(reader()->view(), {200, 480});
        screenshotNow("reader-curl");
        moveTo(reader()->view(), {330, 590});
        release();
        settle();

        QVERIFY(openMenu());
        screenshot("reader-menu");
        // The first menu comes with a tip about reading aloud. The tap that closes it is not lost
        // on it: it also presses the button under it.
        QVERIFY(find<QLSpeechTipVC>());
        QVERIFY(clickText("字体设置"));
        QVERIFY(waitUntil([] { return !find<QLSpeechTipVC>(); }));
        QVERIFY(waitFor<QLReaderSubMenuFontVC>());
        screenshot("reader-menu-font");
        QVERIFY(closeMenu());

        // The night look has a button of its own.
        const auto themes = std::ranges::count_if(BookReaderSetting::allSupportedThemes(),
                                                  &Theme::isForDayTimeMode);
        // The buttons are numbered from 1, while the count comes from the settings: with 5 day
        // themes, 主题1 to 主题5 are visited. The menu is opened and closed in each round so that the
        // picture shows the page without it.
        for (qsizetype theme = 1; theme <= themes; ++theme) {
            QVERIFY(openMenu());
            QVERIFY(clickText("亮度主题"));
            if (theme == 1)
                screenshot("reader-menu-theme");
            QVERIFY(clickText(QString("主题%1").arg(theme)));
            QVERIFY(closeMenu());
            screenshot(QString("reader-theme-%1").arg(theme));
        }

        QVERIFY(openMenu());
        QVERIFY(clickText("夜间模式"));
        QVERIFY(closeMenu());
        screenshot("reader-night");
        // The button carries the name of the look it switches to, so at night the same place reads
        // 日间模式. The menu is left open after this tap, because 更多设置 is pressed in it next.
        QVERIFY(openMenu());
        QVERIFY(clickText("日间模式"));
        screenshot("reader-menu-day");

        QVERIFY(clickText("更多设置"));
        QVERIFY(waitForText("阅读设置"));
        screenshot("reader-settings");
        key(Qt::Key_Escape);
        // The settings must be gone before the reader is tapped again, or the tap would land on
        // them.
        QVERIFY(waitForTextToGo("阅读设置"));

        QVERIFY(openMenu());
        QVERIFY(clickText("章节列表"));
        QVERIFY(waitForText("目录"));
        screenshot("reader-contents");
        key(Qt::Key_Escape);
        QVERIFY(waitUntil([] { return reader()->isOnScreen(); }));

        QVERIFY(openMenu());
        QVERIFY(clickText("全本查找"));
        auto *search = waitFor<BookSearchVC>();
        QVERIFY(search);
        auto *field = search->view()->findChild<TextField *>();
        typeInto(field, "青山");
        key(Qt::Key_Return);
        // The progress view covers the time of the search; the results are complete enough to look
        // at once it has gone.
        QVERIFY(waitUntil([] { return !ViewUtils::isProgressViewShown(); }));
        screenshot("reader-search");

        // A hit shows its page over the reader. The tap that leaves it for the reader also does
        // what a tap there does: here it turns on from the hit's page.
        const QList<ListView *> lists = search->view()->findChildren<ListView *>();
        // The search screen can hold more than one list, so the first visible one is taken as the
        // results. The check on the next line must come before the iterator is dereferenced.
        const auto results = std::ranges::find_if(lists, &QWidget::isVisible);
        QVERIFY(results != lists.end());
        click(*results, {100, 20});
        auto *preview = waitFor<BookSearchSelectedResultItemDisplayVC>();
        QVERIFY(preview);
        // The preview may at first have no page, or one that is not yet content. Its chapter and
        // range mean something only once both conditions hold.
        QVERIFY(waitUntil([&] {
            return preview->pageVC() && preview->pageVC()->pageType == BookPageType::Content;
        }));
        // Both values are read before the tap, since the tap removes the preview they come from.
        const qsizetype hitChapter = preview->pageVC()->chapterIndex;
        const TextRange hitPage = preview->pageVC()->rangeInChapter();
        screenshot("reader-search-hit");
        click(reader()->view(), {reader()->view()->width() - 40, 500});
        QVERIFY(waitUntil([] { return !find<BookSearchSelectedResultItemDisplayVC>(); }));
        QLBaseReaderController &controller = *reader()->readerModelController();
        // Passes once the reader stands behind the hit's page. If that page covers 300 to 600 of
        // chapter 2, then chapter 2 at 600 passes, and so does any place in chapter 3, but chapter
        // 2 at 450 does not. A missing position counts as 0.
        QVERIFY(waitUntil([&] {
            return controller.rcCanMenuRespond()
                   && (controller.rcChapterIndex() > hitChapter
                       || controller.rcSubIndex().value_or(0) >= hitPage.end());
        }));
        // The same tap must turn the page and not bring up the menu.
        QVERIFY(!find<QLReaderMenuVC>());
    }
};

QL_TEST(ReaderTourTest)
#include "ReaderTourTest.moc"
