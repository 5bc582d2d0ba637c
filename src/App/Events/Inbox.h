#pragma once

#include <QString>

class QUrl;

/// Documents/Inbox, where files opened from outside wait for the import. The import moves or
/// deletes what it is given, so it only ever gets a copy.
namespace ql::Inbox {

/// Copies the file in the background. The copy is imported, or parked while nobody is signed in.
/// Files keep the order in which they were given.
void receive(const QString &path);

/// Hands a copy to the import, and takes away the folder that held it once the import has moved
/// the file out of it.
void import(const QUrl &copy);

/// Deletes the copies that an earlier run has left, and what its unfinished imports unpacked.
void clear();

} // namespace ql::Inbox
