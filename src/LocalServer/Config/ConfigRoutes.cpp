#include "LocalServer/Routes.h"
#include "LocalServer/Site.h"

#include <QDir>
#include <QFile>

// The configuration service (which records the log service wants, and the fixes of a version)
// and the log service, which keeps every record that it receives.

namespace ql::server {

namespace {

constexpr int successCode = 200;
constexpr int refusedCode = 400;
constexpr QLatin1String scriptsFolder("hotfix");
constexpr QLatin1String sampleName("sample-notice-1.js");

/// Shows that fixes run, and what they may reach.
constexpr const char *sampleScript = R"(// A fix of the running version, as an example.
(function () {
    quillane.setOnlineParameter("hotFixSample", "applied");
    quillane.toast("热修复示例已生效");
})();
)";

Response serviceAnswer(QJsonObject answer = {})
{
    answer["code"] = successCode;
    return Response::json(answer);
}

Response serviceRefusal(const QString &message)
{
    return Response::json({{"code", refusedCode}, {"code_msg", message}});
}

/// The rules of <data>/log-config.json, a list of {"partname", "level"}; by default every part.
QJsonArray logRules(const Site &site)
{
    QFile file(site.options().dataFolder + "/log-config.json");
    if (file.open(QIODevice::ReadOnly)) {
        const QJsonDocument rules = QJsonDocument::fromJson(file.readAll());
        if (rules.isArray())
            return rules.array();
    }
    return {QJsonObject{{"partname", "public"}, {"level", 1}},
            QJsonObject{{"partname", "public"}, {"level", 2}},
            QJsonObject{{"partname", "book"}, {"level", 1}}};
}

Response logConfig(const Call &call)
{
    return serviceAnswer({{"info", logRules(call.site)}});
}

Response putLog(const Call &call)
{
    const QJsonObject upload = QJsonDocument::fromJson(call.request.body).object();
    const QString machine = upload["machineid"].toString();
    const QString record = upload["data"].toString();
    if (machine.isEmpty() || !QJsonDocument::fromJson(record.toUtf8()).isObject())
        return serviceRefusal("日志格式错误");
    call.site.database().execute(
        "INSERT INTO received_logs (machine, record, received) VALUES (?, ?, ?)",
        {machine, record, toWire(call.site.now())});
    return serviceAnswer();
}

/// The scripts of <data>/hotfix, or the sample while that folder does not exist.
QStringList scriptNames(const Site &site)
{
    const QDir folder(site.options().dataFolder + '/' + scriptsFolder);
    if (!folder.exists())
        return {sampleName};
    return folder.entryList({"*.js"}, QDir::Files, QDir::Name);
}

std::optional<QByteArray> script(const Site &site, const QString &name)
{
    if (!scriptNames(site).contains(name))
        return std::nullopt;
    if (name == sampleName && !QDir(site.options().dataFolder + '/' + scriptsFolder).exists())
        return QByteArray(sampleScript);
    QFile file(site.options().dataFolder + '/' + scriptsFolder + '/' + name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

Response fixConfig(const Call &call)
{
    QJsonArray addresses;
    for (const QString &name : scriptNames(call.site))
        addresses.append(call.site.url("/hotfix/" + name));
    // An empty list is told as an empty text, which clears the client's scripts.
    const QString listing =
        addresses.isEmpty()
            ? QString()
            : QString::fromUtf8(
                QJsonDocument(QJsonObject{{"jsurls", addresses}}).toJson(QJsonDocument::Compact));
    return serviceAnswer({{"info", QJsonObject{{"jsonvalue", listing}}}});
}

Response fixScript(const Call &call)
{
    const std::optional<QByteArray> text = script(call.site, call.captures.value(0));
    if (!text)
        return Response::error(404);
    Response response;
    response.contentType = "application/javascript; charset=utf-8";
    response.body = *text;
    return response;
}

Response fixSignature(const Call &call)
{
    const std::optional<QByteArray> text = script(call.site, call.captures.value(0));
    if (!text)
        return Response::error(404);
    Response response;
    response.contentType = "text/plain";
    response.body = call.site.fixSigner().sign(*text).toBase64();
    return response;
}

} // namespace

void addConfigRoutes(Router &router)
{
    router.addPath("/brenmoor/getlogconfig", logConfig);
    router.addPath("/api/LogApi/Put", putLog);
    router.addPath("/brenmoor/getconfig", fixConfig);
    router.addPath(R"(/hotfix/([A-Za-z0-9_.-]+\.js))", fixScript);
    router.addPath(R"(/hotfix/([A-Za-z0-9_.-]+\.js)\.sig)", fixSignature);
}

} // namespace ql::server
