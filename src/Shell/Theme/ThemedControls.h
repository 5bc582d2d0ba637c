#pragma once

#include "Platform/Ui/Button.h"
#include "Platform/Ui/Label.h"

namespace ql {

/// A rounded button whose colours come from the theme and follow it.
class QLBaseButton : public Button
{
protected:
    QLBaseButton(const QString &title, QWidget *parent);

    /// Calls handleThemeChangedNotification() now and after each change of the theme. A subclass
    /// calls this from its constructor.
    void registerNotification();
    virtual void handleThemeChangedNotification() = 0;
};

class QLThemeButtonFilled : public QLBaseButton
{
public:
    explicit QLThemeButtonFilled(const QString &title = {}, QWidget *parent = nullptr);

private:
    void handleThemeChangedNotification() override;
};

class QLThemeButtonBordered : public QLBaseButton
{
public:
    explicit QLThemeButtonBordered(const QString &title = {}, QWidget *parent = nullptr);

private:
    void handleThemeChangedNotification() override;
};

/// An orange button that stays orange in every theme.
class QLStandardButtonStyle1 : public Button
{
public:
    explicit QLStandardButtonStyle1(const QString &title = {}, QWidget *parent = nullptr);
};

/// White text on the theme's button colour.
class QLThemeLabelFilled : public Label
{
public:
    explicit QLThemeLabelFilled(const QString &text = {}, QWidget *parent = nullptr);

    /// For a title strip at the top of a rounded panel.
    void setTopCornerRadius(double radius) { m_topCornerRadius = radius; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_topCornerRadius = 0;
};

/// A base for views that follow the theme.
class QLBaseThemeView : public QWidget
{
protected:
    using QWidget::QWidget;

    /// Calls handleThemeChangedNotification() after each change of the theme.
    void registerNotification();

    /// By default the view repaints.
    virtual void handleThemeChangedNotification() { update(); }
};

} // namespace ql
