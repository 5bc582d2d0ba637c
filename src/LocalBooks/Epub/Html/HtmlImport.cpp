/*
 * Walks a parsed chapter once and builds its text together with the positions of enlargements,
 * links, pictures and centred paragraphs. Entering an element pushes a context copied from its
 * parent's and leaving pops it, so the top of the stack is the style in force. Breaks and spaces
 * are not written when they are met: they wait as one pending gap that the next word closes, so
 * nested blocks give a single break and the text does not end in one. HTML that cannot be parsed
 * gives an empty result.
 */
#include "LocalBooks/Epub/Html/HtmlImport.h"

#include "Foundation/Text/TextDecoding.h"
#include "LocalBooks/Epub/Html/StyleSheet.h"
#include "LocalBooks/Epub/Package/EpubLocation.h"
#include "LocalBooks/Markup/XmlDocument.h"

#include <QSet>

#include <vector>

namespace ql {

namespace {

// The default styles give h4 to h6 no size, so this is what sets them off from body text; it also
// lifts a heading that the book makes smaller.
constexpr qreal smallestHeadingScale = 1.2;

bool isHeading(const QString &tag)
{
    return tag.size() == 2 && tag[0] == 'h' && tag[1] >= '1' && tag[1] <= '6';
}

/// How an element looks when no rule speaks of it.
Style defaultStyle(const QString &tag)
{
    static const QHash<QString, Style> styles = [] {
        QHash<QString, Style> table;
        const auto define = [&](const QString &tags, const QString &declarations) {
            for (const QString &name : tags.split(' '))
                table[name].overrideWith(Style::parse(declarations));
        };
        define("address article aside blockquote br caption center dd details div dl dt fieldset "
               "figcaption figure footer form h1 h2 h3 h4 h5 h6 header hgroup hr legend li main "
               "nav ol p pre section summary svg table tr ul",
               "display: block");
        define("td th", "display: table-cell");
        define("desc head metadata rp script style template title", "display: none");
        define("pre", "white-space: pre");
        define("center", "text-align: center");
        define("h1", "font-size: 2em");
        define("h2", "font-size: 1.6em");
        define("h3", "font-size: 1.35em");
        define("big", "font-size: larger");
        return table;
    }();
    return styles.value(tag);
}

QString pictureSource(XmlNode element)
{
    const QString source = element.attribute("src");
    // An SVG image names its file in "href" instead of "src".
    return source.isNull() ? element.attribute("href") : source;
}

bool isCollapsibleSpace(QChar c)
{
    // No-break and ideographic spaces are left out, so they count as parts of words and survive
    // inside a paragraph.
    return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f';
}

/// Chinese is written without spaces, so a line break in its source stands for nothing.
bool isChinese(QChar c)
{
    return (c >= u'\u2E80' && c <= u'\u9FFF') || (c >= u'\uFF00' && c <= u'\uFFEF');
}

class HtmlImporter
{
public:
    explicit HtmlImporter(const EpubLocation &location)
        : m_location(location)
    {}

    ImportedText import(XmlNode root) &&
    {
        root.walk([this](XmlNode node) { return enter(node); },
                  [this](XmlNode element) { leave(element); });
        return std::move(m_result);
    }

private:
    /// What separates the text so far from the next. A wider gap swallows a narrower one.
    enum class Gap { None, SourceLineBreak, Space, Paragraph };

    /// The style in force inside an open element.
    struct Context
    {
        Display display = Display::Inline;
        qreal scale = 1;
        bool keepsLineBreaks = false;
        bool showsListMarkers = true;
        bool isCentred = false;
        QString href;
        // Identifies the link by its element, so that two neighbouring anchors with the same
        // address stay two links.
        XmlNode anchor;
        // Set inside an "ol" alone; items of other parents get a bullet.
        std::optional<qint64> nextItemNumber;
    };

    // Returns whether to go into the node's children. leave() pops a context, so it must run just
    // for the elements that pushed one here.
    bool enter(XmlNode node)
    {
        if (!node.isElement()) {
            addText(node.text());
            return false;
        }

        const QString tag = node.name();
        // Has to come before the display test, because "head" and "style" are not displayed and
        // the walk goes no further into them.
        if (tag == "head" || tag == "style")
            readStyleSheets(node);
        Context context = contextInside(node, tag);
        if (context.display == Display::None)
            return false;

        separate(context.display);
        // The number is counted in the list's context, which is on top of the stack until the
        // item's own is pushed.
        if (tag == "li")
            startListItem(context);
        m_open.push_back(std::move(context));
        if (tag == "img" || tag == "image")
            addPicture(pictureSource(node));
        else if (tag == "rt")
            addText("(");
        return true;
    }

    void leave(XmlNode element)
    {
        if (element.is("rt"))
            addText(")");
        else if (element.is("li"))
            m_listMarker.clear();
        separate(m_open.back().display);
        m_open.pop_back();
    }

    void readStyleSheets(XmlNode element)
    {
        for (const XmlNode link : element.descendants("link")) {
            if (link.attribute("rel").compare("stylesheet", Qt::CaseInsensitive) != 0)
                continue;
            const QString path = m_location.existingFile(link.attribute("href"));
            if (!path.isEmpty() && !m_readSheets.contains(path)) {
                m_readSheets.insert(path);
                m_styleSheet.add(stringFromFileForQuillane(path));
            }
        }
        for (const XmlNode style : element.descendants("style"))
            m_styleSheet.add(style.text());
        // The loop above covers descendants alone, so a "style" element that is itself the
        // argument is added here.
        if (element.is("style"))
            m_styleSheet.add(element.text());
    }

    Context contextInside(XmlNode element, const QString &tag) const
    {
        Style style = defaultStyle(tag);
        if (!element.attribute("hidden").isNull())
            style.display = Display::None;
        // A book's rules cannot bring back what is hidden by default or by attribute, nor take the
        // line break from "br".
        if (style.display != Display::None && tag != "br")
            style.overrideWith(m_styleSheet.styleOf(element));

        // What the style leaves open is inherited through this copy, except the display, which
        // falls back to inline, and the item number, which is reset below.
        Context context = m_open.back();
        context.display = style.display.value_or(Display::Inline);
        context.keepsLineBreaks = style.keepsLineBreaks.value_or(context.keepsLineBreaks);
        context.showsListMarkers = style.showsListMarkers.value_or(context.showsListMarkers);
        context.isCentred = style.isCentred.value_or(context.isCentred);

        // The size of body text is the reader's to choose.
        if (style.fontSize && tag != "html" && tag != "body") {
            const bool isRelative = style.fontSize->base == Style::FontSize::Base::Parent;
            // A relative 1.5 inside a scale of 1.2 gives 1.8; a size with another base ignores the
            // parent.
            context.scale = style.fontSize->factor * (isRelative ? context.scale : 1);
        }
        if (isHeading(tag))
            context.scale = std::max(context.scale, smallestHeadingScale);

        if (tag == "a" && !element.attribute("href").isEmpty()) {
            context.href = element.attribute("href").trimmed();
            context.anchor = element;
        }
        context.nextItemNumber.reset();
        if (tag == "ol")
            context.nextItemNumber = std::max(1, element.attribute("start").toInt());
        return context;
    }

    void startListItem(const Context &item)
    {
        std::optional<qint64> &number = m_open.back().nextItemNumber;
        // The count goes on even when the marker is not shown.
        const QString marker = number ? QString::number((*number)++) + ". " : "• ";
        m_listMarker = item.showsListMarkers ? marker : QString();
    }

    void separate(Display display)
    {
        // Table cells are parted by a space, while blocks such as rows become paragraphs.
        if (display != Display::Inline)
            widenGap(display == Display::Block ? Gap::Paragraph : Gap::Space);
    }

    // Relies on the order of the enum's values: a space after a paragraph break leaves the break
    // in place.
    void widenGap(Gap gap) { m_gap = std::max(m_gap, gap); }

    void addPicture(const QString &source)
    {
        // Added as a word, a picture closes the gap and can carry a link. Its marker is then the
        // last character, hence the size less one.
        addWord(QStringView(&ImportedText::pictureMarker, 1));
        m_result.pictures.append({m_result.text.size() - 1, source});
    }

    void addText(QString text)
    {
        // A marker character in the book's own text would pass for a picture.
        text.remove(ImportedText::pictureMarker);
        const QChar *position = text.cbegin();
        while (position != text.cend()) {
            const QChar *wordEnd = std::find_if(position, text.cend(), isCollapsibleSpace);
            if (wordEnd != position) {
                addWord(QStringView(position, wordEnd));
                position = wordEnd;
            } else if (*position++ == '\n') {
                widenGap(m_open.back().keepsLineBreaks ? Gap::Paragraph : Gap::SourceLineBreak);
            } else {
                widenGap(Gap::Space);
            }
        }
    }

    void addWord(QStringView word)
    {
        // Blanks that indent a paragraph or stand for an empty one give way to the reader's indent.
        const bool startsParagraph = m_gap == Gap::Paragraph || m_result.text.isEmpty();
        while (startsParagraph && !word.isEmpty() && word.front().isSpace())
            word = word.sliced(1);
        // A word of blanks alone leaves the gap pending, so the next word still starts the
        // paragraph.
        if (word.isEmpty())
            return;

        // Taken before the gap is closed, since the run of the preceding word ends here and not
        // after the separator.
        const qsizetype previousEnd = m_result.text.size();
        closeGap(word.front());
        if (startsParagraph && m_open.back().isCentred)
            m_result.centredParagraphs.append(m_result.text.size());
        // Written before the word's range is taken, so a list marker is neither enlarged nor
        // linked.
        m_result.text += std::exchange(m_listMarker, {});
        const TextRange range{m_result.text.size(), word.size()};
        m_result.text += word;
        // No run ends at -1, so a new paragraph starts a new run. Within a paragraph, words at 0
        // to 3 and 4 to 9 join into 0 to 9, space included.
        markEnlargement(range, startsParagraph ? -1 : previousEnd);
        markLink(range);
    }

    void closeGap(QChar next)
    {
        const Gap gap = std::exchange(m_gap, Gap::None);
        QString &text = m_result.text;
        if (text.isEmpty()) {
            // An opening paragraph is indented like those after it; a heading or a picture is
            // not, and a centred line keeps the indent's place without its width.
            const Context &context = m_open.back();
            if (next != ImportedText::pictureMarker && context.scale <= 1)
                text += context.isCentred ? ImportedText::blankIndent : QChar(u'\t');
        } else if (gap == Gap::Paragraph) {
            // The indent is not written here; trimAttIsForPureText() adds it when it replaces the
            // break.
            text += '\n';
        } else if (gap == Gap::Space
                   || (gap == Gap::SourceLineBreak
                       && !(isChinese(text.back()) && isChinese(next)))) {
            text += ' ';
        }
    }

    /// A word joins the run of equal size that ends at `previousEnd`.
    void markEnlargement(TextRange word, qsizetype previousEnd)
    {
        const qreal scale = m_open.back().scale;
        // Text smaller than the body is not recorded and so appears at body size.
        if (!(scale > 1))
            return;
        auto &runs = m_result.enlargements;
        if (!runs.isEmpty() && runs.last().scale == scale && runs.last().range.end() == previousEnd)
            runs.last().range = runs.last().range.united(word);
        else
            runs.append({word, scale});
    }

    void markLink(TextRange word)
    {
        const Context &context = m_open.back();
        // The previous anchor is set only after its link was appended, so the list has a last
        // entry here.
        if (context.anchor && context.anchor == m_previousAnchor)
            m_result.links.last().range = m_result.links.last().range.united(word);
        else if (context.anchor)
            m_result.links.append({word, context.href});
        m_previousAnchor = context.anchor;
    }

    const EpubLocation &m_location;
    StyleSheet m_styleSheet;
    QSet<QString> m_readSheets;
    // Starts with a base context, so the root element has a parent to inherit from.
    std::vector<Context> m_open{Context()};
    Gap m_gap = Gap::None;
    QString m_listMarker;
    XmlNode m_previousAnchor;
    ImportedText m_result;
};

} // namespace

ImportedText importHtml(const QString &html, const EpubLocation &location)
{
    const std::optional<XmlDocument> document = XmlDocument::fromXhtml(html);
    return document ? HtmlImporter(location).import(document->root()) : ImportedText();
}

} // namespace ql
