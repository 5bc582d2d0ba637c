#pragma once

#include "Reader/Menu/QLReaderMenuVCDelegate.h"

#include <QWidget>

#include <functional>

namespace ql {

class Button;

/// The bar at the top of the menu: the exit button, and at the far end those that the book offers.
class NavMenuView : public QWidget
{
public:
    NavMenuView(ReaderNavType type, std::function<void(const MenuButtonCommand &)> handler,
                QWidget *parent);

    void reload(bool hasBookMark);

    /// Null where the book has no such button.
    Button *button(const MenuButtonCommand &command) const;

private:
    QList<std::pair<MenuButtonCommand, Button *>> m_buttons;
};

} // namespace ql
