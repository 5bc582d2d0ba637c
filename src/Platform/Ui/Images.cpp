/*
 * Finds SVG resources by name, renders them to pixmaps and keeps the results in QPixmapCache. Most
 * of it meets in named(), which looks up a key made of everything that shapes the picture and, on
 * a miss, renders, tints and stores it. An SVG that does not load gives a null pixmap.
 */
#include "Platform/Ui/Images.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace ql::Images {

namespace {

QHash<QString, QString> readIconTable()
{
    QHash<QString, QString> table;
    QFile file(":/icons.txt");
    file.open(QIODevice::ReadOnly);
    while (!file.atEnd()) {
        // simplified() folds runs of spaces, so the columns may be padded. A line without exactly
        // two words is skipped, and a repeated name keeps its later icon.
        const QStringList words = QString::fromUtf8(file.readLine()).simplified().split(' ');
        if (words.size() == 2 && !words.first().startsWith('#'))
            table.insert(words.first(), words.last());
    }
    return table;
}

QString resourcePath(const QString &name)
{
    static const QHash<QString, QString> icons = readIconTable();
    // The table comes first: a name listed there never reaches a drawing of the same name.
    const QString icon = icons.value(name);
    return icon.isEmpty() ? ":/images/" + name + ".svg" : ":/icons/" + icon + ".svg";
}

QPixmap render(const QString &name, QSize size, double pixelRatio)
{
    QSvgRenderer renderer(resourcePath(name));
    if (!renderer.isValid())
        return {};

    const QSize own = renderer.defaultSize();
    // An SVG of 24x24 fitted into 48x30 becomes 30x30, which is 60x60 pixels at a ratio of 2.
    QPixmap picture((size.isValid() ? own.scaled(size, Qt::KeepAspectRatio) : own) * pixelRatio);
    if (picture.isNull())
        return {};
    // A new pixmap has undefined content, and tinting relies on the alpha that is left here.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    painter.end();
    picture.setDevicePixelRatio(pixelRatio);
    return picture;
}

} // namespace

bool exists(const QString &name)
{
    return QFile::exists(resourcePath(name));
}

QPixmap named(const QString &name, QSize size, const QColor &tint)
{
    const double pixelRatio = qGuiApp->devicePixelRatio();
    // A red star of 24x24 at a ratio of 2 gets the key 24x24@2/#ffff0000/star; without a tint that
    // part stays empty.
    const QString key = QString("%1x%2@%3/%4/%5")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(pixelRatio)
                            .arg(tint.isValid() ? tint.name(QColor::HexArgb) : QString(), name);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = render(name, size, pixelRatio);
        if (tint.isValid())
            picture = imageWithTintColor(std::move(picture), tint);
        QPixmapCache::insert(key, picture);
    }
    return picture;
}

void draw(QPainter &painter, const QRectF &rect, const QString &name, const QColor &tint)
{
    const QPixmap picture = named(name, rect.size().toSize(), tint);
    QRectF place({}, picture.deviceIndependentSize());
    place.moveCenter(rect.center());
    painter.drawPixmap(place.topLeft().toPoint(), picture);
}

QPixmap imageWithTintColor(QPixmap picture, const QColor &color)
{
    if (picture.isNull())
        return picture;
    QPainter painter(&picture);
    // SourceIn takes the new colour but scales it by the alpha already there, so soft edges stay
    // soft.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(picture.rect(), color);
    painter.end();
    return picture;
}

} // namespace ql::Images
