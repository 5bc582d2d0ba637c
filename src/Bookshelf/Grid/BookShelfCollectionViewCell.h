#pragma once

#include "Bookshelf/Grid/CoverImages.h"
#include "Bookshelf/Grid/GridMetrics.h"
#include "Bookshelf/Model/ShelfItem.h"
#include "Foundation/Online/FileDownloadInfo.h"

#include <QWidget>

namespace ql {

class CircleProgressView;

/// The badge in a cover's corner.
enum class CoverBadge { None, Local, Download, Recommend };

/// One item of the cover grid: a book, an ad, or the add item. It draws the rounded cover, the
/// title, the reading line, the badge, the update dot, a local file's type over its default cover,
/// a whole-book download's overlay and manage mode's mark. Made for the items in view and reused.
class BookShelfCollectionViewCell : public QWidget
{
public:
    explicit BookShelfCollectionViewCell(QWidget *parent = nullptr);

    void setMetrics(const GridMetrics &metrics);

    void configWithItem(const BookPtr &book);
    void configWithAdType(const ShelfAd &ad, ShelfAdType type);
    void setupAddItem();
    void fillItemWithBookEidt(bool isEdit);
    void deSelectedState() { fillItemWithBookEidt(false); }
    void setPressed(bool pressed);
    /// Hides the cell's background and texts for a picture of the cover that a drag carries.
    QPixmap getTheCellSnap();
    void prepareForReuse();

    /// Null for an ad or the add item.
    BookPtr book() const { return m_book; }
    bool isEdit() const { return m_isEdit; }
    CoverBadge badge() const { return m_badge; }
    QString title() const { return m_title; }
    /// The title as drawn under the cover, at most two lines.
    QStringList titleLines() const { return m_titleLines; }
    QString infoLine() const { return m_info; }
    QString typeLabel() const { return m_typeLabel; }
    /// No picture of the book's own has come, or none is known.
    bool showsDefaultCover() const { return m_usesDefaultCover || m_cover.isNull(); }
    bool showsUpdateDot() const { return m_showsUpdateDot; }
    CircleProgressView *percentView() const { return m_percentView; }

    /// Applies a download's progress if it is this book's.
    void refreshDownloadStatusWithDownloadInfo(const FileDownloadInfoPtr &info);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    enum class Content { Empty, Book, Ad, AddItem };

    void reset(Content content);
    void loadCover(const Book &book);
    void loadAdPicture(const QString &address);
    void showDownloadOverlayIfNeeded(const BookPtr &book);
    void layOutTitle();
    void paintCover(QPainter &painter) const;
    void paintTexts(QPainter &painter) const;
    void paintBadge(QPainter &painter) const;
    void paintAddItem(QPainter &painter) const;

    GridMetrics m_metrics;
    Content m_content = Content::Empty;
    BookPtr m_book;
    QString m_title;
    QStringList m_titleLines;
    QString m_info;
    QString m_typeLabel;
    QImage m_cover;
    bool m_usesDefaultCover = false;
    bool m_showsUpdateDot = false;
    bool m_isEdit = false;
    bool m_isManaging = false;
    bool m_isPressed = false;
    bool m_hidesTexts = false;
    CoverBadge m_badge = CoverBadge::None;
    CircleProgressView *m_percentView;
    CoverLoader m_coverLoader{this};
};

} // namespace ql
