#pragma once

#include <QWidget>
#include <functional>

namespace ql {

class Button;
class Label;

/// What an empty shelf shows below its add item: a picture, a line and a button to the store.
/// It lies inside the shelf's scrolling area and takes no tap but its button's.
class EmptyShelfTip : public QWidget
{
public:
    EmptyShelfTip(QWidget *parent, std::function<void()> addBooks);

    /// Hides the picture when space is short.
    void adaptToHeight(int height);
    void updateTexts();

private:
    QWidget *m_picture;
    Label *m_label;
    Button *m_button;
};

} // namespace ql
