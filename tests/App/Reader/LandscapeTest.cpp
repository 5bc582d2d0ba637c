#include "App/Support/Application.h"
#include "App/Tour/FormatTour.h"
#include "Foundation/Reader/BookReaderSetting.h"
#include "LocalBooks/Epub/EpubFixture.h"
#include "PageEngine/Controllers/QLBaseReaderController.h"
#include "PageEngine/Pages/BookPageVC.h"
#include "Platform/Ui/AppWindow.h"
#include "Reader/Host/BookReaderVC.h"
#include "Reader/Menu/QLReaderMenuVC.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QElapsedTimer>
#include <QStringEncoder>

using namespace ql;
using namespace ql::test;
using enum TurnPageAnimation;

Q_DECLARE_METATYPE(TurnPageAnimation)

namespace {

constexpr int chapterCount = 3;
/// Far more than a chapter has, so that a search for a kind of page always ends.
constexpr int mostTurns = 60;
/// The back arrow of a screen's bar, in the window, upright or turned.
constexpr QPoint backArrowPlace(25, 24);
/// Well inside the time that a turned page waits before it takes taps.
constexpr qint64 soonAfterTurnMs = 400;

BookReaderSetting &setting()
{
    return BookReaderSetting::sharedBookReaderSetting();
}

/// Paragraphs from a few characters to many lines, so that some pages begin a paragraph and
/// others begin inside one. Every sentence is numbered, so that no two pages read alike.
QStringList paragraphsOfChapter(int chapter)
{
    QStringList paragraphs;
    for (int paragraph = 0; paragraph < 40; ++paragraph) {
        QString text;
        for (int sentence = 0; sentence <= paragraph % 7; ++sentence)
            text += QString("卷%1第%2段之%3，山高水远，雁字回时月满西楼。")
                        .arg(chapter)
                        .arg(paragraph)
                        .arg(sentence);
        paragraphs.append(text);
    }
    return paragraphs;
}

QByteArray novelInGbk()
{
    QString text;
    for (int chapter = 1; chapter <= chapterCount; ++chapter) {
        text += QString("第%1章 远山\r\n").arg(chapter);
        for (const QString &paragraph : paragraphsOfChapter(chapter))
            text += "　　" + paragraph + "\r\n\r\n";
    }
    return QStringEncoder("GB18030").encode(text);
}

QByteArray novelAsEpub()
{
    QList<QByteArray> bodies;
    for (int chapter = 1; chapter <= chapterCount; ++chapter) {
        QByteArray body = QString("<h1>第%1章 远山</h1>").arg(chapter).toUtf8();
        for (const QString &paragraph : paragraphsOfChapter(chapter))
            body += "<p>" + paragraph.toUtf8() + "</p>";
        bodies.append(body);
    }
    return epubOfChapters(bodies);
}

/// Times the window's last change of size.
class WindowTurn : public QObject
{
public:
    WindowTurn() { AppWindow::shared().installEventFilter(this); }

    qint64 msSince() const { return m_lastResize.isValid() ? m_lastResize.elapsed() : 0; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &AppWindow::shared() && event->type() == QEvent::Resize)
            m_lastResize.start();
        return false;
    }

private:
    QElapsedTimer m_lastResize;
};

/// The reading screen as its reader drives it.
class Reader
{
public:
    explicit Reader(BookReaderVC *screen)
        : m_screen(screen)
    {}

    QLBaseReaderController &controller() const { return *m_screen->readerModelController(); }

    [[nodiscard]] bool waitForPage() const
    {
        settle();
        return waitUntil([this] {
            return controller().rcCanMenuRespond()
                   && controller().rcCurPageVCType() == BookPageType::Content;
        });
    }

    qsizetype chapter() const { return controller().rcChapterIndex(); }
    TextRange range() const { return controller().rcRangeOfThisPageInChapter(); }

    bool beginsParagraph() const
    {
        const BookPageVC *page = controller().currentBookPageVC();
        const qsizetype start = page->contentStr.range.location;
        return start == 0 || page->contentStr.chapter.text.at(start - 1) == '\n';
    }

    /// Turns forward until the page begins a paragraph, or begins inside one.
    [[nodiscard]] bool turnToPageThat(bool beginsParagraph) const
    {
        for (int turn = 0; turn < mostTurns; ++turn) {
            key(Qt::Key_Right);
            if (!waitForPage())
                return false;
            if (range().location > 0 && this->beginsParagraph() == beginsParagraph)
                return true;
        }
        return false;
    }

    /// The switch of the settings screen, reached through the menu, as a reader reaches it.
    [[nodiscard]] bool switchOrientation() const
    {
        const AppWindow::Orientation before = AppWindow::shared().orientation();
        key(Qt::Key_Return);
        if (!waitFor<QLReaderMenuVC>() || !clickText("更多设置") || !waitForText("横屏阅读"))
            return false;
        // Where the row draws its switch.
        QWidget *row = findText("横屏阅读");
        const WindowTurn turn;
        click(row, {row->width() - 40, row->height() / 2});
        if (!waitUntil([&] {
                return AppWindow::shared().orientation() != before && m_screen->isOnScreen();
            })) {
            return false;
        }
        // The settings screen has closed by itself. A reader who went to close it taps where its
        // back arrow was, on the page that has just turned. Only a tap soon after the turn shows
        // that it turns no page: on a machine too slow to send one in time, none is sent.
        if (turn.msSince() < soonAfterTurnMs) {
            pressNow(&AppWindow::shared(), backArrowPlace);
            releaseNow();
        }
        return waitForPage();
    }

    /// Whether the page's first character is on the page after every turn, in its chapter, and
    /// begins the page again after each return to portrait. A failure says where it went.
    [[nodiscard]] bool keepsThePageThroughRoundTrips(int count, const QString &place) const
    {
        const QString shot = QString("landscape-%1-%2").arg(QTest::currentDataTag(), place);
        const qsizetype chapter = this->chapter();
        const qsizetype read = range().location;
        screenshot(shot + "-0");
        for (int turn = 1; turn <= 2 * count; ++turn) {
            if (!switchOrientation()) {
                qWarning("Turn %d of the window did not come to rest", turn);
                return false;
            }
            screenshot(shot + '-' + QString::number(turn));
            const bool isPortrait = turn % 2 == 0;
            const bool holds = this->chapter() == chapter && range().contains(read)
                               && (!isPortrait || range().location == read);
            if (!holds) {
                qWarning("Character %lld of chapter %lld, after turn %d, shown on %lld:%lld+%lld",
                         qlonglong(read), qlonglong(chapter), turn, qlonglong(this->chapter()),
                         qlonglong(range().location), qlonglong(range().length));
                return false;
            }
        }
        return true;
    }

private:
    BookReaderVC *m_screen;
};

} // namespace

/// The reader turns the window to landscape and back through the settings screen. The character
/// read, the first of the page shown before the first turn, is on the page after every turn, and
/// each return to portrait shows the page that it begins.
class LandscapeTest : public QObject
{
    Q_OBJECT

private slots:
    void keepsTheCharacterReadThroughRoundTrips_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<TurnPageAnimation>("mode");
        for (const QString format : {"txt", "epub"}) {
            QTest::addRow("%s-18pt-curl", qPrintable(format)) << format << 18 << Curl;
            QTest::addRow("%s-30pt-none", qPrintable(format)) << format << 30 << None;
        }
    }

    void keepsTheCharacterReadThroughRoundTrips()
    {
        QFETCH(QString, format);
        QFETCH(int, fontSize);
        QFETCH(TurnPageAnimation, mode);
        Application app;
        setting().reset();
        setting().fontSize = fontSize;
        setting().turnPageAnimation = mode;
        setting().save();

        const BookPtr book = format == "txt" ? app.importBook("远山.txt", novelInGbk())
                                             : app.importBook("远山.epub", novelAsEpub());
        QVERIFY(book);
        BookReaderVC *screen = openInReader(app, book);
        QVERIFY(screen);
        Reader reader(screen);
        QVERIFY(reader.waitForPage());
        QVERIFY(dismissReaderTip());
        screen->jumpToChapterIndexCompletionBlock(1, {});
        QVERIFY(reader.waitForPage());

        // Three round trips from a page that begins inside a paragraph, and one each from a page
        // that begins a paragraph and from a chapter's first page.
        QVERIFY(reader.turnToPageThat(false));
        QVERIFY(reader.keepsThePageThroughRoundTrips(3, "inside"));
        QVERIFY(reader.turnToPageThat(true));
        QVERIFY(reader.keepsThePageThroughRoundTrips(1, "paragraph"));
        screen->jumpToChapterIndexCompletionBlock(2, {});
        QVERIFY(reader.waitForPage());
        QCOMPARE(reader.range().location, 0);
        QVERIFY(reader.keepsThePageThroughRoundTrips(1, "chapter"));
    }
};

QL_TEST(LandscapeTest)
#include "LandscapeTest.moc"
