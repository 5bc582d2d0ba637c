#pragma once

#include "WebStore/NetSource/NetSourceDownloadItem.h"

#include <QColor>

class QPainter;
class QRect;

namespace ql {

/// One row of the download centre: the file's icon and name, its state, and the tick.
class NetSourceDownloadCell
{
public:
    static constexpr int rowHeight = 40;

    /// The status text of a state, before conversion.
    static QString statusTextOfState(NetSourceDownloadState state);

    void fillItemWithIndxPath(const NetSourceDownloadItemPtr &item, int row);
    void fillItemWithCellChoose();

    void paint(QPainter &painter, const QRect &rect) const;

    bool isChoice = false;
    QString identifier;
    QString name;
    QString statusText;
    QColor statusColor;
    QString statusImage;
    int row = -1;
};

} // namespace ql
