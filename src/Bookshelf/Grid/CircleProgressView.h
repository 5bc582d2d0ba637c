#pragma once

#include <QWidget>

namespace ql {

/// The overlay of a whole-book download over a cover: a dark veil with a grey disk that fills
/// with orange from the bottom up, like a rising level, and an arrow in its middle.
class CircleProgressView : public QWidget
{
public:
    CircleProgressView(QWidget *parent, double circleSize);

    /// From 0 to 1.
    void updateProgress(double progress);
    double progress() const { return m_progress; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_circleSize;
    double m_progress = 0;
};

/// The progress that a download's rate shows: below 0 as 0, above 1 as just short of full, so
/// that only a finished download reads as 1.
double shownProgressOfRate(double rate);

} // namespace ql
