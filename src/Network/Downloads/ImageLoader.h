#pragma once

#include "Network/Http/RequestHandle.h"

#include <QImage>

#include <functional>

class QObject;

/// Covers, banners and avatars from http(s) addresses, kept in memory and on disk. Reading and
/// decoding happen on workers, and requests for the same picture share the work. For the main
/// thread. A completion is not called after cancel(), or once its receiver is gone.
namespace ql::ImageLoader {

/// The image is null on any failure. With a `pixelSize` it is scaled, keeping its shape, to just
/// cover that size (a bitmap is never enlarged); pass the size on screen times the pixel ratio.
/// An image that is in memory is handed over before this returns.
RequestHandle load(const QString &address, QSize pixelSize, const QObject *receiver,
                   std::function<void(const QImage &)> completion);

/// What load() would hand over at once; else null. Cheap enough for painting.
QImage cachedImage(const QString &address, QSize pixelSize);

/// The file as the server sent it, past both caches. Empty unless it decodes as an image.
void loadData(const QString &address, const QObject *receiver,
              std::function<void(const QByteArray &)> completion);

void clearMemory();

} // namespace ql::ImageLoader
