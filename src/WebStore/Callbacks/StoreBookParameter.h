#pragma once

#include "Foundation/Books/Book.h"

namespace ql {

/// The book that a store page hands over in its "rdt" parameter: percent-encoded JSON whose "dt"
/// list holds the book first. Only the fields that the store describes a book by are taken, with
/// `bid` and `oid` as whole numbers and `ext` as letters and digits, in the book and in each of its
/// "vs" chapters; nothing of the device's own, such as paths or the reading position. Null when
/// there is no such book.
BookPtr storeBookOfParameters(const QString &parameters);

} // namespace ql
