#pragma once

#include "Bookshelf/Grid/CoverImages.h"
#include "Bookshelf/Grid/GridMetrics.h"

#include <QWidget>
#include <array>

namespace ql {

/// A user group as a folder: the first four covers of its books two by two, its name and its
/// count. Empty, it is the group screen's new-group item; it lights up under a dragged book.
class QLBookCollectionViewCell : public QWidget
{
public:
    explicit QLBookCollectionViewCell(QWidget *parent = nullptr);

    void setMetrics(const GridMetrics &metrics);
    void showBookCoversGroupTitle(const QList<BookPtr> &books, const QString &title);
    void hiddenBook();
    void lightForAcceptBook(bool accepts);
    void setPressed(bool pressed);
    void prepareForReuse();

    QString name() const { return m_name; }
    QString countText() const { return m_count; }
    bool isLit() const { return m_isLit; }

    /// Where small cover `slot` lies inside the item.
    static QRectF slotRect(const GridMetrics &metrics, int slot);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int slotCount = 4;

    GridMetrics m_metrics;
    QString m_name;
    QString m_count;
    QList<BookPtr> m_books;
    std::array<QImage, slotCount> m_covers;
    std::array<std::unique_ptr<CoverLoader>, slotCount> m_loaders;
    bool m_isNewGroupItem = false;
    bool m_isLit = false;
    bool m_isPressed = false;
};

} // namespace ql
