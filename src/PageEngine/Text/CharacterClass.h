#pragma once

#include <QtGlobal>

namespace ql {

/// How a character behaves at the end of a line and in justification.
enum class CharacterClass : quint8 {
    /// Part of a word or a number, which is neither broken nor spread.
    Letter = 1,
    /// A line may break, and justification may add room, on either side.
    Ideograph,
    /// A bracket or quote that cannot end a line. The left of its square is empty.
    Opening,
    /// A stop, bracket or quote that cannot begin a line. The right of its square is empty.
    Closing,
    /// Cannot begin a line, and fills its square.
    NonStarter,
    /// May begin a line, but a pair stays together.
    Dash,
    Blank,
    LineFeed,
};

CharacterClass characterClass(char32_t character);

/// Whether the character only modifies the one before it, as accents and emoji modifiers do.
bool extendsCluster(char32_t character);

} // namespace ql
