#pragma once

#include "PageEngine/Pages/CTView.h"
#include "PageEngine/Pages/HighLightItem.h"
#include "Platform/Core/NotificationCenter.h"

namespace ql {

/// A link in the page's text was tapped; the object is its target, a QString. Any other tap goes to
/// the recognisers of the views around the page.
inline constexpr NotificationName
    kBookReaderCTViewTapGestureNotification("kBookReaderCTViewTapGestureNotification");

/// The text column with its marks and tappable links. Ranges count from the page's first character.
class BookLabelCTView : public CTView
{
public:
    explicit BookLabelCTView(QWidget *parent = nullptr);

    const QList<HighLightItem> &userLabelHighlights() const { return m_userLabelHighlights; }
    void setUserLabelHighlights(const QList<HighLightItem> &items);

    /// The selection being dragged.
    const std::optional<HighLightItem> &movingHighlight() const { return m_movingHighlight; }
    void setMovingHighlight(const std::optional<HighLightItem> &item);

    /// The sentence being read aloud.
    const std::optional<HighLightItem> &pendingSpeechContentHighLightItem() const
    {
        return m_speechItem;
    }
    void setPendingSpeechContentHighLightItem(const std::optional<HighLightItem> &item);

    /// Encloses all lines of the range; null when none of it is on the page.
    QRectF rectForContentRange(TextRange range) const;

    /// Null when no link is under the point.
    QString linkAt(QPointF point) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawHighlights();

    QList<HighLightItem> m_userLabelHighlights;
    std::optional<HighLightItem> m_movingHighlight;
    std::optional<HighLightItem> m_speechItem;
};

} // namespace ql
