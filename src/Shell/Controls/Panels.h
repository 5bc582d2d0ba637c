#pragma once

#include "Platform/Ui/Look.h"

#include <QScrollArea>

class QVBoxLayout;

namespace ql {

class Label;
class Scroller;

/// A rounded background for whatever is laid out on it.
class Card : public QWidget
{
public:
    explicit Card(QWidget *parent = nullptr, const QColor &color = Look::surface,
                  double radius = Look::cardRadius);

    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    double m_radius;
};

/// A line one device pixel thick, for a layout.
class Hairline : public QWidget
{
public:
    explicit Hairline(Qt::Orientation orientation = Qt::Horizontal, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Edge m_edge;
};

/// A column of widgets that scrolls when it does not fit.
class ScrollView : public QScrollArea
{
public:
    explicit ScrollView(QWidget *parent = nullptr);

    QVBoxLayout *column() const { return m_column; }
    Scroller *scroller() const { return m_scroller; }

private:
    QVBoxLayout *m_column;
    Scroller *m_scroller;
};

/// A picture and a line of text in the middle of a list that has nothing to show.
class EmptyStateView : public QWidget
{
public:
    explicit EmptyStateView(const QString &text, QWidget *parent = nullptr,
                            const QString &imageName = "empty_state");

    void setText(const QString &text);

    /// Adds a control below the text.
    void addButton(QWidget *button);

private:
    Label *m_label;
    QVBoxLayout *m_column;
};

/// Lays the widget out to cover `parent`, and returns it.
QWidget *fillWith(QWidget *parent, QWidget *widget);

} // namespace ql
