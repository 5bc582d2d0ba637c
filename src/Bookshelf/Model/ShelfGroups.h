#pragma once

#include <QStringList>

#include <functional>

class QObject;

/// The user's shelf groups. Their names are one ordered list of the user's; a book belongs to the
/// group that its groupName names.
namespace ql::ShelfGroups {

/// The stored names without the reserved ones, in stored order.
QStringList getGroupTitlesSafely();

/// Whether the name may name a new or renamed group. A refusal is shown as a toast.
bool checkGroupTitle(const QString &name);

/// Asks for a group's name in an alert with this title, and hands a name that checkGroupTitle()
/// allows to `accepted`, unless `receiver` is gone by then.
void askForGroupTitle(const QString &title, const QObject *receiver,
                      std::function<void(const QString &name)> accepted);

} // namespace ql::ShelfGroups
