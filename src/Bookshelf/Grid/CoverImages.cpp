#include "Bookshelf/Grid/CoverImages.h"

#include "Network/Downloads/ImageLoader.h"
#include "Platform/Core/Queues.h"
#include "Platform/Ui/Look.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QCache>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

namespace ql {

namespace {

/// Local covers, by path and size. A few screens' worth.
QCache<QString, QImage> &localCovers()
{
    // Entries are inserted at the default cost of 1, so the limit is 200 images whatever their
    // size. QCache has no lock of its own, so the worker's lambda leaves it alone.
    static QCache<QString, QImage> cache(200);
    return cache;
}

QString localKey(const QString &path, QSize size)
{
    // The size belongs in the key because the cached image is already scaled: one file asked for
    // at two sizes makes two entries.
    return QStringLiteral("%1@%2x%3").arg(path).arg(size.width()).arg(size.height());
}

QImage readScaled(const QString &path, QSize pixelSize)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull() || pixelSize.isEmpty())
        return image;
    // Expanding covers the asked size instead of fitting inside it: a 300 by 400 picture asked for
    // at 72 by 102 becomes about 76 by 102. The excess is cut off in drawing.
    return image.scaled(pixelSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
}

} // namespace

CoverLoader::CoverLoader(const QObject *receiver)
    : m_receiver(receiver)
{}

CoverLoader::~CoverLoader()
{
    cancel();
}

void CoverLoader::cancel()
{
    // This makes a pending worker result stale; the next line stops a request to the store. The
    // counter is shared with the completion, which can therefore still compare it after the loader
    // is destroyed.
    ++*m_generation;
    m_request.cancel();
}

void CoverLoader::load(const Book &book, QSize pixelSize,
                       std::function<void(const QImage &)> completion)
{
    cancel();
    if (!book.coverImageUrl.isEmpty()) {
        const QString address = QUrl(book.coverImageUrl).toString(QUrl::FullyEncoded);
        m_request = ImageLoader::load(address, pixelSize, m_receiver, std::move(completion));
        return;
    }
    // A book with an online address never gets here, even if that download fails.
    const QString path = book.localFileCoverImagePath();
    if (path.isEmpty()) {
        completion({});
        return;
    }
    const QString key = localKey(path, pixelSize);
    if (const QImage *cached = localCovers().object(key)) {
        completion(*cached);
        return;
    }
    // The worker gets copies of the path and size, since the book is only borrowed for the call.
    WorkQueue::background().run(
        m_receiver, [path, pixelSize] { return readScaled(path, pixelSize); },
        [generation = m_generation, wanted = *m_generation, key,
         completion = std::move(completion)](const QImage &image) {
            // Storing comes before the staleness check, so a cover that arrives too late for its
            // cell still serves the next load. A failed read isn't stored and is tried again next
            // time.
            if (!image.isNull())
                localCovers().insert(key, new QImage(image));
            if (*generation == wanted)
                completion(image);
        });
}

void drawRoundedCover(QPainter &painter, const QRectF &rect, double radius, const QImage &image)
{
    QPainterPath clip;
    clip.addRoundedRect(rect, radius, radius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipPath(clip);
    // A square picture in a 95 by 129 rectangle is drawn 129 by 129 and centred, so 17 units on
    // either side fall outside the clip.
    const QSizeF fitted = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(rect.center() - QPointF(fitted.width(), fitted.height()) / 2, fitted);
    painter.drawImage(target, image);
    painter.restore();
}

void drawDefaultCover(QPainter &painter, const QRectF &rect, double radius, const QString &title)
{
    const QColor fill = QLAppThemeManager::shareManager().colorForBlanket();
    QLinearGradient shade(rect.topLeft(), rect.bottomRight());
    shade.setColorAt(0, fill.lighter(108));
    shade.setColorAt(1, fill.darker(106));
    Look::fillRounded(painter, rect, radius, shade);

    // A spine line, and the title set like a printed cover.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Look::withAlpha(Qt::white, 0.35), 1));
    const double spine = rect.left() + rect.width() * 0.1;
    painter.drawLine(QPointF(spine, rect.top()), QPointF(spine, rect.bottom()));
    const QRectF text = rect.adjusted(rect.width() * 0.18, rect.height() * 0.14,
                                      -rect.width() * 0.08, -rect.height() * 0.3);
    // A full-size cover, 95 wide, gets the larger font; the narrow grid's 77 and a folder's small
    // covers get the smaller one.
    QFont font = Look::font(rect.width() > 80 ? 13 : 11, QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // A file name is often one long word: it breaks where the cover ends rather than run off it.
    QTextOption layout(Qt::AlignLeft | Qt::AlignTop);
    layout.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    painter.drawText(text, title.left(24), layout);
    painter.restore();
}

} // namespace ql
