/*
 * Paints an album row directly with the list's painter, so one object can serve many rows and
 * holds no album between calls. The cover is placed first and the texts are laid out from its
 * edges. A cover missing from the cache is requested once and a placeholder drawn meanwhile; when
 * the image arrives the view is repainted, and that paint looks in the cache again.
 */
#include "Audio/Catalogue/QLAudioTableViewCell.h"

#include "Audio/Kit/AudioTrackPlayer.h"
#include "Network/Downloads/ImageLoader.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/Look.h"
#include "Shell/Extensions/Colors.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QPainter>
#include <QWidget>

namespace ql {

namespace {

constexpr QSize coverSize(60, 76);
constexpr int iconSize = 12;
constexpr QColor coverBorder = colorWithRGBHex(0xC1C1C1);
constexpr QColor titleColor = colorWithRGBHex(0x333333);

} // namespace

QLAudioTableViewCell::QLAudioTableViewCell(QWidget *view)
    : m_view(view)
{}

QString QLAudioTableViewCell::relayoutFavoriteString(qint64 count)
{
    // From 10000 up the count is given in ten thousands, rounded to one decimal: 12345 becomes
    // 1.2万人在追 and 19999 becomes 2.0万人在追.
    if (count >= 10000)
        return QString("%1万人在追").arg(double(count) / 10000, 0, 'f', 1);
    return QString("%1人在追").arg(count);
}

QImage QLAudioTableViewCell::coverOf(const QString &address, QSize size)
{
    // Only the service's own addresses are fetched.
    if (!AudioTrackPlayer::isAllowedAddress(QUrl(address)))
        return {};
    // The cache lookup and the request must use the same size in device pixels. A 60 by 76 cover
    // at a pixel ratio of 2 is 120 by 152.
    const QSize pixels = size * m_view->devicePixelRatioF();
    const QImage cached = ImageLoader::cachedImage(address, pixels);
    // Painting happens far more often than loading, so the set stops each repaint from asking
    // again. It is never emptied, so an address is requested at most once in this object's life.
    if (cached.isNull() && !m_asked.contains(address)) {
        m_asked.insert(address);
        // The callback captures the view and not this object, so it doesn't rely on the cell still
        // being there.
        ImageLoader::load(address, pixels, m_view,
                          [view = m_view](const QImage &) { view->update(); });
    }
    return cached;
}

void QLAudioTableViewCell::refreshSubViewsWithAlbum(QPainter &painter, const QRect &rect,
                                                    const AudioAlbum &album)
{
    // Centred in the row: at a height of 90 the 76 high cover starts 7 below the top.
    const QRect cover(rect.left() + Look::margin,
                      rect.top() + (rect.height() - coverSize.height()) / 2, coverSize.width(),
                      coverSize.height());
    const QImage image = coverOf(album.coverUrlSmall, coverSize);
    if (image.isNull()) {
        painter.fillRect(cover, Look::groupedBackground);
        Images::draw(painter, cover.adjusted(16, 22, -16, -22), "audiobookdefault", Look::hintText);
    } else {
        painter.drawImage(cover, image);
    }
    painter.setPen(QPen(coverBorder, 0.5));
    // Without this a brush left in the painter would fill the rectangle and cover the image. The
    // inset of 0.25, half the pen's width, keeps the border inside the cover.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(cover).adjusted(0.25, 0.25, -0.25, -0.25));

    const int left = cover.right() + 12;
    const int right = rect.right() - Look::margin;
    const QRect title(left, cover.top(), right - left, 22);
    Look::drawElidedText(painter, title, album.albumTitle, Look::font(15, QFont::Medium),
                         titleColor);
    const QRect intro(left, title.bottom() + 4, right - left, 20);
    Look::drawElidedText(painter, intro, album.albumIntro, Look::font(13), Look::secondaryText);

    const QColor accent = QLAppThemeManager::shareManager().colorForButton();
    const int infoTop = cover.bottom() - 18;
    QRect icon(left, infoTop + 3, iconSize, iconSize);
    Images::draw(painter, icon, "audio_listeners", accent);
    const QString listeners = relayoutFavoriteString(album.playCount);
    const QFont small = Look::font(12);
    const int listenersWidth = QFontMetrics(small).horizontalAdvance(listeners);
    Look::drawElidedText(painter, QRect(icon.right() + 4, infoTop, listenersWidth + 2, 18),
                         listeners, small, Look::secondaryText);
    // The second icon follows the measured listener text, so it shifts with the count. If the
    // first icon ends at 111 and the text is 60 wide, it starts at 111 + 4 + 60 + 16 = 191.
    icon.moveLeft(icon.right() + 4 + listenersWidth + 16);
    Images::draw(painter, icon, "audio_episodes", accent);
    Look::drawElidedText(painter, QRect(icon.right() + 4, infoTop, right - icon.right() - 4, 18),
                         QString("共%1集").arg(album.includeTrackCount), small,
                         Look::secondaryText);
}

} // namespace ql
