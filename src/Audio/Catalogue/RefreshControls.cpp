/*
 * Turns pulls on a list into one refresh at a time. The scroller reports each pull, the label
 * follows it, and letting go far enough down runs the callback. The owner must then call
 * endRefreshing(), since further pulls are ignored until it does.
 */
#include "Audio/Catalogue/RefreshControls.h"

#include "Platform/Ui/Look.h"
#include "Platform/Ui/Scroller.h"
#include "Shell/Controls/ListView.h"

#include <QLabel>

namespace ql {

namespace {

constexpr int labelHeight = 32;

} // namespace

PullToRefresh::PullToRefresh(ListView *list, std::function<void()> refresh)
    : QObject(list)
    , m_list(list)
    , m_label(new QLabel(list))
    , m_refresh(std::move(refresh))
{
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFont(Look::font(12));
    m_label->setStyleSheet(QString("color: %1").arg(Look::secondaryText.name()));
    m_label->hide();
    list->scroller()->onPull = [this](double distance) { pulled(distance); };
    list->scroller()->onPullEnded = [this](double distance) {
        if (distance >= threshold && !m_isRefreshing) {
            // Marked as refreshing before the callback runs, so a callback that ends the refresh
            // at once still leaves the header closed.
            beginRefreshing();
            m_refresh();
        } else if (!m_isRefreshing) {
            m_label->hide();
        }
    };
}

void PullToRefresh::pulled(double distance)
{
    if (m_isRefreshing)
        return;
    m_label->setText(distance >= threshold ? "松开立即刷新" : "下拉可以刷新");
    place();
    // Pulls of 4 or less show nothing, so a slight drag doesn't flash the label.
    m_label->setVisible(distance > 4);
}

void PullToRefresh::beginRefreshing()
{
    m_isRefreshing = true;
    m_label->setText("正在刷新…");
    place();
    m_label->show();
    m_label->raise();
}

void PullToRefresh::endRefreshing()
{
    m_isRefreshing = false;
    m_label->hide();
}

void PullToRefresh::place()
{
    m_label->setGeometry(0, 0, m_list->width(), labelHeight);
    m_label->raise();
}

} // namespace ql
