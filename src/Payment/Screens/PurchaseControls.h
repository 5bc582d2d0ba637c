#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <functional>

class QGridLayout;

namespace ql {

class Label;
class QLThemeButtonFilled;

/// The account's state at the top of a purchase screen: a caption, a large value and a line
/// beneath, in white on the theme's colour.
class HeroCard : public QWidget
{
public:
    explicit HeroCard(QWidget *parent = nullptr);

    void setCaption(const QString &caption);
    void setValue(const QString &value);
    /// A smaller word after the value, such as its unit.
    void setUnit(const QString &unit);
    void setDetail(const QString &detail);

    QString value() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Label *m_caption;
    Label *m_value;
    Label *m_unit;
    Label *m_detail;
};

/// What one tile of an OptionGrid shows.
struct Option
{
    QString title;
    QString price;
    /// A smaller line under the price; may be empty.
    QString detail;
};

/// Tiles to choose one from, in rows of equal tiles: up to three share a row, more go two to a
/// row. The chosen one wears the theme's colour.
class OptionGrid : public QWidget
{
public:
    explicit OptionGrid(QWidget *parent = nullptr);

    /// Replaces the tiles; the first is chosen.
    void setOptions(const QList<Option> &options);
    qsizetype chosen() const { return m_chosen; }
    void setChosen(qsizetype index);
    /// Called when a tap chooses another tile.
    void onChosen(std::function<void(qsizetype index)> handler) { m_onChosen = std::move(handler); }

private:
    QGridLayout *m_grid;
    QList<QAbstractButton *> m_tiles;
    qsizetype m_chosen = 0;
    std::function<void(qsizetype)> m_onChosen;
};

/// The strip at the foot of a purchase screen: what is due, and the button that buys it.
class CheckoutBar : public QWidget
{
public:
    explicit CheckoutBar(QWidget *parent = nullptr);

    void setDueCaption(const QString &caption);
    void setDue(const QString &price);
    void setAction(const QString &title);
    void setActionEnabled(bool enabled);
    void onAction(std::function<void()> handler);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Label *m_caption;
    Label *m_due;
    QLThemeButtonFilled *m_action;
};

} // namespace ql
