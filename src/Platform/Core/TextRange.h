/*
 * Ranges are plain values that run from a start up to, but not including, an end. The set
 * operations work out both bounds and leave it to between() to turn crossed bounds into an empty
 * range.
 */
#pragma once

#include <QtGlobal>

#include <algorithm>

namespace ql {

/// A run of characters, counted in UTF-16 units.
struct TextRange
{
    qsizetype location = 0;
    qsizetype length = 0;

    static constexpr TextRange between(qsizetype start, qsizetype end)
    {
        return {start, std::max<qsizetype>(0, end - start)};
    }

    constexpr qsizetype end() const { return location + length; }
    constexpr bool isEmpty() const { return length <= 0; }
    constexpr bool contains(qsizetype index) const { return index >= location && index < end(); }
    constexpr bool intersects(TextRange other) const { return !intersected(other).isEmpty(); }

    constexpr TextRange intersected(TextRange other) const
    {
        // Ranges apart from each other cross the bounds: 2 to 5 and 8 to 10 give between(8, 5),
        // which is location 8 with length 0.
        return between(std::max(location, other.location), std::min(end(), other.end()));
    }

    constexpr TextRange united(TextRange other) const
    {
        // A gap is covered too: 2 to 5 and 8 to 10 give 2 to 10.
        return between(std::min(location, other.location), std::max(end(), other.end()));
    }

    /// The part that lies in a text of the given size.
    constexpr TextRange clampedTo(qsizetype size) const
    {
        return between(std::clamp<qsizetype>(location, 0, size), std::min(end(), size));
    }

    friend constexpr bool operator==(TextRange, TextRange) = default;
};

} // namespace ql
