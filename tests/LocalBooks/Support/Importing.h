#pragma once

#include "Foundation/Books/Book.h"

namespace ql::test {

/// Hands a file of this name and content to the import and waits for it. Gives the books that came
/// of it, in the order of their ids. Somebody must be signed in.
QList<BookPtr> importBooks(const QString &fileName, const QByteArray &content);

/// The one book that came of it, or null.
BookPtr importBook(const QString &fileName, const QByteArray &content);

[[nodiscard]] bool waitForImports();

} // namespace ql::test
