#pragma once

#include <QLabel>

namespace ql {

/// A row of the search screen: a word of the history, a status line, or a suggestion whose part
/// that matches the typed key is coloured.
class SearchResultCell : public QLabel
{
public:
    static constexpr int rowHeight = 40;

    SearchResultCell();

    /// The part of a suggestion that is coloured for the typed key: where it starts and its length.
    static std::pair<qsizetype, qsizetype> matchedRun(const QString &item, const QString &key);

    void fillItem(const QString &text);
    void searchListItemWithSearchString(const QString &item, const QString &key);
};

} // namespace ql
