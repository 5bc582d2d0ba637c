#pragma once

#include <QString>

/// The folder that holds everything the application stores: $QUILLANE_HOME, else
/// $XDG_DATA_HOME/quillane. Only its owner may enter it. Each folder exists once it is asked for.
namespace ql::Home {

QString path();
QString documents();
QString library();

/// Library/Caches: what can be made or fetched again.
QString caches();

/// tmp: work in progress, on the same disk as its destination so that it can be renamed into place.
QString temporary();

/// Whether files can be made in the home, in Documents and in Library, and the files of
/// Documents opened for writing. A read-only disk, or a home of another user, fails this.
bool isWritable();

} // namespace ql::Home
