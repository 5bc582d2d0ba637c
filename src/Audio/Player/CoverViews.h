#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

namespace ql {

/// The album's cover as a disc that turns once in 15 seconds while the track plays. It draws
/// frames only while it is visible and turning.
class RotatingCover : public QWidget
{
public:
    explicit RotatingCover(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    /// Shown until an image comes, and when it fails.
    void setPlaceholder(const QString &imageName);

    /// From the start angle.
    void startAnimation();
    /// Stands at its angle.
    void pauseAnimation();
    /// Goes on from where it stood.
    void resumeAnimation();
    bool isTurning() const { return m_isTurning; }
    double angle() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void updateFrames();

    QImage m_image;
    QString m_placeholder;
    QTimer m_frames;
    QElapsedTimer m_clock;
    /// Degrees turned before the clock last started.
    double m_standingAngle = 0;
    bool m_isTurning = false;
};

/// One line of text that, when it does not fit, runs from right to left over and over. It moves
/// only while visible.
class ScrollingLabel : public QWidget
{
public:
    explicit ScrollingLabel(int fontSize, const QColor &color, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setColor(const QColor &color);
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    bool isScrolling() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int textWidth() const;
    void updateScrolling();

    QString m_text;
    QFont m_font;
    QColor m_color;
    Qt::Alignment m_alignment = Qt::AlignHCenter;
    QTimer m_timer;
    double m_shift = 0;
};

} // namespace ql
