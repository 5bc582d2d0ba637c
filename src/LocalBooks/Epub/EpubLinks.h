#pragma once

#include <QString>

namespace ql {

/// What a tap on an anchor leads to; empty when the anchor is no link. A link opens a chapter at
/// its start, so one to a named place is cut before the file's "html" ("ch2.html#top" gives
/// "ch2."), and one to a numbered place, such as a footnote, is dropped.
QString linkTargetOfHref(const QString &href);

/// Whether the target's file name, whole or cut as above, is the name of the file at `path`.
bool linkTargetNamesFile(const QString &target, const QString &path);

} // namespace ql
