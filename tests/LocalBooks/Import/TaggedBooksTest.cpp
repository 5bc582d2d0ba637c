/*
 * Builds UMD and QEB files from a TaggedBook, then imports or parses them whole, cut short or
 * damaged. Tests for both formats share their code through the name of the data row, which
 * fileOf() and import() read as the format, so those helpers need the rows of addFormats(). The
 * tests that cut files let the parsers locate the text blocks instead of fixing offsets. init()
 * sets the language before each row, because one test switches it and the language changes the
 * characters that are shown.
 */
#include "LocalBooks/Support/TaggedBooks.h"
#include "Foundation/Config/AppSetting.h"
#include "LocalBooks/Qeb/QEBParser.h"
#include "LocalBooks/Registration.h"
#include "LocalBooks/Support/BareReader.h"
#include "LocalBooks/Support/Importing.h"
#include "LocalBooks/Text/LocalPureTextBook.h"
#include "LocalBooks/Umd/UmdFile.h"
#include "Support/Archives.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Users.h"

#include <QDir>
#include <QStringEncoder>

using namespace ql;
using namespace ql::test;

/// UMD and QEB books.
class TaggedBooksTest : public QObject
{
    Q_OBJECT

    /// The second chapter spans three blocks, and its 𠀀 lies across the first border.
    const QString m_longText = QString(16378, u'书') + "𠀀" + QString(20000, u'门');
    // Initialised after m_longText, which it copies. In UTF-16 units the first chapter takes 5 and
    // 书 16378, so the two halves of 𠀀 are units 16383 and 16384, on either side of a border at
    // 32768 bytes. The last chapter is unit 36385, well inside the third block.
    const TaggedBook m_book{.title = "墨屿记",
                            .chapterTitles = {"上", "中", "下"},
                            .chapterTexts = {"甲乙\u2029丙丁", m_longText, "完"},
                            .cover = "picture"};

    // A row name other than "umd" gives a QEB file, so rows with longer names must not rely on
    // this.
    static QByteArray fileOf(const TaggedBook &book)
    {
        return QTest::currentDataTag() == QByteArray("umd") ? umdFile(book) : qebFile(book);
    }

    static BookPtr import(const QByteArray &file)
    {
        return importBook(QString("a.") + QTest::currentDataTag(), file);
    }

    static void addFormats()
    {
        QTest::addColumn<LocalBookType>("type");
        QTest::newRow("umd") << LocalBookType::Umd;
        QTest::newRow("qeb") << LocalBookType::Qeb;
    }

    /// Where the parser that accepts the file says that its last block ends.
    static qint64 endOfText(const QByteArray &file)
    {
        // Returns 0 when neither parser accepts the file, which lets survivesAnyDamagedByte()
        // treat a refusal as being within bounds.
        if (const Result<QebFile> qeb = parseQeb(file))
            return qeb->zipSegments.last().filePos + qeb->zipSegments.last().zipLength;
        const Result<UmdFile> umd = parseUmd(file);
        // The subtraction works because the UMD text blocks are views into the buffer of the file
        // passed in. It would mean nothing if the parser handed out copies.
        return umd && !umd->textBlocks.isEmpty() ? umd->textBlocks.last().end() - file.data() : 0;
    }

    /// Where the record of the last block begins.
    static qint64 startOfLastBlock(const QByteArray &file)
    {
        // The data of a block follows 9 bytes of its record, and the record's length counts them,
        // as the lengths in refusesFilesWithoutText() show. The file must be one that a parser
        // accepts, with at least one block.
        constexpr qint64 recordPrefix = 9;
        if (const Result<QebFile> qeb = parseQeb(file))
            return qeb->zipSegments.last().filePos - recordPrefix;
        return parseUmd(file)->textBlocks.last().data() - file.data() - recordPrefix;
    }

    static QDir importFolder() { return FileDefine::quillaneLocalBookDirectory(); }

private slots:
    void initTestCase()
    {
        registerLocalBooks();
        signIn();
    }

    void init()
    {
        AppSetting::sharedAppSetting().setAppLanguage(AppLanguage::SimplifiedChinese);
        importFolder().removeRecursively();
    }

    void readsWholeAcrossBlocks_data() { addFormats(); }
    void readsWholeAcrossBlocks()
    {
        const BookPtr imported = import(fileOf(m_book));
        QVERIFY(imported);
        // The save has to be finished before the cache is emptied, since the book is then loaded
        // again from storage. What follows thus checks what was saved, not the object that the
        // import made.
        QLUserCacheManager::waitForBookSaves();
        QLUserCacheManager::removeMemoryCacheBooks();
        const BookPtr book = QLUserCacheManager::cachedBookWithBookId(imported->bookId());

        QTEST(book->localBookType, "type");
        QCOMPARE(book->bookName, "墨屿记");
        QCOMPARE(readFile(book->localFileCoverImagePath()), "picture");
        QCOMPARE(book->chapters.size(), 3);
        QCOMPARE(book->chapters.value(2)->vn, "下");
        // The separator U+2029 splits the chapter into two paragraphs, and each is shown with a
        // tab before it and a newline after it.
        QCOMPARE(book->contentOfChapterIndex(0), "\t甲乙\n\t丙丁\n");
        QCOMPARE(book->contentOfChapterIndex(1), '\t' + m_longText + '\n');
        QCOMPARE(book->contentOfChapterIndex(2), "\t完\n");
        QVERIFY(book->contentOfChapterIndex(3).isNull());

        const ReadingPosition middle =
            newlyVersionSubIndexFromPercentInBookWithChapterIndex(*book, 0.5);
        QCOMPARE(middle.chapterIndex, 1);
        // Of 36386 units in all, half is 18193, or 18188 within the second chapter. Half of that
        // chapter's own length is 18190, so the tolerance of 10 covers the difference.
        QVERIFY(qAbs(middle.subIndex - m_longText.size() / 2) < 10);

        // The conversion takes place when the content is read, so the open book follows the new
        // setting. The full count of 20000 also shows that none is lost at a block border.
        AppSetting::sharedAppSetting().setAppLanguage(AppLanguage::TraditionalChinese);
        QCOMPARE(book->contentOfChapterIndex(1).count(u'門'), 20000);

        book->deleteAllChapterContents();
        QVERIFY(importFolder().isEmpty());
    }

    void refusesFilesWithoutText_data() { addFormats(); }
    void refusesFilesWithoutText()
    {
        const QByteArray small = fileOf({"题", {"一"}, {"文"}});
        // These two bytes are 文 in little-endian UTF-16. The compressed result has to equal the
        // block inside the small file, or the search and the replacement below find nothing.
        const QByteArray block = zlibStream("\x87\x65");
        // Inflates to 32770 bytes, two more than the 32768 of a full block.
        const QByteArray bomb = zlibStream(QByteArray(32770, 'x'));
        QByteArray inflatesTooFar = small;
        // The length is replaced together with the data, so the record remains well formed and the
        // inflated size is all that is wrong with it.
        inflatesTooFar.replace(littleEndian(9 + block.size(), 4) + block,
                               littleEndian(9 + bomb.size(), 4) + bomb);

        // In turn: no known format, a file that ends where its block's data should begin, a text
        // of blanks, the block that inflates too far, and two texts for one title.
        for (const QByteArray &file : {QByteArray("not a book"), small.first(small.indexOf(block)),
                                       fileOf({"题", {"一"}, {" \n"}}), inflatesTooFar,
                                       fileOf({"题", {"一"}, {"甲", "乙"}})}) {
            QVERIFY(!import(file));
        }
        QVERIFY(importFolder().isEmpty(QDir::Dirs | QDir::NoDotAndDotDot));
        // The unchanged file is accepted, which shows that the refusals come from the changes and
        // not from the way the file was built.
        QVERIFY(import(small));
    }

    void refusesAFileCutShort_data()
    {
        QTest::addColumn<QByteArray>("file");
        for (const QByteArray format : {"umd", "qeb"}) {
            const QByteArray whole = format == "umd" ? umdFile(m_book) : qebFile(m_book);
            // Cuts are measured from the end of the text, not of the file; otherwise a cut might
            // remove only what follows the text.
            const qsizetype text = endOfText(whole);
            QTest::addRow("%s at 90 %%", format.data()) << whole.first(text * 9 / 10);
            QTest::addRow("%s at 99 %%", format.data()) << whole.first(text * 99 / 100);
            // This cut falls on the border of a record, so no block is left incomplete. The parser
            // has to notice that one is missing altogether.
            QTest::addRow("%s between blocks", format.data())
                << whole.first(startOfLastBlock(whole));
        }
    }
    void refusesAFileCutShort()
    {
        QFETCH(QByteArray, file);
        // The names of these rows begin with the format, as in "umd at 90 %", and those three
        // letters serve as the extension.
        const QByteArray format = QByteArray(QTest::currentDataTag()).first(3);
        ToastLog toasts;
        QVERIFY(!importBook("a." + format, file));
        QVERIFY(toasts.waitFor("格式错误"));
        QVERIFY(importFolder().isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
    }

    void showsTheErrorViewForASegmentThatDoesNotInflate()
    {
        // The second of the three blocks is damaged inside a whole file: only the chapter that
        // needs it cannot be shown.
        QByteArray file = qebFile(m_book);
        // Rebuilds the text as the file stores it, with nothing between the chapters, so that the
        // second block can be compressed again and found by its bytes.
        const QByteArray text =
            QStringEncoder(QStringEncoder::Utf16LE).encode(m_book.chapterTexts.join(""));
        const QByteArray block = zlibStream(text.mid(32768, 32768));
        const qsizetype at = file.indexOf(block);
        QVERIFY(at > 0);
        // Leaves the two bytes of the zlib header and keeps the length, so the records around it
        // stay where they were. The compressed data then starts with 0xFF, which names a block
        // type that deflate does not have.
        file.replace(at + 2, block.size() - 2, QByteArray(block.size() - 2, '\xFF'));

        const BookPtr book = importBook("a.qeb", file);
        QVERIFY(book);
        // The last chapter lies wholly in the third block, so the damage does not touch it.
        QCOMPARE(book->contentOfChapterIndex(2), "\t完\n");
        QVERIFY(book->contentOfChapterIndex(1).isNull());

        BareReader &reader = BareReader::open(book);
        QCOMPARE(reader.place(), "0:0");
        // The damaged chapter takes up one error page, and the next turn leads past it.
        QCOMPARE(reader.turn(TurnDirection::Forward), "1:error");
        QCOMPARE(reader.turn(TurnDirection::Forward), "2:0");
    }

    /// An entry that is out of place loses its chapter's start: its text stays with the chapter
    /// before, and its own chapter is empty. The first chapter always begins with the text.
    void showsEachCharacterOnceWhateverTheOffsets_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<quint32>("offset");
        // The chapter expected to be empty, or -1 where a wrong first entry changes nothing.
        QTest::addColumn<int>("emptied");
        QTest::newRow("far past the text") << 2 << 0x7FFFFFF0u << 2;
        QTest::newRow("past the text, last") << 4 << 0x7FFFFFF0u << 4;
        // Entry 3 should be 12. With 2 it lies before entries 1 and 2, which are 4 and 8, so the
        // offsets no longer rise.
        QTest::newRow("behind the two before") << 3 << 2u << 3;
        QTest::newRow("first, far past the text") << 0 << 0x7FFFFFF0u << -1;
        QTest::newRow("first, inside the second") << 0 << 6u << -1;
    }
    void showsEachCharacterOnceWhateverTheOffsets()
    {
        QFETCH(int, entry);
        QFETCH(quint32, offset);
        QFETCH(int, emptied);
        const QStringList texts{"甲甲", "乙乙", "丙丙", "丁丁", "戊戊"};
        // Each text has two characters of two bytes, so the right table is 0, 4, 8, 12, 16. Its
        // bytes are used to find the table in the file.
        QByteArray offsets;
        for (qsizetype index = 0; index < texts.size(); ++index)
            offsets += littleEndian(index * 4, 4);
        QByteArray file = umdFile({"题", {"一", "二", "三", "四", "五"}, texts});
        const qsizetype table = file.indexOf(offsets);
        QVERIFY(table > 0);
        file.replace(table + entry * 4, 4, littleEndian(offset, 4));

        const BookPtr book = importBook("a.umd", file);
        QVERIFY(book);
        QCOMPARE(book->chapters.size(), texts.size());
        QString shown;
        for (qsizetype index = 0; index < texts.size(); ++index)
            shown += book->contentOfChapterIndex(index);
        // Without the added tabs and newlines, the chapters in a row must give the whole text,
        // with no character missing or shown twice.
        QCOMPARE(shown.remove('\t').remove('\n'), texts.join(""));
        QStringList expected = texts;
        // Moves the text of the emptied chapter to the one before. For 2 this gives 甲甲, 乙乙丙丙, an
        // empty chapter, 丁丁 and 戊戊; an empty chapter is then shown as a tab and a newline.
        if (emptied > 0)
            expected[emptied - 1] += std::exchange(expected[emptied], {});
        for (qsizetype index = 0; index < texts.size(); ++index)
            QCOMPARE(book->contentOfChapterIndex(index), "\t" + expected[index] + "\n");
    }

    void survivesAnyDamagedByte()
    {
        const TaggedBook book{"题", {"一", "二"}, {"甲", "乙"}, "picture"};
        const QByteArray umd = umdFile(book);
        for (const QByteArray &file : {umd, qebFile(book)}) {
            for (qsizetype at = 0; at < file.size(); ++at) {
                // Each beginning of the file that is shorter than the whole must be refused, down
                // to the empty one. The QEB file is refused by this parser at any length.
                QVERIFY(!parseUmd(file.first(at)));
                for (const char byte : {'\0', '\x08', '\xFF'}) {
                    // The length of 1 is passed along because a zero byte would otherwise end the
                    // replacement before it began.
                    const QByteArray damaged = QByteArray(file).replace(at, 1, &byte, 1);
                    // Damage may be accepted or refused, but a block that is accepted has to end
                    // inside the file.
                    QVERIFY(endOfText(damaged) <= damaged.size());
                }
            }
        }
        // The book was built without an author, so this is the name filled in for one.
        QCOMPARE(parseUmd(umd)->book->author, "佚名");
        QCOMPARE(parseUmd(QByteArray(umd).replace(9, 1, "\2")).failure().message,
                 "It's not a text umd file!");
    }

    void readsADownloadedQeb()
    {
        Chapter chapter;
        chapter.bid = 7;
        chapter.oid = 1;
        chapter.ext = "qeb";
        // Written where the chapter itself says its file lies, since the parser is given nothing
        // but the chapter.
        writeFile(chapter.chapterFilePath(), qebFile(m_book));

        const Result<QebBookPtr> book = QEBParser::parseredQebBookFromChapter(chapter);
        QVERIFY(book && (*book)->handleQebBookContent());
        // The chapters read from the file take over the book id of the downloaded chapter.
        QCOMPARE((*book)->chapters.value(2)->bid, 7);
        QCOMPARE((*book)->contentOfChapterIndex(2), "\t完\n");
    }
};

QL_TEST(TaggedBooksTest)
#include "TaggedBooksTest.moc"
