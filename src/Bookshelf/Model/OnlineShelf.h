#pragma once

#include "Foundation/Books/Book.h"
#include "Foundation/Online/FileDownloadInfo.h"

#include <functional>

namespace ql {

/// What the shelf asks of the whole-file downloads, whose queue the application provides. It is
/// filled once at start; an entry left empty answers as for a book with no download recorded.
struct OnlineShelf
{
    static OnlineShelf &shared();

    std::function<FileDownloadInfoPtr(const QString &downloadId)> downloadInfoWithId;
};

} // namespace ql
