#pragma once

#include <QString>

/// What the user is told of the files handed to the import, on the main thread. A refusal names
/// its file and keeps the toast for its whole time: news of a book added meanwhile waits behind
/// it, and a further refusal joins it, so that none is hidden by another file of the same batch.
namespace ql::ImportToasts {

void showRefusal(const QString &fileName, const QString &text);
void showBookAdded(const QString &bookName);

} // namespace ql::ImportToasts
