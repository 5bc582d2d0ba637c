#pragma once

/// The timer that blanks and locks the screen when the user does nothing. Main thread only.
namespace ql::IdleTimer {

/// Asks the desktop's screen saver to hold off, or lets it run again. It never waits for the
/// answer, and without a session bus it only remembers the wish.
void setDisabled(bool disabled);
bool isDisabled();

} // namespace ql::IdleTimer
