#include "Fuzz/Entries.h"
#include "Support/Files.h"
#include "Support/Test.h"

#include <QDirIterator>
#include <QRandomGenerator>

using namespace ql;

/// Replays what fuzzing found, and a little noise, through every entry. Each find is a file in
/// tests/fixtures/fuzz/<entry>/ that once crashed or hung its parser.
class FindsTest : public QObject
{
    Q_OBJECT

private slots:
    void replaysTheKeptFinds()
    {
        for (const fuzz::Entry &entry : fuzz::entries()) {
            const QString folder = test::fixturePath(QStringLiteral("fuzz/") + entry.name);
            QDirIterator finds(folder, QDir::Files);
            while (finds.hasNext()) {
                QFile find(finds.next());
                QVERIFY2(find.open(QIODevice::ReadOnly), qPrintable(find.fileName()));
                entry.run(find.readAll());
            }
        }
    }

    void survivesNoise()
    {
        QRandomGenerator random(20261228);
        for (const fuzz::Entry &entry : fuzz::entries()) {
            entry.run({});
            for (int round = 0; round < 200; ++round) {
                QByteArray noise(random.bounded(1, 600), Qt::Uninitialized);
                for (char &byte : noise)
                    byte = char(random.bounded(256));
                entry.run(noise);
            }
        }
    }
};

QL_TEST(FindsTest)
#include "FindsTest.moc"
