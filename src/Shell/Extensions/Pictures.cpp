/*
 * Makes and alters pictures in memory, with no state kept between calls. Source images are taken
 * by const reference and results are returned as values. imageWithColorSize() is the base of the
 * single-pixel image and of the canvas that scaleToSize() draws on.
 */
#include "Shell/Extensions/Pictures.h"

#include "Foundation/Config/ConfigDefine.h"
#include "Platform/Ui/Images.h"

#include <QPainter>
#include <QWidget>

namespace ql {

QPixmap SDKImageNamed(const QString &name, QSize size, const QColor &tint)
{
    return Images::named(name, size, ConfigDefine::isRunningInSDKEnvironment() ? tint : QColor());
}

QImage imageWithColorSize(const QColor &color, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

QImage transformImage(const QColor &color)
{
    return imageWithColorSize(color, {1, 1});
}

QImage scaleToSize(const QImage &image, QSize size)
{
    QImage canvas = imageWithColorSize(Qt::transparent, size);
    // An empty size gives a null canvas, which cannot be painted on; a null source leaves the
    // canvas transparent.
    if (canvas.isNull() || image.isNull())
        return canvas;
    // A 200x100 image fitted into 100x100 becomes 100x50, which leaves 50 spare rows and puts it
    // at y = 25.
    const QImage fitted = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QSize spare = size - fitted.size();
    QPainter(&canvas).drawImage(QRect({spare.width() / 2, spare.height() / 2}, fitted.size()),
                                fitted);
    return canvas;
}

QImage cropSubImage(const QImage &image, const QRect &rect)
{
    // The test comes first because copy() with a null rectangle would return the whole image.
    return rect.intersects(image.rect()) ? image.copy(rect & image.rect()) : QImage();
}

QImage imageWithRotation(const QImage &image, ImageRotation rotation)
{
    switch (rotation) {
    case ImageRotation::Down:
        return image.transformed(QTransform().rotate(180));
    case ImageRotation::Left:
        // Positive angles turn clockwise, so Left is a counterclockwise turn. Quarter turns swap
        // width and height.
        return image.transformed(QTransform().rotate(-90));
    case ImageRotation::Right:
        return image.transformed(QTransform().rotate(90));
    case ImageRotation::Up:
        break;
    }
    return image;
}

QImage imageFromView(QWidget &view)
{
    constexpr qreal scale = 2;
    QImage image(view.size() * scale, QImage::Format_ARGB32_Premultiplied);
    // Must precede render(), so that a 100x50 view fills all 200x100 pixels.
    image.setDevicePixelRatio(scale);
    // A new QImage holds uninitialised pixels.
    image.fill(Qt::transparent);
    view.render(&image);
    return image;
}

} // namespace ql
