/*
 * Small building blocks for screens: a rounded background, a hairline, a scrolling column, an
 * empty-state panel and a helper that makes one widget cover another. The painted widgets hold
 * their drawing parameters and draw through Look. The scrolling column and fillWith() both rest on
 * tightColumn(), a layout without margins or gaps, so content reaches the edges.
 */
#include "Shell/Controls/Panels.h"

#include "Platform/Ui/Images.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/Scroller.h"

#include <QPainter>
#include <QVBoxLayout>

namespace ql {

namespace {

/// An icon comes at the size of a line of text; in the middle of an empty screen it stands as a
/// picture, in the colour of the hint below it.
constexpr int iconAsPictureSize = 64;

QPixmap pictureNamed(const QString &name)
{
    // A picture 64 or more logical pixels wide is returned as it is; an icon 24 wide is fetched
    // again at 64 by 64 in the hint colour.
    const QPixmap picture = Images::named(name);
    if (picture.deviceIndependentSize().width() >= iconAsPictureSize)
        return picture;
    return Images::named(name, {iconAsPictureSize, iconAsPictureSize}, Look::hintText);
}

QVBoxLayout *tightColumn(QWidget *parent)
{
    auto *column = new QVBoxLayout(parent);
    column->setContentsMargins({});
    column->setSpacing(0);
    return column;
}

} // namespace

Card::Card(QWidget *parent, const QColor &color, double radius)
    : QWidget(parent)
    , m_color(color)
    , m_radius(radius)
{}

void Card::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void Card::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Look::fillRounded(painter, rect(), m_radius, m_color);
}

Hairline::Hairline(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent)
    , m_edge(orientation == Qt::Horizontal ? Qt::TopEdge : Qt::LeftEdge)
{
    if (orientation == Qt::Horizontal)
        setFixedHeight(1);
    else
        setFixedWidth(1);
}

void Hairline::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Look::drawHairline(painter, rect(), m_edge);
}

ScrollView::ScrollView(QWidget *parent)
    : QScrollArea(parent)
    , m_column(tightColumn(new QWidget))
    , m_scroller(new Scroller(this))
{
    setWidgetResizable(true);
    setWidget(m_column->parentWidget());
    // setWidget() turns background filling on for the widget, so this has to come after it.
    widget()->setAutoFillBackground(false);
}

EmptyStateView::EmptyStateView(const QString &text, QWidget *parent, const QString &imageName)
    : QWidget(parent)
    , m_label(new Label(text, 14, Look::hintText))
    , m_column(new QVBoxLayout(this))
{
    auto *picture = new QLabel;
    picture->setPixmap(pictureNamed(imageName));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);

    m_column->setSpacing(Look::margin);
    // Stretches of 3 and 4 hold the content a little above the middle: 350 spare pixels split into
    // 150 above and 200 below.
    m_column->addStretch(3);
    m_column->addWidget(picture, 0, Qt::AlignHCenter);
    m_column->addWidget(m_label);
    m_column->addStretch(4);
}

void EmptyStateView::setText(const QString &text)
{
    m_label->setText(text);
}

void EmptyStateView::addButton(QWidget *button)
{
    // The last item is the lower stretch, so a button goes in just before it: the first at index
    // 3, the next at 4.
    m_column->insertWidget(m_column->count() - 1, button, 0, Qt::AlignHCenter);
}

QWidget *fillWith(QWidget *parent, QWidget *widget)
{
    // The parent must not have a layout yet, since a widget can hold just one.
    tightColumn(parent)->addWidget(widget);
    return widget;
}

} // namespace ql
