#include "App/Events/OpenRequest.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ql {

namespace {

QUrl urlOfArgument(const QString &argument)
{
    // A file's name may look like a link, as "notes:2.txt" does.
    const QFileInfo file(argument);
    const QUrl link(argument);
    return file.exists() || link.isRelative() ? QUrl::fromLocalFile(file.absoluteFilePath()) : link;
}

} // namespace

OpenRequest OpenRequest::fromCommandLine(const QStringList &arguments)
{
    const QCommandLineOption shortcut("shortcut", "Go to booksearch, wifitransmit or recentread.",
                                      "type");
    const QCommandLineOption push("push", "Receive a push message.", "json");

    QCommandLineParser parser;
    parser.setApplicationDescription("Quillane, an e-book reader.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({shortcut, push});
    parser.addPositionalArgument("files", "Books to put on the shelf, or links to open.",
                                 "[files...]");
    parser.process(arguments);

    OpenRequest request;
    for (const QString &argument : parser.positionalArguments())
        request.urls.append(urlOfArgument(argument));
    request.shortcutType = parser.value(shortcut);
    request.pushPayload =
        QJsonDocument::fromJson(parser.value(push).toUtf8()).object().toVariantMap();
    return request;
}

QByteArray OpenRequest::toJson() const
{
    const QJsonObject json{
        {"urls", QJsonArray::fromStringList(QUrl::toStringList(urls, QUrl::FullyEncoded))},
        {"shortcut", shortcutType},
        {"push", QJsonObject::fromVariantMap(pushPayload)},
    };
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

OpenRequest OpenRequest::fromJson(const QByteArray &json)
{
    const QVariantMap members = QJsonDocument::fromJson(json).object().toVariantMap();
    return {.urls = QUrl::fromStringList(members["urls"].toStringList()),
            .shortcutType = members["shortcut"].toString(),
            .pushPayload = members["push"].toMap()};
}

} // namespace ql
