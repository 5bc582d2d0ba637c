/*
 * Covers the window with a dark card that holds a spinner and, where one is given, a text. The
 * calls that show it differ in text, input mode and time limit, and all go through showProgress(),
 * which takes down the current overlay before it makes the next. Hiding, delayed hiding and the
 * query all work on the one shared pointer to that overlay.
 */
#include "Shell/Dialogs/ViewUtils.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Animator.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Overlay.h"
#include "Shell/Controls/ActivityIndicator.h"
#include "Shell/Controls/Panels.h"

#include <QTimer>
#include <QVBoxLayout>

namespace ql {

namespace {

constexpr int fadeMs = 250;
constexpr int padding = 24;

QPointer<Overlay> progressView;

void showProgress(const QString &text, Overlay::Input input)
{
    // Has to be read before the hide below clears the pointer. A replacement appears at full
    // opacity, without a second fade.
    const bool replaces = progressView;
    ViewUtils::hideProgressView();
    progressView = new Overlay(Overlay::Level::Progress, input);

    auto *panel = new Card(nullptr, Look::withAlpha(Qt::black, 0.78));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(12);
    column->addWidget(new ActivityIndicator(36, Qt::white), 0, Qt::AlignHCenter);
    if (!text.isEmpty())
        column->addWidget(new Label(localized(text), 14, Qt::white), 0, Qt::AlignHCenter);
    (new QVBoxLayout(progressView))->addWidget(panel, 0, Qt::AlignCenter);

    // Fading in keeps a wait that ends at once from flashing.
    if (!replaces) {
        setOpacity(panel, 0);
        fadeTo(panel, 1, fadeMs);
    }
}

} // namespace

void ViewUtils::showProgressView()
{
    showProgress({}, Overlay::Input::Modal);
}

void ViewUtils::showProgressViewWithText(const QString &text)
{
    showProgress(text, Overlay::Input::Modal);
}

void ViewUtils::showProgressViewWithDelay(double seconds)
{
    showProgressView();
    // The overlay is the timer's context, so its deletion cancels the hide; the comparison covers
    // one that was replaced but still exists. An earlier delay thus cannot hide a later overlay.
    QTimer::singleShot(qRound(seconds * 1000), progressView, [shown = progressView] {
        if (shown == progressView)
            hideProgressView();
    });
}

void ViewUtils::showProgressViewCanRespond()
{
    showProgress({}, Overlay::Input::PassThrough);
}

void ViewUtils::hideProgressView()
{
    if (progressView)
        progressView->remove();
    // Cleared here rather than by the overlay's deletion, so that isProgressViewShown() is false
    // as soon as this returns.
    progressView.clear();
}

bool ViewUtils::isProgressViewShown()
{
    return !progressView.isNull();
}

} // namespace ql
