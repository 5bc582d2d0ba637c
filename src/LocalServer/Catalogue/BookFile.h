#pragma once

#include "LocalServer/Catalogue/Catalogue.h"

class QFileInfo;

namespace ql::server {

/// The editions that one file of the catalogue describes: the book, and its whole-read edition if
/// the header asks for one. None when the file is unreadable, not UTF-8 or without text.
QList<StoreBook> readBookFile(const QFileInfo &file);

} // namespace ql::server
