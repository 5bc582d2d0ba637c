#pragma once

#include "LocalServer/Accounts/Account.h"
#include "LocalServer/Http/Message.h"

#include <QHash>
#include <QRegularExpression>

#include <optional>
#include <vector>

namespace ql::server {

class Site;

/// One request, as its handler sees it.
struct Call
{
    const Request &request;
    Site &site;
    /// Whose valid token came with the request. Always there under Access::SignedIn.
    std::optional<Account> account;
    /// What the pattern of a path captured.
    QStringList captures;
};

enum class Access { Anyone, SignedIn };

/// Finds the handler of a request. Paths and operation names match without regard to case.
class Router
{
public:
    using Handler = Response (*)(const Call &);

    /// `name` is "module/operation", for /v<n>/<module>/?op=<operation>.
    void addOperation(const QString &name, Access access, Handler handler);

    /// `pattern` is a regular expression for the whole path, on the content server or on another
    /// origin. A path is found only on its own origin; operations are the content server's.
    void addPath(const QString &pattern, Handler handler);
    void addPath(Origin origin, const QString &pattern, Handler handler);

    Response dispatch(const Request &request, Site &site) const;

private:
    struct Operation
    {
        Access access = Access::SignedIn;
        Handler handler = nullptr;
    };

    struct Path
    {
        Origin origin = Origin::Content;
        QRegularExpression pattern;
        Handler handler = nullptr;
    };

    QHash<QString, Operation> m_operations;
    std::vector<Path> m_paths;
};

} // namespace ql::server
