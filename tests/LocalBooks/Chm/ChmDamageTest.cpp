#include "LocalBooks/Chm/CHMDocument.h"
#include "LocalBooks/Chm/CHMTableOfContent.h"
#include "Support/DamagedChm.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QElapsedTimer>

using namespace ql;
using namespace ql::test;

namespace {

/// Every copy is done with in this time, or something waits that never ends.
constexpr int copyPatienceMs = 5'000;

} // namespace

class ChmDamageTest : public QObject
{
    Q_OBJECT

private slots:
    /// Opens each copy as the reader does and reads every page that its contents list, or that
    /// its directory holds when the contents are lost.
    void endsSoonWithEveryDamagedCopyOfTheCorpus()
    {
        QL_REQUIRE_CORPUS();
        for (const QString name : {"putty", "sanguo-gbk", "small"}) {
            const QByteArray file = readFile(corpusPath("chm/" + name + ".chm"));
            qsizetype pagesRead = 0;
            for (const DamagedCopy &damage : damagedChmCopies(name, file)) {
                const QString path = writeFile(scratchPath(damage.name + ".chm"), damage.bytes);
                QElapsedTimer clock;
                clock.start();
                const CHMDocumentPtr document = CHMDocument::OpenDocument(path);
                QVERIFY2(waitUntil([&] { return document->tocIsReady(); }, copyPatienceMs),
                         qPrintable(damage.name));
                if (const auto toc = document->tocSource()) {
                    for (const CHMLinkItem *page : toc->pageList())
                        pagesRead += document->content(page->path()).has_value();
                }
                QVERIFY2(clock.elapsed() < copyPatienceMs, qPrintable(damage.name));
            }
            // Most damage costs a few pages; the copies cut short keep what lies before the cut.
            if (name != "small")
                QVERIFY2(pagesRead > 0, qPrintable(name));
        }
    }
};

QL_TEST(ChmDamageTest)
#include "ChmDamageTest.moc"
