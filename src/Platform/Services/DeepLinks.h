#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QUrl;
class QUrlQuery;

namespace ql {

/// Links of the form quillane://link/<key>?<parameters>, which lead to a place in the application.
/// They are resolved here, without any outside service.
class DeepLinks
{
public:
    using Handler = std::function<void(const QUrlQuery &parameters)>;

    void registerHandler(const QString &key, Handler handler);

    /// False for a link that is none of these.
    bool route(const QUrl &link) const;

private:
    QHash<QString, Handler> m_handlers;
};

} // namespace ql
