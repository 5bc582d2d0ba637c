#pragma once

#include "Platform/Core/NotificationCenter.h"
#include "Platform/Ui/Screen.h"

#include <QStringList>

#include <functional>

namespace ql {

struct Error;

/// Posted for every toast and prompt. The object is its text.
inline constexpr NotificationName kToastShownNotification("kToastShownNotification");

/// A side of the window. One vertical and one horizontal value combine into a place.
enum ViewUtilsDirection : unsigned {
    ViewUtilsDirectionTop = 1,
    ViewUtilsDirectionBottom = 2,
    ViewUtilsDirectionLeading = 4,
    ViewUtilsDirectionTrailing = 8,
    ViewUtilsDirectionCenter = 15,
};

/// What a tap beside a pop-up, or Esc, does.
enum class MaskTap { Ignored, Closes };

/// The passing things that any screen can lay over the window. Every text is converted to the
/// chosen script here. A request that is dropped never calls its completion. A completion can
/// outlive its screen, so one that captures it is wrapped in whileAlive(). Main thread only.
namespace ViewUtils {

/// A toast stays two seconds, low in the window; a prompt three, higher up. Each replaces the
/// other.
inline constexpr int toastLifetimeMs = 2000;
void showToast(const QString &text);
void showPrompt(const QString &text);
void showErrorTip(const Error &error);

/// All but the last block the window until hideProgressView() or the given time.
void showProgressView();
void showProgressViewWithText(const QString &text);
void showProgressViewWithDelay(double seconds);
void showProgressViewCanRespond();
void hideProgressView();
bool isProgressViewShown();

using IndexCompletion = std::function<void(int index)>;

/// What a sheet's rows do.
enum class SheetRows {
    Choose,
    /// Buy something: a tap that began before the sheet had fully come in, or in the moment
    /// after, picks no row, so that taps meant for the screen below cannot buy.
    Buy,
};

/// One sheet at a time. Cancelling reports the number of titles. The completion is dropped if the
/// presenter has gone meanwhile.
void showActionSheetTitlesInViewControllerCompleteBlock(const QStringList &titles,
                                                        const QObject *presenter,
                                                        IndexCompletion completion,
                                                        SheetRows rows = SheetRows::Choose);

/// A notice with one button. It shows even over another alert.
void showAlertWithMessage(const QString &message);

/// The button that answered an alert. Esc answers the cancel button, or the only one.
enum class AlertButton { Cancel, Confirm };
using AlertCompletion = std::function<void(AlertButton)>;

/// These three show one alert at a time. An empty title leaves its button out.
void showAlertWithMessageConfirmBlock(const QString &message, AlertCompletion completion);
void showAlertWithMessageConfirmBtnTitleCancelBtnTitleAlertTitleConfirmBlock(
    const QString &message, const QString &confirmTitle, const QString &cancelTitle,
    const QString &title, AlertCompletion completion);
void showAlertWithOneTextFieldWithMessageConfirmBlock(
    const QString &message, std::function<void(const QString &)> completion);

/// Fades the view in over a mask, at its preferred size; a timeout of 0 means none. The pop-up owns
/// the view from this call on: it is deleted when hidden, or when another is showing, which gives
/// false.
bool showPopupWithViewWithTimeoutIntervalAlignmentCanMaskViewRespond(QWidget *view,
                                                                     int timeoutSeconds,
                                                                     unsigned alignment,
                                                                     MaskTap maskTap);
void hidePopupWithViewWithAnimation(QWidget *view, Animated animated);

/// The same for a view that slides in. One that rests at the top or the bottom spans the window.
bool canPushPopupView();
void pushPopupViewFromDirectionToDirectionRemoveToDirectionCanMaskViewRespondWithAnimation(
    QWidget *view, ViewUtilsDirection from, ViewUtilsDirection to, ViewUtilsDirection removeTo,
    MaskTap maskTap, Animated animated);
void hidePopupWithViewToDirectionWithAnimation(QWidget *view, ViewUtilsDirection direction,
                                               Animated animated);

} // namespace ViewUtils

/// The large toast in the middle of the window, which stays until a second after its last text.
namespace NewlyViewUtils {

void showBigToast(const QString &text);
void hideBigToastImmediately();

} // namespace NewlyViewUtils

} // namespace ql
