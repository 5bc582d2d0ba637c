#pragma once

#include <QString>

// The small pieces from which the store's pages are written.
namespace ql::server::html {

/// Text for use between tags or inside a quoted attribute.
QString escaped(const QString &text);

/// A whole phone page with the store's style sheet. `body` is markup already.
QString page(const QString &title, const QString &body);

/// A callback of the application: "quillane://" with the name and the pairs, which are escaped.
QString callback(const QString &name, const QList<std::pair<QString, QString>> &pairs = {});

} // namespace ql::server::html
