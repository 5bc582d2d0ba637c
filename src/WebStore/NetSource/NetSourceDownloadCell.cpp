/*
 * Draws one row of the download list from values copied out of an item. Filling comes first and
 * painting uses only the copies, so the cell must be filled again when the item's state changes.
 * The tick's image is also chosen on filling, while its colour is chosen on painting, so a change
 * of isChoice needs fillItemWithCellChoose before the next paint.
 */
#include "WebStore/NetSource/NetSourceDownloadCell.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/Look.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QPainter>

namespace ql {

namespace {

constexpr int iconSize = 22;
constexpr int tickSize = 20;
constexpr int statusWidth = 64;

} // namespace

QString NetSourceDownloadCell::statusTextOfState(NetSourceDownloadState state)
{
    switch (state) {
    case NetSourceDownloadStateDownloading:
        return QStringLiteral("下载中");
    case NetSourceDownloadStatePaused:
    case NetSourceDownloadStateInterrupted:
        return QStringLiteral("已暂停");
    case NetSourceDownloadStateFinished:
        return QStringLiteral("已完成");
    case NetSourceDownloadStateFailed:
        return QStringLiteral("失败");
    }
    // Reached only by a value outside the listed states, which leaves the status blank.
    return {};
}

void NetSourceDownloadCell::fillItemWithIndxPath(const NetSourceDownloadItemPtr &item, int index)
{
    row = index;
    identifier = item->identifier();
    // Only the name is converted; the extension is appended as it is.
    name = localized(item->fileName()) + '.' + item->fileExtension();
    fillItemWithCellChoose();
    statusText = localized(statusTextOfState(item->state));
    statusColor =
        item->state == NetSourceDownloadStateFailed ? Look::destructive : Look::secondaryText;
}

void NetSourceDownloadCell::fillItemWithCellChoose()
{
    statusImage = isChoice ? "tick_selected" : "tick_normal";
}

void NetSourceDownloadCell::paint(QPainter &painter, const QRect &rect) const
{
    const QColor accent = QLAppThemeManager::shareManager().colorForButton();
    const int middle = rect.center().y();
    Images::draw(painter,
                 QRectF(rect.left() + Look::margin, middle - iconSize / 2.0, iconSize, iconSize),
                 "wenjian", accent);
    Images::draw(
        painter,
        QRectF(rect.right() - Look::margin - tickSize, middle - tickSize / 2.0, tickSize, tickSize),
        statusImage, isChoice ? accent : Look::hintText);

    // With rect.left() at 0 and a margin m, the name starts at m + 22 + 10 = m + 32. The status
    // starts 20 + 12 + 64 = 96 left of the right margin, and the name ends 8 before it.
    const int textLeft = rect.left() + Look::margin + iconSize + 10;
    const int statusLeft = rect.right() - Look::margin - tickSize - 12 - statusWidth;
    QFont font = painter.font();
    font.setPixelSize(15);
    painter.setFont(font);
    painter.setPen(Look::text);
    const QRect nameRect(textLeft, rect.top(), statusLeft - textLeft - 8, rect.height());
    // Eliding in the middle keeps the extension at the end visible when a name is too long.
    painter.drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(name, Qt::ElideMiddle, nameRect.width()));
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(statusColor);
    painter.drawText(QRect(statusLeft, rect.top(), statusWidth, rect.height()),
                     Qt::AlignVCenter | Qt::AlignRight, statusText);
}

} // namespace ql
