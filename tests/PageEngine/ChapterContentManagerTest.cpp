#include "PageEngine/Pagination/ChapterContentManager.h"
#include "Foundation/Record/Codec.h"
#include "PageEngine/SampleReader.h"
#include "Support/Test.h"

using namespace ql;

namespace {

void finishAllCuts()
{
    waitForBackgroundWork();
    QCoreApplication::processEvents();
}

} // namespace

class ChapterContentManagerTest : public QObject
{
    Q_OBJECT

    QList<PagingProgress> m_reports;
    QList<QVariantMap> m_notifications;

    void cut(ChapterContentManager &paginator)
    {
        paginator.genernatePagesForChapterIndexWithBlock(
            7, [this](const PagingProgress &progress) { m_reports.append(progress); });
    }

private slots:
    void initTestCase()
    {
        NotificationCenter::observe(
            kPagingCompletionNotification, this,
            [this](const Notification &news) { m_notifications.append(news.userInfo); });
    }

    void init()
    {
        m_reports.clear();
        m_notifications.clear();
        BookReaderSetting::sharedBookReaderSetting().reset();
    }

    void reportsEachPageInOrderAndThenTheTotal()
    {
        const QString text = test::sampleProse(40);
        ChapterContentManager paginator;
        paginator.setContentSource(
            [text] { return StyledText{isMainThread() ? QString() : text}; });
        cut(paginator);
        finishAllCuts();

        const qsizetype total = paginator.totalPage();
        QVERIFY(total > 5);
        QCOMPARE(m_reports.size(), total);
        QString joined;
        for (qsizetype page = 0; page < total; ++page) {
            const TextRange range = m_reports[page].range;
            QCOMPARE(m_reports[page].pageIndex, page);
            QCOMPARE(m_reports[page].step,
                     page == total - 1 ? PagingStep::LastPage : PagingStep::Page);
            QCOMPARE(paginator.bookPageIndexWithCharacterIndex(range.location), page);
            QCOMPARE(paginator.bookPageIndexWithCharacterIndex(range.end() - 1), page);
            joined += paginator.attributeContentStrForPageIndex(page).string();
        }
        QCOMPARE(joined, text);
        QCOMPARE(m_notifications,
                 (QList<QVariantMap>{{{kPagingCompletionNotificationChpaterIndexKey, 7},
                                      {kPagingCompletionNotificationTotalPageCountKey, total}}}));

        QCOMPARE(paginator.bookPageIndexWithCharacterIndex(text.size()), total - 1);
        QCOMPARE(paginator.bookRangeWithPage(-1), TextRange());
        QCOMPARE(paginator.attributeContentStrForPageIndex(total).length(), text.size());
        QVERIFY(!archive(paginator).contains("contentStr"));

        paginator.setContentStr(text);
        QCOMPARE(paginator.totalPage(), total);
        paginator.setContentStr("别的");
        QCOMPARE(paginator.totalPage(), 0);
    }

    void emptyTextFailsWithoutNotification()
    {
        ChapterContentManager paginator;
        cut(paginator);
        finishAllCuts();
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(m_reports[0].step, PagingStep::NoText);
        QVERIFY(m_notifications.isEmpty());
    }

    void droppedPaginatorSaysNothingMore()
    {
        auto paginator = std::make_unique<ChapterContentManager>();
        paginator->setContentStr(test::sampleProse(200));
        int reports = 0;
        paginator->genernatePagesForChapterIndexWithBlock(0, [&](const PagingProgress &) {
            if (++reports == 3)
                paginator.reset();
        });
        finishAllCuts();
        QCOMPARE(reports, 3);
        QVERIFY(m_notifications.isEmpty());
    }

    void cutFromBeforeAFontChangeLeavesNoTrace()
    {
        ChapterContentManager paginator;
        paginator.setContentStr(test::sampleProse(40));
        cut(paginator);
        waitForBackgroundWork();
        BookReaderSetting::sharedBookReaderSetting().fontSize = 30;
        QVERIFY(!paginator.isCutForCurrentStyle());
        cut(paginator);
        finishAllCuts();

        QCOMPARE(m_notifications.size(), 1);
        QCOMPARE(m_reports.size(), paginator.totalPage());
        QCOMPARE(paginator.attributeContentStrForPageIndex(0).style.font.pixelSize(), 30);
    }
};

QL_TEST(ChapterContentManagerTest)
#include "ChapterContentManagerTest.moc"
