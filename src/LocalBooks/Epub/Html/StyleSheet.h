#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <string>

namespace ql {

class XmlNode;

enum class Display {
    Inline,
    /// Inline, but set apart from its neighbours by a space, as a table cell is.
    Cell,
    Block,
    None,
};

/// What a book's styles can change. The reader's settings decide colour, typeface, alignment and
/// spacing, so only the properties that shape the text itself are kept, and whether a paragraph is
/// centred, which takes its indent away.
struct Style
{
    struct FontSize
    {
        enum class Base { Parent, Root };
        qreal factor = 1;
        Base base = Base::Parent;
    };

    std::optional<Display> display;
    std::optional<FontSize> fontSize;
    std::optional<bool> keepsLineBreaks;
    std::optional<bool> showsListMarkers;
    std::optional<bool> isCentred;

    /// Reads declarations such as those of a style attribute.
    static Style parse(QStringView declarations);

    bool isEmpty() const;
    void overrideWith(const Style &other);
};

/// The CSS rules of one chapter. It understands type, class, id and attribute selectors, alone or
/// as ancestors, and passes over at-rules and every other selector.
class StyleSheet
{
public:
    void add(QStringView css);

    /// The cascade of the matching rules and the element's style attribute.
    Style styleOf(XmlNode element) const;

private:
    /// The attribute is present and, when a word is given, holds that word.
    struct Condition
    {
        std::string attribute;
        QString word;
    };

    struct Step
    {
        QString tag;
        QList<Condition> conditions;
        bool isChildOfPrevious = false;

        bool matches(XmlNode element) const;
        /// For an element whose name is known.
        bool matches(XmlNode element, const QString &name) const;
    };

    struct Rule
    {
        QList<Step> steps;
        int specificity = 0;
        Style style;

        static std::optional<Rule> parse(QStringView selector);
        bool matches(XmlNode element, const QString &name) const;
    };

    void addRules(QStringView selectors, const Style &style);

    QList<Rule> m_rules;

    /// By one word that a matching element must have as class, id or tag; "*" for the rest.
    QHash<QString, QList<qsizetype>> m_rulesByWord;
};

} // namespace ql
