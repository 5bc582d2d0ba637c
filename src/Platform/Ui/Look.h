#pragma once

#include <QColor>
#include <QFont>

class QPainter;
class QWidget;

/// The neutral colours, the type and the small strokes that all screens share.
namespace ql::Look {

inline constexpr QColor text(0x26, 0x26, 0x28);
inline constexpr QColor secondaryText(0x6E, 0x6E, 0x73);
inline constexpr QColor hintText(0xA0, 0xA0, 0xA6);
inline constexpr QColor disabled(0xCC, 0xCC, 0xCC);
inline constexpr QColor surface(0xFF, 0xFF, 0xFF);
inline constexpr QColor groupedBackground(0xF5, 0xF5, 0xF7);
inline constexpr QColor destructive(0xE5, 0x48, 0x4D);

/// These two are translucent, so that they suit any background.
inline constexpr QColor separator(0x80, 0x80, 0x86, 0x38);
inline constexpr QColor pressed(0x80, 0x80, 0x86, 0x24);

/// What dims the window behind a dialog.
inline constexpr QColor scrim(0, 0, 0, 0x66);

inline constexpr int margin = 16;
inline constexpr int rowHeight = 48;
inline constexpr int cardRadius = 12;

/// The interface's font; the size is in points of the screen, that is, logical pixels.
QFont font(int size, QFont::Weight weight = QFont::Normal);

/// Gives the application its font, palette and style, whatever the desktop's are.
void install();

QColor withAlpha(QColor color, double alpha);

/// A flat background; a transparent colour takes it away.
void setBackground(QWidget *widget, const QColor &color);

/// A line one device pixel thick, inside the given edge of the rectangle.
void drawHairline(QPainter &painter, const QRectF &rect, Qt::Edge edge = Qt::BottomEdge,
                  const QColor &color = separator);

void fillRounded(QPainter &painter, const QRectF &rect, double radius, const QBrush &brush);

/// Draws the border inside the rectangle.
void strokeRounded(QPainter &painter, const QRectF &rect, double radius, const QColor &color,
                   double width = 1);

/// The line as drawElidedText() shows it in the width: whole, or cut with an ellipsis.
QString elidedLine(const QString &line, const QFont &font, double width);

/// The lines of the text in the width, at most `maximumLines`, the last cut with an ellipsis. A
/// word wider than the width, as a file name often is, breaks where the width ends.
QStringList elidedLines(const QString &text, const QFont &font, double width, int maximumLines);

/// One line of text, cut with an ellipsis where it does not fit.
void drawElidedText(QPainter &painter, const QRectF &rect, const QString &line, const QFont &font,
                    const QColor &color, Qt::Alignment alignment = Qt::AlignLeft);

} // namespace ql::Look
