#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "OnlineBooks/Downloads/DownloadChoiceView.h"
#include "OnlineBooks/OnlineBook.h"
#include "OnlineBooks/Registration.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Screen.h"
#include "ServerSupport/TestServer.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Support/Test.h"
#include "Support/Ui.h"

using namespace ql;
using namespace ql::test;

namespace {

/// A book without copyright as the net-source search finds it: not on the shelf yet.
BookPtr bookWithoutCopyright(qint64 id, qint64 chapterCount)
{
    auto book = std::make_shared<Book>();
    book->bid = id;
    book->bookName = QString("无版权书%1").arg(id);
    book->ext = "txt";
    book->vct = chapterCount;
    book->setCprs(CopyrightState::NoCopyright);
    book->isTempBook = true;
    return book;
}

class Chooser : public QObject, public DownloadChoiceViewDelegate
{
public:
    void downloadChoiceViewDidSelectChoice(DownloadChoiceView *view, qsizetype count) override
    {
        choices.append(count);
        ViewUtils::hidePopupWithViewToDirectionWithAnimation(view, ViewUtilsDirectionBottom,
                                                             Animated::Yes);
    }

    QList<qsizetype> choices;
};

DownloadChoiceView *showSheet(const BookPtr &book, DownloadChoiceViewDelegate *delegate)
{
    DownloadChoiceView *sheet = DownloadChoiceView::downloadChoiceView();
    sheet->book = book;
    sheet->delegate = delegate;
    sheet->loadContent();
    ViewUtils::
        pushPopupViewFromDirectionToDirectionRemoveToDirectionCanMaskViewRespondWithAnimation(
            sheet, ViewUtilsDirectionBottom, ViewUtilsDirectionBottom, ViewUtilsDirectionBottom,
            MaskTap::Closes, Animated::Yes);
    settle();
    return sheet;
}

Button *buttonTitled(const QString &title)
{
    return dynamic_cast<Button *>(findText(title));
}

} // namespace

class DownloadChoiceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerOnlineBooks();
        showScreen(new Screen);
    }

    void offersRunsUpToWhatRemains_data()
    {
        QTest::addColumn<qint64>("chapterCount");
        QTest::addColumn<qint64>("permitted");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("disabled");
        QTest::newRow("long book") << qint64(900) << qint64(0)
                                   << QStringList{"后100章", "后200章", "后500章"} << QStringList{};
        QTest::newRow("short book") << qint64(150) << qint64(0) << QStringList{"后100章", "后150章"}
                                    << QStringList{"后500章"};
        QTest::newRow("shelved, most permitted")
            << qint64(330) << qint64(250) << QStringList{"后80章"}
            << QStringList{"后200章", "后500章"};
    }

    void offersRunsUpToWhatRemains()
    {
        QFETCH(qint64, chapterCount);
        QFETCH(qint64, permitted);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, disabled);
        TestServer server;
        server.signInAsGuest();
        const BookPtr book = bookWithoutCopyright(4000 + chapterCount, chapterCount);
        if (permitted > 0) {
            auto shelved = std::make_shared<Book>(*book);
            shelved->isTempBook = false;
            shelved->setNoCopyrightDownloadCount(permitted);
            QLUserCacheManager::cacheBookWithBookIdBook(shelved->bookId(), shelved);
        }

        Chooser chooser;
        const QPointer<DownloadChoiceView> sheet = showSheet(book, &chooser);
        for (const QString &title : enabled) {
            QVERIFY2(buttonTitled(title), qPrintable(title));
            QVERIFY2(buttonTitled(title)->isEnabled(), qPrintable(title));
        }
        for (const QString &title : disabled) {
            QVERIFY2(buttonTitled(title), qPrintable(title));
            QVERIFY2(!buttonTitled(title)->isEnabled(), qPrintable(title));
        }
        screenshot(QString("download-choice-%1").arg(QTest::currentDataTag()));

        // A disabled choice says nothing; the whole book always can be had while some remains.
        if (!disabled.isEmpty())
            click(buttonTitled(disabled.first()));
        QVERIFY(clickText(QString("下载全本（共%1章）").arg(chapterCount)));
        QCOMPARE(chooser.choices, QList<qsizetype>{DownloadChoiceView::wholeBook});
        QVERIFY(waitUntil([&] { return !sheet; }));
    }

    void aChoicePermitsMoreAndQueuesThem()
    {
        TestServer server;
        server.addBook(4101, 260, 260);
        server.signInAsGuest();
        const BookPtr book = bookWithoutCopyright(4101, 260);

        Chooser chooser;
        showSheet(book, &chooser);
        QVERIFY(clickText("后200章"));
        QCOMPARE(chooser.choices, QList<qsizetype>{200});
        downloadFurtherChapters(book, chooser.choices.last());

        const BookPtr shelved = QLUserCacheManager::cachedBookWithBookId("4101");
        QVERIFY(shelved);
        QCOMPARE(shelved->noCopyrightDownloadCount(), 200);
        QVERIFY(waitUntil([&] { return server.requests("adduseronlinebookshelf").size() == 1; }));
        QVERIFY(waitUntil([&] { return server.requests("getchapterurl").size() == 200; }));

        // Asked again, the sheet counts from what the shelf's copy already permits.
        showSheet(book, &chooser);
        QVERIFY(buttonTitled("后60章") && buttonTitled("后60章")->isEnabled());
        QVERIFY(clickText("后60章"));
        downloadFurtherChapters(book, chooser.choices.last());
        QCOMPARE(QLUserCacheManager::cachedBookWithBookId("4101")->noCopyrightDownloadCount(), 260);
        QVERIFY(waitUntil([&] { return server.requests("getchapterurl").size() == 260; }));
        QCOMPARE(server.requests("adduseronlinebookshelf").size(), 1);
        // Nothing may be on its way when the server goes.
        QVERIFY(waitUntil([] {
            return isAllAvaliableChaperDownloaded(
                *QLUserCacheManager::cachedBookWithBookId("4101"));
        }));
    }
};

QL_TEST(DownloadChoiceTest)
#include "DownloadChoiceTest.moc"
