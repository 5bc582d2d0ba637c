/*
 * Wraps libxml2 trees for reading. The factories parse bytes or text through one helper and hand
 * the result to adopt, which takes ownership and rejects a document without a root element. Nodes
 * are bare pointers into that tree, so they must not outlive the document. Lookups are built on a
 * few primitives: name matching without prefix or case, stepping between nodes, and a walk that
 * gathers text and descendants.
 */
#include "LocalBooks/Markup/XmlDocument.h"

#include <QFile>

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <limits>
#include <mutex>

namespace ql {

namespace {

constexpr int quietAndOffline = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

using Parser = xmlDocPtr (*)(const char *, int, const char *, const char *, int);

xmlDocPtr parse(Parser parser, const QByteArray &bytes, const char *encoding, int options)
{
    // libxml2's global state must be set up before threads parse in parallel, and call_once makes
    // later callers wait until that is done.
    static std::once_flag initialised;
    std::call_once(initialised, xmlInitParser);
    // The parser takes its length as an int, so a larger buffer would be cut or turn negative in
    // the cast. The null result ends as nullopt in adopt.
    if (bytes.size() > std::numeric_limits<int>::max())
        return nullptr;
    return parser(bytes.constData(), int(bytes.size()), nullptr, encoding,
                  quietAndOffline | options);
}

const char *utf8(const xmlChar *text)
{
    return reinterpret_cast<const char *>(text);
}

/// The HTML parser, and the XML parser for an undeclared prefix, leave the prefix in the name.
QLatin1String localName(const xmlChar *name)
{
    const QLatin1String full(utf8(name));
    // "dc:title" has its colon at 2 and gives "title"; without a colon indexOf gives -1, so the
    // slice starts at 0 and keeps the whole name.
    return full.sliced(full.indexOf(':') + 1);
}

bool hasName(const xmlChar *name, std::string_view wanted)
{
    return localName(name).compare(QLatin1String(wanted.data(), qsizetype(wanted.size())),
                                   Qt::CaseInsensitive)
           == 0;
}

/// XHTML leaves entities such as &nbsp; to a DTD, which is never loaded.
QString htmlEntityText(const xmlChar *name)
{
    const htmlEntityDesc *entity = htmlEntityLookup(name);
    return entity ? QString(QChar(entity->value)) : QString();
}

QString ownText(const xmlNode *node)
{
    // Elements and comments give nothing here: an element's text lies in its child nodes, which
    // text() reaches by walking.
    switch (node->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
        return QString::fromUtf8(utf8(node->content));
    case XML_ENTITY_REF_NODE:
        return htmlEntityText(node->name);
    default:
        return {};
    }
}

} // namespace

bool XmlNode::isElement() const
{
    return m_node && m_node->type == XML_ELEMENT_NODE;
}

bool XmlNode::is(std::string_view name) const
{
    return isElement() && hasName(m_node->name, name);
}

QString XmlNode::name() const
{
    return isElement() ? QString(localName(m_node->name)).toLower() : QString();
}

QString XmlNode::attribute(std::string_view name) const
{
    if (!isElement())
        return {};
    // The first match wins, and prefixes are ignored, so "xml:lang" and "lang" both answer to
    // "lang".
    for (const xmlAttr *attribute = m_node->properties; attribute; attribute = attribute->next) {
        if (!hasName(attribute->name, name))
            continue;
        // Starts empty rather than null, so that an attribute present without a value can be told
        // from an absent one.
        QString value = "";
        // An entity reference splits a value into several nodes, so reading the first alone would
        // lose the rest.
        for (const xmlNode *piece = attribute->children; piece; piece = piece->next)
            value += ownText(piece);
        return value;
    }
    return {};
}

QString XmlNode::text() const
{
    QString text;
    const auto collect = [&](XmlNode node) {
        text += ownText(node.m_node);
        return true;
    };
    walk(collect, [](XmlNode) {});
    return text;
}

XmlNode XmlNode::parent() const
{
    // The parent of the root element is the document node, which is not null but answers as no
    // element.
    return XmlNode(m_node ? m_node->parent : nullptr);
}

XmlNode XmlNode::firstChild() const
{
    // The children of an entity reference are its declaration.
    return XmlNode(isElement() ? m_node->children : nullptr);
}

XmlNode XmlNode::nextSibling() const
{
    return XmlNode(m_node ? m_node->next : nullptr);
}

XmlNode XmlNode::child(std::string_view name) const
{
    XmlNode node = firstChild();
    while (node && !node.is(name))
        node = node.nextSibling();
    return node;
}

QList<XmlNode> XmlNode::elementsAt(std::string_view path) const
{
    // "a.b.c" looks for "a" here and passes "b.c" on to each match. Without a dot, substr takes
    // the whole path as the last name. Recursion goes only as deep as the path has names.
    const size_t dot = path.find('.');
    const std::string_view name = path.substr(0, dot);
    QList<XmlNode> found;
    for (XmlNode node = firstChild(); node; node = node.nextSibling()) {
        if (!(name == "*" ? node.isElement() : node.is(name)))
            continue;
        if (dot == std::string_view::npos)
            found.append(node);
        else
            found.append(node.elementsAt(path.substr(dot + 1)));
    }
    return found;
}

QList<XmlNode> XmlNode::descendants(std::string_view name) const
{
    QList<XmlNode> found;
    const auto collect = [&](XmlNode node) {
        // The walk starts at this node itself, which is not its own descendant.
        if (node != *this && node.is(name))
            found.append(node);
        return true;
    };
    walk(collect, [](XmlNode) {});
    return found;
}

XmlDocument::XmlDocument(xmlDoc *document)
    : m_document(document, xmlFreeDoc)
{}

std::optional<XmlDocument> XmlDocument::adopt(xmlDoc *document)
{
    // Ownership is taken before the check, so a rootless document is freed on return. A null
    // pointer passes through too, as libxml2 finds no root in it.
    XmlDocument adopted(document);
    if (!adopted.root())
        return std::nullopt;
    return adopted;
}

std::optional<XmlDocument> XmlDocument::fromXml(const QByteArray &bytes)
{
    // The null encoding leaves libxml2 to detect it from the bytes or the XML declaration.
    return adopt(parse(xmlReadMemory, bytes, nullptr, XML_PARSE_RECOVER));
}

std::optional<XmlDocument> XmlDocument::fromXmlFile(const QString &path)
{
    QFile file(path);
    return file.exists() && file.open(QIODevice::ReadOnly) ? fromXml(file.readAll()) : std::nullopt;
}

std::optional<XmlDocument> XmlDocument::fromHtml(const QString &text)
{
    // Without HUGE, tags left open end the document at a depth of 256. It is safe for HTML alone,
    // which cannot declare entities.
    constexpr int options = int(HTML_PARSE_RECOVER) | HTML_PARSE_IGNORE_ENC | XML_PARSE_HUGE;
    // The text is encoded again as UTF-8, so a charset named inside it no longer holds and is
    // ignored.
    return adopt(parse(htmlReadMemory, text.toUtf8(), "UTF-8", options));
}

std::optional<XmlDocument> XmlDocument::fromXhtml(const QString &text)
{
    // Without the recover option a single error in well-formedness yields no document, which is
    // what sends the text on to the HTML parser.
    auto document = adopt(parse(xmlReadMemory, text.toUtf8(), "UTF-8", XML_PARSE_IGNORE_ENC));
    return document ? std::move(document) : fromHtml(text);
}

XmlNode XmlDocument::root() const
{
    return XmlNode(xmlDocGetRootElement(m_document.get()));
}

} // namespace ql
