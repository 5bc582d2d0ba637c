#pragma once

#include <QList>
#include <QString>

namespace ql {

/// One shown position of the shelf: what stands there, and a digest of what its cell shows, so
/// that a reload tells an item that moved from one that shows something new.
struct ShownRow
{
    QString key;
    size_t look = 0;
};

/// What a reload changed in the shown positions, in the terms that the grid and the list animate.
/// An item that only shifts because others came or went before it is no move: the moves are the
/// fewest items whose going elsewhere explains the new order.
struct ShelfChange
{
    struct Move
    {
        int from = 0;
        int to = 0;
        bool operator==(const Move &) const = default;
    };

    int oldCount = 0;
    int newCount = 0;
    /// The positions show another list than before, such as a group that was opened: there is
    /// nothing to animate, and every position is new.
    bool isNewList = false;
    /// Old positions, ascending.
    QList<int> removed;
    /// New positions, ascending.
    QList<int> inserted;
    /// Ascending by the new position.
    QList<Move> moved;
    /// New positions of items that stayed, moved or not, whose cells show something new.
    QList<int> changed;

    /// Costs O(n log n) in the longer list. A key that repeats counts from its first place.
    static ShelfChange between(const QList<ShownRow> &before, const QList<ShownRow> &after);
    static ShelfChange ofNewList(int oldCount, int newCount);

    bool isEmpty() const;
    /// The new position of each old one; -1 for one that was removed.
    QList<int> newPositions() const;
};

} // namespace ql
