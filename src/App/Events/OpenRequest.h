#pragma once

#include <QList>
#include <QUrl>
#include <QVariantMap>

namespace ql {

/// What a start of the program asks for.
struct OpenRequest
{
    /// Ends the process for --help and --version, with status 0, and for an option that it does
    /// not know, with status 2. It needs no QApplication, so it answers where no display is.
    static OpenRequest fromCommandLine(const QStringList &arguments);

    /// The one line in which a later start hands its request over.
    QByteArray toJson() const;
    static OpenRequest fromJson(const QByteArray &json);

    /// Files, by their absolute paths, and links.
    QList<QUrl> urls = {};
    QString shortcutType = {};
    QVariantMap pushPayload = {};
};

} // namespace ql
