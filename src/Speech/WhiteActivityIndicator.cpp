/*
 * Keeps at most one grey spinner on a pass-through overlay; show and hide share a single guarded
 * pointer to it.
 */
#include "Speech/WhiteActivityIndicator.h"

#include "Platform/Ui/Overlay.h"
#include "Shell/Controls/ActivityIndicator.h"

#include <QGridLayout>
#include <QPointer>

namespace ql {

namespace {

constexpr int diameter = 36;

// A QPointer goes null by itself once its overlay is destroyed, so a show after that builds a new
// one instead of returning early.
QPointer<Overlay> &shown()
{
    static QPointer<Overlay> overlay;
    return overlay;
}

} // namespace

void ViewUtils::showWhiteActivityIndicator()
{
    if (shown())
        return;
    auto *overlay = new Overlay(Overlay::Level::Progress, Overlay::Input::PassThrough);
    auto *layout = new QGridLayout(overlay);
    layout->addWidget(new ActivityIndicator(diameter, Qt::gray), 0, 0, Qt::AlignCenter);
    overlay->setAccessibleName("朗读准备中");
    shown() = overlay;
}

void ViewUtils::hideWhiteActivityIndicator()
{
    if (Overlay *overlay = shown())
        overlay->remove();
    shown() = nullptr;
}

} // namespace ql
