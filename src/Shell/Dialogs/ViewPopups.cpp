/*
 * Shows a view in a Popup, in one of two independent slots: one for pop-ups that fade and one for
 * those that slide. While a slot holds an open pop-up, another view offered to it is deleted, but
 * the view already showing is left alone. A closing pop-up no longer counts as open, so the next
 * can come in while it leaves. A hide call acts only on the view now in its slot, so a late call
 * for an earlier view does nothing.
 */
#include "Shell/Dialogs/Popup.h"
#include "Shell/Dialogs/ViewUtils.h"

#include <QTimer>

namespace ql {

namespace {

constexpr int fadeMs = 500;
constexpr int slideMs = 250;
// Both sides of an axis together mean the middle of that axis: 1 | 2 is 3, 4 | 8 is 12, and the
// two combined are 15, ViewUtilsDirectionCenter.
constexpr unsigned verticalCentre = ViewUtilsDirectionTop | ViewUtilsDirectionBottom;
constexpr unsigned horizontalCentre = ViewUtilsDirectionLeading | ViewUtilsDirectionTrailing;

QPointer<Popup> fadingPopup;
QPointer<Popup> slidingPopup;

bool isOpen(const Popup *popup)
{
    return popup && !popup->isClosing();
}

} // namespace

bool ViewUtils::showPopupWithViewWithTimeoutIntervalAlignmentCanMaskViewRespond(QWidget *view,
                                                                                int timeoutSeconds,
                                                                                unsigned alignment,
                                                                                MaskTap maskTap)
{
    if (!view)
        return false;
    if (isOpen(fadingPopup)) {
        if (fadingPopup->view() != view)
            view->deleteLater();
        return false;
    }

    auto *popup = new Popup(view, {.alignment = alignment, .durationMs = fadeMs});
    const auto close = [popup] { popup->close(); };
    if (maskTap == MaskTap::Closes)
        popup->onMaskTap = close;
    // A negative timeout is raised to 0 and closes the pop-up once the event loop runs again. The
    // pop-up is the timer's context, so the call is cancelled if it is deleted earlier.
    if (timeoutSeconds != 0)
        QTimer::singleShot(std::chrono::seconds(std::max(0, timeoutSeconds)), popup, close);
    fadingPopup = popup;
    return true;
}

void ViewUtils::hidePopupWithViewWithAnimation(QWidget *view, Animated animated)
{
    if (fadingPopup && fadingPopup->view() == view)
        fadingPopup->close(animated);
}

bool ViewUtils::canPushPopupView()
{
    return !isOpen(slidingPopup);
}

void ViewUtils::
    pushPopupViewFromDirectionToDirectionRemoveToDirectionCanMaskViewRespondWithAnimation(
        QWidget *view, ViewUtilsDirection from, ViewUtilsDirection to, ViewUtilsDirection removeTo,
        MaskTap maskTap, Animated animated)
{
    if (!view)
        return;
    if (!canPushPopupView()) {
        if (slidingPopup->view() != view)
            view->deleteLater();
        return;
    }

    // A target with no horizontal side is centred across the window and spans it; any other is
    // centred vertically. Bottom gives 2 | 12 = 14, and Leading gives 4 | 3 = 7.
    const bool restsAtTopOrBottom = !(to & horizontalCentre);
    auto *popup =
        new Popup(view, {.alignment = to | (restsAtTopOrBottom ? horizontalCentre : verticalCentre),
                         .side = from,
                         .durationMs = animated == Animated::Yes ? slideMs : 0,
                         .spansWidth = restsAtTopOrBottom});
    // A tap sends the view towards removeTo, whereas a hide call names its own direction.
    if (maskTap == MaskTap::Closes)
        popup->onMaskTap = [popup, removeTo] { popup->close(Animated::Yes, removeTo); };
    slidingPopup = popup;
}

void ViewUtils::hidePopupWithViewToDirectionWithAnimation(QWidget *view,
                                                          ViewUtilsDirection direction,
                                                          Animated animated)
{
    if (slidingPopup && slidingPopup->view() == view)
        slidingPopup->close(animated, direction);
}

} // namespace ql
