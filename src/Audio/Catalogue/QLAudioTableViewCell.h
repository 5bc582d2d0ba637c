#pragma once

#include "Audio/Kit/AudioRecords.h"

#include <QImage>
#include <QSet>

class QPainter;
class QWidget;

namespace ql {

/// Draws an album's row: its cover, title, introduction, listeners and episodes. Covers are
/// fetched once and the owning view is repainted when one comes.
class QLAudioTableViewCell
{
public:
    static constexpr int rowHeight = 90;

    /// `view` is repainted when a cover arrives.
    explicit QLAudioTableViewCell(QWidget *view);

    void refreshSubViewsWithAlbum(QPainter &painter, const QRect &rect, const AudioAlbum &album);

    /// "9999人在追", "1.0万人在追".
    static QString relayoutFavoriteString(qint64 count);

private:
    QImage coverOf(const QString &address, QSize size);

    QWidget *m_view;
    QSet<QString> m_asked;
};

} // namespace ql
