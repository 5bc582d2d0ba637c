#pragma once

#include <QString>

namespace ql {

class QLBaseReaderController;

/// Whether the link may be handed to the system. A book must not be able to start anything but a
/// browser or a mail program.
bool isExternalLink(const QString &link);

/// Follows a link that was tapped in a book whose chapters link to each other. One that leads
/// nowhere does nothing.
void followLink(const QString &link, QLBaseReaderController &reader);

} // namespace ql
