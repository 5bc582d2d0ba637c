#pragma once

#include "PageEngine/Labels/BookLabelControllerDelegate.h"

#include <QObject>
#include <QPointer>

#include <optional>

class QWidget;

namespace ql {

class BookLabelCTView;
class BookLabelSelectedMenuView;
class Gesture;

/// The selection of text on one page. A long press selects the character under it, or the stored
/// highlight there, and a drag that follows extends the selection; once it is let go the
/// highlight menu floats over it and either end can be dragged. A tap elsewhere ends it. What the
/// user chooses goes to the delegate, the page.
class BookLabelController : public QObject
{
public:
    /// Belongs to the view.
    static BookLabelController *bookLabelControllerRenderredAtView(BookLabelCTView *view);

    /// Installs the gestures on the page that holds the view.
    void attachToVC(QWidget *page);
    /// Removes the gestures and any selection.
    void invalidate();

    BookLabelControllerDelegate *delegate = nullptr;

    bool isEditing() const { return m_selection.has_value(); }
    /// Page-relative.
    const std::optional<HighLightItem> &selection() const { return m_selection; }
    /// Null while no menu shows.
    BookLabelSelectedMenuView *menuView() const;

    /// In the view's coordinates.
    void triggerEditModeAtLocation(QPointF point);
    void exitEditMode();

private:
    enum class End { None, Start, Finish };

    explicit BookLabelController(BookLabelCTView *view);

    QPointF toView(QPointF pointInPage) const;
    /// A selection of new text, as against a stored label picked for its menu: only that one has
    /// handles and can be extended.
    bool hasFreshSelection() const
    {
        return m_selection && m_selection->highLightType != HighLightType::Stored;
    }
    std::optional<HighLightItem> storedItemAt(qsizetype character) const;
    void select(const HighLightItem &item);
    void showHandles();
    void extendTo(QPointF point);
    End endNear(QPointF point) const;
    void moveEnd(QPointF point);
    void showMenu();
    void hideMenu();
    void menuAction(LabelMenuChoice choice);
    void takeNote();

    QPointer<BookLabelCTView> m_view;
    QPointer<QWidget> m_page;
    QList<QPointer<Gesture>> m_gestures;
    std::optional<HighLightItem> m_selection;
    TextRange m_anchor;
    End m_draggedEnd = End::None;
    QPointer<BookLabelSelectedMenuView> m_menu;
    QPointer<QWidget> m_handles;
};

} // namespace ql
