#pragma once

#include "LocalBooks/Chm/ChmDirectory.h"
#include "LocalBooks/Chm/ChmMetadata.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Web/WebTypes.h"

#include <QMutex>

#include <atomic>
#include <memory>
#include <optional>

namespace ql {

class CHMIndex;
class CHMTableOfContent;
class CHMDocument;
using CHMDocumentPtr = std::shared_ptr<CHMDocument>;

/// Posted from a worker thread once the contents, or the index, of the current document have
/// been read, whether or not it has any.
inline constexpr NotificationName kCHMDocumentTOCReady("CHMDocumentTOCReady");
inline constexpr NotificationName kCHMDocumentIDXReady("CHMDocumentIDXReady");

/// An open CHM file: its metadata, its objects by path, and its contents and index, which a worker
/// reads after the file has opened. One document is current at a time, for the book being read.
/// Any thread may read objects; each read holds the document's lock and loads the whole object.
class CHMDocument : public std::enable_shared_from_this<CHMDocument>
{
public:
    ~CHMDocument();
    Q_DISABLE_COPY_MOVE(CHMDocument)

    static CHMDocumentPtr CurrentDocument();

    /// Keeps the current document when it is of this path, else opens the file and makes it
    /// current, also when it does not open.
    static CHMDocumentPtr OpenDocument(const QString &path);

    /// The title of a CHM file, read without its contents; null when it names none. A file with
    /// no page that can be read, as one that does not open or is cut short before its first page,
    /// is a failure: it is no book.
    static Result<QString> TitleForFile(const QString &path);

    bool isOpen() const { return m_file.has_value(); }
    const QString &fileName() const { return m_fileName; }
    const QString &docTitle() const { return m_metadata.title; }
    const QString &homePath() const { return m_metadata.homePath; }
    const QString &tocPath() const { return m_metadata.tocPath; }
    const QString &indexPath() const { return m_metadata.indexPath; }
    const QString &currentEncodingName() const { return m_metadata.encodingName; }

    /// Null until the worker has read them, and for a file that has none.
    std::shared_ptr<const CHMTableOfContent> tocSource() const { return m_tocSource.load(); }
    std::shared_ptr<const CHMIndex> indexSource() const { return m_indexSource.load(); }
    /// Whether the worker is done with the contents and the index, also when it could not read
    /// them.
    bool tocIsReady() const { return !m_isReadingContents && !m_isReadingIndex; }
    /// Whether the worker is done with the contents, which it reads before the index.
    bool hasReadContents() const { return !m_isReadingContents; }

    /// The objects that the file lists; null when it did not open.
    const ChmDirectory *directory() const { return m_file ? &m_file->directory() : nullptr; }

    /// Whether the file holds an object at this path, written with letters of either case.
    bool exist(const QString &path) const;
    /// Whether the file holds any of the pages that the contents list.
    bool holdsAPageOf(const CHMTableOfContent &contents) const;

    /// The whole object; null for one that is missing, empty, or larger than a book's page can be.
    /// Leading slashes count as one, and a path without one is taken from the top.
    std::optional<QByteArray> content(const QString &path) const;

    /// Answers the web view's request for "itss://chm/PATH" with that object of this document.
    /// A page whose bytes are no page, as damage leaves them, is not answered.
    std::optional<WebResource> answerRequest(const QUrl &url) const;

    /// The object at the path as the web view is given it: a page in its encoding, with the
    /// style that fits it to the reader; null as for answerRequest().
    std::optional<WebResource> resource(const QString &path) const;

    /// Whether the file ends before its directory or its compressed section does.
    bool isCutShort() const { return m_file && m_file->isCutShort(); }
    /// Whether any page that the directory lists can be read. Reads pages until one can.
    bool hasReadablePage() const;

    /// Drops the contents and index and has a worker read them again.
    void reloadTOC();

    float zoomFactor() const { return m_zoomFactor; }
    void zoomIn() { m_zoomFactor *= 1.2f; }
    void zoomOut() { m_zoomFactor /= 1.2f; }

private:
    enum class Contents : bool { Skip, Read };
    CHMDocument(const QString &path, Contents contents);

    bool loadMetadata();
    /// The first of the book's own objects with this extension, in the order of the directory.
    QString firstObjectOfType(const QString &extension) const;
    QByteArray withPageStyle(const QByteArray &page) const;
    QByteArray directorySitemap() const;
    void setupTOCSource();

    std::optional<ChmFile> m_file;
    QString m_fileName;
    ChmMetadata m_metadata;
    qint64 m_largestObject = 0;
    std::atomic<std::shared_ptr<const CHMTableOfContent>> m_tocSource;
    std::atomic<std::shared_ptr<const CHMIndex>> m_indexSource;
    std::atomic<bool> m_isReadingContents = false;
    std::atomic<bool> m_isReadingIndex = false;
    float m_zoomFactor = 1.0f;
    mutable QMutex m_lock;
};

/// The object path that an address of a book's page names: percent escapes decoded, and one
/// slash in front however many it had.
QString chmObjectPath(const QString &path);

} // namespace ql
