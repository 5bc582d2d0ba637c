#pragma once

#include "Platform/Ui/Animator.h"

#include <QWidget>

#include <functional>

namespace ql {

class Button;
class Screen;

/// One page of a screen that a QLThemeSegmentView switches between.
struct QLSegmentItem
{
    int itemType = 0;
    bool selected = false;
    QString title;
    Screen *vc = nullptr;
};

/// A row of titles with a sliding colour bar under the selected one, made for a navigation bar.
class QLThemeSegmentView : public QWidget
{
public:
    /// The titles are given in Simplified Chinese.
    QLThemeSegmentView(const QStringList &titles, int selectedIndex, QWidget *parent = nullptr);

    /// Builds the bar anew.
    void loadContent(const QStringList &titles, int selectedIndex);

    int selectedIndex() const { return m_selectedIndex; }

    /// Moves the selection without reporting it. An index outside the titles is ignored.
    void selectSegmentAtIndex(int index);

    /// Every tap on a title, also on the selected one.
    std::function<void(int from, int to)> segmentViewDidMoveFromToIndex;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void handleTitleViewBtnAction(int index);
    void colorTitles();

    int pitch() const;

    QList<Button *> m_buttons;
    int m_cellWidth = 0;
    int m_selectedIndex = 0;
    double m_barPosition = 0;
    Animator m_slide;
};

} // namespace ql
