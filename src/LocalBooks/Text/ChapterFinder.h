#pragma once

#include <QList>
#include <QString>

namespace ql {

/// Where a chapter begins. It runs up to the next one, or to the end of the text.
struct ChapterStart
{
    QString title;
    qint64 offset = 0;

    friend bool operator==(const ChapterStart &, const ChapterStart &) = default;
};

/// Names the rules of findChapters(). It changes whenever they divide a text differently, so that a
/// book divided before is divided again.
inline constexpr QLatin1String chapteringVersion("titles-are-not-sentences");

/// A text this short is not divided.
bool isOneChapterText(qint64 length);

/// Divides a text at titles such as 第十二章. A chapter that is hardly more than its title is
/// folded into a neighbour, and a long one is cut into parts. The first chapter starts at 0 and the
/// offsets rise, so every character belongs to exactly one chapter. Linear in the length of the
/// text.
QList<ChapterStart> findChapters(QStringView text);

} // namespace ql
