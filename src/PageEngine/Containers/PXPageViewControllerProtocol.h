#pragma once

#include "Foundation/Reader/BookReaderSetting.h"

#include <QWidget>

namespace ql {

class BookPageVC;

enum class TurnDirection { Forward, Backward };

/// Makes the pages next to a page; null at the ends of the book.
class PageDataSource
{
public:
    virtual BookPageVC *pageViewControllerViewControllerAfterViewController(BookPageVC *page) = 0;
    virtual BookPageVC *pageViewControllerViewControllerBeforeViewController(BookPageVC *page) = 0;

protected:
    ~PageDataSource() = default;
};

class PageTurnDelegate
{
public:
    /// The page has begun to show. This is when a placeholder starts to load.
    virtual void pageViewControllerWillTransitionToViewControllers(BookPageVC *page) = 0;

protected:
    ~PageTurnDelegate() = default;
};

/// What the five page-turn containers have in common. A container owns every page that it is given
/// and deletes it once it is out of sight. It turns by itself on a drag and on the wheel; taps and
/// keys are left to the screen around it.
class PXPageViewControllerProtocol : public QWidget
{
    Q_OBJECT

public:
    /// Null for a mode that does not exist.
    static PXPageViewControllerProtocol *pageViewControllerWithAnimationType(TurnPageAnimation type,
                                                                             QWidget *parent);

    /// False where the container draws the bars and the paper.
    virtual bool isFullScreenPage() const { return true; }

    /// Shows the page at once, in place of all others. It may be one that is held already.
    virtual void setViewController(BookPageVC *page) = 0;
    virtual void appendViewController(BookPageVC *page) = 0;
    virtual void insertViewController(BookPageVC *page) = 0;

    /// Every page held, and the one being read. During a turn that is the page turned to.
    virtual QList<BookPageVC *> viewControllers() const = 0;
    virtual BookPageVC *currentViewController() const = 0;

    /// Fetches the neighbouring page, turns to it and tells the delegate. False when it cannot.
    virtual bool turnPage(TurnDirection direction);

    /// Follows the arrow, page and space keys. False for any other key.
    virtual bool turnByKey(const QKeyEvent &key);

    /// Whether a page is being dragged or is moving by itself.
    virtual bool isTurning() const { return false; }

    /// Whether a curled page has a dark back, as it has at night.
    virtual bool isDoubleSided() const { return false; }
    virtual void setDoubleSided(bool) {}

    /// For a container that draws the bars and the paper.
    virtual void updateThemeThemeImage(const QColor &, const QImage &) {}

    PageDataSource *dataSource() const { return m_dataSource; }
    void setDataSource(PageDataSource *dataSource) { m_dataSource = dataSource; }
    PageTurnDelegate *delegate() const { return m_delegate; }
    void setDelegate(PageTurnDelegate *delegate) { m_delegate = delegate; }

signals:
    /// Another page is the current one, or is the current one again after a turn fell back.
    void currentPageChanged();

    /// A turn has come to rest, on the new page or back on the old one.
    void didFinishAnimating(bool transitionCompleted);

protected:
    explicit PXPageViewControllerProtocol(QWidget *parent);

    void wheelEvent(QWheelEvent *event) override;

    BookPageVC *neighbourOf(BookPageVC *page, TurnDirection direction) const;
    void announce(BookPageVC *page) const;

    /// Takes the page in, as a child of `parent`, and lets it go.
    static void adopt(BookPageVC *page, QWidget *parent);
    static void discard(BookPageVC *page);

private:
    PageDataSource *m_dataSource = nullptr;
    PageTurnDelegate *m_delegate = nullptr;

    int m_wheelAngle = 0;
    bool m_hasSwipeTurned = false;
    quint64 m_lastWheelTime = 0;
};

} // namespace ql
