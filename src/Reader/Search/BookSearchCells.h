#pragma once

#include <QString>

class QPainter;
class QRect;

namespace ql {

struct BookSearchCellItem;

namespace BookSearchHistoryCell {

inline constexpr int height = 41;

void paint(QPainter &painter, const QRect &rect, const QString &text);

} // namespace BookSearchHistoryCell

/// A hit: its chapter above the snippet, in which the text stands out.
namespace BookSearchCell {

int height(const BookSearchCellItem &hit, int width);
void paint(QPainter &painter, const QRect &rect, const BookSearchCellItem &hit);

} // namespace BookSearchCell

/// Takes the place of the hits when there are none.
namespace BookSearchNoResultCell {

inline constexpr int height = 240;

void paint(QPainter &painter, const QRect &rect, const QString &searchContent);

} // namespace BookSearchNoResultCell

} // namespace ql
