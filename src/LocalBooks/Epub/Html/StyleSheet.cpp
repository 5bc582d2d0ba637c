/*
 * Turns CSS text into the few properties that shape the imported text, and works out which of them
 * apply to an element. StyleSheet::add strips comments, cuts the text into blocks and hands those
 * that are not at-rules to addRules, which files each rule under one word of its last step.
 * styleOf then tries the rules filed under the element's classes, id and name, sorts the matches
 * by weight and lays them over each other, with the style attribute last. Sheets must be added in
 * cascade order, since position in m_rules settles equal weights.
 */
#include "LocalBooks/Epub/Html/StyleSheet.h"

#include "LocalBooks/Markup/XmlDocument.h"

#include <QRegularExpression>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace ql {

namespace {

using FontSize = Style::FontSize;

// Gives a factor and the base that it multiplies: "24px" is 24 / 16 = 1.5 of the root size, "120%"
// is 1.2 of the parent's. Zero, negative and non-numeric amounts and unknown units give no value.
std::optional<FontSize> parseFontSize(const QString &value)
{
    constexpr auto root = FontSize::Base::Root;
    static const QHash<QString, FontSize> keywords = {
        {"xx-small", {0.6, root}}, {"x-small", {0.75, root}}, {"small", {0.89, root}},
        {"medium", {1, root}},     {"large", {1.2, root}},    {"x-large", {1.5, root}},
        {"xx-large", {2, root}},   {"smaller", {1 / 1.2}},    {"larger", {1.2}}};
    static const QList<std::pair<QString, FontSize>> units = {{"rem", {1, root}},
                                                              {"em", {1}},
                                                              {"%", {0.01}},
                                                              {"px", {1 / 16.0, root}},
                                                              {"pt", {1 / 12.0, root}}};
    if (keywords.contains(value))
        return keywords[value];
    for (const auto &[suffix, unit] : units) {
        const qreal amount = value.endsWith(suffix) ? value.chopped(suffix.size()).toDouble() : 0;
        if (amount > 0 && std::isfinite(amount))
            return FontSize{amount * unit.factor, unit.base};
    }
    return std::nullopt;
}

Display parseDisplay(const QString &value)
{
    if (value == "none")
        return Display::None;
    if (value == "table-cell")
        return Display::Cell;
    // "inline-block" and "ruby-text" count as inline; other values, such as "flex", "list-item" or
    // "table-row", become blocks.
    const bool isInline = value.startsWith("inline") || value.startsWith("ruby");
    return isInline ? Display::Inline : Display::Block;
}

QString withoutComments(QStringView css)
{
    QString result;
    for (qsizetype start = css.indexOf(u"/*"); start >= 0; start = css.indexOf(u"/*")) {
        result += css.first(start);
        // The search starts behind the two opening characters, so that their star cannot also
        // serve as the start of the closing pair. A comment that is never closed swallows the rest
        // of the sheet.
        const qsizetype end = css.indexOf(u"*/", start + 2);
        css = end < 0 ? QStringView() : css.sliced(end + 2);
    }
    return result.append(css);
}

/// The index of the brace that closes the one at `open`, or the end of the text.
qsizetype endOfBlock(QStringView css, qsizetype open)
{
    qsizetype depth = 0;
    for (qsizetype i = open; i < css.size(); ++i) {
        if (css[i] == '{')
            ++depth;
        else if (css[i] == '}' && --depth == 0)
            return i;
    }
    return css.size();
}

QStringList wordsOf(const QString &attributeValue)
{
    return attributeValue.simplified().split(' ', Qt::SkipEmptyParts);
}

template<typename T>
void overrideIfSet(std::optional<T> &value, const std::optional<T> &other)
{
    if (other)
        value = other;
}

} // namespace

// Pieces without a colon are skipped. A value that switches a property off, such as "text-align:
// left", is stored as false and not left unset, so that it can cancel the centring of a weaker
// rule.
Style Style::parse(QStringView declarations)
{
    Style style;
    for (const QStringView declaration : declarations.split(';')) {
        const qsizetype colon = declaration.indexOf(':');
        if (colon < 0)
            continue;
        const QString property = declaration.first(colon).trimmed().toString().toLower();
        // Cuts off "!important", which therefore adds no weight in the cascade.
        const QString value =
            declaration.sliced(colon + 1).toString().section('!', 0, 0).trimmed().toLower();

        // A right float counts as a cell only while no display has been read, and a display that
        // follows replaces it, so display wins in either order.
        if (property == "display")
            style.display = parseDisplay(value);
        else if (property == "float" && value == "right" && !style.display)
            style.display = Display::Cell;
        else if (property == "font-size")
            style.fontSize = parseFontSize(value);
        else if (property == "white-space")
            style.keepsLineBreaks = value.startsWith("pre");
        else if (property == "list-style" || property == "list-style-type")
            style.showsListMarkers = !value.contains("none");
        else if (property == "text-align")
            style.isCentred = value == "center";
    }
    return style;
}

bool Style::isEmpty() const
{
    return !display && !fontSize && !keepsLineBreaks && !showsListMarkers && !isCentred;
}

void Style::overrideWith(const Style &other)
{
    overrideIfSet(display, other.display);
    overrideIfSet(fontSize, other.fontSize);
    overrideIfSet(keepsLineBreaks, other.keepsLineBreaks);
    overrideIfSet(showsListMarkers, other.showsListMarkers);
    overrideIfSet(isCentred, other.isCentred);
}

bool StyleSheet::Step::matches(XmlNode element) const
{
    return element.isElement() && matches(element, element.name());
}

bool StyleSheet::Step::matches(XmlNode element, const QString &name) const
{
    const auto holds = [&](const Condition &condition) {
        const QString value = element.attribute(condition.attribute);
        // Without a word, the attribute only has to be present. Otherwise the word must stand
        // whole in the value: "note" is found in "note big" but not in "notes".
        return condition.word.isEmpty() ? !value.isNull() : wordsOf(value).contains(condition.word);
    };
    return (tag.isEmpty() || name == tag) && std::ranges::all_of(conditions, holds);
}

// Splits the selector into steps and adds up its weight. "div.note > p" becomes two steps, the
// second a child of the first, with specificity 1 + 100 + 1 = 102.
std::optional<StyleSheet::Rule> StyleSheet::Rule::parse(QStringView selector)
{
    // \G makes each token start where the last one ended, so matching stops at the first piece
    // that is not understood. A namespace prefix is dropped: [epub|type~="noteref"] looks for
    // "noteref" in the attribute "type".
    static const QRegularExpression token(
        R"(\G(?:(?<combinator>\s*>\s*|\s+)|(?<tag>[\w-]+)|\*|(?<sign>[.#])(?<name>[\w-]+))"
        R"(|\[(?:\w+(?:\||\\:))?(?<attribute>[\w-]+)(?:~?=['"]?(?<word>[^'"\]]+)['"]?)?\]))",
        QRegularExpression::UseUnicodePropertiesOption);
    constexpr int idWeight = 10000;
    constexpr int classWeight = 100;

    Rule rule{.steps = {Step()}};
    qsizetype understood = 0;
    for (const QRegularExpressionMatch &match : token.globalMatch(selector.toString())) {
        understood = match.capturedEnd();
        Step &step = rule.steps.last();
        // A "*" captures none of these groups, so it leaves the step open to any element and adds
        // no weight.
        if (match.hasCaptured("combinator")) {
            rule.steps.append(Step{.isChildOfPrevious = match.captured().contains('>')});
        } else if (match.hasCaptured("tag")) {
            step.tag = match.captured().toLower();
            ++rule.specificity;
        } else if (match.hasCaptured("sign")) {
            const bool isId = match.captured("sign") == "#";
            step.conditions.append({isId ? "id" : "class", match.captured("name")});
            rule.specificity += isId ? idWeight : classWeight;
        } else if (match.hasCaptured("attribute")) {
            step.conditions.append(
                {match.captured("attribute").toStdString(), match.captured("word")});
            rule.specificity += classWeight;
        }
    }
    // "p:hover" is understood up to 1 of its 7 characters and refused, rather than applied to all
    // paragraphs. An empty selector, as after a stray comma, needs its own check: 0 equals 0, and
    // its bare step would match any element.
    if (selector.isEmpty() || understood != selector.size())
        return std::nullopt;
    return rule;
}

// Works from right to left: the last step must fit the element itself, and each earlier one is
// then sought among the ancestors. For "ul li > p" the parent of the p must be an li, while other
// elements may stand between that li and the ul.
bool StyleSheet::Rule::matches(XmlNode element, const QString &name) const
{
    if (!steps.last().matches(element, name))
        return false;

    // Looking only so far up keeps the walk linear in a document of endless depth.
    int ancestorsLeft = 32;
    for (qsizetype i = steps.size() - 1; i > 0; --i) {
        element = element.parent();
        while (!steps[i - 1].matches(element)) {
            // All steps share one budget, spent on ancestors that do not fit: 31 may be passed
            // over, and the 32nd ends the search.
            if (!element || steps[i].isChildOfPrevious || --ancestorsLeft == 0)
                return false;
            element = element.parent();
        }
    }
    return true;
}

void StyleSheet::add(QStringView css)
{
    const QString source = withoutComments(css);
    QStringView rest = source;
    for (qsizetype open = rest.indexOf('{'); open >= 0; open = rest.indexOf('{')) {
        const qsizetype close = endOfBlock(rest, open);

        // Statements such as @charset end with a semicolon and have no block.
        const QStringView prelude = rest.first(open);
        const QStringView selectors = prelude.sliced(prelude.lastIndexOf(';') + 1).trimmed();
        if (!selectors.startsWith('@'))
            addRules(selectors, Style::parse(rest.sliced(open + 1, close - open - 1)));
        // When the last block is unclosed, `close` is already the size and the start lies past the
        // end. mid() accepts that and gives an empty view, which ends the loop.
        rest = rest.mid(close + 1);
    }
}

void StyleSheet::addRules(QStringView selectors, const Style &style)
{
    // Far more than a real book has; each may be tried on every element.
    constexpr qsizetype maxRulesForOneWord = 200;
    if (style.isEmpty())
        return;

    for (const QStringView selector : selectors.split(',')) {
        std::optional<Rule> rule = Rule::parse(selector.trimmed());
        if (!rule)
            continue;
        // The rule is filed under one word that a matching element must carry: "p.note" under
        // "note", "h1" under "h1", and a rule without tag, class or id under "*". Of several
        // classes or ids the last is taken.
        const Step &subject = rule->steps.last();
        QString word = subject.tag.isEmpty() ? "*" : subject.tag;
        for (const Condition &condition : subject.conditions) {
            const bool isName = condition.attribute == "class" || condition.attribute == "id";
            if (isName && !condition.word.isEmpty())
                word = condition.word;
        }
        QList<qsizetype> &indexes = m_rulesByWord[word];
        // Once a word's list is full, later rules for it are dropped and the earlier ones stay.
        if (indexes.size() == maxRulesForOneWord)
            continue;
        indexes.append(m_rules.size());
        rule->style = style;
        m_rules.append(std::move(*rule));
    }
}

Style StyleSheet::styleOf(XmlNode element) const
{
    // This runs for every element of a chapter, so it makes no list that it can do without.
    QVarLengthArray<std::pair<int, qsizetype>, 8> matching;
    if (!m_rules.isEmpty() && element.isElement()) {
        static const QString anyElement = QStringLiteral("*");
        const QString name = element.name();
        const QString classes = element.attribute("class");
        const QStringList words = classes.isEmpty() ? QStringList() : wordsOf(classes);
        // Holds pointers to avoid copies, so each string must outlive the lookups. That is why the
        // id below is a named variable and not a temporary.
        QVarLengthArray<const QString *, 8> looked;
        // A rule is filed under one word only, so each word is looked up once.
        const auto lookUp = [&](const QString &word) {
            const auto isSame = [&](const QString *each) { return *each == word; };
            if (word.isEmpty() || std::ranges::any_of(looked, isSame))
                return;
            looked.append(&word);
            const auto rules = m_rulesByWord.constFind(word);
            if (rules == m_rulesByWord.cend())
                return;
            for (const qsizetype index : *rules) {
                if (m_rules[index].matches(element, name))
                    matching.append({m_rules[index].specificity, index});
            }
        };
        for (const QString &word : words)
            lookUp(word);
        const QString id = element.attribute("id");
        lookUp(id);
        lookUp(name);
        lookUp(anyElement);
        // Pairs sort by specificity and then by index, so at equal weight the rule added later is
        // applied last and wins.
        std::sort(matching.begin(), matching.end());
    }

    Style style;
    for (const auto &[specificity, index] : matching)
        style.overrideWith(m_rules[index].style);
    // Applied after the rules, so it outweighs even an id selector, and it is read even when the
    // sheet is empty.
    if (const QString declarations = element.attribute("style"); !declarations.isEmpty())
        style.overrideWith(Style::parse(declarations));
    return style;
}

} // namespace ql
