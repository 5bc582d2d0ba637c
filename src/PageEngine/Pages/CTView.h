#pragma once

#include "PageEngine/Text/PageLayout.h"

#include <QHash>
#include <QPixmap>
#include <QWidget>

namespace ql {

/// Draws one page's text column: an optional chapter title, the lines and the pictures. The text is
/// laid out once, when it is first needed, and kept until it changes.
class CTView : public QWidget
{
    Q_OBJECT

public:
    explicit CTView(QWidget *parent = nullptr);

    const AttributedText &contentStr() const { return m_contentStr; }
    void setContentStr(const AttributedText &text);

    /// Drawn large above the text; empty for none.
    const QString &chapterName() const { return m_chapterName; }
    void setChapterName(const QString &name);

    /// The lines on screen, in the view's own coordinates.
    const PageLayout &ctvLines() const;
    QList<PlacedPicture> images() const { return ctvLines().pictures(); }
    QList<TextLink> hyperlinkDict() const { return ctvLines().links(); }

    /// Whether a large picture that was asked for by painting has yet to arrive.
    bool isLoadingPictures() const { return m_loadingCount > 0; }

signals:
    /// What the view draws is different now.
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void redraw();

private:
    QPixmap pixmapOf(const PlacedPicture &picture);

    AttributedText m_contentStr;
    QString m_chapterName;
    mutable std::optional<PageLayout> m_layout;
    /// Null while it loads, and when it cannot be read.
    QHash<QString, QPixmap> m_pixmaps;
    int m_loadingCount = 0;
};

} // namespace ql
