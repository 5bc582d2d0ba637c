#pragma once

#include "PageEngine/Text/AttributedText.h"
#include "PageEngine/Text/Line.h"

#include <QRectF>

#include <optional>

class QPainter;

namespace ql {

struct PlacedLine : Line
{
    qreal top = 0;

    qreal baseline() const { return top + ascent; }
};

struct PlacedPicture
{
    QString path;
    QRectF frame;
};

/// The lines of one page in their places: draws them, and relates points to characters.
/// Points are in the text column, y downward. Characters count from the page's first.
class PageLayout
{
public:
    PageLayout() = default;
    explicit PageLayout(const AttributedText &text, qreal top = 0);

    /// A chapter's title as it stands above the text of its first page.
    static PageLayout title(const QString &title, const TextStyle &body, const QColor &color = {});

    /// Where the text begins on a page with this title, which may be empty.
    static qreal topOfText(const QString &title, const TextStyle &body);

    /// The ranges of the lines and their pieces count from the chapter's first character.
    const std::vector<PlacedLine> &lines() const { return m_lines; }

    /// Where a further line would begin.
    qreal bottom() const { return m_bottom; }

    QList<PlacedPicture> pictures() const;
    QList<TextLink> links() const;

    /// The character under the point, if one is there.
    std::optional<qsizetype> characterAt(QPointF point) const;

    /// The visible character nearest to the point, with all its UTF-16 units.
    TextRange nearestCharacter(QPointF point) const;

    /// One rectangle for each line on which the range shows.
    QList<QRectF> rectsForRange(TextRange range) const;

    void drawText(QPainter &painter) const;

private:
    QFont fontOfSize(int size) const;
    qreal edgeOfCharacter(const Piece &piece, qsizetype position) const;
    void drawShaped(QPainter &painter, const Piece &piece, QPointF origin) const;
    void drawPieces(QPainter &painter, TextRange range) const;

    AttributedText m_text;
    std::vector<PlacedLine> m_lines;
    qreal m_bottom = 0;
};

} // namespace ql
