/*
 * Runs the selection of text on a page, from the gestures to the choice in the menu. Gesture
 * points arrive in page coordinates, are turned into view coordinates and then into characters,
 * and every change of the selection goes through select(), which repaints the highlight and the
 * pins. m_selection is the state that the rest hangs on: while it is set, drags and taps are taken
 * here, and exitEditMode() clears it together with the menu, the pins and the highlight. The
 * delegate decides whether a selection may start and carries out what the menu offers.
 */
#include "PageEngine/Labels/BookLabelController.h"

#include "Foundation/Reader/BookReaderSetting.h"
#include "PageEngine/Labels/BookLabelSelectedMenuView.h"
#include "PageEngine/Labels/NoteEditor.h"
#include "PageEngine/Pages/BookLabelCTView.h"
#include "Platform/Core/Queues.h"
#include "Platform/Ui/Gestures.h"

#include <QLineF>
#include <QPainter>

namespace ql {

namespace {

constexpr QColor selectionColor(0x3D, 0x8B, 0xF2, 0x50);
constexpr QColor handleColor(0x3D, 0x8B, 0xF2);
constexpr qreal knobRadius = 5;
/// How near to an end of the selection a drag must start to move that end.
constexpr qreal endReach = 28;
constexpr int menuGap = 8;

/// The two ends of a fresh selection, drawn as pins that show where to drag. It lets every press
/// through to the page.
class SelectionHandles : public QWidget
{
public:
    explicit SelectionHandles(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setEnds(const QList<QRectF> &rects)
    {
        // In this widget's own coordinates, in reading order: the first rectangle gets the start
        // pin and the last one the end pin.
        m_rects = rects;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_rects.isEmpty())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF first = m_rects.first();
        const QRectF last = m_rects.last();
        painter.setPen(QPen(handleColor, 2));
        painter.drawLine(first.topLeft(), first.bottomLeft());
        painter.drawLine(last.topRight(), last.bottomRight());
        painter.setPen(Qt::NoPen);
        painter.setBrush(handleColor);
        painter.drawEllipse(first.topLeft() - QPointF(0, knobRadius), knobRadius, knobRadius);
        painter.drawEllipse(last.bottomRight() + QPointF(0, knobRadius), knobRadius, knobRadius);
    }

private:
    QList<QRectF> m_rects;
};

// Projects the point onto the segment and holds the share to 0..1, so that past an end the
// distance is to that end. From (3, 30) to the segment (0, 0)-(0, 20) the share is 600 / 400 =
// 1.5, held to 1, and the distance is about 10.4. A segment of no length counts as a point.
qreal distanceToSegment(QPointF point, QLineF segment)
{
    const QPointF along = segment.p2() - segment.p1();
    const qreal squaredLength = QPointF::dotProduct(along, along);
    const qreal share =
        squaredLength > 0
            ? std::clamp(QPointF::dotProduct(point - segment.p1(), along) / squaredLength, 0.0, 1.0)
            : 0.0;
    return QLineF(point, segment.p1() + share * along).length();
}

} // namespace

BookLabelController::BookLabelController(BookLabelCTView *view)
    : QObject(view)
    , m_view(view)
{}

BookLabelController *BookLabelController::bookLabelControllerRenderredAtView(BookLabelCTView *view)
{
    return new BookLabelController(view);
}

BookLabelSelectedMenuView *BookLabelController::menuView() const
{
    return m_menu;
}

void BookLabelController::attachToVC(QWidget *page)
{
    // Clears what an earlier call installed, so that attaching again does not leave two sets of
    // gestures.
    invalidate();
    m_page = page;

    auto *longPress = new LongPressGesture(page);
    longPress->onBegan = [this](QPointF point) {
        // Ends the old selection first, so the delegate hears of its end before it is asked about
        // a new one.
        if (isEditing())
            exitEditMode();
        triggerEditModeAtLocation(toView(point));
    };
    longPress->onMoved = [this](QPointF point) { extendTo(toView(point)); };
    longPress->onEnded = [this](QPointF) { showMenu(); };

    auto *pan = new PanGesture(page);
    pan->shouldReceive = [this](QPointF) { return isEditing(); };
    pan->shouldBegin = [this](const Pan &pan) {
        m_draggedEnd = endNear(toView(pan.start()));
        if (m_draggedEnd != End::None)
            hideMenu();
        // Begins even when neither end is near; moveEnd() then does nothing, and the menu stays
        // where it is.
        return true;
    };
    pan->onChanged = [this](const Pan &pan) { moveEnd(toView(pan.position)); };
    pan->onEnded = [this](const Pan &) {
        // The menu was hidden only if an end was taken, so only then does it come back, placed
        // anew for the changed range.
        if (std::exchange(m_draggedEnd, End::None) != End::None)
            showMenu();
    };

    auto *tap = new TapGesture(page, [this](QPointF) { exitEditMode(); });
    tap->shouldReceive = [this](QPointF) { return isEditing(); };

    m_gestures = {longPress, pan, tap};
}

void BookLabelController::invalidate()
{
    if (isEditing())
        exitEditMode();
    // A gesture that has already been destroyed reads as null here, and deleting null does
    // nothing.
    for (const QPointer<Gesture> &gesture : std::as_const(m_gestures))
        delete gesture.data();
    m_gestures.clear();
    m_page = nullptr;
}

QPointF BookLabelController::toView(QPointF pointInPage) const
{
    return m_view && m_page ? m_view->mapFrom(m_page, pointInPage) : pointInPage;
}

std::optional<HighLightItem> BookLabelController::storedItemAt(qsizetype character) const
{
    // Where stored highlights overlap, the first in the list wins.
    for (const HighLightItem &item : m_view->userLabelHighlights()) {
        if (item.highLightType == HighLightType::Stored && item.range.contains(character))
            return item;
    }
    return std::nullopt;
}

void BookLabelController::triggerEditModeAtLocation(QPointF point)
{
    // Asked before anything changes, so a refusal leaves no selection behind.
    if (!m_view || !delegate || !delegate->bookLabelControllerShouldEnterEditMode())
        return;
    const TextRange character = m_view->ctvLines().nearestCharacter(point);
    if (character.isEmpty())
        return;
    // The fixed point of the drag that may follow. extendTo() starts from it each time and not
    // from the last range, so the selection can shrink and flip: from character 10, a drag to 14
    // selects 10 to 14, and one back to 7 selects 7 to 10.
    m_anchor = character;
    if (const std::optional<HighLightItem> stored = storedItemAt(character.location)) {
        select(*stored);
        return;
    }
    select({.range = character,
            .itemColor = BookLabelColor::initWithColor(selectionColor),
            .highLightType = HighLightType::Selection});
}

void BookLabelController::select(const HighLightItem &item)
{
    m_selection = item;
    // Only the copy on show takes the selection colour. m_selection keeps the item's own, which
    // showMenu() needs to mark the colour of a stored label.
    HighLightItem shown = item;
    shown.itemColor = BookLabelColor::initWithColor(selectionColor);
    m_view->setMovingHighlight(shown);
    showHandles();
}

void BookLabelController::showHandles()
{
    if (!hasFreshSelection() || !m_view || !m_page) {
        delete m_handles.data();
        return;
    }
    if (!m_handles)
        m_handles = new SelectionHandles(m_page);
    // The pins reach a little past the text column, so they lie over the page around it.
    const QRect column(m_view->mapTo(m_page, QPoint()), m_view->size());
    // The overlay is 10 wider than the column on each side, so the rectangles below are shifted by
    // the same 10 to stay over their text.
    m_handles->setGeometry(
        column.adjusted(-2 * knobRadius, -2 * knobRadius, 2 * knobRadius, 2 * knobRadius));
    QList<QRectF> rects = m_view->ctvLines().rectsForRange(m_selection->range);
    for (QRectF &rect : rects)
        rect.translate(2 * knobRadius, 2 * knobRadius);
    // The cast holds because m_handles is only ever given a SelectionHandles, a few lines above.
    static_cast<SelectionHandles *>(m_handles.data())->setEnds(rects);
    m_handles->show();
    m_handles->raise();
    // Raising the pins has put them over an open menu, so the menu goes back on top.
    if (m_menu)
        m_menu->raise();
}

void BookLabelController::extendTo(QPointF point)
{
    if (!m_view || !hasFreshSelection())
        return;
    const TextRange character = m_view->ctvLines().nearestCharacter(point);
    if (character.isEmpty())
        return;
    HighLightItem item = *m_selection;
    item.range = m_anchor.united(character);
    select(item);
}

BookLabelController::End BookLabelController::endNear(QPointF point) const
{
    if (!m_view || !hasFreshSelection())
        return End::None;
    const QList<QRectF> rects = m_view->ctvLines().rectsForRange(m_selection->range);
    if (rects.isEmpty())
        return End::None;
    // Each end is a pin: a stem along the line and a knob, above the first line and below the last.
    const QRectF first = rects.first();
    const QRectF last = rects.last();
    const qreal toStart = distanceToSegment(
        point, {first.topLeft() - QPointF(0, 2 * knobRadius), first.bottomLeft()});
    const qreal toFinish = distanceToSegment(
        point, {last.topRight(), last.bottomRight() + QPointF(0, 2 * knobRadius)});
    if (std::min(toStart, toFinish) > endReach)
        return End::None;
    // On a short selection both ends can be within reach; the nearer one moves, and the start on a
    // tie.
    return toStart <= toFinish ? End::Start : End::Finish;
}

void BookLabelController::moveEnd(QPointF point)
{
    if (m_draggedEnd == End::None || !m_selection)
        return;
    const TextRange character = m_view->ctvLines().nearestCharacter(point);
    if (character.isEmpty())
        return;
    HighLightItem item = *m_selection;
    const TextRange range = item.range;
    // The dragged end stops one character short of the other, so the range never turns empty or
    // backwards. With 10 up to but not including 15, dragging the start to 20 gives min(20, 14)
    // and leaves 14 to 15; dragging the finish to character 3 gives max(4, 11) and leaves 10 to
    // 11.
    item.range =
        m_draggedEnd == End::Start
            ? TextRange::between(std::min(character.location, range.end() - 1), range.end())
            : TextRange::between(range.location, std::max(character.end(), range.location + 1));
    select(item);
}

void BookLabelController::showMenu()
{
    if (!m_selection || !m_page || !m_view)
        return;
    hideMenu();
    // A stored label shows its own colour as the current one; new text shows the reader's default.
    const int colorType =
        m_selection->highLightType == HighLightType::Stored
            ? m_selection->itemColor.bookLabelColorType
            : BookReaderSetting::sharedBookReaderSetting().bookLabelDefaultColorType;
    m_menu = new BookLabelSelectedMenuView(m_selection->highLightType, colorType, m_page);
    m_menu->onAction = [this](LabelMenuChoice choice) { menuAction(choice); };

    const QRectF selected =
        m_view->rectForContentRange(m_selection->range).translated(m_view->mapTo(m_page, QPoint()));
    const QSize size = m_menu->sizeHint();
    // Centred on the selection but kept menuGap from the page's sides. The inner max is for a menu
    // wider than the page, since std::clamp needs an upper bound that is not below the lower one.
    const int x = std::clamp(int(selected.center().x()) - size.width() / 2, menuGap,
                             std::max(menuGap, m_page->width() - size.width() - menuGap));
    // Above the selection if there is room, else below it, else in the middle of the page. For a
    // menu 50 high on a page of 600, a selection from 100 puts it at 42; one from 40 to 60 gives
    // -18, so it goes below, at 68; one from 20 to 580 has room on neither side, so it lands at
    // 275.
    int y = int(selected.top()) - size.height() - menuGap;
    if (y < menuGap)
        y = int(selected.bottom()) + menuGap;
    if (y + size.height() > m_page->height() - menuGap)
        y = (m_page->height() - size.height()) / 2;
    m_menu->setGeometry(x, y, size.width(), size.height());
    m_menu->show();
    m_menu->raise();
}

void BookLabelController::hideMenu()
{
    delete m_menu.data();
}

void BookLabelController::menuAction(LabelMenuChoice choice)
{
    if (!m_selection || !delegate)
        return;
    // A note needs an editor first, so this choice is not passed on; the delegate gets the
    // finished label from takeNote().
    if (choice == LabelMenuChoice(LabelMenuAction::Note)) {
        takeNote();
        return;
    }
    HighLightItem item = *m_selection;
    delegate->bookLabelSelectedMenuViewDidSelectContentHighLightItemItem(
        delegate->contentOfHighLightItem(item), item, choice);
    // Only a colour keeps the selection; any other choice ends it here.
    const auto *colour = std::get_if<LabelMenuColour>(&choice);
    if (!colour) {
        exitEditMode();
        return;
    }
    // The menu stays, so that the user sees the colour taken and may take another.
    m_selection = item;
    if (m_menu)
        m_menu->setCurrentColorType(colour->colorType);
}

void BookLabelController::takeNote()
{
    // Both are read before exitEditMode(), which clears the selection they come from.
    const BookLabelPtr label = delegate->bookLabelOfHighLightItem(*m_selection);
    const QString quote = delegate->contentOfHighLightItem(*m_selection);
    exitEditMode();
    if (!label)
        return;
    // The delegate is checked again when the note arrives, since it may have been cleared while
    // the editor was open.
    NoteEditor::edit(quote, label->labelContent, whileAlive(this, [this, label](QString note) {
                         label->labelContent = note;
                         if (delegate)
                             delegate->bookLabelControllerAddBookLabel(label);
                     }));
}

void BookLabelController::exitEditMode()
{
    hideMenu();
    m_selection.reset();
    m_draggedEnd = End::None;
    delete m_handles.data();
    if (m_view)
        m_view->setMovingHighlight(std::nullopt);
    // Told last, when isEditing() is already false, and also when there was no selection to end.
    if (delegate)
        delegate->bookLabelControllerDidExitEditMode();
}

} // namespace ql
