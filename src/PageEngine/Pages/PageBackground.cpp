#include "PageEngine/Pages/PageBackground.h"

#include "Foundation/Reader/Theme.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QSvgRenderer>

namespace ql {

namespace {

/// A tile of faint light and dark specks. It makes a gradient read as paper, and hides its bands.
QImage paperGrain()
{
    constexpr int side = 192;
    constexpr int strongestAlpha = 6;
    QImage tile(side, side, QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator specks(1);
    for (int y = 0; y < side; ++y) {
        auto *row = reinterpret_cast<QRgb *>(tile.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const int alpha = specks.bounded(strongestAlpha);
            // On light paper a white speck needs more alpha to show as much as a black one.
            row[x] = specks.bounded(2) ? qRgba(0, 0, 0, alpha)
                                       : qPremultiply(qRgba(255, 255, 255, 4 * alpha));
        }
    }
    return tile;
}

/// The paper stretches to any shape. The motif keeps its own and stays in the lower right corner.
void drawPicture(QPainter &painter, const QString &name, QSizeF size)
{
    QSvgRenderer picture(":/reader/" + name + ".svg");
    picture.render(&painter, "paper", QRectF({}, size));
    if (!picture.elementExists("motif"))
        return;

    const QSizeF design = picture.viewBoxF().size();
    const qreal scale = std::min(size.width(), size.height()) / design.width();
    painter.save();
    painter.translate(size.width(), size.height());
    painter.scale(scale, scale);
    painter.translate(-design.width(), -design.height());
    picture.render(&painter, "motif", picture.boundsOnElement("motif"));
    painter.restore();
}

} // namespace

QImage pageBackground(const Theme &theme, QSize size, qreal pixelRatio)
{
    QImage image(size * pixelRatio, QImage::Format_RGB32);
    image.fill(theme.themeColor);
    if (theme.isImageTheme && !image.isNull()) {
        static const QImage grain = paperGrain();
        QPainter painter(&image);
        drawPicture(painter, theme.themeName, image.size());
        painter.fillRect(image.rect(), grain);
    }
    image.setDevicePixelRatio(pixelRatio);
    return image;
}

} // namespace ql
