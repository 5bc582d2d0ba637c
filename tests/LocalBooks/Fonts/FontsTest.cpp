/*
 * Drives the font screen against local servers and checks that a font can be downloaded, chosen
 * and used, and that a bad package leaves nothing behind. The tests tap entries by their visible
 * text and read a font's state from the image name of its cell. TestServer serves the full path
 * from list to font, whereas ScriptedServer holds requests until a test answers them by index.
 * init resets the cached list, the network status and the font folder that the tests share.
 */
#include "Foundation/CacheLayer/QLDefaultCacheManager.h"
#include "Foundation/Reader/BookReaderSetting.h"
#include "LocalBooks/Fonts/FontDownloadManager.h"
#include "LocalBooks/Fonts/MoreFontCell.h"
#include "LocalBooks/Fonts/MoreFontVC.h"
#include "LocalBooks/Fonts/YiZiYunNetworkService.h"
#include "Platform/Core/Home.h"
#include "Platform/Device/Reachability.h"
#include "ServerSupport/ScriptedServer.h"
#include "ServerSupport/TestServer.h"
#include "Support/Archives.h"
#include "Support/Test.h"
#include "Support/Ui.h"
#include "Support/Users.h"

#include <QDir>
#include <QFontInfo>

using namespace ql;
using namespace ql::test;

class FontsTest : public QObject
{
    Q_OBJECT

    static BookReaderSetting &setting() { return BookReaderSetting::sharedBookReaderSetting(); }
    static QDir fontFolder() { return Home::library() + "/Font"; }

    // Gives an empty string when the text is not on screen or does not belong to a font cell, so
    // it can be polled while the list is still loading.
    static QString markOf(const QString &name)
    {
        const auto *cell = dynamic_cast<MoreFontCell *>(findText(name));
        return cell ? cell->stateImageName() : QString();
    }

    /// Lists one service font, whose package the server is to give.
    static void listFontOf(const ScriptedServer &server)
    {
        // The number 7 is also the identifier by which the download manager is asked about this
        // font.
        auto font = std::make_shared<QLFont>();
        font->fontSource = FontSource::Service;
        font->fontNo = "7";
        font->displayName = "某体";
        font->fontDownloadPath = server.url("/7.zip");
        // With a list already cached the screen does not ask for one, so request 0 on the server
        // is the font package.
        QLDefaultCacheManager::cacheFonts({std::make_shared<QLFont>(), font});
    }

private slots:
    void init()
    {
        // The child process has to find the font that its parent downloaded and chose, and the
        // reset below would delete it.
        if (isChildProcess())
            return;
        signIn();
        Reachability::setFixedStatus(NetworkStatus::WiFi);
        QLDefaultCacheManager::cacheFonts({});
        fontFolder().removeRecursively();
    }

    // Downloading and choosing are separate steps: the first tap fetches the font and leaves it
    // selectable, and only the second one calls the handler and marks it as selected.
    void downloadsAndChoosesAFont()
    {
        const TestServer server;
        QStringList chosen;
        auto *screen = new MoreFontVC;
        screen->moreFontVCDidSelectFont = [&](const QLFontPtr &font) { chosen << font->fontNo; };
        showScreen(screen);

        QVERIFY(clickText("思源宋体"));
        QVERIFY(waitUntil([] { return markOf("思源宋体") == "font_tick_selective"; }));
        QVERIFY(waitForTextToGo("该字体由字体管家提供"));
        QVERIFY(chosen.isEmpty());

        QVERIFY(clickText("思源宋体"));
        QCOMPARE(chosen, QStringList{"serif"});
        QCOMPARE(markOf("思源宋体"), "font_tick_selected");
        QCOMPARE(markOf("系统字体"), "font_tick_selective");
        QCOMPARE(markOf("霞鹜文楷"), "font_tick_download");
        screenshot("fonts-list");
        // A new process shows that the choice was stored and is applied at start, not just held in
        // this process's memory.
        QVERIFY(runInChildProcess("readsInTheChosenFont"));

        // The list is asked for once.
        showScreen(new MoreFontVC);
        QVERIFY(clickText("系统字体"));
        // The system font is stored as an empty family name.
        QVERIFY(setting().fontFamily.isEmpty());
        // Two screens have been opened by now, so a single request means that the second one used
        // the cached list.
        QCOMPARE(server.requests("/cdndata/sdkapi/appAllFont").size(), 1);
    }

    // Started by name from downloadsAndChoosesAFont. QFontInfo reports the font that was really
    // matched, so a silent fallback to another family would fail here.
    void readsInTheChosenFont()
    {
        QL_ONLY_IN_CHILD_PROCESS();
        QCOMPARE(QFontInfo(setting().readerFont()).family(), "Noto Serif CJK SC");
    }

    // Each row fails one step later than the row before: the status, the archive, the search for a
    // font inside it, and the font data itself.
    void keepsNothingOfABadPackage_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("error page") << QByteArray("Not found") << 404;
        QTest::newRow("no archive") << QByteArray("<html>") << 200;
        QTest::newRow("readme only") << zipArchive({{"readme.txt", "hello"}}) << 200;
        QTest::newRow("false font") << zipArchive({{"a.ttf", "hello"}}) << 200;
    }

    void keepsNothingOfABadPackage()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        ScriptedServer server;
        listFontOf(server);
        showScreen(new MoreFontVC);

        QVERIFY(clickText("某体"));
        QTRY_COMPARE(server.requests.size(), 1);
        server.answer(0, body, status);
        // The failure offers a cancel button; once it is pressed the font has to be downloadable
        // again, with no files left in the font folder or in the temporary one.
        QVERIFY(clickText("取消"));
        QCOMPARE(markOf("某体"), "font_tick_download");
        QVERIFY(fontFolder().isEmpty());
        QVERIFY(QDir(Home::temporary()).entryList({"font-*"}).isEmpty());
    }

    void asksOnAMobileNetworkShowsProgressAndRetries()
    {
        ScriptedServer server;
        listFontOf(server);
        Reachability::setFixedStatus(NetworkStatus::Cellular);
        const FontDownloadManager &downloads = FontDownloadManager::sharedManager();
        showScreen(new MoreFontVC);

        // On a mobile network a tap asks first. Cancelling must start nothing, and the && keeps
        // the second click from running if the first finds no text.
        QVERIFY(clickText("某体") && clickText("取消"));
        QVERIFY(!downloads.isDownloadingWithIdentifier("7"));
        QVERIFY(clickText("某体") && clickText("确定"));
        QTRY_COMPARE(server.requests.size(), 1);
        // 374 of 1000 bytes is 37.4 percent, shown as 37. The answer stays open, so the download
        // hangs at this point until the server closes it.
        server.answerPartly(0, QByteArray(374, 'x'), 1000);
        QVERIFY(waitForText("正在下载 37％..."));
        screenshot("fonts-downloading");

        // A second tap only brings the tip back.
        QVERIFY(clickText("关闭") && clickText("某体") && waitForText("该字体由字体管家提供"));
        server.close(0);
        // Breaking off the answer is what brings up the retry button, and the retry arrives as a
        // new request with index 1.
        QVERIFY(clickText("重新下载"));
        QTRY_COMPARE(server.requests.size(), 2);

        // Without the tip a failure passes in silence.
        server.answer(1, "busy", 503);
        QTRY_VERIFY(!downloads.isDownloadingWithIdentifier("7"));
        // Gives a late message the chance to appear, since the check below would otherwise pass
        // too early.
        settle();
        QVERIFY(!findText("下载失败"));
    }

    void readsTheServicesAnswers()
    {
        using namespace YiZiYunNetworkService;
        // The message holds a raw tab, which strict JSON forbids inside a string. The answer must
        // still be read, with the tab turned into a space.
        const Answer refusal =
            parserNetworkResultFromData("{\"error_code\":3,\"error_msg\":\"a\tb\"}");
        QVERIFY(!refusal.isSucceed);
        QCOMPARE(refusal.errorStr, "a b");
        QVERIFY(!parserNetworkResultFromData("[]").isSucceed);

        // Of three listed fonts one survives: the first has a path as its number, the second has
        // no number, and the third's numeric 12 becomes the text 12. The group without a fontlist
        // is passed over.
        const QList<QLFontPtr> fonts = fontsOfAnswer(parserNetworkResultFromData(
            "{\"error_code\":0,\"data\":[{},{\"fontlist\":[{\"fontName\":\"a\",\"fontIdNo\":\"/../"
            "x\"},"
            "{\"fontName\":\"b\"},{\"fontName\":\"c\",\"fontIdNo\":12}]}]}"));
        QCOMPARE(fonts.size(), 1);
        QCOMPARE(fonts[0]->fontNo, "12");
    }
};

QL_TEST(FontsTest)
#include "FontsTest.moc"
