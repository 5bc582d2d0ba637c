/*
 * Builds the tree of a help book's contents or index from an HTML sitemap, and from the tree the
 * flat list of pages that paging follows. Parsing walks the markup with a current entry and a
 * stack of the entries whose lists are open. Then blank entries are purged and the rest numbered
 * by page. The tree owns its entries, while the page list and the stacks hold bare pointers into
 * it, so an entry must outlive the list that names it. The index regroups the finished tree by
 * moving entries, which keeps those pointers valid.
 */
#include "LocalBooks/Chm/CHMTableOfContent.h"

#include "LocalBooks/Markup/XmlDocument.h"

#include <QCollator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>

namespace ql {

namespace {

/// Deeper lists are read as part of the deepest one, so that no walk of the tree runs out of stack.
constexpr qsizetype deepestNesting = 256;

QString decodedSitemap(const QByteArray &data, const QString &encodingName)
{
    // An encoding name that Qt does not know falls back to Latin-1 just as an empty one does, so
    // decoding always has a valid decoder.
    QStringDecoder decoder(encodingName.isEmpty() ? "ISO-8859-1" : encodingName.toLatin1());
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Latin1);
    return decoder.decode(data);
}

/// A path as a sitemap may write it, and as a page is asked for: less a leading "/" or "./".
QString withoutLeadingDot(const QString &path)
{
    if (path.startsWith('/'))
        return path.mid(1);
    if (path.startsWith("./"))
        return path.mid(2);
    return path;
}

} // namespace

std::unique_ptr<CHMLinkItem> CHMLinkItem::initWithNamePath(const QString &name, const QString &path)
{
    auto item = std::make_unique<CHMLinkItem>();
    item->m_name = name;
    item->m_path = path;
    return item;
}

void CHMLinkItem::appendChild(std::unique_ptr<CHMLinkItem> child)
{
    m_children.push_back(std::move(child));
}

CHMLinkItem *CHMLinkItem::find_by_pathWithStack(const QString &path, QList<CHMLinkItem *> *stack)
{
    // Only the entry's own path is trimmed here; the caller must pass `path` without its leading
    // slash. Anchors count: "a.htm" does not find "a.htm#top".
    if (withoutLeadingDot(m_path) == path)
        return this;
    for (const std::unique_ptr<CHMLinkItem> &child : m_children) {
        if (CHMLinkItem *found = child->find_by_pathWithStack(path, stack)) {
            // Filled while the recursion unwinds, so the parent comes first and the root last. A
            // failed search adds nothing.
            if (stack)
                stack->append(this);
            return found;
        }
    }
    return nullptr;
}

void CHMLinkItem::purge()
{
    // A blank entry that has children stays, since erasing it would destroy everything below it.
    std::erase_if(m_children, [](const std::unique_ptr<CHMLinkItem> &child) {
        return child->m_name.isEmpty() && child->m_path.isEmpty() && child->m_children.empty();
    });
    for (const std::unique_ptr<CHMLinkItem> &child : m_children)
        child->purge();
}

void CHMLinkItem::sort()
{
    // Stable, so entries with equal names keep the order of the sitemap.
    std::stable_sort(m_children.begin(), m_children.end(), [](const auto &one, const auto &other) {
        return one->uppercaseName() < other->uppercaseName();
    });
}

CHMTableOfContent::CHMTableOfContent(const QByteArray &data, const QString &encodingName)
    : m_rootItems(CHMLinkItem::initWithNamePath("root", "/"))
    , m_curItem(m_rootItems.get())
{
    parse(data, encodingName);
    m_itemStack.clear();
    m_rootItems->purge();
    // Numbering comes after the purge, so that the list takes pointers only to entries that
    // remain.
    m_rootItems->enumerateItems([this](CHMLinkItem *item) { addToPageList(item); });
}

CHMTableOfContent::~CHMTableOfContent() = default;

void CHMTableOfContent::parse(const QByteArray &data, const QString &encodingName)
{
    const std::optional<XmlDocument> document =
        XmlDocument::fromHtml(decodedSitemap(data, encodingName));
    if (!document)
        return;
    const auto enter = [this](XmlNode node) {
        if (node.is("ul")) {
            push_item();
        } else if (node.is("li")) {
            new_item();
        } else if (node.is("param")) {
            const QString name = node.attribute("name");
            const QString value = node.attribute("value");
            if (name.isNull() || value.isNull())
                return true;
            // The first name that is not empty wins, and later ones are ignored; of several
            // "Local" values the last one wins.
            if ((name == "Name" || name == "Keyword") && m_curItem->name().isEmpty())
                m_curItem->setName(value);
            else if (name == "Local")
                m_curItem->setPath(value);
        }
        return true;
    };
    const auto leave = [this](XmlNode node) {
        if (node.is("ul"))
            pop_item();
    };
    document->root().walk(enter, leave);
}

void CHMTableOfContent::push_item()
{
    // The entry before a list becomes the parent of the list's entries. For "ul, li A, ul, li B"
    // the stack grows from root to root and A, and B goes below A.
    if (m_itemStack.size() < deepestNesting)
        m_itemStack.append(m_curItem);
    else
        ++m_ignoredLists;
}

void CHMTableOfContent::new_item()
{
    // An entry outside any list goes below the root, which is the current entry whenever the stack
    // is empty.
    if (m_itemStack.isEmpty())
        m_itemStack.append(m_curItem);
    auto item = std::make_unique<CHMLinkItem>();
    m_curItem = item.get();
    m_itemStack.last()->appendChild(std::move(item));
}

void CHMTableOfContent::pop_item()
{
    // The innermost lists close first, and those are the ignored ones: with 258 nested lists, the
    // first 2 closings only lower the count.
    if (m_ignoredLists > 0)
        --m_ignoredLists;
    else if (!m_itemStack.isEmpty())
        m_curItem = m_itemStack.takeLast();
}

void CHMTableOfContent::addToPageList(CHMLinkItem *item)
{
    if (item->path().isEmpty())
        return;
    // Anchors and queries of one file are one page, and a file listed again keeps its first place.
    const QString page = withoutLeadingDot(pagePart(item->path()));
    // The paths "a.htm", "a.htm#x" and "b.htm" get the page IDs 0, 0 and 1, and the list holds the
    // first and the third entry.
    auto known = m_pageIDs.constFind(page);
    if (known == m_pageIDs.cend()) {
        known = m_pageIDs.insert(page, quint64(m_pageList.size()));
        m_pageList.append(item);
    }
    item->setPageID(*known);
}

CHMLinkItem *CHMTableOfContent::itemForPathWithStack(const QString &path,
                                                     QList<CHMLinkItem *> *stack) const
{
    const QString wanted = path.startsWith('/') ? path.mid(1) : path;
    if (CHMLinkItem *item = m_rootItems->find_by_pathWithStack(wanted, stack))
        return item;
    // Finds "a b.htm" where the sitemap wrote "a%20b.htm"; slashes stay unescaped, as they
    // separate folders. The stack is still as the caller gave it, since the first search failed.
    return m_rootItems->find_by_pathWithStack(
        QString::fromLatin1(QUrl::toPercentEncoding(wanted, "/")), stack);
}

CHMLinkItem *CHMTableOfContent::getNextPage(const CHMLinkItem *item) const
{
    const quint64 next = (item ? item->pageID() : 0) + 1;
    return next < quint64(m_pageList.size()) ? m_pageList.at(qsizetype(next)) : nullptr;
}

CHMLinkItem *CHMTableOfContent::getPrevPage(const CHMLinkItem *item) const
{
    const quint64 page = item ? item->pageID() : 0;
    // The test guards the subtraction, which would wrap around for page 0 because the ID is
    // unsigned.
    return page >= 1 ? m_pageList.at(qsizetype(page - 1)) : nullptr;
}

QString CHMTableOfContent::pagePart(const QString &path)
{
    const qsizetype cut = path.indexOf(QRegularExpression("[#?]"));
    return cut < 0 ? path : path.left(cut);
}

CHMIndex::CHMIndex(const QByteArray &data, const QString &encodingName)
    : CHMTableOfContent(data, encodingName)
{
    // Sections are filled in one pass that looks only at the latest section, so entries with the
    // same initial must already be neighbours. Page IDs were given before this and keep the
    // sitemap's order.
    m_rootItems->sort();
    auto regrouped = CHMLinkItem::initWithNamePath("root", "/");
    CHMLinkItem *section = nullptr;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (std::unique_ptr<CHMLinkItem> &keyword : m_rootItems->takeChildren()) {
        // A keyword "Files" whose first child is "open" is shown as "Files, open". Renaming after
        // the sort leaves the order to the plain keyword.
        if (keyword->numberOfChildren() > 0)
            keyword->setName(keyword->name() + ", " + keyword->childAtIndex(0)->name());
        if (keyword->name().isEmpty()) {
            // Kept alive because the page list may point to this entry or to ones below it.
            m_unlisted.push_back(std::move(keyword));
            continue;
        }
        QString initial = keyword->name().left(1).toUpper();
        // "7" collates before "a" and falls under "#", while "A" compares equal to "a" and keeps a
        // section of its own.
        if (collator.compare(initial, "a") < 0) {
            initial = "#";
            if (section)
                section = regrouped->childAtIndex(0);
        }
        if (!section || section->name() != initial) {
            regrouped->appendChild(CHMLinkItem::initWithNamePath(initial, QString()));
            section = regrouped->childAtIndex(regrouped->numberOfChildren() - 1);
        }
        section->appendChild(std::move(keyword));
    }
    // The pages keep their places, since the entries only moved.
    m_rootItems = std::move(regrouped);
}

} // namespace ql
