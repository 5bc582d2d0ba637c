/*
 * Guards the names of the user's groups: it reads the stored names, refuses unusable ones with a
 * toast, and asks for a new one in a text alert. Reading and checking both go through
 * isReserved(), so a name hidden from the list can't be taken either. askForGroupTitle() calls
 * checkGroupTitle() once the alert is confirmed.
 */
#include "Bookshelf/Model/ShelfGroups.h"

#include "Bookshelf/Model/ShelfItem.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Platform/Core/Queues.h"
#include "Shell/Dialogs/QLAlertViewController.h"
#include "Shell/Dialogs/ViewUtils.h"

#include <QTimer>

namespace ql::ShelfGroups {

namespace {

bool isReserved(const QString &name)
{
    return name == kAllBooksGroup || name == kOnlineGroup;
}

/// After the action that asked, as the alert that asked has to close first.
void showToastLater(const QString &text)
{
    QTimer::singleShot(0, [text] { ViewUtils::showToast(text); });
}

} // namespace

QStringList getGroupTitlesSafely()
{
    QStringList names = QLUserCacheManager::cachedBookShelfGroupActivity();
    names.removeIf(isReserved);
    return names;
}

// Names are compared as typed against the whole stored list, so renaming a group to its present
// name is refused as a duplicate.
bool checkGroupTitle(const QString &name)
{
    if (name.isEmpty()) {
        showToastLater("分组名长度不满足要求");
        return false;
    }
    // The reserved names would be stored and then never shown.
    if (isReserved(name) || QLUserCacheManager::cachedBookShelfGroupActivity().contains(name)) {
        showToastLater("分组已存在");
        return false;
    }
    return true;
}

void askForGroupTitle(const QString &title, const QObject *receiver,
                      std::function<void(const QString &name)> accepted)
{
    QLAlertViewController::alertVCWithTitleMsgConfirmBtnTitleCancelBtnTitleAlertTypeCompletionBlock(
        title, {}, "确定", "取消", QLAlertViewController::Type::TextInput,
        whileAlive(receiver,
                   [accepted = std::move(accepted)](bool confirmed, const QString &name) {
                       // Cancelling skips the check, so it shows no toast; a refused name ends the
                       // request without a call to accepted.
                       if (confirmed && checkGroupTitle(name))
                           accepted(name);
                   }))
        ->showAsPrompt();
}

} // namespace ql::ShelfGroups
