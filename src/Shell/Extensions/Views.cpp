/*
 * Adds taps, keyboard avoidance and text measuring to plain widgets. Hiding the keyboard is built
 * on the tap callback, and scrolling an input into view is built on followKeyboard(), which turns
 * changes of the keyboard's rectangle into a covered height.
 */
#include "Shell/Extensions/Views.h"

#include "Platform/Ui/Gestures.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace ql {

namespace {

constexpr auto tapName = "addTagEvenBlock";
constexpr int gapAboveKeyboard = 10;

} // namespace

void addTagEvenBlock(QWidget *widget, std::function<void()> callback)
{
    // The object name marks the gesture made here, and the cast relies on no other child using
    // that name. Only direct children count, so a nested widget's own tap is not taken over.
    auto *tap = static_cast<TapGesture *>(
        widget->findChild<QObject *>(tapName, Qt::FindDirectChildrenOnly));
    if (!tap) {
        tap = new TapGesture(widget);
        tap->setObjectName(tapName);
    }
    tap->onTap = [callback = std::move(callback)](QPointF) { callback(); };
}

void hideKeyboardWithOutTapTextFiledAndTextView(QWidget *widget, const QList<QWidget *> &inputs)
{
    // This takes the widget's single tap callback, replacing one set earlier. The input pointers
    // are kept, so the inputs must outlive it.
    addTagEvenBlock(widget, [inputs] {
        for (QWidget *input : inputs)
            input->clearFocus();
    });
}

void followKeyboard(const QWidget *owner, std::function<void(int)> callback)
{
    const QInputMethod *method = QGuiApplication::inputMethod();
    const auto report = [method, owner, callback = std::move(callback)] {
        // Only the overlap with the window counts: a keyboard from y = 500 down in a window 800
        // high covers 300.
        const QRect covered = method->keyboardRectangle().toRect() & owner->window()->rect();
        callback(method->isVisible() ? covered.height() : 0);
    };
    // Nothing is reported at registration, only from the next change on. The connection ends with
    // the owner.
    QObject::connect(method, &QInputMethod::keyboardRectangleChanged, owner, report);
}

void registerForKeyboardNotificationsWithScrollView(QScrollArea *area,
                                                    const QList<QWidget *> &inputs)
{
    followKeyboard(area, [area, inputs](int coveredHeight) {
        QScrollBar *bar = area->verticalScrollBar();
        const auto editing = std::ranges::find_if(inputs, &QWidget::hasFocus);
        if (coveredHeight == 0 || editing == inputs.end()) {
            bar->setValue(0);
            return;
        }
        // The position already reflects the current scroll, so the bar's value is added back. With
        // the bar at 40, a window of 800, 300 covered and the input's bottom at 600, the limit is
        // 490 and the bar goes to 150.
        const int bottom = (*editing)->mapTo(area->window(), (*editing)->rect().bottomLeft()).y();
        const int limit = area->window()->height() - coveredHeight - gapAboveKeyboard;
        const int wanted = std::max(0, bar->value() + bottom - limit);
        // setValue() stops at the maximum, so the range is widened first when the content is too
        // short to scroll that far.
        bar->setMaximum(std::max(bar->maximum(), wanted));
        bar->setValue(wanted);
    });
}

int sizeWithContent(const QLabel &label)
{
    // The height of 0 is no limit; wrapped text extends the rectangle downwards.
    return label.fontMetrics()
        .boundingRect(0, 0, label.width(), 0, Qt::TextWordWrap, label.text())
        .height();
}

int widthWithContent(const QLabel &label)
{
    return label.fontMetrics().horizontalAdvance(label.text()) + 1;
}

void setAutoHeightWithContent(QLabel &label)
{
    label.resize(label.width(), sizeWithContent(label));
}

} // namespace ql
