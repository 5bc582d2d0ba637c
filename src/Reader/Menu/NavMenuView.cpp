/*
 * Builds the menu's navigation bar from a fixed table, leaving out buttons that the given type
 * does not ask for. Each button is kept with its command, so that it can be found again by that
 * command. The set of buttons is settled at construction; reload changes only the looks of the
 * script and bookmark buttons.
 */
#include "Reader/Menu/NavMenuView.h"

#include "Foundation/Config/AppSetting.h"
#include "Foundation/Text/STTransformer.h"
#include "PageEngine/Controls/MenuLook.h"
#include "PageEngine/Controls/ReaderButtons.h"
#include "Platform/Ui/Gestures.h"

#include <QBoxLayout>

namespace ql {

namespace {

struct NavButton
{
    // Empty for a button that belongs to each type of bar.
    ReaderNavType bit;
    MenuButtonCommand command;
    const char *image;
    const char *description;
};

// The order is that of the bar, and the back button has to stay first for the stretch to fall in
// the right place.
const NavButton navButtons[] = {
    {{}, MenuCommand::Exit{}, "backitem", "返回"},
    {NavShare, MenuCommand::Share{}, "reader_nav_share", "分享"},
    {NavScript, MenuCommand::SwitchScript{}, "reader_nav_jian", "简繁切换"},
    {NavSpeech, MenuCommand::ReadAloud{}, "reader_nav_speech", "朗读"},
    {NavBookMark, MenuCommand::BookMark{}, "reader_nav_mark", "书签"},
    {NavMore, MenuCommand::More{}, "reader_nav_more", "更多"},
};

} // namespace

NavMenuView::NavMenuView(ReaderNavType type, std::function<void(const MenuButtonCommand &)> handler,
                         QWidget *parent)
    : QWidget(parent)
{
    Look::setBackground(this, MenuLook::background);
    Gesture::shield(this);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(MenuLook::navBarInset, 0, MenuLook::navBarInset, 0);
    row->setSpacing(0);
    for (const NavButton &item : navButtons) {
        // An empty bit passes for any type, since masking with it gives an empty value again; that
        // keeps the back button in.
        if ((type & item.bit) != item.bit)
            continue;
        auto *button = QLReaderSimpleBtn::withIcon(item.image, localized(item.description));
        button->setFixedSize(MenuLook::navSlotSize);
        // The closure holds its own copies of handler and command, since it outlives the
        // constructor.
        button->onClick([handler, command = item.command] { handler(command); });
        row->addWidget(button);
        m_buttons.append({item.command, button});
    }
    // Goes in at index 1, right after the back button, and so pushes the others to the far end.
    row->insertStretch(1);
}

Button *NavMenuView::button(const MenuButtonCommand &command) const
{
    for (const auto &[itsCommand, button] : m_buttons) {
        // Compares the kind of command as well as its value. A button that the type left out gives
        // null, which reload relies on.
        if (itsCommand == command)
            return button;
    }
    return nullptr;
}

void NavMenuView::reload(bool hasBookMark)
{
    if (Button *script = button(MenuCommand::SwitchScript{})) {
        const bool isSimplified =
            AppSetting::sharedAppSetting().appLanguage() == AppLanguage::SimplifiedChinese;
        script->setImage(isSimplified ? "reader_nav_jian" : "reader_nav_fan");
    }
    if (Button *mark = button(MenuCommand::BookMark{})) {
        // The accent colour is asked for at each reload, so the mark follows a change of it.
        mark->setColors(Button::State::Selected, {MenuLook::accent(), MenuLook::background});
        mark->setImage(hasBookMark ? "reader_nav_mark_selected" : "reader_nav_mark");
        mark->setSelected(hasBookMark);
    }
}

} // namespace ql
