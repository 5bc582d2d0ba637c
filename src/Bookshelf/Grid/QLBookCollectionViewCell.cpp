/*
 * Paints a group as a folder from state that two entry points fill: one shows a group's books, the
 * other the new-group item. Both reset the cell first, which cancels the loads of its former
 * group. Covers arrive one by one through a loader per slot, and each arrival repaints the cell.
 * The metrics must be set before the books, because they decide the size at which covers are
 * loaded.
 */
#include "Bookshelf/Grid/QLBookCollectionViewCell.h"

#include "Foundation/Notifications.h"
#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/Look.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QPainter>

namespace ql {

namespace {

constexpr QColor background(0xFA, 0xFA, 0xFA);
constexpr QColor folderColor(0xEE, 0xEE, 0xF0);
constexpr QColor titleColor(0x33, 0x33, 0x33);
constexpr QColor infoColor(0x99, 0x99, 0x99);
constexpr double smallRadius = 2.5;
constexpr double slotGap = 8;

} // namespace

QLBookCollectionViewCell::QLBookCollectionViewCell(QWidget *parent)
    : QWidget(parent)
{
    // A loader drops its earlier request when a new one starts, so sharing one among the slots
    // would leave only the last cover.
    for (auto &loader : m_loaders)
        loader = std::make_unique<CoverLoader>(this);
    // Theme colours are looked up while painting, so a repaint is enough to follow a change.
    followTheme(this, [this] { update(); });
}

void QLBookCollectionViewCell::setMetrics(const GridMetrics &metrics)
{
    m_metrics = metrics;
}

QRectF QLBookCollectionViewCell::slotRect(const GridMetrics &metrics, int slot)
{
    const QSizeF size = metrics.smallCover;
    const QPointF origin = metrics.firstSlot;
    // Slots run left to right, then down. With the full-size metrics slot 3 is in column 1 and row
    // 1, at x = 16 + 44 = 60 and y = 16 + 59 = 75.
    return {origin.x() + (slot % 2) * (size.width() + slotGap),
            origin.y() + (slot / 2) * (size.height() + slotGap), size.width(), size.height()};
}

void QLBookCollectionViewCell::prepareForReuse()
{
    // Without this a late cover of the former group could land in a slot of the next one. The name
    // and count stay as they are, since both ways of filling the cell overwrite them.
    for (auto &loader : m_loaders)
        loader->cancel();
    m_covers = {};
    m_books.clear();
    m_isLit = false;
    m_isPressed = false;
    m_isNewGroupItem = false;
}

void QLBookCollectionViewCell::showBookCoversGroupTitle(const QList<BookPtr> &books,
                                                        const QString &title)
{
    prepareForReuse();
    m_name = title;
    // The count covers the whole group, while the list below is cut to the slots: 7 books show a
    // count of 7 and four covers. The cut also keeps the index within the cover and loader arrays.
    m_count = localized("共%1本").arg(books.size());
    m_books = books.mid(0, slotCount);
    setAccessibleName(title);
    for (int i = 0; i < m_books.size(); ++i) {
        const QSize pixels = (m_metrics.smallCover * 2).toSize();
        // A cached cover, or a book without one, calls back before load returns, so the reset must
        // already be done here; a later reset would wipe that cover.
        m_loaders[i]->load(*m_books[i], pixels, [this, i](const QImage &image) {
            m_covers[i] = image;
            update();
        });
    }
    update();
}

void QLBookCollectionViewCell::hiddenBook()
{
    prepareForReuse();
    m_isNewGroupItem = true;
    m_name = localized("新建分组");
    m_count.clear();
    setAccessibleName(m_name);
    update();
}

void QLBookCollectionViewCell::lightForAcceptBook(bool accepts)
{
    // Repeated calls with the same answer cost no repaint.
    if (m_isLit == accepts)
        return;
    m_isLit = accepts;
    update();
}

void QLBookCollectionViewCell::setPressed(bool pressed)
{
    m_isPressed = pressed;
    update();
}

void QLBookCollectionViewCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), background);
    const QLAppThemeManager &theme = QLAppThemeManager::shareManager();
    const QRectF folder = m_metrics.coverRect;
    Look::fillRounded(painter, folder.translated(0, 1.5), m_metrics.coverRadius,
                      QColor(0, 0, 0, 20));
    Look::fillRounded(painter, folder, m_metrics.coverRadius,
                      m_isLit ? Look::withAlpha(theme.colorForBlanket(), 0.55) : folderColor);
    if (m_isLit)
        Look::strokeRounded(painter, folder, m_metrics.coverRadius, theme.colorForText(), 1.5);

    // This item has no books after its reset, so the loop below draws nothing over the plus sign.
    if (m_isNewGroupItem) {
        Images::draw(painter, QRectF(folder.center() - QPointF(16, 16), QSizeF(32, 32)),
                     "plus-button", theme.colorForText());
    }
    for (int i = 0; i < m_books.size(); ++i) {
        const QRectF slot = slotRect(m_metrics, i);
        // A null image means that the cover is still loading or that there is none; both get the
        // default cover, without a title at this size.
        if (!m_covers[i].isNull())
            drawRoundedCover(painter, slot, smallRadius, m_covers[i]);
        else
            drawDefaultCover(painter, slot, smallRadius, {});
        Look::strokeRounded(painter, slot, smallRadius, Look::withAlpha(theme.colorForText(), 0.5),
                            0.5);
    }
    if (m_isPressed)
        Look::fillRounded(painter, folder, m_metrics.coverRadius, QColor(0, 0, 0, 30));

    // With the full-size metrics the folder ends at 136, the name takes 142 to 160 and the count
    // 162 to 180, within an item 195 high.
    const QRectF name(folder.left() - 1, folder.bottom() + 6, m_metrics.titleWidth, 18);
    Look::drawElidedText(painter, name, m_name, Look::font(13), titleColor,
                         m_isNewGroupItem ? Qt::AlignHCenter : Qt::AlignLeft);
    Look::drawElidedText(painter, name.translated(0, 20), m_count, Look::font(11), infoColor);
}

} // namespace ql
