#pragma once

#include <QString>
#include <QUrl>

#include <array>

namespace ql {

/// The outside search engines by which a book file is looked for. The number names the engine's
/// host in the settings.
enum class SearchEngineType : unsigned { Baidu = 1, Sousou = 2, Shenma = 3 };

struct SearchEngine
{
    SearchEngineType type;
    /// Shown, converted.
    QString name;
    QString iconName;
    QString path;
    QString queryKey;
};

namespace SearchEngines {

/// Every engine, in the order in which they are offered.
inline constexpr std::array<SearchEngineType, 3> allTypes{
    SearchEngineType::Baidu, SearchEngineType::Sousou, SearchEngineType::Shenma};

/// Null for a number that names no engine.
const SearchEngine *engineOfType(SearchEngineType type);

/// The engine's result page for the query, which is escaped as one value, so that "&" or "="
/// in a title stay in the words searched for. Invalid for a number that names no engine.
QUrl searchAddress(SearchEngineType type, const QString &query);

/// The host of an engine: its setting, else the local server's address for the open web.
QString hostOfType(SearchEngineType type);

} // namespace SearchEngines

} // namespace ql
