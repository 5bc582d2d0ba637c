/*
 * Paints a page from a text layout built on demand. Both setters drop the layout and call
 * redraw(), and the next call of ctvLines() builds it again, so a reference it returned earlier is
 * then no longer valid. Painting takes its pictures from a cache of pixmaps: small ones are
 * decoded on the spot, large ones on a background queue, whose result calls redraw() again.
 */
#include "PageEngine/Pages/CTView.h"

#include "Platform/Core/Queues.h"

#include <QImageReader>
#include <QPainter>

namespace ql {

namespace {

/// A picture of more pixels would stall a page turn, so it is read off the main thread.
constexpr qint64 mostPixelsReadAtOnce = 400'000;

QImage readPicture(const QString &path, QSize pixels)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setScaledSize(pixels);
    return reader.read();
}

bool isLarge(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    // An unreadable picture has the size -1 by -1, whose product of 1 counts as small. 800 by 500
    // is still small, 801 by 500 is large.
    return qint64(size.width()) * size.height() > mostPixelsReadAtOnce;
}

} // namespace

CTView::CTView(QWidget *parent)
    : QWidget(parent)
{}

void CTView::setContentStr(const AttributedText &text)
{
    m_contentStr = text;
    m_layout.reset();
    redraw();
}

void CTView::setChapterName(const QString &name)
{
    m_chapterName = name;
    m_layout.reset();
    redraw();
}

const PageLayout &CTView::ctvLines() const
{
    if (!m_layout)
        m_layout.emplace(m_contentStr, PageLayout::topOfText(m_chapterName, m_contentStr.style));
    return *m_layout;
}

void CTView::redraw()
{
    update();
    emit changed();
}

void CTView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_chapterName.isEmpty())
        PageLayout::title(m_chapterName, m_contentStr.style, m_contentStr.color).drawText(painter);
    ctvLines().drawText(painter);
    for (const PlacedPicture &picture : images())
        painter.drawPixmap(picture.frame.toRect(), pixmapOf(picture));
}

QPixmap CTView::pixmapOf(const PlacedPicture &picture)
{
    const QSize pixels = (picture.frame.size() * devicePixelRatio()).toSize();
    // With the width in the key, a resize or another pixel ratio decodes the picture afresh.
    const QString key = QString::number(pixels.width()) + ':' + picture.path;
    if (m_pixmaps.contains(key))
        return m_pixmaps.value(key);
    if (!isLarge(picture.path))
        return m_pixmaps[key] = QPixmap::fromImage(readPicture(picture.path, pixels));

    ++m_loadingCount;
    WorkQueue::background().run(
        this, [path = picture.path, pixels] { return readPicture(path, pixels); },
        [this, key](QImage image) {
            --m_loadingCount;
            m_pixmaps[key] = QPixmap::fromImage(std::move(image));
            redraw();
        });
    // The lookup stores a null pixmap under the key, so repaints during the load find it and start
    // no second read.
    return m_pixmaps[key];
}

} // namespace ql
