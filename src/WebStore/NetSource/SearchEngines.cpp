#include "WebStore/NetSource/SearchEngines.h"

#include "Foundation/Config/Config.h"

#include <array>

namespace ql::SearchEngines {

namespace {

const std::array<SearchEngine, 3> &engines()
{
    static const std::array<SearchEngine, 3> list{{
        {1, QStringLiteral("百度"), "icon_search_baidu", "/s", "word"},
        {2, QStringLiteral("搜狗"), "icon_search_sousou", "/web/searchList.jsp", "keyword"},
        {3, QStringLiteral("神马"), "icon_search_shenma", "/s", "q"},
    }};
    return list;
}

} // namespace

const SearchEngine *engineOfType(unsigned type)
{
    if (type < firstType || type > lastType)
        return nullptr;
    return &engines()[type - firstType];
}

QString hostOfType(unsigned type)
{
    return Config::serviceHost(QString("netSourceEngineHost%1").arg(type),
                               Config::LocalService::OpenWeb);
}

QUrl searchAddress(unsigned type, const QString &query)
{
    const SearchEngine *engine = engineOfType(type);
    const QString host = engine ? hostOfType(type) : QString();
    if (host.isEmpty())
        return {};
    const QByteArray value = QUrl::toPercentEncoding(query);
    return QUrl::fromEncoded(host.toUtf8() + engine->path.toUtf8() + '?' + engine->queryKey.toUtf8()
                             + '=' + value);
}

} // namespace ql::SearchEngines
