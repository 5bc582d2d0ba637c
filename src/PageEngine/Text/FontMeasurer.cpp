/*
 * Answers width queries from a per-thread cache that measurers with the same font key can share. A
 * single UTF-16 unit is kept in the block table and measured through the raw font when first met;
 * longer text, surrogate pairs included, is kept in a hash and shaped by the font metrics. A
 * character the raw font lacks is shaped as a word but still kept in the table.
 */
#include "PageEngine/Text/FontMeasurer.h"

#include "PageEngine/Text/CharacterClass.h"

#include <QFontMetricsF>
#include <QHash>

#include <array>
#include <optional>

namespace ql {

/// Holds numbers only, so it may outlive the application's font engines. Characters are kept in
/// small blocks of neighbours: a book's few thousand are scattered over the plane, and larger
/// blocks would be mostly empty.
struct FontMeasurer::Cache
{
    static constexpr int blockSize = 64;
    using Block = std::array<std::optional<Measure>, blockSize>;

    std::array<std::unique_ptr<Block>, 0x10000 / blockSize> characters;
    QHash<QString, Measure> words;
};

FontMeasurer::FontMeasurer(const QFont &font)
    : m_font(font)
    , m_size(font.pixelSize())
    , m_cache(cacheFor(font))
{}

std::shared_ptr<FontMeasurer::Cache> FontMeasurer::cacheFor(const QFont &font)
{
    constexpr qsizetype mostFonts = 12;
    thread_local QHash<QString, std::shared_ptr<Cache>> caches;

    const QString key = font.key();
    if (std::shared_ptr<Cache> known = caches.value(key))
        return known;
    // Each measurer holds its cache by shared pointer, so emptying the map leaves those in use
    // intact.
    if (caches.size() >= mostFonts)
        caches.clear();
    return *caches.insert(key, std::make_shared<Cache>());
}

Measure FontMeasurer::measure(QStringView text)
{
    if (text.size() == 1) {
        const char16_t unit = text.front().unicode();
        std::unique_ptr<Cache::Block> &block = m_cache->characters[unit / Cache::blockSize];
        if (!block)
            block = std::make_unique<Cache::Block>();
        std::optional<Measure> &known = (*block)[unit % Cache::blockSize];
        if (!known)
            known = measureCharacter(text.front());
        return *known;
    }

    constexpr qsizetype mostWords = 50'000;
    QHash<QString, Measure> &words = m_cache->words;
    // This key borrows the caller's text for the lookup only; the stored key below is a copy,
    // because it outlives that text.
    const auto known = words.constFind(QString::fromRawData(text.data(), text.size()));
    if (known != words.cend())
        return *known;
    if (words.size() >= mostWords)
        words.clear();
    const QString word = text.toString();
    return *words.insert(word, measureWord(word));
}

Measure FontMeasurer::measureCharacter(QChar character)
{
    if (character == u'\t')
        character = u' ';
    // Private-use characters fail isPrint(), yet a font may have glyphs for them, so they are
    // still measured.
    if (!character.isPrint() && character.category() != QChar::Other_PrivateUse)
        return {};

    if (!m_rawFont.isValid())
        m_rawFont = QRawFont::fromFont(m_font);
    const QList<quint32> glyphs = m_rawFont.glyphIndexesForString(character);
    // Glyph 0 means the font lacks the character. Shaping can find a fallback font, and the
    // result's zero glyph tells drawing to shape too.
    if (glyphs.value(0) == 0)
        return measureWord(character);

    const QPointF advance =
        m_rawFont.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics).value(0);
    Measure result{.advance = float(advance.x()), .glyph = glyphs.front()};

    const CharacterClass kind = characterClass(character.unicode());
    if (kind == CharacterClass::Opening || kind == CharacterClass::Closing) {
        // About the side bearing of an ideograph, so that a trimmed mark lines up with them.
        const qreal bearing = 0.06 * m_size;
        const QRectF ink = m_rawFont.boundingRect(result.glyph);
        // At size 20 the bearing is 1.2, so a stop with advance 20 and ink ending at 8 has 10.8
        // blank after it.
        if (kind == CharacterClass::Opening)
            result.blankBefore = float(std::max(0.0, ink.left() - bearing));
        else
            result.blankAfter = float(std::max(0.0, advance.x() - ink.right() - bearing));
    }
    return result;
}

Measure FontMeasurer::measureWord(const QString &word) const
{
    return {.advance = float(QFontMetricsF(m_font).horizontalAdvance(word))};
}

} // namespace ql
