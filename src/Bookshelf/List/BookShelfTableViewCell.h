#pragma once

#include "Bookshelf/Grid/CoverImages.h"
#include "Bookshelf/Model/ShelfItem.h"
#include "Bookshelf/Screen/QLBookShelfVCDelegate.h"
#include "Foundation/Online/FileDownloadInfo.h"
#include "Platform/Ui/Animator.h"

#include <QWidget>
#include <array>

namespace ql {

class Button;
class CircleProgressView;
class BookShelfTableViewCell;

/// What a list row tells the list.
struct SwipeableCellDelegate
{
    std::function<void(BookShelfTableViewCell *cell, ShelfBookAction action)> buttonTapped;
    std::function<void(BookShelfTableViewCell *cell)> cellDidOpen;
    std::function<void(BookShelfTableViewCell *cell)> cellDidClose;
};

enum class ListCellContent { Ad = 0, Book = 1, Group = 2, AddItem = 3 };
enum class ListCellType { Closed = 0, Open = 1, ManageUnselected = 2, ManageSelected = 3 };

/// One row of the list shelf: a book with its reading and chapter lines and badge, a group with
/// its small covers, an ad, or the add item. A book or ad row slides left to reveal its action
/// buttons: delete and move for a local book or an ad, comment and detail as well for an online
/// book.
class BookShelfTableViewCell : public QWidget
{
public:
    static constexpr int rowHeight = 108;

    explicit BookShelfTableViewCell(QWidget *parent = nullptr);

    SwipeableCellDelegate delegate;

    void fillItemAtIndexPath(const BookPtr &book);
    void fillGroupAtIndexPath(const ShelfGroup &group);
    void fillItemWithAdAtIndexPathType(const ShelfAd &ad, ShelfAdType type);
    void setupAddItem();
    void fillItemWithBookEidt(bool isSelected);
    /// Opens at once, without a report.
    void openCell();
    /// Closes with its bounce and a report.
    void closeCell();
    void setPressed(bool pressed);
    void prepareForReuse();

    BookPtr book() const { return m_book; }
    ListCellContent cellContentType() const { return m_content; }
    ListCellType cellType() const { return m_cellType; }
    QString stateLine() const { return m_stateLine; }
    QString recordLine() const { return m_recordLine; }
    QString badgeText() const { return m_badge; }
    bool isOpen() const { return m_right > 0; }
    /// How far the row opens.
    int buttonTotalWidth() const;
    Button *swipeButton(ShelfBookAction action) const;
    void refreshDownloadStatusWithDownloadInfo(const FileDownloadInfoPtr &info);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void reset(ListCellContent content);
    void addGesture();
    void panThisCell(double translation, bool ended);
    void setRight(double right);
    void resetConstraintContstantsToZeroNotifyDelegateDidClose(bool animated, bool notify);
    void setConstraintsToShowAllButtonsNotifyDelegateDidOpen(bool animated, bool notify);
    void animateTo(double target, double overshoot);
    void layOutButtons();
    void paintContent(QPainter &painter, const QRect &content) const;

    ListCellContent m_content = ListCellContent::AddItem;
    ListCellType m_cellType = ListCellType::Closed;
    BookPtr m_book;
    QString m_title;
    QString m_stateLine;
    QString m_recordLine;
    QString m_badge;
    QString m_typeLabel;
    QImage m_cover;
    QList<BookPtr> m_groupBooks;
    std::array<QImage, 4> m_groupCovers;
    bool m_isPressed = false;
    double m_right = 0;
    double m_startingRight = 0;
    /// The uncovered part of the button strip.
    QWidget *m_strip;
    std::array<Button *, 4> m_buttons{};
    CircleProgressView *m_percentView;
    Animator m_animator;
    CoverLoader m_coverLoader{this};
    std::array<std::unique_ptr<CoverLoader>, 4> m_groupLoaders;
};

} // namespace ql
