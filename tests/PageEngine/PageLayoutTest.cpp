/*
 * Checks that the two halves of pagination agree and that lines keep the rules of Chinese and
 * Western typesetting. PageCutter walks a chapter and hands out one TextRange after another;
 * PageLayout takes such a range and yields lines, made of pieces with an x position and a width.
 * Short texts are laid out whole through layoutOf. Many expected numbers follow from the default
 * style, an 18 pixel font in a box of 325 by 577, where 18 wide characters fill a line.
 */
#include "PageEngine/Text/PageLayout.h"
#include "PageEngine/Pagination/PageCutter.h"
#include "PageEngine/Pagination/PageGeometry.h"
#include "PageEngine/SampleReader.h"
#include "Support/Test.h"

#include <QPainter>
#include <QRandomGenerator>

using namespace ql;

namespace {

TextStyle styleOf(int fontSize = 18, QSize box = {325, 577})
{
    TextStyle style = PageGeometry::currentTextStyle();
    style.font.setPixelSize(fontSize);
    style.box = box;
    return style;
}

PageLayout layoutOf(const StyledText &text, const TextStyle &style = styleOf())
{
    return PageLayout({text, {0, text.text.size()}, style, Qt::black});
}

// Takes the first rectangle only, so a range that wraps loses its later lines; one without
// rectangles gives an empty QRectF.
QRectF rectOf(const PageLayout &layout, TextRange range)
{
    return layout.rectsForRange(range).value(0);
}

/// Everything that a line breaker can trip over, in random order.
QString hostileText(quint32 seed)
{
    // The parts can meet in any order: a lone high surrogate before ordinary text, a combining
    // accent at the start of a paragraph, a zero character, or 70 letters that are too wide for
    // the box and offer no place to break.
    const QStringList parts{"汉字",
                            "，",
                            "。”",
                            "“（",
                            "……",
                            "——",
                            " ",
                            "\n",
                            "\r\n\n",
                            "\t",
                            "　",
                            "word",
                            "e\u0301",
                            "𠀀",
                            "👩‍🔬",
                            QChar(0xD800),
                            QChar(0),
                            "\u0301",
                            "’",
                            "a-b/c",
                            QString(70, 'w'),
                            QString(30, u'！'),
                            "שלום",
                            "(1)"};
    QRandomGenerator random(seed);
    QString text;
    while (text.size() < 4000)
        text += parts[random.bounded(int(parts.size()))];
    return text;
}

} // namespace

class PageLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void drawnPagesAreTheCutOnes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<QSize>("box");
        QTest::newRow("prose") << test::sampleProse(60) << 18 << QSize(325, 577);
        QTest::newRow("landscape") << test::sampleProse(60) << 12 << QSize(617, 285);
        QTest::newRow("hostile") << hostileText(1) << 18 << QSize(325, 577);
        QTest::newRow("hostile, narrow") << hostileText(2) << 30 << QSize(270, 390);
    }

    void drawnPagesAreTheCutOnes()
    {
        QFETCH(QString, text);
        QFETCH(int, fontSize);
        QFETCH(QSize, box);
        const StyledText chapter{text};
        const TextStyle style = styleOf(fontSize, box);

        // Where the next line has to begin. It carries over from page to page, so a character that
        // is skipped or drawn twice, inside a page or between two, breaks the chain.
        qsizetype next = 0;
        for (PageCutter cutter(chapter, style, {}); !cutter.atEnd();) {
            const TextRange page = cutter.nextPage();
            const PageLayout layout({chapter, page, style, Qt::black});
            QVERIFY(layout.bottom() <= box.height());
            for (const PlacedLine &line : layout.lines()) {
                // Line ranges count from the start of the chapter, also on later pages, whereas
                // rectsForRange and characterAt work in offsets from the start of the page.
                QCOMPARE(line.range.location, next);
                next = line.range.end();
                QVERIFY(!text[line.range.location].isLowSurrogate());
                QVERIFY(!line.pieces.empty());
                const Piece &last = line.pieces.back();
                QVERIFY(last.x + last.measure.advance < box.width() + 0.1);
            }
            QCOMPARE(next, page.end());
        }
        QCOMPARE(next, text.size());
    }

    void inkIsFlushAndPunctuationKeepsItsPlace()
    {
        const QString text = test::sampleProse(30);
        for (const int fontSize : {14, 18, 26}) {
            const PageLayout layout = layoutOf({text}, styleOf(fontSize));
            QImage image(360, qRound(layout.bottom()), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            layout.drawText(painter);

            for (const PlacedLine &line : layout.lines()) {
                const QString shown = text.mid(line.range.location, line.range.length);
                QVERIFY2(!QString("，。、！？；：”）》…").contains(shown.front()),
                         qPrintable(shown));
                QVERIFY2(!QString("“（《").contains(shown.back()), qPrintable(shown));

                // Tells whether the columns from left up to, but without, right hold a pixel of
                // grey 220 or darker; paler smoothing at glyph edges does not count. Format_RGB32
                // rows have no padding, so the copy can be read as one run of pixels.
                const auto hasInk = [&](int left, int right) {
                    const QImage part =
                        image.copy(left, int(line.top), right - left, int(line.height));
                    return !std::ranges::all_of(
                        std::span(reinterpret_cast<const QRgb *>(part.constBits()),
                                  size_t(part.width() * part.height())),
                        [](QRgb pixel) { return qGray(pixel) > 220; });
                };
                const int left = shown.front() == '\t' ? 2 * fontSize : 0;
                QVERIFY2(hasInk(left, left + fontSize / 3), qPrintable(shown));
                QVERIFY2(left == 0 || !hasInk(0, left - 1), qPrintable(shown));
                // A line mostly of Western words may stay ragged rather than spread too far.
                const bool isWestern = 2 * std::ranges::count_if(line.pieces, &Piece::isWide)
                                       < std::ssize(line.pieces);
                QVERIFY2(line.endsParagraph || isWestern || hasInk(325 - fontSize / 3, 325),
                         qPrintable(shown));
                QVERIFY2(!hasInk(326, 360), qPrintable(shown));
            }
        }
    }

    void justifyingSpreadsNeitherNumbersNorIndents()
    {
        const PageLayout alone = layoutOf({"2019"});
        const PageLayout loose = layoutOf({"　　公元2019年的春天来得很早 extraordinarily 好"});
        QCOMPARE(loose.lines().size(), 2);
        // Two characters at 18 take 36 pixels, so more than 39 proves that this line was
        // stretched. Without that proof the next check, that the number kept its natural width,
        // would mean nothing.
        QVERIFY(rectOf(loose, {2, 2}).width() > 2 * 18 + 3);
        QVERIFY(qAbs(rectOf(loose, {4, 4}).width() - rectOf(alone, {0, 4}).width()) < 0.01);

        for (const char *indent : {"\t", "　　", "    ", "\n\n\t"})
            QCOMPARE(layoutOf({indent + QString("正文")}).lines().at(0).pieces.at(0).x, 36);
        QCOMPARE(loose.lines().at(0).pieces.at(0).x, 36);
    }

    /// Western text is spread at its spaces, but no space grows past twice its width: rather than
    /// open rivers, such a line stays ragged.
    void spacesGrowToTwiceTheirWidthAtMost_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isFlush");
        QTest::newRow("short words") << QString("I am on it, so do as we go. ").repeated(6) << true;
        QTest::newRow("with Chinese")
            << "第5夜，扉页上用铅笔写着 the river keeps its own time 水" << true;
        QTest::newRow("few long words")
            << "Extraordinarily incomprehensible characteristically unimaginable" << false;
        QTest::newRow("a heading with a number")
            << "VIII. The Adventure of the Speckled Band, and of the Engineer's Thumb" << false;
        QTest::newRow("ideographs before a long address")
            << "版权见：https://example.org/averylongnamehere" << false;
        QTest::newRow("a Chinese line short by a character") << test::sampleProse(2) << true;
    }

    void spacesGrowToTwiceTheirWidthAtMost()
    {
        QFETCH(QString, text);
        QFETCH(bool, isFlush);
        const PageLayout layout = layoutOf({text});
        const PlacedLine &first = layout.lines().front();
        // The last line of a paragraph is not stretched, so the flush check tells something just
        // when the text wraps.
        QVERIFY(!first.endsParagraph);
        const Piece &last = first.pieces.back();
        QCOMPARE(qAbs(last.x + last.measure.advance - 325) < 1, isFlush);
        const qreal space = QFontMetricsF(styleOf().font).horizontalAdvance(' ');
        for (size_t index = 1; index < first.pieces.size(); ++index) {
            const Piece &before = first.pieces[index - 1];
            if (before.kind == CharacterClass::Blank)
                QVERIFY(first.pieces[index].x - before.x <= 2 * space + 0.01);
        }
    }

    /// Body lines reach the right edge; a heading's few large words keep their own spacing.
    void headingsAreNotSpread()
    {
        const QString words = "THE BURIAL OF THE DEAD AND OF THE LIVING";
        // The size run covers the first paragraph alone; the same words in body size below it
        // serve as the contrast.
        const PageLayout layout = layoutOf({words + "\n" + words, {{{0, words.size()}, 30}}});
        const auto rightEdge = [](const PlacedLine &line) {
            const Piece &last = line.pieces.back();
            return last.x + last.measure.advance;
        };
        const std::vector<PlacedLine> &lines = layout.lines();
        const auto heading = std::ranges::find(
            lines, 30, [](const PlacedLine &line) { return line.pieces.front().size; });
        const auto body = std::ranges::find(
            lines, 18, [](const PlacedLine &line) { return line.pieces.front().size; });
        QVERIFY(heading != lines.end() && !heading->endsParagraph);
        QVERIFY(body != lines.end() && !body->endsParagraph);
        QVERIFY(rightEdge(*heading) < 325 - 10);
        QVERIFY(qAbs(rightEdge(*body) - 325) < 1);
    }

    void westernQuotesAreNarrowAndStayWithTheirWord()
    {
        const QString text = QString("“I don’t know,” she said. ").repeated(12);
        const PageLayout layout = layoutOf({text});
        // Character 6 is the apostrophe of “don’t”. The same code point serves as a Chinese quote
        // a full 18 pixels wide, so under 8 shows that it was taken as Western.
        QVERIFY(rectOf(layout, {6, 1}).width() < 8);
        for (const PlacedLine &line : layout.lines())
            QVERIFY(line.range.location == 0 || text[line.range.location - 1] == ' ');
    }

    void paragraphsAndHeadingsSetTheLineHeights()
    {
        const QString text = "标题\n\n\n" + QString(20, u'文') + "\n末\n\t";
        // The run of size 12 starts on the first body character, which is still expected at 18
        // further down: a size below the body's is raised to it.
        const PageLayout layout = layoutOf({text, {{{0, 2}, 28}, {{5, 4}, 12}}});
        const std::vector<PlacedLine> &lines = layout.lines();
        // One heading, then 20 characters of which 18 fit a line, hence two lines, then the last
        // character: 1 + 2 + 1. The blank lines and the closing tab add none.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0].pieces[0].size, 28);
        QCOMPARE(lines[1].pieces[0].size, 18);
        // The three line breaks add no height of their own: the gap after the heading is 20, and
        // between two lines of one paragraph 9.
        QCOMPARE(lines[1].top, lines[0].height + 20);
        QCOMPARE(lines[2].top, lines[1].top + lines[1].height + 9);
    }

    void endlessBlanksTakeNoMemory()
    {
        const PageLayout layout =
            layoutOf({"一" + QString(50'000, QChar(0)) + "二" + QString(50'000, ' ') + "三"});
        QCOMPARE(layout.lines().size(), 2);
        // The text has 100,003 characters but its first line keeps three pieces, so a run of
        // blanks is not stored one by one.
        QCOMPARE(layout.lines()[0].pieces.size(), 3);
    }

    void everyCharacterIsFoundWhereItIsDrawn()
    {
        const StyledText chapter{test::sampleProse(20)};
        PageCutter cutter(chapter, styleOf(), {});
        cutter.nextPage();
        const AttributedText page{chapter, cutter.nextPage(), styleOf(), Qt::black};
        const PageLayout layout(page);
        const QString text = page.string();
        for (qsizetype index = 0; index < text.size(); ++index) {
            if (!text[index].isSpace())
                QCOMPARE(layout.characterAt(rectOf(layout, {index, 1}).center()), index);
        }
        QCOMPARE(layout.rectsForRange({0, text.size()}).size(), qsizetype(layout.lines().size()));

        const PageLayout shortLine = layoutOf({"一𠀀"});
        QCOMPARE(shortLine.characterAt({200, 10}), std::nullopt);
        // The second character is a surrogate pair, so the nearest one is returned with both
        // halves, 1 and 2. characterAt is strict and finds nothing beside the text.
        QCOMPARE(shortLine.nearestCharacter({200, 300}), (TextRange{1, 2}));
    }

    void picturesAreFittedAndPlaced()
    {
        const QSize column(325, 577);
        QCOMPARE(fittedPictureSize({1000, 500}, column), QSize(315, 152));
        QCOMPARE(fittedPictureSize({326, 100}, column), QSize(315, 89));
        QCOMPARE(fittedPictureSize(column, column), column);

        // Each picture stands on the space at its index: 1 between the characters, 4 alone in its
        // paragraph, 6 at the end.
        const StyledText chapter{
            "前 后\n \n ",
            {},
            {{1, {30, 40}, "inline"}, {4, {101, 50}, "alone"}, {6, column, "full"}}};
        const PageLayout layout = layoutOf(chapter);
        const QList<PlacedPicture> pictures = layout.pictures();
        QCOMPARE(pictures.size(), 3);
        QCOMPARE(pictures[0].frame.left(), rectOf(layout, {0, 1}).right());
        QCOMPARE(pictures[0].frame.bottom(), layout.lines()[0].baseline());
        // Alone in its paragraph, a picture is centred: (325 - 101) / 2 = 112.
        QCOMPARE(pictures[1].frame.left(), 112);

        PageCutter cutter(chapter, styleOf(), {});
        // The last picture is as tall as the column, so it leaves the first six characters and
        // takes a page to itself.
        QCOMPARE(cutter.nextPage(), (TextRange{0, 6}));
        QCOMPARE(cutter.nextPage(), (TextRange{6, 1}));
    }

    void linkOverAPageEndShowsOnBothPages()
    {
        const StyledText chapter{QString(100, u'文'), {}, {}, {{{2, 3}, "a"}, {{30, 10}, "b"}}};
        // The second link covers 30 up to 40. This page shows 6 of its characters, and the next
        // one the other 4, counted from that page's own start.
        QCOMPARE(PageLayout({chapter, {0, 36}, styleOf()}).links(),
                 (QList<TextLink>{{{2, 3}, "a"}, {{30, 6}, "b"}}));
        QCOMPARE(PageLayout({chapter, {36, 64}, styleOf()}).links(),
                 (QList<TextLink>{{{0, 4}, "b"}}));
    }

    void titleTakesRoomFromTheFirstPageOnly()
    {
        const StyledText chapter{QString(2000, u'文')};
        PageCutter plain(chapter, styleOf(), {});
        PageCutter titled(chapter, styleOf(), "第一章");
        const qsizetype full = plain.nextPage().length;
        // The title costs five lines of 18 characters.
        QCOMPARE(titled.nextPage().length, full - 5 * 18);
        QCOMPARE(titled.nextPage().length, full);

        PageCutter crowded(chapter, styleOf(), QString(120, u'题'));
        // A title that fills the page by itself yields an empty range, yet the chapter is not
        // over: an empty page must not be taken for the end.
        QCOMPARE(crowded.nextPage(), TextRange());
        QCOMPARE(crowded.nextPage().length, full);
    }

    void aLinkInsideAWordIsItsOwnPieceAndBreaksNoLine()
    {
        const QString filler = QString(15, u'字') + ' ';
        // Fifteen characters take 270 pixels and leave 55, too few for the address in angle
        // brackets. It moves down unbroken, although the link, ten characters from index 17,
        // splits it: the bracket is piece 0 and the link piece 1.
        const TextRange link{filler.size() + 1, 10};
        const PageLayout layout =
            layoutOf({.text = filler + "<me@example>", .links = {{link, "x"}}});
        QCOMPARE(layout.lines().size(), 2);
        QCOMPARE(layout.lines()[1].pieces.at(1).range, link);
    }
};

QL_TEST(PageLayoutTest)
#include "PageLayoutTest.moc"
