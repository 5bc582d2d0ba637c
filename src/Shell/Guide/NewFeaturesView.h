#pragma once

#include <QWidget>

class QVariantAnimation;

namespace ql {

class MyPageControl;

/// The pictures of what is new in this build, shown once over the whole window. The reader swipes
/// through four pages, or taps the last; reaching the empty fifth page takes the guide away.
class NewFeaturesView : public QWidget
{
public:
    static constexpr int pictureCount = 4;

    explicit NewFeaturesView(QWidget *window);

    /// True once for each build; it also records the build as shown.
    static bool isShowHelpeView();

    /// Whether no guide lies in front of the window's other children.
    static bool isTheTopestView(const QWidget *window);

    /// The picture names for this kind of screen.
    static QString pictureNameFormat();

    void showView();
    void removeHelperView();

    /// The page that the dots show: the nearest one.
    int currentPage() const;
    double offset() const { return m_offset; }
    void setOffset(double offset);
    void handleLastPictureTapGesture();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setupScrollView();
    void setupPagreControl();
    void scrollViewDidScroll();
    void scrollTo(double offset);
    double contentWidth() const { return width() * (pictureCount + 1.0); }

    MyPageControl *m_pageControl = nullptr;
    QVariantAnimation *m_scroll = nullptr;
    double m_offset = 0;
    double m_panStart = 0;
    bool m_isRemoving = false;
};

/// Dots for a row of pages: the current one in the accent colour.
class MyPageControl : public QWidget
{
public:
    explicit MyPageControl(QWidget *parent = nullptr);

    int numberOfPages = 0;
    int currentPage = 0;
    QColor currentPageIndicatorTintColor;
    QColor pageIndicatorTintColor;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ql
