/*
 * Checks sharing from the parsing of a web page's request to the toast and the report that follow
 * a send. The parser and the sheet's layout are tested as plain functions with data rows. The
 * other tests go through the one shared ShareManager: a share call sets its current content, and
 * the platform parameters or the sheet's items then work from that. Local kits take the place of
 * the social platforms, so a test can press the buttons of their sheets itself.
 */
#include "Account/Share/ShareManager.h"
#include "Account/Share/BottomFlowItemViewController.h"
#include "Account/ThirdLoginSDK/LocalSocialSDK.h"
#include "Account/ThirdLoginSDK/ThirdLoginSDK.h"
#include "ServerSupport/TestServer.h"
#include "Shell/Dialogs/PromptShowTool.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::test;

namespace {

// Makes a book in memory with a fixed name and id. Only the cover address varies, since the choice
// of picture depends on it.
BookPtr storeBook(const QString &cover)
{
    auto book = std::make_shared<Book>();
    book->bid = 1001;
    book->bookName = "灯塔";
    book->coverImageUrl = cover;
    return book;
}

} // namespace

class ShareManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // The prompt tool is shared by all tests, so a share sheet left open by one would still be
        // there for the next. Settling lets the closing finish.
        PromptShowTool::shareTool().hidePromptViewControllerWithIdentifier(
            "QLBottomFlowItemViewControllerIdentifier");
        settle();
    }

    void webContentIsReadByPlace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantMap>("content");
        QTest::newRow("in order") << "title=%E4%B9%A6&content=c&imgurl=https%3A%2F%2Fa.example%2Fi."
                                     "png&shareurl=https%3A%2F%2Fa.example&actionid=7"
                                  << QVariantMap{{"title", "书"},
                                                 {"content", "c"},
                                                 {"imgurl", "https://a.example/i.png"},
                                                 {"shareurl", "https://a.example"},
                                                 {"actionid", "7"}};
        // Keys are not looked up: each piece loses as many characters as the key expected at its
        // place. "content=c" stands first, where "title=" is expected, so six characters go and
        // "t=c" remains. "title=t" has seven characters, fewer than the eight of "content=", and
        // gives no entry.
        QTest::newRow("other order") << "content=c&title=t" << QVariantMap{{"title", "t=c"}};
        // "c" is shorter than "content=" and is left out, while "imgurl=" is exactly as long as
        // its key and gives an empty value.
        QTest::newRow("piece shorter than its key")
            << "title=t&c&imgurl=" << QVariantMap{{"title", "t"}, {"imgurl", ""}};
        QTest::newRow("empty") << "" << QVariantMap{};
    }

    void webContentIsReadByPlace()
    {
        QFETCH(QString, text);
        QFETCH(QVariantMap, content);
        QCOMPARE(ShareManager::parserShareContent(text), content);
    }

    void sheetArrangesItsItems_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("spacing");
        // A spacing of -1 stands for an arrangement that has none. The second row adds 98.5 to the
        // height of a single one: 83.5 + 98.5 = 182.
        QTest::newRow("five on 320") << 5 << 320.0 << 2 << 182.0 << -1.0;
        QTest::newRow("three on 375") << 3 << 375.0 << 1 << 83.5 << 42.0;
        QTest::newRow("one") << 1 << 375.0 << 1 << 83.5 << -1.0;
    }

    void sheetArrangesItsItems()
    {
        QFETCH(int, count);
        QFETCH(double, width);
        QFETCH(int, rows);
        QFETCH(double, height);
        QFETCH(double, spacing);
        const auto arrangement = BottomFlowItemViewController::arrangementForItems(count, width);
        QCOMPARE(arrangement.rows, rows);
        QCOMPARE(arrangement.height, height);
        QCOMPARE(arrangement.spacing.value_or(-1), spacing);
    }

    void parametersSuitEachPlatform()
    {
        ShareManager &manager = ShareManager::sharedManager();
        manager.shareBook(storeBook({}));
        const ShareParameters timeline =
            manager.shareParamsForPlatform(ThirdLoginShareTarget::WeChatTimeline);
        // For a book without a cover the timeline gets no picture at all, while the chat session
        // below still gets one as an image.
        QVERIFY(std::holds_alternative<std::monostate>(timeline.image));
        QCOMPARE(timeline.title, "天了噜！此书好精彩 → 《灯塔》");
        QVERIFY(std::holds_alternative<QImage>(
            manager.shareParamsForPlatform(ThirdLoginShareTarget::WeChatSession).image));

        // A cover on the local disk must reach the platform as an image, not as its file address.
        manager.shareBook(storeBook("file:///home/reader/cover.jpg"));
        QVERIFY(std::holds_alternative<QImage>(
            manager.shareParamsForPlatform(ThirdLoginShareTarget::WeChatSession).image));

        QImage card(10, 10, QImage::Format_RGB32);
        // The text of 150 characters is longer than QZone takes, so its first 100 are expected.
        // The same content is then asked for Weibo, which gets no text and is marked as an image.
        manager.shareImageShareContentBook(card, QString(150, u'字'), storeBook({}));
        QCOMPARE(manager.shareParamsForPlatform(ThirdLoginShareTarget::QZone).content,
                 QString(100, u'字'));
        const ShareParameters weibo =
            manager.shareParamsForPlatform(ThirdLoginShareTarget::SinaWeibo);
        QVERIFY(weibo.content.isNull());
        QCOMPARE(weibo.type, ThirdLoginContentType::Image);
    }

    void storeShareIsReportedAfterSuccess()
    {
        TestServer server;
        server.signInAsGuest();
        showWindow();
        // The local kit opens a sheet of its own, marked 本地替身, and the share is complete only when
        // 发送 is pressed there.
        ThirdLoginSDK::installSDK(ThirdLoginPlatform::WeChat,
                                  makeLocalSocialSDK(ThirdLoginPlatform::WeChat));
        ToastLog toasts;
        ShareManager::sharedManager().shareContentFromWeb(
            "title=t&content=c&imgurl=x&shareurl=https%3A%2F%2Fa.example&actionid=12");
        QVERIFY(clickText("微信好友"));
        QVERIFY(waitForText("本地替身"));
        QVERIFY(clickText("发送"));
        QVERIFY(toasts.waitFor("分享成功"));
        // The report may go out after the success toast, so it is polled for. Its actionid is the
        // fifth piece of the web text, which is why the four before it have to be present.
        QVERIFY(waitUntil([&] { return !server.requests("summitwx").isEmpty(); }));
        QCOMPARE(server.requests("summitwx").last().text("actionid"), "12");
    }

    void cancellingTheSendSheetSaysNothing_data()
    {
        QTest::addColumn<ThirdLoginPlatform>("platform");
        QTest::addColumn<QString>("item");
        QTest::newRow("WeChat") << ThirdLoginPlatform::WeChat << "微信好友";
        QTest::newRow("QQ") << ThirdLoginPlatform::QQ << "QQ好友";
        QTest::newRow("Weibo") << ThirdLoginPlatform::SinaWeibo << "新浪微博";
    }

    void cancellingTheSendSheetSaysNothing()
    {
        QFETCH(ThirdLoginPlatform, platform);
        QFETCH(QString, item);
        TestServer server;
        server.signInAsGuest();
        showWindow();
        // Drops an authorization kept from an earlier test. With one in place Weibo could skip the
        // consent that is awaited below.
        ThirdLoginSDK::cancelAuthorize(platform);
        ThirdLoginSDK::installSDK(platform, makeLocalSocialSDK(platform));
        ToastLog toasts;
        ShareManager::sharedManager().shareBook(storeBook({}));
        QVERIFY(clickText(item));
        // Weibo asks for the reader's consent before it offers the send sheet.
        if (platform == ThirdLoginPlatform::SinaWeibo) {
            QVERIFY(waitForText("允许"));
            QVERIFY(clickText("允许"));
        }
        // Waiting for 发送 makes sure that the send sheet is up, so the 取消 pressed next is the one
        // on that sheet.
        QVERIFY(waitForText("发送"));
        QVERIFY(clickText("取消"));
        // Silence can be judged only when the share has ended. The progress view has to be gone
        // and pending events handled before the toasts are read.
        QVERIFY(waitUntil([] { return !ViewUtils::isProgressViewShown(); }));
        settle();
        QVERIFY2(toasts.texts.isEmpty(), qPrintable(toasts.texts.join(" | ")));
    }
};

QL_TEST(ShareManagerTest)
#include "ShareManagerTest.moc"
