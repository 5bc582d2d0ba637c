#pragma once

#include "Foundation/Books/Book.h"

#include <QStringList>

namespace ql {
class BookReaderVC;
}

namespace ql::test {

class Application;

/// Opens the book in the real reading screen, as the shelf does.
BookReaderVC *openInReader(Application &app, const BookPtr &book);

/// Takes the first-use tip away with a tap, if it shows.
[[nodiscard]] bool dismissReaderTip();

/// Opens each book of the corpus folders in turn, waits until its first page shows something, and
/// saves a picture of it. False, with the file's name, for one that shows nothing.
[[nodiscard]] bool tourCorpusFolders(Application &app, const QStringList &folders,
                                     QString *failedFile);

} // namespace ql::test
