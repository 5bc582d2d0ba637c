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

    /// `pattern` is a regular expression for the whole path.
    void addPath(const QString &pattern, Handler handler);

    Response dispatch(const Request &request, Site &site) const;

private:
    struct Operation
    {
        Access access = Access::SignedIn;
        Handler handler = nullptr;
    };

    QHash<QString, Operation> m_operations;
    std::vector<std::pair<QRegularExpression, Handler>> m_paths;
};

} // namespace ql::server
