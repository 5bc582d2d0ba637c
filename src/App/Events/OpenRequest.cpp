/*
 * Turns a command line into a request and carries that request as JSON from one process to
 * another. Parsing either yields a request or ends the process with a text on stdout or stderr.
 * Writing and reading the JSON mirror each other, so a member renamed in one must be renamed in
 * the other.
 */
#include "App/Events/OpenRequest.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstdlib>

namespace ql {

namespace {

QUrl urlOfArgument(const QString &argument)
{
    // A file's name may look like a link, as "notes:2.txt" does.
    const QFileInfo file(argument);
    const QUrl link(argument);
    // An existing file wins over a link, and an argument without a scheme is taken as a file even
    // if none exists. The path is made absolute against this process's directory, since the
    // process that gets the request may run in another.
    return file.exists() || link.isRelative() ? QUrl::fromLocalFile(file.absoluteFilePath()) : link;
}

/// The status of a start with a wrong command line.
constexpr int usageError = 2;

/// Without a QApplication the parser knows no name for the program.
QString helpText(const QCommandLineParser &parser)
{
    return parser.helpText().replace("<executable_name>", QCoreApplication::applicationName());
}

// Does not return, so the code after each call in fromCommandLine() can rely on a command line
// that parsed.
[[noreturn]] void answerAndEnd(FILE *stream, const QString &text, int status)
{
    std::fputs(qUtf8Printable(text), stream);
    std::exit(status);
}

} // namespace

OpenRequest OpenRequest::fromCommandLine(const QStringList &arguments)
{
    const QCommandLineOption shortcut("shortcut", "Go to booksearch, wifitransmit or recentread.",
                                      "type");
    const QCommandLineOption push("push", "Receive a push message.", "json");

    // Qt's own options are refused, so the help does not offer them as --help-all would.
    const QCommandLineOption help({"h", "help"}, "Displays help on commandline options.");

    QCommandLineParser parser;
    parser.setApplicationDescription("Quillane, an e-book reader.");
    parser.addOption(help);
    parser.addVersionOption();
    parser.addOptions({shortcut, push});
    parser.addPositionalArgument(
        "files", "Book files to put on the shelf, and quillane:// links to follow.", "[files...]");

    // parse() just reports, whereas process() would itself exit on errors and answer the version
    // option. Errors are checked first: --help beside an unknown option still ends with status 2.
    if (!parser.parse(arguments))
        answerAndEnd(stderr, parser.errorText() + "\n\n" + helpText(parser), usageError);
    if (parser.isSet(help))
        answerAndEnd(stdout, helpText(parser), EXIT_SUCCESS);
    if (parser.isSet("version")) {
        answerAndEnd(stdout,
                     QCoreApplication::applicationName() + ' '
                         + QCoreApplication::applicationVersion() + '\n',
                     EXIT_SUCCESS);
    }

    OpenRequest request;
    for (const QString &argument : parser.positionalArguments())
        request.urls.append(urlOfArgument(argument));
    request.shortcutType = parser.value(shortcut);
    // A missing --push, malformed JSON and JSON that is not an object all end as an empty map,
    // without an error.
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
    // Compact output has no line breaks, and those inside strings are escaped, so the request
    // stays on one line.
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

OpenRequest OpenRequest::fromJson(const QByteArray &json)
{
    // Unreadable input gives a request with empty members, the same as a start without arguments.
    const QVariantMap members = QJsonDocument::fromJson(json).object().toVariantMap();
    return {.urls = QUrl::fromStringList(members["urls"].toStringList()),
            .shortcutType = members["shortcut"].toString(),
            .pushPayload = members["push"].toMap()};
}

} // namespace ql
