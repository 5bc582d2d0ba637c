#pragma once

#include "PageEngine/Labels/BookLabelControllerDelegate.h"

#include <QWidget>

#include <functional>
#include <map>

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

    /// Null for a button that the menu does not have.
    Button *buttonOfAction(LabelMenuChoice choice) const;

    std::function<void(LabelMenuChoice choice)> onAction;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Button *addTextButton(const QString &title, LabelMenuAction action);
    void report(LabelMenuChoice choice, Button *button);

    QList<Button *> m_colorButtons;
    std::map<LabelMenuChoice, Button *> m_buttons;
};

} // namespace ql
