#pragma once

#include <QImage>
#include <QPixmap>

class QWidget;

namespace ql {

enum class ImageRotation { Up, Down, Left, Right };

/// The named picture. Inside a host application it takes the tint, so that the host's colours
/// apply.
QPixmap SDKImageNamed(const QString &name, QSize size, const QColor &tint);

QImage imageWithColorSize(const QColor &color, QSize size);

/// One pixel of the colour.
QImage transformImage(const QColor &color);

/// The image fitted into the middle of a transparent canvas of that size.
QImage scaleToSize(const QImage &image, QSize size);

/// The part of the image inside the rectangle, in pixels.
QImage cropSubImage(const QImage &image, const QRect &rect);

QImage imageWithRotation(const QImage &image, ImageRotation rotation);

/// The widget as it draws itself, at twice its size, on a transparent ground.
QImage imageFromView(QWidget &view);

} // namespace ql
