#pragma once

namespace ql::ViewUtils {

/// A grey turning arc in the middle of the window, for the moment before read-aloud is heard. It
/// lets every press through; a second show while it turns does nothing.
void showWhiteActivityIndicator();
/// Does nothing while none shows.
void hideWhiteActivityIndicator();

} // namespace ql::ViewUtils
