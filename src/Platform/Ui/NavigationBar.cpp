/*
 * Draws the bar at the top of a screen and keeps its title centred. The back button and both rows
 * of items sit in a box layout, but the title label and the title view are placed by hand in
 * placeTitle(), which event() calls again on a resize, a show or a layout request. The back button
 * depends on both the handler and the left items, so the setters of these end in
 * updateBackButton().
 */
#include "Platform/Ui/NavigationBar.h"

#include "Platform/Ui/Button.h"
#include "Platform/Ui/Label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace ql {

namespace {

constexpr int edgeInset = 4;

bool isShadowLineShown = true;

void replaceItems(QHBoxLayout *row, const QList<QWidget *> &items)
{
    // takeAt() returns null once the row is empty, which ends the loop. The pointer frees the
    // layout item, not its widget, so a widget in both the old and the new list lives on and is
    // added again below.
    while (const std::unique_ptr<QLayoutItem> old{row->takeAt(0)}) {
        if (!items.contains(old->widget())) {
            // Deletion waits for the event loop, so an item may be replaced from its own click
            // handler; until then it must not show.
            old->widget()->hide();
            old->widget()->deleteLater();
        }
    }
    for (QWidget *item : items)
        row->addWidget(item, 0, Qt::AlignVCenter);
}

} // namespace

NavigationBar::NavigationBar(QWidget *parent)
    : QWidget(parent)
    , m_backButton(Button::withIcon("backitem", "返回", this))
    , m_titleLabel(new Label({}, 18, {}, this))
    , m_leftItems(new QHBoxLayout)
    , m_rightItems(new QHBoxLayout)
{
    setFixedHeight(barHeight);
    Look::setBackground(this, Look::surface);

    m_titleLabel->setBold();
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setColor(palette().color(QPalette::Link));
    m_backButton->hide();
    m_backButton->onClick([this] { m_backHandler(); });

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(edgeInset, 0, edgeInset, 0);
    row->setSpacing(0);
    row->addWidget(m_backButton, 0, Qt::AlignVCenter);
    row->addLayout(m_leftItems);
    row->addStretch();
    row->addLayout(m_rightItems);
}

void NavigationBar::setTitle(const QString &title)
{
    m_titleLabel->setText(title);
}

QString NavigationBar::title() const
{
    return m_titleLabel->text();
}

void NavigationBar::setTitleView(QWidget *view)
{
    if (m_titleView && m_titleView != view) {
        m_titleView->hide();
        m_titleView->deleteLater();
    }
    m_titleView = view;
    // The label keeps its text while hidden, so title() still answers and a null view brings the
    // title back.
    m_titleLabel->setHidden(view != nullptr);
    if (view) {
        view->setParent(this);
        view->show();
    }
    placeTitle();
}

void NavigationBar::setLeftItems(const QList<QWidget *> &items)
{
    replaceItems(m_leftItems, items);
    updateBackButton();
}

void NavigationBar::setRightItems(const QList<QWidget *> &items)
{
    replaceItems(m_rightItems, items);
}

void NavigationBar::setBackHandler(std::function<void()> handler)
{
    m_backHandler = std::move(handler);
    updateBackButton();
}

void NavigationBar::setColors(const QColor &background, const QColor &tint)
{
    Look::setBackground(this, background);
    QPalette colors = palette();
    // The title gets the new tint through the PaletteChange event that setPalette() sends.
    colors.setColor(QPalette::Link, tint);
    setPalette(colors);
}

bool NavigationBar::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize || type == QEvent::LayoutRequest || type == QEvent::Show)
        placeTitle();
    else if (type == QEvent::PaletteChange)
        m_titleLabel->setColor(palette().color(QPalette::Link));
    return handled;
}

void NavigationBar::setShadowLineShown(bool shown)
{
    isShadowLineShown = shown;
}

void NavigationBar::paintEvent(QPaintEvent *)
{
    if (!isShadowLineShown)
        return;
    QPainter painter(this);
    Look::drawHairline(painter, rect());
}

void NavigationBar::placeTitle()
{
    // isHidden() holds what was asked for, even before the bar itself shows; isVisible() would be
    // false then and leave the button no room.
    const int backWidth = m_backButton->isHidden() ? 0 : m_backButton->sizeHint().width();
    const int left =
        std::max(Look::margin, edgeInset + backWidth + m_leftItems->sizeHint().width());
    const int right = std::max(Look::margin, edgeInset + m_rightItems->sizeHint().width());
    // The label takes the wider inset at both ends, so that it is centred in the bar. In a bar 360
    // wide with no back button or left items and 80 of right items, left is 16 and right 84: the
    // label gets 360 - 2 * 84 = 192, the title view has room for 260.
    const int inset = std::max(left, right);
    m_titleLabel->setGeometry(rect().adjusted(inset, 0, -inset, 0));
    if (!m_titleView)
        return;

    const QRect room = rect().adjusted(left, 0, -right, 0);
    const QSize wanted = m_titleView->sizeHint()
                             .expandedTo(m_titleView->minimumSize())
                             .boundedTo(m_titleView->maximumSize())
                             .boundedTo(room.size());
    QRect place({(width() - wanted.width()) / 2, (height() - wanted.height()) / 2}, wanted);
    if (m_titleView->sizePolicy().expandingDirections().testFlag(Qt::Horizontal)) {
        place.setLeft(room.left());
        place.setRight(room.right());
    }
    m_titleView->setGeometry(place);
}

void NavigationBar::updateBackButton()
{
    m_backButton->setHidden(!m_backHandler || m_leftItems->count() > 0);
}

} // namespace ql
