#pragma once

#include "PageEngine/Controls/MenuLook.h"
#include "Platform/Ui/Animator.h"

#include <QWidget>

#include <functional>

namespace ql {

/// A slider whose thumb snaps to evenly spaced levels. Its owner sets the fields and calls
/// loadContent(), and keeps the level that it is told: the slider never changes `curLevelIndex`.
class PXLevelSlideView : public QWidget
{
public:
    explicit PXLevelSlideView(QWidget *parent = nullptr);

    void loadContent();

    /// The middle of the thumb when it rests on the level.
    double positionOfLevel(int level) const;

    QSize sizeHint() const override;

    /// At least 2.
    int levelCount = 2;
    int curLevelIndex = 0;
    QColor slideColor = MenuLook::line;
    QColor thumbColor = Qt::white;
    /// The name of a picture to show in place of the drawn thumb.
    QString thumbImage;
    bool showingLevelCircle = false;

    /// After every snap, also one to the same level.
    std::function<void(int level)> levelSlideViewDidChangeToLevel;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void addGestures();
    double lengthOfEachSectionOfLineView() const;
    QRectF thumbRect() const;
    bool isOnTrack(double x) const;
    void moveThumbTo(double x);
    void snap();

    /// In levels, so that it holds at any width.
    double m_thumb = 0;
    bool m_isDragging = false;
    int m_snapTarget = 0;
    Animator m_snap;
};

} // namespace ql
