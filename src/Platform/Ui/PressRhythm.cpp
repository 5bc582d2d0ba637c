#include "Platform/Ui/PressRhythm.h"

#include <algorithm>

namespace ql {

void PressRhythm::pressed(Time at)
{
    std::shift_right(m_presses.begin(), m_presses.end(), 1);
    m_presses.front() = at;
}

std::optional<PressRhythm::Time> PressRhythm::quietFrom() const
{
    // The longer of the last two beats, so that a rhythm that wavers a little is still one.
    Duration beat{0};
    for (size_t later = 0; later + 1 < m_presses.size(); ++later) {
        if (!m_presses[later] || !m_presses[later + 1])
            break;
        const auto apart =
            std::chrono::duration_cast<Duration>(*m_presses[later] - *m_presses[later + 1]);
        if (apart > longestBeat)
            break;
        beat = std::max(beat, apart);
    }
    if (beat == Duration{0})
        return std::nullopt;
    return *m_presses.front() + std::clamp(beat * 3 / 2, shortestQuiet, longestBeat);
}

} // namespace ql
