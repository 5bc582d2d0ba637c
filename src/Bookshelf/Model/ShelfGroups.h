#pragma once

#include <QStringList>

/// The user's shelf groups. Their names are one ordered list of the user's; a book belongs to the
/// group that its groupName names.
namespace ql::ShelfGroups {

/// The stored names without the reserved ones, in stored order.
QStringList getGroupTitlesSafely();

/// Whether the name may name a new or renamed group. A refusal is shown as a toast.
bool checkGroupTitle(const QString &name);

} // namespace ql::ShelfGroups
