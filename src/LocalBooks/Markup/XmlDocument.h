#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <string_view>

struct _xmlDoc;
struct _xmlNode;

namespace ql {

/// An element or a piece of text, valid while its XmlDocument lives. A null node answers every
/// question with nothing, so lookups can be chained. Names compare without namespace prefix and
/// without letter case; ask for them in lower case.
class XmlNode
{
public:
    XmlNode() = default;

    explicit operator bool() const { return m_node != nullptr; }
    friend bool operator==(XmlNode, XmlNode) = default;

    bool isElement() const;
    bool is(std::string_view name) const;

    /// In lower case; empty for anything but an element.
    QString name() const;

    /// Null when absent.
    QString attribute(std::string_view name) const;

    /// All text at and below this node.
    QString text() const;

    XmlNode parent() const;
    XmlNode firstChild() const;
    XmlNode nextSibling() const;

    XmlNode child(std::string_view name) const;

    /// The elements at a dotted path of names below this one, in document order. "*" stands for
    /// every child element: "*.item" gives the grandchildren named item.
    QList<XmlNode> elementsAt(std::string_view path) const;

    /// The elements of that name at any depth, in document order.
    QList<XmlNode> descendants(std::string_view name) const;

    /// Visits this node and all below it in document order, without recursion. `enter` answers
    /// whether to go into a node; those it went into are given to `leave` after their children.
    template<typename Enter, typename Leave>
    void walk(Enter enter, Leave leave) const;

private:
    friend class XmlDocument;
    explicit XmlNode(const _xmlNode *node)
        : m_node(node)
    {}

    const _xmlNode *m_node = nullptr;
};

/// A parsed XML or HTML document. Parsing is silent and safe on any thread; it reads no other
/// file, uses no network and expands no entity that the document declares.
class XmlDocument
{
public:
    /// Reads XML in the encoding that it declares, keeping what can be recovered of a faulty one.
    static std::optional<XmlDocument> fromXml(const QByteArray &bytes);
    static std::optional<XmlDocument> fromXmlFile(const QString &path);

    /// Reads decoded HTML, however sloppy.
    static std::optional<XmlDocument> fromHtml(const QString &text);

    /// Reads decoded text as XML when it is well formed, and as HTML otherwise.
    static std::optional<XmlDocument> fromXhtml(const QString &text);

    XmlNode root() const;

private:
    explicit XmlDocument(_xmlDoc *document);
    static std::optional<XmlDocument> adopt(_xmlDoc *document);

    std::unique_ptr<_xmlDoc, void (*)(_xmlDoc *)> m_document;
};

template<typename Enter, typename Leave>
void XmlNode::walk(Enter enter, Leave leave) const
{
    XmlNode node = *this;
    while (node) {
        if (enter(node)) {
            if (const XmlNode first = node.firstChild()) {
                node = first;
                continue;
            }
            leave(node);
        }
        while (node != *this && !node.nextSibling()) {
            node = node.parent();
            leave(node);
        }
        node = node == *this ? XmlNode() : node.nextSibling();
    }
}

} // namespace ql
