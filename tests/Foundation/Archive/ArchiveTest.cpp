/*
 * Checks that archives unpack to the right files or leave nothing behind. Most tests build an
 * archive in memory with pack, write it to a scratch file through extract and compare the returned
 * names and the contents under destination. Many run once for zip and once for rar, so both
 * formats obey the same rules on names, links and limits. Refusals are checked with leftNothing,
 * and cleanup empties the shared destination between tests. ZipReader, which reads single members
 * without unpacking, has a test of its own.
 */
#include "Foundation/Archive/ArchiveExtractor.h"
#include "Foundation/Archive/ZipReader.h"
#include "Platform/Core/Home.h"
#include "Support/Archives.h"
#include "Support/Files.h"
#include "Support/Test.h"

#include <QDir>
#include <QStorageInfo>

#include <sys/stat.h>

using namespace ql;
using namespace ql::test;
using namespace std::chrono_literals;

class ArchiveTest : public QObject
{
    Q_OBJECT

    static QString destination() { return Home::library() + "/above/unpacked"; }

    static Result<QStringList> extract(const QByteArray &archive, ArchiveFormat format,
                                       const ExtractionLimits &limits = {})
    {
        return extractArchive(writeFile(scratchPath("archive"), archive), format, destination(),
                              limits);
    }

    // Builds zip or rar only; any format other than Zip comes out as rar. The 7z tests therefore
    // read finished files.
    static QByteArray pack(ArchiveFormat format, const QList<ArchiveMember> &members)
    {
        return format == ArchiveFormat::Zip ? zipArchive(members) : rarArchive(members);
    }

    // The temporary folder counts too, so partly unpacked files that were abandoned there also
    // fail a test.
    static bool leftNothing()
    {
        return !QFile::exists(destination()) && QDir(Home::temporary()).isEmpty();
    }

    static void addFormats()
    {
        QTest::addColumn<ArchiveFormat>("format");
        QTest::newRow("zip") << ArchiveFormat::Zip;
        QTest::newRow("rar") << ArchiveFormat::Rar;
    }

private slots:
    // Qt Test calls this after each test function and each data row. Without it, files from one
    // extraction would still be at the destination for the next.
    void cleanup() { QDir(destination()).removeRecursively(); }

    void unpacksFilesButNoLinks_data() { addFormats(); }
    void unpacksFilesButNoLinks()
    {
        QFETCH(ArchiveFormat, format);
        const QByteArray large = QByteArray("0123456789").repeated(30000);
        // The link up points to the folder above, so following it would put a.txt outside the
        // destination. The link is left out and up becomes a real folder. The second name loses
        // its leading ./ and its backslash becomes a separator, and the empty file is still
        // listed.
        const auto files = extract(
            pack(format,
                 {{"up", "..", true}, {"up/a.txt", large}, {"./b\\c.txt", "c"}, {"empty", ""}}),
            format);
        QVERIFY(files);
        QCOMPARE(*files, QStringList({"up/a.txt", "b/c.txt", "empty"}));
        QCOMPARE(readFile(destination() + "/up/a.txt"), large);
        QVERIFY(!QFileInfo(destination() + "/up").isSymLink());
        QVERIFY(QDir(Home::temporary()).isEmpty());
    }

    void readsNamesInUtf8OrGbk_data() { addFormats(); }
    void readsNamesInUtf8OrGbk()
    {
        QFETCH(ArchiveFormat, format);
        // Packed without a flag for Unicode, as on a system that writes its own encoding.
        const QByteArray autumnInGbk = "\xc7\xef.txt";
        // One archive mixes both encodings, so the choice has to be made for each name. The bytes
        // C7 EF are not valid UTF-8, as EF cannot continue a character, and in GBK they are 秋.
        const auto files = extract(pack(format, {{"春.txt", "a"}, {autumnInGbk, "b"}}), format);
        QVERIFY(files);
        QCOMPARE(*files, QStringList({"春.txt", "秋.txt"}));
    }

    void shortensNamesMadeForLongerLimits_data() { addFormats(); }
    void shortensNamesMadeForLongerLimits()
    {
        // Another system counts 255 characters, where this one counts 255 bytes.
        QFETCH(ArchiveFormat, format);
        // 100 characters, but 300 bytes in UTF-8. With the volume and extension a name has 107
        // characters and 313 bytes, so it must be cut, yet keep its end, or the two volumes would
        // collide.
        const QByteArray title = QString("很长的书名").repeated(20).toUtf8();
        const auto files = extract(pack(format, {{title + "/" + title + "第一卷.txt", "1"},
                                                 {title + "/" + title + "第二卷.txt", "2"}}),
                                   format);
        QVERIFY2(files, qPrintable(files ? "" : files.failure().message));
        QCOMPARE(files->size(), 2);
        QVERIFY(files->at(0).endsWith("第一卷.txt"));
        QVERIFY(files->at(1).endsWith("第二卷.txt"));
        QCOMPARE(readFile(destination() + '/' + files->at(1)), "2");
    }

    void refusesHostileArchivesWhole_data() { addFormats(); }
    void refusesHostileArchivesWhole()
    {
        QFETCH(ArchiveFormat, format);
        // Names that climb out of the destination, by slash or backslash, start at the root, or
        // mean the folder itself. One such name refuses the whole archive, including the good
        // member before it.
        for (const char *name : {"../../../x", "a/../../x", "..\\x", "/x", "."}) {
            QVERIFY2(!extract(pack(format, {{"good", "1"}, {name, "2"}}), format), name);
            QVERIFY(leftNothing());
        }

        const QByteArray large = pack(format, {{"zeros", QByteArray(1 << 20, 0)}});
        // With a factor of 0 the archive's own size earns it nothing, so the budget is the minimum
        // of 512 KiB, half of what the member unpacks to.
        QVERIFY(!extract(large, format, {.expansionFactor = 0, .minimumBudget = 1 << 19}));
        // The amount to be kept free is 2 to the power of 60 bytes, more than a disk offers, so no
        // room is left for the archive.
        DiskRoom none(qint64(1) << 60);
        QVERIFY(!extract(large, format, {.room = &none}));
        QVERIFY(!extract(large.first(large.size() / 2), format));
        // Overwrites four bytes in the middle, so the size is right but the packed data is not.
        QVERIFY(!extract(QByteArray(large).replace(large.size() / 2, 4, "flaw"), format));
        QVERIFY(leftNothing());
    }

    void tellsAHostileArchiveFromOneThatDoesNotFit_data()
    {
        QTest::addColumn<ArchiveFormat>("format");
        QTest::addColumn<int>("members");
        QTest::addColumn<Failure::Cause>("cause");
        // Three members make 24 MiB, beyond the allowance of 16 and also beyond the room of 4, and
        // the allowance decides the cause. A single member of 8 MiB is within the allowance, so
        // only the room can stop it.
        QTest::newRow("zip beyond its allowance")
            << ArchiveFormat::Zip << 3 << Failure::Cause::Other;
        QTest::newRow("zip beyond the room") << ArchiveFormat::Zip << 1 << Failure::Cause::NoRoom;
        QTest::newRow("rar beyond its allowance")
            << ArchiveFormat::Rar << 3 << Failure::Cause::Other;
        QTest::newRow("rar beyond the room") << ArchiveFormat::Rar << 1 << Failure::Cause::NoRoom;
    }
    /// On a disk with less room than the archive's allowance.
    void tellsAHostileArchiveFromOneThatDoesNotFit()
    {
        QFETCH(ArchiveFormat, format);
        QFETCH(int, members);
        QFETCH(Failure::Cause, cause);
        const QByteArray eightMebibytes(8 << 20, 'x');
        QList<ArchiveMember> content;
        for (int member = 0; member < members; ++member)
            content.append({QByteArray::number(member), eightMebibytes});
        // Written before the free space is measured below, so that the archive's own bytes do not
        // eat into the four mebibytes.
        const QString archive = writeFile(scratchPath("archive"), pack(format, content));

        // Four mebibytes of room, and an allowance of sixteen.
        DiskRoom fourMebibytes(QStorageInfo(Home::temporary()).bytesAvailable() - (4 << 20));
        const Result<QStringList> files = extractArchive(
            archive, format, destination(),
            {.expansionFactor = 0, .minimumBudget = 16 << 20, .room = &fourMebibytes});
        QVERIFY(!files);
        QCOMPARE(files.failure().cause, cause);
        QVERIFY(leftNothing());
    }

    /// Large enough for its members to be unpacked side by side.
    static QList<ArchiveMember> largeArchive()
    {
        QList<ArchiveMember> members;
        for (int index = 0; index < 40; ++index) {
            const QByteArray name =
                "part" + QByteArray::number(index % 3) + "/" + QByteArray::number(index) + ".bin";
            // Digits and filler differ from member to member, and so does the length: member 0
            // starts with 30,000 bytes of digits, member 39 with 12,244. Contents that end up at
            // the wrong path are therefore noticed.
            members.append({name, QByteArray::number(index).repeated(300'000 / (index + 10))
                                      + QByteArray(256 << 10, char('a' + index % 26))});
        }
        return members;
    }

    void unpacksLargeArchivesWhole_data()
    {
        QTest::addColumn<QByteArray>("lastName");
        QTest::addColumn<QString>("replaced");
        QTest::newRow("each member at a path of its own") << QByteArray("part9/last.bin") << "";
        // Unpacked in turn, the later member wins, as it does in a small archive.
        QTest::newRow("a later member at an earlier one's path")
            << QByteArray("./part1//1.bin") << "part1/1.bin";
    }

    void unpacksLargeArchivesWhole()
    {
        QFETCH(QByteArray, lastName);
        QFETCH(QString, replaced);
        QList<ArchiveMember> members = largeArchive();
        members.append({lastName, "last"});

        const auto files = extract(zipArchive(members), ArchiveFormat::Zip);
        QVERIFY(files);
        QStringList expected;
        for (const ArchiveMember &member : std::as_const(members).first(members.size() - 1))
            expected.append(member.name);
        // A replaced path is listed once, at the place of the earlier member, so the last name is
        // added only when its path is new.
        if (replaced.isEmpty())
            expected.append(QString(lastName));
        QCOMPARE(*files, expected);
        for (const ArchiveMember &member : std::as_const(members).first(members.size() - 1)) {
            const bool isReplaced = member.name == replaced.toUtf8();
            QCOMPARE(readFile(destination() + '/' + member.name),
                     isReplaced ? QByteArray("last") : member.content);
        }
        // The successful extraction filled the destination, and leftNothing below requires that it
        // does not exist.
        cleanup();

        // A damaged member near the end fails the archive, though others were unpacked meanwhile.
        QByteArray damaged = zipArchive(members);
        // The signature found last opens the local header of the final member. Going back 200
        // bytes puts the damage in the member before it, with dozens of intact ones ahead.
        damaged.replace(damaged.lastIndexOf("PK\3\4") - 200, 4, "flaw");
        QVERIFY(!extract(damaged, ArchiveFormat::Zip));
        QVERIFY(leftNothing());
    }

    void givesUpOnADecoderThatHangs()
    {
        // Opening a pipe that nobody writes to never returns.
        const QString pipe = scratchPath("pipe.rar");
        QCOMPARE(mkfifo(qPrintable(pipe), 0600), 0);
        // The stall limit of 100 ms is what ends the wait; with no limit the test itself would
        // hang.
        QVERIFY(!extractArchive(pipe, ArchiveFormat::Rar, destination(), {.stall = 100ms}));
        QVERIFY(leftNothing());
    }

    void unpacksSevenZip()
    {
        const auto files = extract(readFile(fixturePath("books.7z")), ArchiveFormat::SevenZip);
        QVERIFY(files);
        QCOMPARE(*files, QStringList({"上/春.txt", "秋.txt"}));
        QCOMPARE(readFile(destination() + "/秋.txt"), "秋天到了。");
    }

    void readsSingleZipMembers()
    {
        // The second byte of 乗 in GB18030 is a backslash.
        const auto zip = ZipReader::open(
            writeFile(scratchPath("a.zip"),
                      zipArchive({{"书/", ""}, {"书/一.txt", "one"}, {"\x81\x5c.txt", "two"}})));
        QVERIFY(zip);
        // The folder entry is not listed. 乗 stays whole only if the name is decoded before
        // backslashes are taken as separators.
        QCOMPARE(zip->fileNames(), QStringList({"书/一.txt", "乗.txt"}));
        QCOMPARE(*zip->read("乗.txt"), "two");
        QCOMPARE(*zip->read("书/一.txt"), "one");
        // The second argument caps the size: the member has three bytes, so a cap of two makes the
        // read fail instead of cutting it short.
        QVERIFY(!zip->read("书/一.txt", 2));
        QVERIFY(!zip->read("absent"));
    }

    void realArchives_data()
    {
        QTest::addColumn<int>("fileCount");
        // Stands for a failed extraction. No count can be negative, so an archive that unpacks to
        // zero files is not mistaken for a refused one.
        constexpr int refused = -1;
        for (const auto &[name, count] : std::initializer_list<std::pair<const char *, int>>{
                 {"archive/documents.7z", 9},
                 {"archive/gbk-names.zip", 1},
                 {"archive/rar4-solid.rar", 3},
                 {"archive/rar4-subdirs.rar", 4},
                 {"archive/rar4-unicode.rar", 3},
                 {"archive/rar5-solid.rar", 4},
                 {"archive/rar5-subdirs.rar", 4},
                 {"archive/encrypted.zip", refused},
                 {"archive/rar5-encrypted.rar", refused},
                 {"malformed/crc-mismatch.zip", refused},
                 {"malformed/header.7z", refused},
                 {"malformed/ppmd-use-after-free.rar", refused},
                 {"malformed/symlink-traversal.rar", 1}}) {
            QTest::newRow(name) << count;
        }
    }

    void realArchives()
    {
        QL_REQUIRE_CORPUS();
        const QString path = corpusPath(QTest::currentDataTag());
        // The data tag is also the path within the corpus, and its ending selects the format;
        // anything that is neither zip nor rar is read as 7z.
        const ArchiveFormat format = path.endsWith("zip")   ? ArchiveFormat::Zip
                                     : path.endsWith("rar") ? ArchiveFormat::Rar
                                                            : ArchiveFormat::SevenZip;
        const auto files = extractArchive(path, format, destination());
        // QTEST compares with the fileCount column of the current row, so the expected value needs
        // no QFETCH.
        QTEST(files ? int(files->size()) : -1, "fileCount");
    }
};

QL_TEST(ArchiveTest)
#include "ArchiveTest.moc"
