/*
 * Sorts characters by a chain of tests and remembers the answers for the basic plane in one table
 * that all threads share. The first match wins, so narrow sets stand before the broad ranges that
 * contain them. Whether a character joins the one before it is a separate test, made without the
 * table.
 */
#include "PageEngine/Text/CharacterClass.h"

#include <QChar>

#include <array>
#include <atomic>
#include <string_view>

namespace ql {

namespace {

constexpr char32_t planeSize = 0x10000;
constexpr CharacterClass unknown{};

CharacterClass classify(char32_t character)
{
    const auto isOneOf = [character](std::u32string_view set) {
        return set.find(character) != set.npos;
    };
    const auto isBetween = [character](char32_t first, char32_t last) {
        return character >= first && character <= last;
    };

    // Nothing in this range is in a set below, so testing it first spares common ideographs the
    // searches.
    if (isBetween(0x3400, 0xD7FF))
        return CharacterClass::Ideograph;
    // QChar::isSpace() also accepts a newline, so this must come before the blank test.
    if (isOneOf(U"\n\r\v\f\u0085\u2028\u2029"))
        return CharacterClass::LineFeed;
    if (isOneOf(U"\u00A0\u202F") || isBetween(U'０', U'９'))
        return CharacterClass::Letter;
    if (QChar::isSpace(character) || character < 0x20 || isOneOf(U"\u200B\uFEFF"))
        return CharacterClass::Blank;
    if (isOneOf(U"“‘（《〈【「『〔［｛〖〘〝﹙﹛﹝"))
        return CharacterClass::Opening;
    // The stop 。 is U+3002, inside the range 0x2E80 to 0x33FF below; matching here first keeps it
    // Closing.
    if (isOneOf(U"，。、；：！？．”’）》〉】」』〕］｝〗〙〞﹚﹜﹞﹐﹑﹒﹔﹕﹖﹗︰"))
        return CharacterClass::Closing;
    if (isOneOf(U"…‥⋯～·・‧々ー％‰℃ぁぃぅぇぉっゃゅょァィゥェォッャュョ"))
        return CharacterClass::NonStarter;
    if (isOneOf(U"—―─"))
        return CharacterClass::Dash;
    // Arrows and symbols, the East Asian blocks, full-width forms, emoji and the rare ideographs.
    if (isBetween(0x2190, 0x2BFF) || isBetween(0x2E80, 0x33FF) || isBetween(0xE000, 0xFAFF)
        || isBetween(0xFE10, 0xFE6F) || isBetween(0xFF00, 0xFFFF) || isBetween(0x1F000, 0x3FFFF)) {
        return CharacterClass::Ideograph;
    }
    return CharacterClass::Letter;
}

} // namespace

CharacterClass characterClass(char32_t character)
{
    // Filled as characters are met: a book uses few of them, and its first page should not wait.
    static constinit std::array<std::atomic<CharacterClass>, planeSize> known{};
    if (character >= planeSize)
        return classify(character);
    CharacterClass kind = known[character].load(std::memory_order_relaxed);
    // The classes start at 1, so zero marks an entry not yet filled. Threads that race here store
    // the same value, so relaxed order is enough.
    if (kind == unknown) {
        kind = classify(character);
        known[character].store(kind, std::memory_order_relaxed);
    }
    return kind;
}

bool extendsCluster(char32_t character)
{
    constexpr char32_t zeroWidthJoiner = 0x200D;
    const bool isSkinTone = character >= 0x1F3FB && character <= 0x1F3FF;
    const bool isCommonIdeograph = character >= 0x3400 && character <= 0xD7FF;
    return !isCommonIdeograph
           && (QChar::isMark(character) || character == zeroWidthJoiner || isSkinTone);
}

} // namespace ql
