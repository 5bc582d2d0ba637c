#pragma once

#include "Platform/Ui/Overlay.h"

namespace ql {

class Button;

/// Dims every screen outside the reader while night reading is on. Everything beneath keeps
/// working; a button in the corner ends night mode. It starts hidden: show() and hide() it.
class DarkModeView : public Overlay
{
public:
    static DarkModeView &instance();

    void updateContent();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    DarkModeView();

    void removeButtonTapped();

    /// A sibling, since the children of an overlay that lets input through get none.
    Button *m_removeButton;
};

} // namespace ql
