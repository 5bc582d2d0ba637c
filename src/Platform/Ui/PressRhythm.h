#pragma once

#include <array>
#include <chrono>
#include <optional>

namespace ql {

/// The beat of the user's last presses, wherever they landed. A reader who turns pages in a steady
/// rhythm goes on in it for a while after something new comes up under the finger: a control that
/// spends money waits until that rhythm has fallen quiet.
class PressRhythm
{
public:
    using Time = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::milliseconds;

    /// Presses further apart than this are no rhythm; it is also the longest wait for one to end.
    static constexpr Duration longestBeat{4000};
    static constexpr Duration shortestQuiet{1000};

    void pressed(Time at);

    /// When the presses so far will have been quiet for longer than their beat: one and a half
    /// beats after the last, within the bounds above. None after a lone press, since one press
    /// has no beat, and a reader who turns a page now and then may buy as soon as the price stands.
    std::optional<Time> quietFrom() const;

    std::optional<Time> lastPress() const { return m_presses.front(); }

private:
    /// The latest first.
    std::array<std::optional<Time>, 3> m_presses;
};

} // namespace ql
