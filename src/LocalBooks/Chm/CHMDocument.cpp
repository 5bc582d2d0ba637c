#include "LocalBooks/Chm/CHMDocument.h"

#include "LocalBooks/Chm/CHMTableOfContent.h"
#include "LocalBooks/Web/PageEncoding.h"
#include "Platform/Core/Queues.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>

namespace ql {

namespace {

/// A page, picture or sitemap larger than this is taken for a hostile file, whatever it declares.
constexpr qint64 largestObjectEver = 256LL * 1024 * 1024;
/// LZX packs help pages well, but not a hundredfold.
constexpr qint64 largestInflation = 100;
constexpr qint64 smallestObjectLimit = 16LL * 1024 * 1024;
/// How far into a page its document type may stand.
constexpr qsizetype declarationSearch = 1024;

QMutex currentLock;
CHMDocumentPtr currentDocument;

bool isPage(const QString &path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    return extension == "html" || extension == "htm";
}

/// A damaged entry of the directory can make a page begin inside a tag, whose tail a browser would
/// show as text: it goes. In the encodings of pages, no byte of a character is '<' or '>'.
QByteArray withoutCutTagTail(QByteArray page)
{
    const qsizetype tagStart = page.indexOf('<');
    const qsizetype tagEnd = page.indexOf('>');
    if (tagEnd >= 0 && (tagStart < 0 || tagEnd < tagStart))
        page.remove(0, tagEnd + 1);
    return page;
}

} // namespace

QString chmObjectPath(const QString &path)
{
    qsizetype slashes = 0;
    while (slashes < path.size() && path.at(slashes) == '/')
        ++slashes;
    return '/' + path.mid(slashes);
}

CHMDocument::CHMDocument(const QString &path, Contents contents)
    : m_fileName(path)
{
    if (contents == Contents::Read)
        qDebug("CHMDocument:readFromFile:%s", qUtf8Printable(path));
    m_file = ChmFile::open(QFile::encodeName(path).constData());
    if (!m_file)
        return;
    m_largestObject = std::clamp(QFileInfo(path).size() * largestInflation, smallestObjectLimit,
                                 largestObjectEver);
    loadMetadata();
}

CHMDocument::~CHMDocument() = default;

CHMDocumentPtr CHMDocument::CurrentDocument()
{
    const QMutexLocker locker(&currentLock);
    return currentDocument;
}

CHMDocumentPtr CHMDocument::OpenDocument(const QString &path)
{
    const QMutexLocker locker(&currentLock);
    if (currentDocument && currentDocument->fileName() == path)
        return currentDocument;
    currentDocument = CHMDocumentPtr(new CHMDocument(path, Contents::Read));
    if (currentDocument->isOpen())
        currentDocument->reloadTOC();
    return currentDocument;
}

Result<QString> CHMDocument::TitleForFile(const QString &path)
{
    const CHMDocument document(path, Contents::Skip);
    if (document.hasReadablePage())
        return document.docTitle();
    // The reader would show nothing but the message that the book has nothing to show.
    const bool isCutShort = document.isOpen()
                                ? document.isCutShort()
                                : ChmFile::endsBeforeDirectory(QFile::encodeName(path));
    return Failure{isCutShort ? "CHM: the file is cut short before any page that can be read"
                              : "CHM: the file holds no page that can be read"};
}

bool CHMDocument::loadMetadata()
{
    const ChmMetadataObjects objects{
        .windows = content("/#WINDOWS"),
        .strings = content("/#STRINGS"),
        .system = content("/#SYSTEM"),
        .exist = [this](const QString &path) { return exist(path); },
    };
    Result<ChmMetadata> metadata = parseChmMetadata(objects, &m_metadata);
    if (metadata)
        m_metadata = std::move(*metadata);
    else
        qWarning("Reading the metadata of %s: %s", qUtf8Printable(m_fileName),
                 qUtf8Printable(metadata.failure().message));
    // The objects that name the contents may be lost, as in a file cut short after its pages,
    // while the contents themselves are not.
    if (m_metadata.tocPath.isEmpty())
        m_metadata.tocPath = firstObjectOfType("hhc");
    if (m_metadata.indexPath.isEmpty())
        m_metadata.indexPath = firstObjectOfType("hhk");
    return bool(metadata);
}

QString CHMDocument::firstObjectOfType(const QString &extension) const
{
    for (const std::string &path : m_file->directory().paths()) {
        const QString object = QString::fromStdString(path);
        if (object.startsWith('/')
            && QFileInfo(object).suffix().compare(extension, Qt::CaseInsensitive) == 0)
            return object;
    }
    return {};
}

bool CHMDocument::exist(const QString &path) const
{
    return m_file && m_file->directory().find(path.toStdString());
}

std::optional<QByteArray> CHMDocument::content(const QString &path) const
{
    if (path.isEmpty() || !m_file)
        return std::nullopt;
    const QString objectPath = chmObjectPath(path);
    const ChmEntry *entry = m_file->directory().find(objectPath.toStdString());
    if (!entry)
        return std::nullopt;
    if (entry->length > quint64(m_largestObject)) {
        qWarning("Refusing %llu bytes for %s", qulonglong(entry->length),
                 qUtf8Printable(objectPath));
        return std::nullopt;
    }
    QByteArray bytes(qsizetype(entry->length), Qt::Uninitialized);
    const QMutexLocker locker(&m_lock);
    const qint64 read = m_file->read(*entry, reinterpret_cast<unsigned char *>(bytes.data()));
    if (read <= 0) {
        qDebug("Failed to load %llu bytes for %s", qulonglong(entry->length),
               qUtf8Printable(objectPath));
        return std::nullopt;
    }
    bytes.truncate(qsizetype(read));
    return bytes;
}

std::optional<WebResource> CHMDocument::answerRequest(const QUrl &url) const
{
    QString path = url.path(QUrl::FullyDecoded);
    if (!exist(chmObjectPath(path)))
        path = QUrl::fromPercentEncoding(path.toUtf8());
    return resource(path);
}

std::optional<WebResource> CHMDocument::resource(const QString &path) const
{
    std::optional<QByteArray> bytes = content(path);
    if (!bytes)
        return std::nullopt;
    if (!isPage(path)) {
        const QMimeDatabase types;
        return WebResource{
            std::move(*bytes),
            types.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toLatin1()};
    }
    // The file's code page is only the compiler's language: a page in another encoding says so.
    EncodedPage page = encodedPage(*bytes, charsetLabelForCodePage(currentEncodingName()));
    page.bytes = withoutCutTagTail(std::move(page.bytes));
    if (!isWebPage(page.bytes, page.charset)) {
        qWarning("%s of %s is no page", qUtf8Printable(path), qUtf8Printable(m_fileName));
        return std::nullopt;
    }
    return WebResource{withPageStyle(page.bytes), "text/html;charset=" + page.charset};
}

QByteArray CHMDocument::withPageStyle(const QByteArray &page) const
{
    // Headings of help files are written for a wide window, some of them with words longer than
    // a phone's line.
    QByteArray style = "<style>h1,h2,h3,h4,h5,h6{white-space:normal!important;"
                       "overflow-wrap:anywhere!important}";
    if (std::abs(m_zoomFactor - 1) > 0.01f)
        style += QString("body{-webkit-text-size-adjust: %1%;}")
                     .arg(double(m_zoomFactor) * 100, 0, 'f', 6)
                     .toLatin1();
    style += "</style>";
    // Anything before the document type would make the browser lay the page out in the manner of
    // old browsers.
    static const QRegularExpression documentType(R"(^\s*<!doctype[^>]*>)",
                                                 QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch declared =
        documentType.match(QString::fromLatin1(page.left(declarationSearch)));
    const qsizetype at = declared.hasMatch() ? declared.capturedEnd() : 0;
    return page.left(at) + style + page.mid(at);
}

bool CHMDocument::hasReadablePage() const
{
    return m_file && std::ranges::any_of(m_file->directory().paths(), [&](const std::string &path) {
               const QString page = QString::fromStdString(path);
               return isPage(page) && resource(page);
           });
}

void CHMDocument::reloadTOC()
{
    m_tocSource.store(nullptr);
    m_indexSource.store(nullptr);
    m_isReadingContents = true;
    m_isReadingIndex = true;
    // The worker holds the document until it is done.
    WorkQueue::background().run([document = shared_from_this()] { document->setupTOCSource(); });
}

/// A sitemap that lists the file's pages in the order of its directory, for a book whose own
/// contents are lost.
QByteArray CHMDocument::directorySitemap() const
{
    QByteArray sitemap = "<ul>";
    for (const std::string &path : m_file->directory().paths()) {
        const QString page = QString::fromStdString(path);
        if (!isPage(page))
            continue;
        const QString name = QFileInfo(page).completeBaseName();
        sitemap += QString(R"(<li><object type="text/sitemap"><param name="Name" value="%1">)"
                           R"(<param name="Local" value="%2"></object>)")
                       .arg(name.toHtmlEscaped(), page.mid(1).toHtmlEscaped())
                       .toUtf8();
    }
    return sitemap + "</ul>";
}

bool CHMDocument::holdsAPageOf(const CHMTableOfContent &contents) const
{
    return std::ranges::any_of(contents.pageList(), [&](const CHMLinkItem *page) {
        return exist(chmObjectPath(CHMTableOfContent::pagePart(page->path())));
    });
}

void CHMDocument::setupTOCSource()
{
    std::shared_ptr<const CHMTableOfContent> toc;
    if (const std::optional<QByteArray> sitemap = content(tocPath()))
        toc = std::make_shared<CHMTableOfContent>(*sitemap, currentEncodingName());
    // A damaged file may have lost its contents, what names them, or every page that they list,
    // but kept other pages. A sound one that has no contents shows its home page alone.
    const bool hasLostItsContents = !tocPath().isEmpty() || isCutShort();
    if ((!toc || !holdsAPageOf(*toc)) && hasLostItsContents)
        toc = std::make_shared<CHMTableOfContent>(directorySitemap(), "UTF-8");
    m_tocSource.store(toc);
    m_isReadingContents = false;
    NotificationCenter::post(kCHMDocumentTOCReady);
    if (!indexPath().isEmpty()) {
        if (const std::optional<QByteArray> sitemap = content(indexPath()))
            m_indexSource.store(std::make_shared<CHMIndex>(*sitemap, currentEncodingName()));
    }
    m_isReadingIndex = false;
    NotificationCenter::post(kCHMDocumentIDXReady);
}

} // namespace ql
