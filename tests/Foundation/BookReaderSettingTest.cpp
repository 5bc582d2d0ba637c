/*
 * Checks the reader's settings: that they outlive the process, that the themes differ and can be
 * read, how sizes map to levels, and what a chosen font does when it loads or fails. The restart
 * test saves in one process and runs afterRestart in a child, which skips the sign-in and so works
 * from what was stored. The two font tests share the default font cache, so each lists its font
 * under a number of its own.
 */
#include "Foundation/Reader/BookReaderSetting.h"
#include "Foundation/CacheLayer/QLDefaultCacheManager.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Users.h"

#include <QDirIterator>

using namespace ql;

namespace {

using Setting = BookReaderSetting;

// Caches the entry without creating a file, so allAvailableFonts() leaves the font out until
// download() has run for it.
QLFontPtr listedFont(const QString &number, const QString &name)
{
    auto font = std::make_shared<QLFont>();
    font->fontSource = FontSource::Service;
    font->fontNo = number;
    font->displayName = name;
    QLDefaultCacheManager::cacheFont(font);
    return font;
}

// Lays out what a finished download leaves: the package at the font's path, and font.ttf in a
// folder named like the package without its last four characters.
void download(const QLFont &font, const QByteArray &content)
{
    const QString package = test::writeFile(font.originFontFilePath(), "zip");
    test::writeFile(package.chopped(4) + "/font.ttf", content);
}

} // namespace

class BookReaderSettingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!test::isChildProcess())
            test::signIn();
    }

    void choicesSurviveARestart()
    {
        Setting &setting = Setting::sharedBookReaderSetting();
        QCOMPARE(QLUserCacheManager::cachedBookReaderSetting()->fontSize, 18);
        QVERIFY(setting.theme().isEqual(Setting::allSupportedThemes()[1]));

        setting.fontSize = 24;
        setting.isAllowScreenClose = false;
        setting.turnPageAnimation = TurnPageAnimation::Cover;
        setting.setTheme(Setting::allSupportedThemes()[3]);
        // The night theme goes on top of the day theme chosen just before. Both have to be stored,
        // as the child first finds the dark one and then switches back to theme 3.
        setting.setTheme(Setting::nightModeTheme());
        setting.save();
        QVERIFY(test::runInChildProcess("afterRestart"));
    }

    void afterRestart()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        Setting &setting = Setting::sharedBookReaderSetting();
        QCOMPARE(setting.fontSize, 24);
        QCOMPARE(setting.paragraphMargin(), 20);
        QVERIFY(!setting.isAllowScreenClose);
        QCOMPARE(setting.turnPageAnimation, TurnPageAnimation::Cover);
        QVERIFY(setting.theme().isDarkTheme && !setting.isDayTimeMode);
        setting.isDayTimeMode = true;
        QCOMPARE(setting.theme().fontColor, Setting::allSupportedThemes()[3].fontColor);
    }

    void everyThemeIsDistinctAndReadable()
    {
        const QList<Theme> &themes = Setting::allSupportedThemes();
        for (const Theme &theme : themes) {
            // The one match is the theme itself; a second would be a duplicate.
            QCOMPARE(std::ranges::count_if(
                         themes, [&](const Theme &other) { return theme.isEqual(other); }),
                     1);
            QVERIFY(qAbs(theme.fontColor.lightness() - theme.themeColor.lightness()) > 100);
            QCOMPARE(theme.isDarkTheme, theme.themeColor.lightness() < 128);
            QCOMPARE(QFile::exists(":/reader/" + theme.themeName + ".svg"), theme.isImageTheme);
        }

        Theme theme;
        theme.setFontColorHex("#1A2b3C");
        QCOMPARE(theme.fontColor, QColor(0x1A2B3C));
        // Without the leading # the text is no colour, and the result is white rather than the
        // colour set before.
        theme.setFontColorHex("123");
        QCOMPARE(theme.fontColor, Qt::white);
    }

    void levelsRoundUpAndStopAtTheEnds()
    {
        // Ten levels run from 12 to 30. Size 18 is level 3 exactly, 19 lies between two levels and
        // moves up to 4, and 5 and 40 stop at levels 0 and 9.
        for (const auto &[size, level] : {std::pair{5, 0}, {18, 3}, {19, 4}, {40, 9}})
            QCOMPARE(Setting::fontSizeLevelFromFontSize(size), level);
        QCOMPARE(Setting::fontSizeFromFontSizeLevel(-1), 12);
        QCOMPARE(Setting::fontSizeFromFontSizeLevel(10), 30);
        QCOMPARE(Setting::lineMarginFromLineMarginLevel(8), 17);
        QCOMPARE(Setting::paragraphMarginLevelFromParagraphMargin(16), 1);
        QCOMPARE(Setting().paragraphMarginLevel(), 1);
    }

    void brokenFontGivesWayToTheDefault()
    {
        Setting setting;
        const QFont standard = setting.readerFont();
        QCOMPARE(setting.allSupportedFonts().size(), 1);
        const QLFontPtr font = listedFont("1", "坏字体");
        QCOMPARE(setting.allAvailableFonts().size(), 1);
        download(*font, "no font");
        QCOMPARE(setting.allAvailableFonts().size(), 2);

        QStringList toasts;
        const QObject observer;
        NotificationCenter::observe(
            kReaderFontFailedNotification, &observer,
            [&](const Notification &news) { toasts << news.object.toString(); });
        // The file exists but holds no font, so the failure shows up when readerFont() tries to
        // load it. That call posts the toast, clears the chosen family and returns the default
        // font.
        setting.fontFamily = "坏字体";
        QCOMPARE(setting.readerFont(), standard);
        QVERIFY(setting.fontFamily.isNull());
        QCOMPARE(toasts, QStringList{"加载字体失败"});
    }

    void downloadedFontIsRegisteredOnFirstUse()
    {
        QDirIterator files("/usr/share/fonts", {"LXGWWenKai-Regular.ttf"}, QDir::Files,
                           QDirIterator::Subdirectories);
        if (!files.hasNext())
            QSKIP("The Kai font is not installed");
        download(*listedFont("2", "楷体"), test::readFile(files.next()));

        Setting setting;
        setting.fontFamily = "楷体";
        // Asking for the font is what registers it; the cached entry then carries the family name
        // found in the file, which can differ from the display name.
        const QString family = setting.readerFont().families().front();
        QVERIFY(family.contains("WenKai") || family.contains("文楷"));
        QCOMPARE(setting.allSupportedFonts().back()->postScriptName, family);
    }
};

QL_TEST(BookReaderSettingTest)
#include "BookReaderSettingTest.moc"
