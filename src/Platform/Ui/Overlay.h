#pragma once

#include <QWidget>

namespace ql {

/// A widget that covers the whole window above the screens and follows its size. It is shown from
/// its construction until remove().
class Overlay : public QWidget
{
public:
    /// From the back to the front.
    enum class Level { Prompt, Popup, Launch, Alert, Progress, Toast, Shade };

    enum class Input {
        /// Takes the pointer and the keys.
        Modal,
        /// Lets everything through; its children get nothing either.
        PassThrough,
    };

    explicit Overlay(Level level, Input input = Input::Modal);

    Level level() const { return m_level; }
    bool isModal() const { return !testAttribute(Qt::WA_TransparentForMouseEvents); }

    /// Stops taking input, for the time that it needs to animate away.
    void letInputThrough();

    /// While on, a press on the overlay does nothing, not even at its release after the hold has
    /// ended, and turning it on ends a press in progress without a click. For an overlay whose
    /// first tap may buy something, until it has fully come in: no tap that was meant for the
    /// screen below may choose in it.
    void holdPresses(bool holds);

    /// Hides the overlay at once and deletes it later.
    void remove();

    /// What Esc does while this is the front modal overlay.
    virtual void goBack() {}

private:
    Level m_level;
};

} // namespace ql
