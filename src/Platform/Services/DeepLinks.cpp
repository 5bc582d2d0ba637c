/*
 * Finds the handler registered under a link's path and passes it the link's query.
 */
#include "Platform/Services/DeepLinks.h"

#include <QUrl>
#include <QUrlQuery>

namespace ql {

void DeepLinks::registerHandler(const QString &key, Handler handler)
{
    m_handlers.insert(key, std::move(handler));
}

bool DeepLinks::route(const QUrl &link) const
{
    const Handler handler = m_handlers.value(link.path().mid(1));
    if (link.scheme() != "quillane" || link.host() != "link" || !handler)
        return false;
    handler(QUrlQuery(link));
    return true;
}

} // namespace ql
