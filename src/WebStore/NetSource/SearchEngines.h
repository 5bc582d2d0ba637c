#pragma once

#include <QString>
#include <QUrl>

namespace ql {

/// The outside search engines by which a book file is looked for, numbered by the search type
/// that the net-source screens share.
struct SearchEngine
{
    unsigned type;
    /// Shown, converted.
    QString name;
    QString iconName;
    QString path;
    QString queryKey;
};

namespace SearchEngines {

inline constexpr unsigned firstType = 1;
inline constexpr unsigned lastType = 3;

/// Null for a type outside 1 to 3.
const SearchEngine *engineOfType(unsigned type);

/// The engine's result page for the query, which is escaped as one value, so that "&" or "="
/// in a title stay in the words searched for. Invalid for a type outside 1 to 3.
QUrl searchAddress(unsigned type, const QString &query);

/// The host of an engine: its setting, else the local server's address for the open web.
QString hostOfType(unsigned type);

} // namespace SearchEngines

} // namespace ql
