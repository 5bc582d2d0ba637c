#include "LocalBooks/Comic/ComicContentManager.h"

#include <QCollator>
#include <QDir>
#include <QImageReader>

#include <cmath>

namespace ql {

namespace {

bool isPicture(const QFileInfo &file)
{
    static const QStringList extensions = {"jpg",  "jpeg", "png", "gif",
                                           "webp", "bmp",  "tif", "tiff"};
    return extensions.contains(file.suffix().toLower());
}

/// Hidden entries, whose names begin with a dot, are not listed.
void collectPictures(const QString &folder, const QCollator &order, QStringList &pictures)
{
    QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    std::ranges::stable_sort(entries, order, [](const QFileInfo &entry) {
        // "1.jpg" comes before "1-2.jpg".
        return entry.isDir() ? entry.fileName() : entry.completeBaseName();
    });
    for (const QFileInfo &entry : std::as_const(entries)) {
        if (entry.isDir() && entry.fileName() != "__MACOSX")
            collectPictures(entry.filePath(), order, pictures);
        else if (entry.isFile() && isPicture(entry))
            pictures.append(entry.filePath());
    }
}

} // namespace

void ComicContentManager::setUncompressedFilePath(const QString &folder)
{
    if (folder == m_uncompressedFilePath)
        return;
    m_uncompressedFilePath = folder;
    readContent();
}

QImage ComicContentManager::contentOfPage(qsizetype page) const
{
    if (page < 0 || page >= totalPage())
        return {};
    QImageReader reader(m_pictures[page]);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);

    // Enough for the largest zoom; a scan of more would only cost memory.
    constexpr qreal maxPixels = 12e6;
    const QSize size = reader.size();
    if (const qreal pixels = qreal(size.width()) * size.height(); pixels > maxPixels)
        reader.setScaledSize(size * std::sqrt(maxPixels / pixels));
    return reader.read();
}

void ComicContentManager::readContent()
{
    m_pictures.clear();
    if (m_uncompressedFilePath.isEmpty())
        return;

    // A fixed locale, so that a saved page is the same picture wherever the book is opened.
    QCollator naturalOrder{QLocale(QLocale::English)};
    naturalOrder.setNumericMode(true);
    naturalOrder.setCaseSensitivity(Qt::CaseInsensitive);
    collectPictures(m_uncompressedFilePath, naturalOrder, m_pictures);
}

} // namespace ql
