#pragma once

class QString;

namespace ql {

/// While the developer switch is on, shows the text soon, with its secrets masked.
void alertDeveloper(const QString &text);

} // namespace ql
