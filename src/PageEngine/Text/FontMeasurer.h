#pragma once

#include <QFont>
#include <QRawFont>
#include <QStringView>

#include <memory>

namespace ql {

struct Measure
{
    float advance = 0;
    /// The empty room left and right of a punctuation mark's ink; zero for anything else.
    float blankBefore = 0;
    float blankAfter = 0;
    /// The font's own glyph for a single character. Zero when drawing needs shaping or a fallback.
    quint32 glyph = 0;
};

/// Measures characters and words in one font. Each is shaped once for a thread and then looked up,
/// which makes cutting several times faster than shaping whole paragraphs.
/// A measurer stays on the thread that made it.
class FontMeasurer
{
public:
    explicit FontMeasurer(const QFont &font);

    const QFont &font() const { return m_font; }
    int size() const { return m_size; }

    Measure measure(QStringView text);

private:
    struct Cache;

    static std::shared_ptr<Cache> cacheFor(const QFont &font);
    Measure measureCharacter(QChar character);
    Measure measureWord(const QString &word) const;

    QFont m_font;
    int m_size;
    QRawFont m_rawFont;
    std::shared_ptr<Cache> m_cache;
};

} // namespace ql
