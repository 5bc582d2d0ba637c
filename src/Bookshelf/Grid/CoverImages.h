#pragma once

#include "Foundation/Books/Book.h"
#include "Network/Http/RequestHandle.h"

#include <QImage>
#include <functional>

class QObject;
class QPainter;

namespace ql {

/// Loads book covers for the shelf's cells: from the store for an online book, from the stored
/// file for a local one, decoded on a worker and kept in memory. One loader belongs to one cell and
/// holds at most one request: a new load, or a reuse of the cell, cancels the one before.
class CoverLoader
{
public:
    explicit CoverLoader(const QObject *receiver);
    ~CoverLoader();

    /// The image is null when the book has no cover or it cannot be read. A cached cover is handed
    /// over before this returns.
    void load(const Book &book, QSize pixelSize, std::function<void(const QImage &)> completion);
    void cancel();

private:
    const QObject *m_receiver;
    RequestHandle m_request;
    std::shared_ptr<int> m_generation = std::make_shared<int>(0);
};

/// The cover of a book without a picture: the theme's light fill with the title on it.
void drawDefaultCover(QPainter &painter, const QRectF &rect, double radius, const QString &title);
/// The picture scaled to fill the rectangle, clipped to its rounded corners.
void drawRoundedCover(QPainter &painter, const QRectF &rect, double radius, const QImage &image);

} // namespace ql
