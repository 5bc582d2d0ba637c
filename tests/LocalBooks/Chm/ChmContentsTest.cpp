#include "LocalBooks/Chm/CHMTableOfContent.h"
#include "LocalBooks/Chm/ChmMetadata.h"
#include "Support/Test.h"

#include <QtEndian>

using namespace ql;

namespace {

QByteArray entry(const QByteArray &name, const QByteArray &path, const QByteArray &more = {})
{
    QByteArray item = "<li><object type=\"text/sitemap\">";
    if (!name.isNull())
        item += "<param name=\"Name\" value=\"" + name + "\">";
    if (!path.isNull())
        item += "<param name=\"Local\" value=\"" + path + "\">";
    return item + "</object>" + more;
}

/// Each page's path and the page numbers of the entries, in the order of the sitemap.
QString pagesOf(const CHMTableOfContent &toc)
{
    QStringList pages;
    for (const CHMLinkItem *page : toc.pageList())
        pages << page->path();
    QStringList numbers;
    toc.rootItems()->enumerateItems(
        [&](const CHMLinkItem *item) { numbers << QString::number(item->pageID()); });
    return pages.join(' ') + " | " + numbers.join(' ');
}

QString sectionsOf(const CHMIndex &index)
{
    QStringList sections;
    for (qsizetype at = 0; at < index.rootItems()->numberOfChildren(); ++at) {
        const CHMLinkItem *section = index.rootItems()->childAtIndex(at);
        QStringList names;
        for (qsizetype child = 0; child < section->numberOfChildren(); ++child)
            names << section->childAtIndex(child)->name();
        sections << section->name() + ':' + names.join(',');
    }
    return sections.join(' ');
}

/// The whole literal, with its NULs, less the one at the end.
template<size_t size>
QByteArray bytes(const char (&text)[size])
{
    return QByteArray(text, size - 1);
}

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray record(quint16 code, const QByteArray &data)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(code, bytes.data());
    qToLittleEndian(quint16(data.size()), bytes.data() + 2);
    return bytes + data;
}

/// One window entry whose title and home page are the given strings.
std::pair<QByteArray, QByteArray> windowNaming(const QByteArray &title, const QByteArray &home)
{
    const QByteArray strings = '\0' + title + '\0' + home + '\0';
    QByteArray window(0x6C, '\0');
    qToLittleEndian(quint32(1), window.data() + 0x14);
    qToLittleEndian(quint32(2 + title.size()), window.data() + 0x68);
    return {le32(1) + le32(quint32(window.size())) + window, strings};
}

} // namespace

class ChmContentsTest : public QObject
{
    Q_OBJECT

private slots:
    void listsEachPageOnceInReadingOrder_data()
    {
        QTest::addColumn<QByteArray>("sitemap");
        QTest::addColumn<QString>("pages");
        QTest::newRow("anchors of one page share it")
            << "<ul>" + entry("A", "a.htm") + entry("A2", "a.htm#part2") + entry("B", "b.htm")
                   + "</ul>"
            << "a.htm b.htm | 0 0 1";
        QTest::newRow("a page listed again keeps its first number")
            << "<ul>" + entry("1", "1.htm") + entry("2", "2.htm") + entry("1 again", "/1.htm?x")
                   + entry("3", "3.htm") + "</ul>"
            << "1.htm 2.htm 3.htm | 0 1 0 2";
        QTest::newRow("1.htm does not hide 1.html")
            << "<ul>" + entry("a", "1.htm") + entry("b", "1.html") + "</ul>"
            << "1.htm 1.html | 0 1";
        QTest::newRow("empty entries go, folders stay without a page")
            << "<ul>" + entry({}, {})
                   + entry("Folder", {}, "<ul>" + entry("In", "in.htm") + "</ul>") + "</ul>"
            << "in.htm | 0 0";
        QTest::newRow("an item outside any list is the root's")
            << entry("Loose", "loose.htm") << "loose.htm | 0";
        QTest::newRow("nothing") << QByteArray("<p>not a sitemap</p>") << " | ";
    }

    void listsEachPageOnceInReadingOrder()
    {
        QFETCH(QByteArray, sitemap);
        QFETCH(QString, pages);
        QCOMPARE(pagesOf(CHMTableOfContent(sitemap, {})), pages);
    }

    void readsEntriesAndFindsThemByPath()
    {
        const QByteArray names = R"(<ul><li><object><param name="Name" value="first">
            <param name="Name" value="second"><param name="ImageNumber" value="3">
            <param name="Local" value="x.htm"><param name="Local" value="./sub/p%20q.htm">
            </object> text between <li><object><param name="Name" value="b">
            <param name="Local" value="/sub/b.htm"></object></ul>)";
        const CHMTableOfContent toc(names, {});
        const CHMLinkItem *first = toc.rootItems()->childAtIndex(0);
        QCOMPARE(first->name(), "first");
        QCOMPARE(first->path(), "./sub/p%20q.htm");
        QCOMPARE(toc.itemForPathWithStack("sub/p q.htm", nullptr), first);
        QCOMPARE(toc.itemForPathWithStack("/sub/b.htm", nullptr)->name(), "b");
        QCOMPARE(toc.itemForPathWithStack("sub/b.htm", nullptr)->name(), "b");
        QCOMPARE(toc.itemForPathWithStack("b.htm", nullptr), nullptr);
        QCOMPARE(toc.getNextPage(first)->name(), "b");
        QCOMPARE(toc.getNextPage(nullptr)->name(), "b");
        QCOMPARE(toc.getPrevPage(first), nullptr);
        QCOMPARE(toc.getNextPage(toc.getNextPage(first)), nullptr);
    }

    void decodesTheBookCodePage()
    {
        const QByteArray gbk = QByteArray("<ul>") + entry("\xb5\xda\xd2\xbb", "1.htm") + "</ul>";
        QCOMPARE(CHMTableOfContent(gbk, "CP936").rootItems()->childAtIndex(0)->name(), "第一");
    }

    void groupsTheIndexByFirstLetter_data()
    {
        QTest::addColumn<QByteArray>("sitemap");
        QTest::addColumn<QString>("sections");
        QTest::newRow("letters and digits")
            << "<ul>" + entry("apple", "a.htm")
                   + entry("Banana", "b.htm", "<ul>" + entry("yellow", "y.htm") + "</ul>")
                   + entry("42", "n.htm") + "</ul>"
            << "#:42 A:apple B:Banana, yellow";
        QTest::newRow("a sign joins a first # section")
            << "<ul>" + entry("1x", "1.htm") + entry("apple", "a.htm") + entry("_note", "n.htm")
                   + "</ul>"
            << "#:1x,_note A:apple";
        QTest::newRow("or starts one at the end")
            << "<ul>" + entry("apple", "a.htm") + entry("_note", "n.htm") + "</ul>"
            << "A:apple #:_note";
    }

    void groupsTheIndexByFirstLetter()
    {
        QFETCH(QByteArray, sitemap);
        QFETCH(QString, sections);
        QCOMPARE(sectionsOf(CHMIndex(sitemap, {})), sections);
    }

    void readsTheFileMetadata()
    {
        const auto [windows, strings] = windowNaming("  窗口  ", "win.htm");
        const QByteArray system = le32(3) + record(2, bytes("sys.htm\0"))
                                  + record(3, bytes("\xb1\xea\0")) + record(4, le32(2052) + le32(0))
                                  + record(3, bytes("\xb1\xea\0")) + record(6, bytes("help\0"))
                                  + record(9, "x") + record(77, "?");
        const ChmMetadataObjects file{
            .windows = windows,
            .strings = strings,
            .system = system,
            .exist = [](const QString &path) { return path == "/help.hhc"; },
        };
        const Result<ChmMetadata> metadata = parseChmMetadata(file);
        QVERIFY(metadata);
        QCOMPARE(metadata->title, "窗口");
        QCOMPARE(metadata->homePath, "win.htm");
        QCOMPARE(metadata->encodingName, "CP936");
        QCOMPARE(metadata->tocPath, "/help.hhc");
        QVERIFY(metadata->indexPath.isEmpty());
    }

    void toleratesShortAndMissingObjects_data()
    {
        QTest::addColumn<QByteArray>("system");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("home");
        QTest::newRow("a record longer than its object")
            << le32(0) + record(3, bytes("ok\0")) + QByteArray("\x03\x00\xff\x7f", 4) + "cut"
            << QStringList{} << "ok"
            << "/index.html";
        QTest::newRow("a title that does not decode gives way")
            << le32(0) + record(3, bytes("\xff\xfe\0")) + record(3, bytes("好\0")) << QStringList{}
            << "好"
            << "/index.html";
        QTest::newRow("default.htm as home")
            << le32(0) << QStringList{"/default.htm"} << QString() << "/default.htm";
        QTest::newRow("an unknown language: UTF-8")
            << le32(0) + record(4, le32(1047)) + record(3, bytes("é\0")) << QStringList{} << "é"
            << "/index.html";
    }

    void toleratesShortAndMissingObjects()
    {
        QFETCH(QByteArray, system);
        QFETCH(QStringList, present);
        QFETCH(QString, title);
        QFETCH(QString, home);
        const ChmMetadataObjects file{
            .system = system,
            .exist = [&](const QString &path) { return present.contains(path); },
        };
        const Result<ChmMetadata> metadata = parseChmMetadata(file);
        QVERIFY(metadata);
        QCOMPARE(metadata->title, title);
        QCOMPARE(metadata->homePath, home);
    }
};

QL_TEST(ChmContentsTest)
#include "ChmContentsTest.moc"
