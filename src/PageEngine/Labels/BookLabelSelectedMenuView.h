#pragma once

#include "PageEngine/Labels/BookLabelControllerDelegate.h"

#include <QWidget>

#include <functional>

namespace ql {

class Button;

/// The menu that floats over a selection: its text buttons on one row and the colour buttons
/// beneath. A fresh selection is offered "标注", a stored highlight "删除".
class BookLabelSelectedMenuView : public QWidget
{
public:
    BookLabelSelectedMenuView(HighLightType kind, int colorType, QWidget *parent = nullptr);

    /// Rings the colour button of the type.
    void setCurrentColorType(int colorType);

    /// Null for a code that the menu does not have.
    Button *buttonOfAction(int actionCode) const;

    std::function<void(int actionCode)> onAction;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Button *addTextButton(const QString &title, LabelMenuAction action);

    QList<Button *> m_colorButtons;
    QHash<int, Button *> m_buttons;
};

} // namespace ql
