/*
 * Fills the row with a stretching page label, then the time and the battery at the right end. The
 * time and the battery level are refreshed together, on each time notification, while the page
 * text changes only when a caller sets it.
 */
#include "PageEngine/Pages/ReaderBottomView.h"

#include "PageEngine/Pages/BatteryView.h"
#include "Platform/Core/Clock.h"
#include "Platform/Device/Battery.h"
#include "Platform/Ui/Label.h"

#include <QHBoxLayout>

namespace ql {

ReaderBottomView::ReaderBottomView(QWidget *parent)
    : ReaderBar(parent)
    , m_pageOrPercentLabel(addLabel(Qt::AlignLeft, 1))
    , m_timeLabel(addLabel(Qt::AlignRight, 0))
    , m_batteryView(new BatteryView)
{
    row()->setSpacing(2);
    row()->addWidget(m_batteryView);
    // Without this the time would stay blank until the first notification.
    timeChanged();
    NotificationCenter::observe(kTimeChangedNotification, this, [this] { timeChanged(); });
}

void ReaderBottomView::updatePageLabelWithPageString(const QString &text)
{
    m_pageOrPercentLabel->setText(text);
}

void ReaderBottomView::updateTimeLabelWithTime(const QString &time)
{
    m_timeLabel->setText(time);
}

void ReaderBottomView::updateThemeColor(const QColor &color)
{
    ReaderBar::updateThemeColor(color);
    // The battery is not among the bar's labels, so the base class does not colour it.
    m_batteryView->setBatteryColor(fainter(color));
}

void ReaderBottomView::timeChanged()
{
    updateTimeLabelWithTime(Clock::now().toLocalTime().toString("HH:mm"));
    m_batteryView->setBatteryLevel(Battery::level());
}

} // namespace ql
