/*
 * Checks when the panel above the book covers may open, fold or close, and what it draws once
 * folded or switched to the other script. Each case starts its own Application with a signed-in
 * guest, drives the shelf through real pointer moves and clicks, and judges the outcome by the
 * position of a cover or by rendered pixels. Where the pointer rests is part of the state under
 * test, so it is placed deliberately before a wait. Server answers have to be set before the
 * request that should receive them.
 */
#include "App/Support/Application.h"
#include "Bookshelf/Grid/BookShelfCollectionViewCell.h"
#include "Bookshelf/Header/QLBookShelfTopVC.h"
#include "Bookshelf/Screen/BookShelfVC.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/AppSetting.h"
#include "Foundation/Text/STTransformer.h"
#include "Network/NetworkService.h"
#include "Platform/Ui/NavigationBar.h"
#include "ServerSupport/Calls.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QBuffer>
#include <QTest>

using namespace ql;
using namespace ql::test;

namespace {

// Added to the fold time so that a fold that is due has had its chance. Used alone, it is how long
// a server answer gets to move the covers when they should stay put.
constexpr int foldSlackMs = 800;

// Looked up afresh on each call and null while no shelf is found, so conditions that may run early
// test it before using it.
QLBookShelfTopVC *header()
{
    auto *shelf = find<BookShelfVC>();
    return shelf ? shelf->bookShelfTopVC() : nullptr;
}

BookShelfCollectionViewCell *coverOf(const QString &bookName)
{
    // The search hands back a plain QWidget, hence the second cast, which also passes a null
    // result through.
    return dynamic_cast<BookShelfCollectionViewCell *>(findWidget([&](QWidget *widget) {
        auto *cell = dynamic_cast<BookShelfCollectionViewCell *>(widget);
        return cell && cell->book() && cell->book()->bookName == bookName;
    }));
}

/// Somewhere in the window that is neither the header nor the covers.
void movePointerOffTheShelf()
{
    QWidget *bar = find<BookShelfVC>()->navigationBar();
    moveTo(bar, {bar->width() / 4, bar->height() / 2});
}

/// A new guest on an empty shelf, whose header the server fills as it is told.
void launch(Application &app)
{
    app.signInAsGuest();
    QLUserCacheManager::setRecommendBooksTapped();
    app.launch();
    app.skipLaunchScreen();
}

QByteArray pngOf(QColor color, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(color);
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    // A buffer has no file name to tell the format from, so it is named here.
    picture.save(&bytes, "PNG");
    return bytes.data();
}

/// The header's recommendation becomes a red banner that leads to the user centre.
void advertiseARedBanner(Application &app)
{
    app.server.answerWith("/banner.png", server::Response{.contentType = "image/png",
                                                          .body = pngOf(Qt::red, {600, 200})});
    // Both addresses go into one arg() call, which fills %1 and %2 in a single pass, so a percent
    // sign in the first is not taken for a placeholder.
    app.server.answerWith(
        "adv", QString(R"({"rs":1,"dt":[{"id":1,"iAdvType":17,"vcAdvName":"横幅",)"
                       R"("vcThrTitle":"今日推荐","vcImgUrl":"%1","vcGoUrl":"%2","isGo":1}]})")
                   .arg(app.server.url("/banner.png"), app.server.url("/user/index"))
                   .toUtf8());
}

// Leaves room for small colour shifts from scaling: pure red (255, 0, 0) passes, while white (255,
// 255, 255) fails on green and blue.
bool isBannerRed(QColor color)
{
    return color.red() > 200 && color.green() < 60 && color.blue() < 60;
}

} // namespace

class ShelfHeaderTest : public QObject
{
    Q_OBJECT

private slots:
    /// The header folds on its own after a while, which moves the covers up. A pointer resting
    /// over them keeps them where they are until it leaves the shelf.
    void foldsOnlyOnceThePointerHasLeftTheShelf()
    {
        Application app(Application::Start::Later);
        app.signInAsGuest();
        QLUserCacheManager::setRecommendBooksTapped();
        app.launch();
        app.skipLaunchScreen();
        QVERIFY(app.importBook("边城.txt", QString("第1章 渡口\n茶峒的溪水清澈。\n").toUtf8()));
        QVERIFY(waitUntil([] { return coverOf("边城") && header() && header()->isUnfolded(); }));
        settle();

        BookShelfCollectionViewCell *cover = coverOf("边城");
        moveTo(cover, cover->rect().center());
        const QPoint place = cover->mapToGlobal(QPoint());
        // That nothing happens cannot be waited for as a condition, so the full fold time has to
        // pass first.
        QTest::qWait(QLBookShelfTopVC::foldMs + foldSlackMs);
        QVERIFY(header()->isUnfolded());
        QCOMPARE(cover->mapToGlobal(QPoint()), place);

        movePointerOffTheShelf();
        QVERIFY(waitUntil([] { return !header()->isUnfolded(); }));
        settle();
        QVERIFY(coverOf("边城")->mapToGlobal(QPoint()).y() < place.y());

        // Unfolded again with the pointer elsewhere, it folds on time as before.
        QWidget *strip = header()->view();
        // Aims at the middle of the strip and not of the view, which is taller while the panel is
        // unfolded.
        click(strip, {strip->width() / 2, QLBookShelfTopVC::stripHeight / 2});
        QVERIFY(header()->isUnfolded());
        movePointerOffTheShelf();
        QTest::qWait(QLBookShelfTopVC::foldMs + foldSlackMs);
        QVERIFY(!header()->isUnfolded());
    }

    /// The header closes once the server says that the reader has signed in today, and shows a
    /// panel that arrives; either moves the covers, and so waits while the pointer rests on them.
    void closesAndArrivesOnlyOnceThePointerHasLeftTheShelf()
    {
        Application app(Application::Start::Later);
        launch(app);
        QVERIFY(app.importBook("边城.txt", QString("第1章 渡口\n茶峒的溪水清澈。\n").toUtf8()));
        QVERIFY(waitUntil([] { return coverOf("边城") && header() && header()->isUnfolded(); }));
        settle();
        // Signs in through the network layer and not by the card's button; the header is told to
        // ask again below.
        QVERIFY(call(NetworkService::newlyUserSignWithRequestCompletionBlock).isSucceed);
        // Earlier requests may already be counted, so the wait below looks for growth and not for
        // a fixed number.
        const qsizetype checks = app.server.requests("GetUserSign").size();

        BookShelfCollectionViewCell *cover = coverOf("边城");
        moveTo(cover, cover->rect().center());
        const QPoint unfolded = cover->mapToGlobal(QPoint());
        header()->updateSigninState();
        QVERIFY(waitUntil([&] { return app.server.requests("GetUserSign").size() > checks; }));
        // The request has reached the server by now, but its answer may still be on the way to the
        // header.
        QTest::qWait(foldSlackMs);
        QCOMPARE(cover->mapToGlobal(QPoint()), unfolded);
        QVERIFY(!header()->isClosedForToday());
        movePointerOffTheShelf();
        QVERIFY(waitUntil([] { return header()->isClosedForToday(); }));
        settle();
        const QPoint closed = coverOf("边城")->mapToGlobal(QPoint());
        QVERIFY(closed.y() < unfolded.y());

        // Set only after the launch, so the header starts with its sign-in card and meets the
        // banner as a later arrival.
        advertiseARedBanner(app);
        cover = coverOf("边城");
        moveTo(cover, cover->rect().center());
        const qsizetype adRequests = app.server.requests("adv").size();
        header()->updateContentData();
        QVERIFY(waitUntil([&] { return app.server.requests("adv").size() > adRequests; }));
        QTest::qWait(foldSlackMs);
        QCOMPARE(cover->mapToGlobal(QPoint()), closed);
        movePointerOffTheShelf();
        QVERIFY(waitUntil([] { return header()->isUnfolded(); }));
        settle();
        QVERIFY(coverOf("边城")->mapToGlobal(QPoint()).y() > closed.y());
    }

    /// Folded, the header is its strip alone: nothing of the banner shows below it.
    void aFoldedBannerLeavesNothingUnderTheStrip()
    {
        Application app(Application::Start::Later);
        // Comes before the launch so that the header's first request already gets the banner.
        advertiseARedBanner(app);
        launch(app);
        QVERIFY(waitUntil([] { return header() && header()->isUnfolded(); }));
        settle();
        const auto redRows = [] {
            const QImage shown = shownPixels(header()->view());
            int rows = 0;
            // Samples the middle column below the strip. A folded view of stripHeight + 8 rows
            // leaves eight to look at, from stripHeight to stripHeight + 7.
            for (int y = QLBookShelfTopVC::stripHeight; y < shown.height(); ++y)
                rows += isBannerRed(shown.pixelColor(shown.width() / 2, y));
            return rows;
        };
        // Shows that the count does find the banner while unfolded; without this, the zero below
        // would prove nothing.
        QVERIFY(redRows() > 100);
        screenshot("shelf-header-banner");

        movePointerOffTheShelf();
        QWidget *strip = header()->view();
        click(strip, {strip->width() / 2, QLBookShelfTopVC::stripHeight / 2});
        QVERIFY(waitUntil([] { return !header()->isUnfolded(); }));
        movePointerOffTheShelf();
        settle();
        QCOMPARE(header()->view()->height(), QLBookShelfTopVC::stripHeight + 8);
        QCOMPARE(redRows(), 0);
        screenshot("shelf-header-banner-folded");
    }

    /// The sign-in card and its strip change script with the rest of the shelf, both ways.
    void theSignInCardFollowsTheScript()
    {
        Application app(Application::Start::Later);
        launch(app);
        QVERIFY(waitUntil([] { return header() && header()->isUnfolded(); }));
        QCOMPARE(header()->tagText(), "福利");
        const QStringList texts{"每天签到送书币，连续签到7天送大奖", "立即签到", "更多好礼"};
        AppSetting &setting = AppSetting::sharedAppSetting();
        // The setting is shared and a failed check returns early, so the guard restores the
        // script. The change is a toggle, hence the test: after a full run the script is
        // simplified again and nothing is switched.
        const auto backToSimplified = qScopeGuard([&] {
            if (setting.appLanguage() == AppLanguage::TraditionalChinese)
                setting.changeAppLanguage();
        });

        setting.changeAppLanguage();
        for (const QString &text : texts) {
            const QString traditional =
                STTransformer::inScript(text, AppLanguage::TraditionalChinese);
            // A text that reads the same in both scripts would be found even if the card never
            // changed. "立即签到", for one, becomes "立即簽到".
            QVERIFY(traditional != text);
            // Looked up without waiting, so the labels must have changed by the time
            // changeAppLanguage() returns.
            QVERIFY2(findText(traditional), qPrintable(traditional));
        }
        screenshot("shelf-header-sign-in-traditional");
        setting.changeAppLanguage();
        for (const QString &text : texts)
            QVERIFY2(findText(text), qPrintable(text));
    }
};

QL_TEST(ShelfHeaderTest)
#include "ShelfHeaderTest.moc"
