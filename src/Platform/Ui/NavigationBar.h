#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace ql {

class Button;
class Label;

/// The bar at the top of a screen: a title, and items at both ends. Every screen has its own, which
/// moves with it. The bar owns the widgets that it is given and deletes those it replaces.
class NavigationBar : public QWidget
{
public:
    static constexpr int barHeight = 48;

    explicit NavigationBar(QWidget *parent);

    void setTitle(const QString &title);
    QString title() const;

    /// Shows a widget in place of the title. One with an expanding size policy takes all the room
    /// between the items.
    void setTitleView(QWidget *view);

    /// Left items take the place of the back button.
    void setLeftItems(const QList<QWidget *> &items);
    void setRightItems(const QList<QWidget *> &items);

    /// Shows the back button, or hides it for an empty handler.
    void setBackHandler(std::function<void()> handler);

    /// Overrides the white background and the accent colour of the title and the items.
    void setColors(const QColor &background, const QColor &tint);

    /// Whether every bar draws a hairline along its lower edge, as it does unless told otherwise.
    static void setShadowLineShown(bool shown);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void placeTitle();
    void updateBackButton();

    Button *m_backButton;
    Label *m_titleLabel;
    QPointer<QWidget> m_titleView;
    QHBoxLayout *m_leftItems;
    QHBoxLayout *m_rightItems;
    std::function<void()> m_backHandler;
};

} // namespace ql
