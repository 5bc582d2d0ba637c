#pragma once

#include <QAbstractSlider>

namespace ql {

/// A horizontal slider in the theme's colour. A press anywhere on it moves the knob there.
/// sliderMoved() and sliderReleased() report the user's changes only.
class Slider : public QAbstractSlider
{
public:
    explicit Slider(QWidget *parent = nullptr);

    /// Overrides the theme's colour for the part before the knob.
    void setTint(const QColor &color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    int travel() const;
};

} // namespace ql
