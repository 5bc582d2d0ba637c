/*
 * Draws covers, posters, banners and avatars as SVG text, each a landscape of sky, sun and three
 * ridges with lettering on top. The seed, a book's id or an avatar's number, picks the palette and
 * starts the random generator, so a picture keeps its look between requests without being stored.
 * Each public draw function prepares its lettering with line, columns or headline and hands it to
 * landscape, which paints from back to front.
 */
#include "LocalServer/Pictures/Pictures.h"

#include "LocalServer/Catalogue/Catalogue.h"

#include <QPointF>
#include <QRandomGenerator>
#include <QSize>

#include <algorithm>
#include <array>

namespace ql::server {

namespace {

struct Palette
{
    const char *skyTop;
    const char *skyBottom;
    const char *sun;
    /// From the farthest ridge to the nearest.
    std::array<const char *, 3> ridges;
    const char *ink;
};

constexpr std::array<Palette, 6> palettes{{
    {"#14284b", "#4f7ca3", "#fbe9b7", {"#3a6089", "#264569", "#142942"}, "#fdf6e3"},
    {"#fbeedd", "#f6c59a", "#e8623a", {"#dc9a78", "#a9604f", "#5f3438"}, "#4a2626"},
    {"#eef3e8", "#c9ddd0", "#f0b24f", {"#96bcab", "#5b9182", "#2c5b55"}, "#1f403c"},
    {"#2b1d3f", "#a8566b", "#ffd9a0", {"#7c4062", "#522c4f", "#291a35"}, "#ffeccf"},
    {"#f4f1ea", "#dcdad3", "#c73e32", {"#b0b3b3", "#747b80", "#343b42"}, "#23282d"},
    {"#0f3b3f", "#3f8f86", "#f7f0cf", {"#2f7672", "#1d5656", "#0d3236"}, "#f7f0cf"},
}};

const Palette &paletteOf(qint64 seed)
{
    // The remainder keeps the index in range: seed 4 takes the last palette and seed 5 the first.
    return palettes[size_t(seed + 1) % palettes.size()];
}

/// A line of hills around the height `level`, filled down to the bottom edge.
QString ridge(QSize size, double level, const char *colour, QRandomGenerator &random)
{
    const double relief = size.height() * 0.055;
    // The division is between integers: a 300 by 400 cover gets 3 steps of 100, and a 750 by 240
    // banner gets 3 + 3 * 2 = 9.
    const int steps = 3 + size.width() / size.height() * 2;
    const double step = double(size.width()) / steps;
    double direction = random.bounded(2) ? 1 : -1;
    const auto nextHeight = [&] {
        // Switching sides on each call makes peaks and valleys alternate. At a height of 400 the
        // relief is 22, so a point lies 5.5 to 27.5 away from the level.
        direction = -direction;
        return level + direction * relief * (0.25 + random.generateDouble());
    };

    // Starting at or left of the edge leaves no gap there, and the loop goes on until the line has
    // reached the right edge.
    QPointF from(-step * random.generateDouble(), nextHeight());
    QString path = QString("M%1 %2V%3").arg(from.x()).arg(size.height()).arg(from.y());
    while (from.x() < size.width()) {
        const QPointF to(from.x() + step * (0.7 + 0.6 * random.generateDouble()), nextHeight());
        const double middle = (from.x() + to.x()) / 2;
        // Both control points lie at the middle x, one at each end's height, so the curve is level
        // at every joint and the hills meet without a kink.
        path += QString("C%1 %2 %1 %4 %3 %4").arg(middle).arg(from.y()).arg(to.x()).arg(to.y());
        from = to;
    }
    return QString(R"(<path d="%1V%2Z" fill="%3"/>)").arg(path).arg(size.height()).arg(colour);
}

/// A landscape that the seed decides, with `lettering` over it. `sun` is a share of the size.
QString landscape(QSize size, qint64 seed, QPointF sun, const QString &lettering)
{
    const Palette &palette = paletteOf(seed);
    QString svg =
        QString(R"(<svg xmlns="http://www.w3.org/2000/svg" width="%1" height="%2")"
                R"( viewBox="0 0 %1 %2"><defs>)"
                R"(<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">)"
                R"(<stop offset="0" stop-color="%3"/><stop offset="0.75" stop-color="%4"/>)"
                R"(</linearGradient></defs>)"
                R"svg(<rect width="%1" height="%2" fill="url(#sky)"/>)svg")
            .arg(size.width())
            .arg(size.height())
            .arg(palette.skyTop, palette.skyBottom);

    const double radius = std::min(size.width(), size.height()) * 0.13;
    // The widest and faintest disc comes first, so the solid sun ends up on top of its glow. On a
    // cover the radii are 74.1, 54.6 and 39.
    for (const auto &[scale, opacity] : {std::pair(1.9, 0.08), {1.4, 0.14}, {1.0, 1.0}}) {
        svg += QString(R"(<circle cx="%1" cy="%2" r="%3" fill="%4" fill-opacity="%5"/>)")
                   .arg(sun.x() * size.width())
                   .arg(sun.y() * size.height())
                   .arg(radius * scale)
                   .arg(palette.sun)
                   .arg(opacity);
    }

    // Only the low 32 bits of the seed count here.
    QRandomGenerator random(static_cast<quint32>(seed));
    double level = 0.66;
    // Later shapes cover earlier ones, so the ridges must run from far to near. On a cover their
    // levels are 264, 298 and 332, and they can hide a low sun.
    for (const char *colour : palette.ridges) {
        svg += ridge(size, level * size.height(), colour, random);
        level += 0.085;
    }
    // Lettering goes in as markup, so its text must already be escaped, as line does. It takes the
    // palette's ink unless it sets a fill of its own.
    return svg + QString(R"(<g font-family="Noto Serif CJK SC" fill="%1">)").arg(palette.ink)
           + lettering + "</g></svg>";
}

QString line(const QString &text, QPointF baseline, double fontSize, const QString &style = {})
{
    // Text is escaped but style is not, so style must be valid attributes. Both go in with the
    // last arg call, so a "%1" in a title stays as it is.
    return QString(R"(<text x="%1" y="%2" font-size="%3" text-anchor="middle" %4>%5</text>)")
        .arg(baseline.x())
        .arg(baseline.y())
        .arg(fontSize)
        .arg(style, text.toHtmlEscaped());
}

constexpr char bold[] = R"(font-weight="bold")";
constexpr char onHills[] = R"(fill="#ffffff" fill-opacity="0.85")";

/// Written downwards, in columns from the right.
QString columns(const QString &text, QPointF topRight, double fontSize, qsizetype columnLength)
{
    QString svg;
    // Working on whole code points keeps a character outside the basic plane from being split into
    // two halves.
    const QList<uint> characters = text.toUcs4();
    for (qsizetype index = 0; index < characters.size(); ++index) {
        const char32_t character = characters[index];
        // x is the middle of a column, and the added 1 puts the first baseline a full font size
        // below the top. At size 32 with five to a column from (244, 66), character 0 lands at
        // (244, 98) and character 5 at (204, 98).
        const QPointF offset(-double(index / columnLength) * 1.25, 1 + index % columnLength * 1.12);
        svg += line(QString::fromUcs4(&character, 1), topRight + offset * fontSize, fontSize, bold);
    }
    return svg;
}

/// The title without the name of its edition.
QString mainTitle(const StoreBook &book)
{
    // A title without the bracket is kept whole up to 12 characters.
    return book.title.section("（", 0, 0).left(12);
}

QString headline(const StoreBook &book, QPointF baseline, double width, double largestSize)
{
    const QString title = mainTitle(book);
    // Shrinks long titles, counting each character as wide as the font size: on the poster 4
    // characters are held to 100, while 12 get 540 / 12 = 45. The floor of 1 avoids dividing by
    // zero for an empty title.
    return line(title, baseline,
                std::min(largestSize, width / std::max<qsizetype>(1, title.size())), bold);
}

/// The title in columns and the author at the foot, with more that a kind of book adds.
QString coverOf(const QString &title, const QString &author, qint64 seed, const QString &more = {})
{
    // The title starts below the top corner, where a shelf puts its badge over the cover.
    QString lettering =
        title.size() <= 4 ? columns(title, {234, 66}, 42, 4) : columns(title, {244, 66}, 32, 5);
    // The author's line lies over the nearest hills, hence the white fill instead of the ink.
    lettering += line(author + " 著", {150, 383}, 17, onHills);
    return landscape({300, 400}, seed, {0.3, 0.42}, lettering + more);
}

} // namespace

QString coverPath(const StoreBook &book)
{
    return QString("/pictures/cover/%1.svg").arg(book.id);
}

QString posterPath(const StoreBook &book)
{
    return QString("/pictures/poster/%1.svg").arg(book.id);
}

QString bannerPath(const StoreBook &book)
{
    return QString("/pictures/banner/%1.svg").arg(book.id);
}

QString avatarPath(int number)
{
    return QString("/Content/Images/UserAvator/%1.png").arg(number);
}

QString drawCover(const StoreBook &book)
{
    // Whole-read books get a frame 9 units inside the edges and a label; other books add nothing.
    const QString edition =
        book.isWholeRead()
            ? R"(<rect x="9" y="9" width="282" height="382" fill="none" stroke="#e3c27e"/>)"
                  + line("典藏版", {56, 46}, 19)
            : QString();
    return coverOf(mainTitle(book), book.author, book.id, edition);
}

QString drawCover(const QString &title, const QString &author, qint64 seed)
{
    // For a cover without a StoreBook: the title is only cut to 12 characters, so a bracketed
    // edition stays in.
    return coverOf(title.left(12), author, seed);
}

QString drawPoster(const StoreBook &book)
{
    return landscape({750, 1100}, book.id, {0.5, 0.54},
                     line("今 日 推 荐", {375, 190}, 28) + headline(book, {375, 320}, 540, 100)
                         + line(book.author + " 著", {375, 392}, 32));
}

QString drawBanner(const StoreBook &book)
{
    // The title spans at most 440 around x 270, ending at 490, which leaves the sun's glow around
    // x 615 clear.
    return landscape({750, 240}, book.id, {0.82, 0.4},
                     headline(book, {270, 88}, 440, 54)
                         + line(book.category + " · " + book.author + " 著", {270, 126}, 20));
}

QString drawAvatar(int number)
{
    // The sun moves right with the number, from 51.2 for avatar 1. From number 11 on its centre
    // would lie outside the picture.
    return landscape({160, 160}, number, {0.25 + 0.07 * number, 0.38}, {});
}

} // namespace ql::server
