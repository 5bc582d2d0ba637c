/*
 * Picks the menus' accent, falling back to the title grey when the theme is black.
 */
#include "PageEngine/Controls/MenuLook.h"

#include "Shell/Theme/QLAppThemeManager.h"

namespace ql {

QColor MenuLook::accent()
{
    const QLAppThemeManager &theme = QLAppThemeManager::shareManager();
    return theme.currentMainColor() == MainColor::Black ? title : theme.colorForButton();
}

} // namespace ql
