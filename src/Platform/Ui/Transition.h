#pragma once

#include "Platform/Ui/Animator.h"

class QWidget;

namespace ql {

/// Moves one screen on or off the top of another, keeping the pointer away from both meanwhile.
class Transition
{
public:
    enum class Style { None, SlideFromRight, SlideFromBottom, Fade };
    enum class Direction { In, Out };

    /// `upper` and `lower` are siblings that fill their parent; `lower` may be null.
    void run(Style style, Direction direction, QWidget *upper, QWidget *lower, Animator::Done done);

    /// Ends the running transition at once, and any that its completion starts.
    void finish();

    bool isRunning() const { return m_animator.isRunning(); }

private:
    Animator m_animator;
};

} // namespace ql
