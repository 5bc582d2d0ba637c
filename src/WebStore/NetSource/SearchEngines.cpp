/*
 * Holds the fixed table of engines and builds result-page addresses from it, joining the
 * configured host with the engine's path, its query key and the escaped words.
 */
#include "WebStore/NetSource/SearchEngines.h"

#include "Foundation/Config/Config.h"

#include <algorithm>

namespace ql::SearchEngines {

namespace {

const std::array<SearchEngine, 3> &engines()
{
    // Built on the first call and kept until the program ends, so the pointers that engineOfType
    // hands out stay valid.
    static const std::array<SearchEngine, 3> list{{
        {SearchEngineType::Baidu, QStringLiteral("百度"), "icon_search_baidu", "/s", "word"},
        {SearchEngineType::Sousou, QStringLiteral("搜狗"), "icon_search_sousou",
         "/web/searchList.jsp", "keyword"},
        {SearchEngineType::Shenma, QStringLiteral("神马"), "icon_search_shenma", "/s", "q"},
    }};
    return list;
}

} // namespace

const SearchEngine *engineOfType(SearchEngineType type)
{
    const auto found = std::ranges::find(engines(), type, &SearchEngine::type);
    return found == engines().end() ? nullptr : &*found;
}

QString hostOfType(SearchEngineType type)
{
    return Config::serviceHost(QString("netSourceEngineHost%1").arg(unsigned(type)),
                               Config::LocalService::OpenWeb);
}

QUrl searchAddress(SearchEngineType type, const QString &query)
{
    const SearchEngine *engine = engineOfType(type);
    const QString host = engine ? hostOfType(type) : QString();
    if (host.isEmpty())
        return {};
    // A title such as "A&B=C" becomes "A%26B%3DC". fromEncoded then takes the joined text as
    // already escaped, so the percent signs are not escaped a second time.
    const QByteArray value = QUrl::toPercentEncoding(query);
    return QUrl::fromEncoded(host.toUtf8() + engine->path.toUtf8() + '?' + engine->queryKey.toUtf8()
                             + '=' + value);
}

} // namespace ql::SearchEngines
