#include "LocalServer/Router.h"

namespace ql::server {

namespace {

QRegularExpression wholePath(const QString &pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::CaseInsensitiveOption);
}

} // namespace

void Router::addOperation(const QString &name, Access access, Handler handler)
{
    m_operations.insert(name.toLower(), {access, handler});
}

void Router::addPath(const QString &pattern, Handler handler)
{
    addPath(Origin::Content, pattern, handler);
}

void Router::addPath(Origin origin, const QString &pattern, Handler handler)
{
    m_paths.push_back({origin, wholePath(pattern), handler});
}

Response Router::dispatch(const Request &request, Site &site) const
{
    Call call{request, site, accountOfToken(site, request.text("tk"))};

    static const QRegularExpression modulePath = wholePath(R"(/v\d+/(\w+)/(default\.ashx)?)");
    const QRegularExpressionMatch match = modulePath.match(request.path);
    if (request.origin == Origin::Content && match.hasMatch()) {
        const QString name = match.captured(1) + '/' + request.text("op");
        const Operation operation = m_operations.value(name.toLower());
        if (!operation.handler)
            return answer::refusal("不支持的操作");
        if (operation.access == Access::SignedIn && !call.account)
            return answer::tokenExpired();
        return operation.handler(call);
    }

    for (const Path &path : m_paths) {
        if (path.origin != request.origin)
            continue;
        if (const QRegularExpressionMatch match = path.pattern.match(request.path);
            match.hasMatch()) {
            call.captures = match.capturedTexts().sliced(1);
            return path.handler(call);
        }
    }
    return Response::error(404);
}

} // namespace ql::server
