#include "LocalBooks/Chm/CHMDocument.h"
#include "LocalBooks/Chm/CHMTableOfContent.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Ui.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtEndian>

using namespace ql;
using namespace ql::test;

namespace {

/// Every copy is done with in this time, or something waits that never ends.
constexpr int copyPatienceMs = 5'000;

struct Damage
{
    QString name;
    QByteArray bytes;
};

/// A few bits flipped in the directory, a few in the content, and the file cut short at several
/// lengths, as downloads and old discs leave files.
QList<Damage> damagedCopies(const QString &name, const QByteArray &file)
{
    const auto directoryOffset = qFromLittleEndian<quint64>(file.constData() + 0x48);
    const auto directoryLength = qFromLittleEndian<quint64>(file.constData() + 0x50);
    const auto contentOffset = qFromLittleEndian<quint64>(file.constData() + 0x58);
    const std::pair<const char *, std::pair<quint64, quint64>> regions[] = {
        {"directory", {directoryOffset, directoryOffset + directoryLength}},
        {"content", {contentOffset, quint64(file.size())}}};
    QList<Damage> copies;
    QRandomGenerator random(20261229);
    for (const auto &[region, span] : regions) {
        for (int copy = 0; copy < 6; ++copy) {
            QByteArray bytes = file;
            for (int flip = 0; flip < 3; ++flip)
                bytes[qsizetype(random.bounded(span.first, span.second))] ^=
                    char(1 << random.bounded(8));
            copies.append({QString("%1, %2 %3").arg(name, region).arg(copy), bytes});
        }
    }
    for (const int percent : {5, 20, 40, 60, 80, 95, 99})
        copies.append({QString("%1 cut at %2%").arg(name).arg(percent),
                       file.left(file.size() * percent / 100)});
    return copies;
}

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
            for (const Damage &damage : damagedCopies(name, file)) {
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
