#pragma once

#include <QWidget>

#include <optional>

namespace ql {

/// The battery gauge of the footer. Without a level it hides.
class BatteryView : public QWidget
{
public:
    explicit BatteryView(QWidget *parent = nullptr);

    void setBatteryLevel(std::optional<double> level);
    void setBatteryColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_batteryLevel = 0;
    QColor m_batteryColor = Qt::black;
};

} // namespace ql
