#pragma once

#include "PageEngine/Pages/ReaderBar.h"
#include "Platform/Core/NotificationCenter.h"

namespace ql {

class BatteryView;

/// Posted by the reading screen at every whole minute.
inline constexpr NotificationName kTimeChangedNotification("kTimeChangedNotification");

/// The footer of a page: the page number or the percentage, the time and the battery.
class ReaderBottomView : public ReaderBar
{
public:
    explicit ReaderBottomView(QWidget *parent = nullptr);

    Label *pageOrPercentLabel() const { return m_pageOrPercentLabel; }
    Label *timeLabel() const { return m_timeLabel; }

    void updatePageLabelWithPageString(const QString &text);
    void updateTimeLabelWithTime(const QString &time);
    void updateThemeColor(const QColor &color) override;

private:
    void timeChanged();

    Label *m_pageOrPercentLabel;
    Label *m_timeLabel;
    BatteryView *m_batteryView;
};

} // namespace ql
