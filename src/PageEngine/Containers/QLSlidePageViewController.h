#pragma once

#include "PageEngine/Containers/PXPageViewControllerProtocol.h"
#include "Platform/Ui/Animator.h"

#include <QImage>
#include <QTimer>

class QLabel;

namespace ql {

class ReaderBottomView;
class ReaderTopView;

/// Scrolls through the pages without a break, between a header and a footer that stay in place.
/// Each page takes the height of its lines, so the text runs on evenly from one to the next. Only
/// the pages in sight are held; the current one is the one at the top edge.
class QLSlidePageViewController : public PXPageViewControllerProtocol
{
public:
    explicit QLSlidePageViewController(QWidget *parent = nullptr);

    bool isFullScreenPage() const override { return false; }
    void setViewController(BookPageVC *page) override;
    void appendViewController(BookPageVC *page) override;
    void insertViewController(BookPageVC *page) override;
    QList<BookPageVC *> viewControllers() const override { return m_pageArray; }
    BookPageVC *currentViewController() const override { return m_pageArray.value(0); }

    /// Glides to the top of the next or the previous page.
    bool turnPage(TurnDirection direction) override;
    bool turnByKey(const QKeyEvent &key) override;
    bool isTurning() const override { return m_glide.isRunning(); }
    void updateThemeThemeImage(const QColor &color, const QImage &image) override;

    ReaderTopView *topView() const { return m_topView; }
    ReaderBottomView *bottomView() const { return m_bottomView; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    enum class Glide { Step, PageTurn, Coast };

    void addGestures();
    int rowHeight(const BookPageVC *page) const;
    int heightOfRows() const;
    void hold(BookPageVC *page, TurnDirection side);
    bool askForViewController(TurnDirection side);

    /// Positive is toward the end of the book. Returns how far it got.
    int scrollBy(int distance);
    void glideBy(int distance, Glide kind);
    void layOutRows();
    void refreshReadingSchedule();
    void showMaloperationTip();

    QWidget *m_tableView;
    ReaderTopView *m_topView;
    ReaderBottomView *m_bottomView;
    QImage m_backgroundImage;

    QList<BookPageVC *> m_pageArray;
    /// How much of the first page is above the top edge.
    int m_offset = 0;
    const BookPageVC *m_reportedPage = nullptr;

    Animator m_glide;
    Glide m_glideKind = Glide::Step;
    int m_glideRemaining = 0;
    int m_dragged = 0;

    QLabel *m_maloperationTipsView = nullptr;
    QTimer m_tipTimer;
};

} // namespace ql
