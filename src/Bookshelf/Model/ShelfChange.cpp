/*
 * Compares two lists of keyed rows and sorts the differences into removed, inserted, moved and
 * changed positions. between() matches rows by key, then has longestRisingRun() pick the largest
 * set of kept rows that are already in order, so that the rest become moves. newPositions() works
 * from those lists back to a full mapping of old positions to new ones.
 */
#include "Bookshelf/Model/ShelfChange.h"

#include <QHash>

#include <vector>

namespace ql {

namespace {

/// Marks the longest run of the sequence that rises, as a patience sort finds it.
std::vector<bool> longestRisingRun(const std::vector<int> &values)
{
    std::vector<int> tails; // indices into values: the least tail of a run of each length
    std::vector<int> before(values.size(), -1);
    for (int i = 0; i < int(values.size()); ++i) {
        // The tail values rise strictly, which lets a binary search find the place. Values 2, 0,
        // 1, 3 end with the tails of 0, 1, 3, so the 2 is left out.
        const auto place = std::ranges::lower_bound(tails, values[i], {},
                                                    [&](int index) { return values[index]; });
        if (place != tails.begin())
            before[i] = *(place - 1);
        if (place == tails.end())
            tails.push_back(i);
        else
            *place = i;
    }
    std::vector<bool> inRun(values.size(), false);
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = before[i])
        inRun[i] = true;
    return inRun;
}

} // namespace

ShelfChange ShelfChange::between(const QList<ShownRow> &before, const QList<ShownRow> &after)
{
    ShelfChange change{.oldCount = int(before.size()), .newCount = int(after.size())};
    QHash<QString, int> oldPlaces;
    oldPlaces.reserve(before.size());
    for (int i = 0; i < change.oldCount; ++i) {
        // A repeated key keeps its first place; its later old rows match nothing and end up in
        // removed.
        if (!oldPlaces.contains(before[i].key))
            oldPlaces.insert(before[i].key, i);
    }

    std::vector<bool> stays(before.size(), false);
    std::vector<int> fromOfStaying;
    std::vector<int> toOfStaying;
    for (int to = 0; to < change.newCount; ++to) {
        const auto found = oldPlaces.constFind(after[to].key);
        // A second new row with a key already matched counts as inserted. The cend() test has to
        // come first, as it guards the dereference.
        if (found == oldPlaces.cend() || stays[*found]) {
            change.inserted.append(to);
            continue;
        }
        stays[*found] = true;
        fromOfStaying.push_back(*found);
        toOfStaying.push_back(to);
        if (before[*found].look != after[to].look)
            change.changed.append(to);
    }
    for (int from = 0; from < change.oldCount; ++from) {
        if (!stays[from])
            change.removed.append(from);
    }

    // From A B C D to C A B D the old places read 2, 0, 1, 3, so only C moves, as {2, 0}.
    const std::vector<bool> keepsItsOrder = longestRisingRun(fromOfStaying);
    for (std::size_t i = 0; i < fromOfStaying.size(); ++i) {
        if (!keepsItsOrder[i])
            change.moved.append({fromOfStaying[i], toOfStaying[i]});
    }
    return change;
}

ShelfChange ShelfChange::ofNewList(int oldCount, int newCount)
{
    return {.oldCount = oldCount, .newCount = newCount, .isNewList = true};
}

bool ShelfChange::isEmpty() const
{
    return !isNewList && removed.isEmpty() && inserted.isEmpty() && moved.isEmpty()
           && changed.isEmpty();
}

QList<int> ShelfChange::newPositions() const
{
    QList<int> positions(oldCount, -1);
    std::vector<bool> isTaken(newCount, false);
    std::vector<bool> isPlaced(oldCount, false);
    for (const int to : inserted)
        isTaken[to] = true;
    for (const int from : removed)
        isPlaced[from] = true;
    for (const Move &move : moved) {
        isTaken[move.to] = true;
        isPlaced[move.from] = true;
        positions[move.from] = move.to;
    }
    // What neither went nor moved keeps its order in the places left over.
    int slot = 0;
    // With the move {2, 0} among four rows, the old rows 0, 1 and 3 take the free slots 1, 2 and
    // 3.
    for (int from = 0; from < oldCount; ++from) {
        if (isPlaced[from])
            continue;
        while (slot < newCount && isTaken[slot])
            ++slot;
        positions[from] = slot < newCount ? slot++ : -1;
    }
    return positions;
}

} // namespace ql
