#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace ql {

/// One entry of a CHM book's contents or index: a title, the page it points to (perhaps with an
/// anchor or a query), and the entries below it.
class CHMLinkItem
{
public:
    CHMLinkItem() = default;
    static std::unique_ptr<CHMLinkItem> initWithNamePath(const QString &name, const QString &path);

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const QString &path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }

    /// The entry's place in its tree's list of pages.
    quint64 pageID() const { return m_pageID; }
    void setPageID(quint64 pageID) { m_pageID = pageID; }

    void appendChild(std::unique_ptr<CHMLinkItem> child);
    qsizetype numberOfChildren() const { return qsizetype(m_children.size()); }
    CHMLinkItem *childAtIndex(qsizetype index) const { return m_children.at(size_t(index)).get(); }

    QString uppercaseName() const { return m_name.toUpper(); }

    /// The first entry, in pre-order, whose own path, less one leading "/" or "./", is `path`.
    /// The entries on the way there go onto `stack`, the found one's parent first.
    CHMLinkItem *find_by_pathWithStack(const QString &path, QList<CHMLinkItem *> *stack);

    /// Calls `visit` with this entry and every one below it, each before its children; an entry
    /// whose path is "/" is passed over, though not its children.
    template<typename Visit>
    void enumerateItems(Visit visit)
    {
        if (m_path != "/")
            visit(this);
        for (const std::unique_ptr<CHMLinkItem> &child : m_children)
            child->enumerateItems(visit);
    }

    /// Drops the entries below that have no name, no path and no children.
    void purge();

    /// Orders the children, not their children, by their upper-cased names.
    void sort();

    /// Hands the children over, leaving none.
    std::vector<std::unique_ptr<CHMLinkItem>> takeChildren() { return std::move(m_children); }

private:
    QString m_name;
    QString m_path;
    quint64 m_pageID = 0;
    std::vector<std::unique_ptr<CHMLinkItem>> m_children;
};

/// The contents of a CHM book, read from its sitemap: a tree of entries below a root named "root"
/// (nested at most 256 deep),
/// and the list of the book's distinct pages in reading order, which paging follows. Built whole
/// by its constructor in time linear in the sitemap, and only read afterwards, from any thread.
class CHMTableOfContent
{
public:
    /// Bytes in the named code page; Latin-1 when there is none.
    CHMTableOfContent(const QByteArray &data, const QString &encodingName);
    virtual ~CHMTableOfContent();

    CHMLinkItem *rootItems() const { return m_rootItems.get(); }
    const QList<CHMLinkItem *> &pageList() const { return m_pageList; }

    /// Looks the path up with one leading "/" dropped, and then once more percent-escaped.
    CHMLinkItem *itemForPathWithStack(const QString &path, QList<CHMLinkItem *> *stack) const;

    /// Null at the end. No entry counts as the first page.
    CHMLinkItem *getNextPage(const CHMLinkItem *item) const;
    CHMLinkItem *getPrevPage(const CHMLinkItem *item) const;

    /// The page part of a path: all before the first "#" or "?".
    static QString pagePart(const QString &path);

protected:
    std::unique_ptr<CHMLinkItem> m_rootItems;

private:
    void parse(const QByteArray &data, const QString &encodingName);
    void push_item();
    void new_item();
    void pop_item();
    void addToPageList(CHMLinkItem *item);

    QList<CHMLinkItem *> m_itemStack;
    QList<CHMLinkItem *> m_pageList;
    /// The page part of each page in the list, with its place there.
    QHash<QString, quint64> m_pageIDs;
    CHMLinkItem *m_curItem = nullptr;
    /// Lists opened beyond the deepest nesting kept, whose entries join the deepest list.
    int m_ignoredLists = 0;
};

/// A CHM book's keyword index: the sitemap's entries in alphabetical order, grouped under a
/// section for each first letter, and "#" for the rest.
class CHMIndex : public CHMTableOfContent
{
public:
    CHMIndex(const QByteArray &data, const QString &encodingName);

private:
    /// Entries without a name, left out of the sections but still in the list of pages.
    std::vector<std::unique_ptr<CHMLinkItem>> m_unlisted;
};

} // namespace ql
