#include "LocalBooks/Chm/CHMDocument.h"

#include "Foundation/Archive/UnpackProtocol.h"
#include "LocalBooks/Chm/CHMTableOfContent.h"
#include "LocalBooks/Web/PageEncoding.h"
#include "Platform/Core/Queues.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QUrl>

namespace ql {

namespace {

/// A page, picture or sitemap larger than this is taken for a hostile file, whatever it declares.
constexpr qint64 largestObjectEver = 256LL * 1024 * 1024;
/// LZX packs help pages well, but not a hundredfold.
constexpr qint64 largestInflation = 100;
constexpr qint64 smallestObjectLimit = 16LL * 1024 * 1024;

QMutex currentLock;
CHMDocumentPtr currentDocument;

bool isPage(const QString &path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    return extension == "html" || extension == "htm";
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

QString CHMDocument::TitleForFile(const QString &path)
{
    const CHMDocument document(path, Contents::Skip);
    return document.docTitle();
}

bool CHMDocument::CrashesOnOpening(const QString &path)
{
    constexpr int patienceMs = 10'000;
    QProcess probe;
    probe.setStandardOutputFile(QProcess::nullDevice());
    probe.setStandardErrorFile(QProcess::nullDevice());
    probe.start(QCoreApplication::applicationDirPath() + "/quillane-unpack",
                {UnpackProtocol::chmArgument, path});
    if (!probe.waitForStarted(patienceMs))
        return false;
    if (!probe.waitForFinished(patienceMs)) {
        probe.kill();
        probe.waitForFinished();
        return true;
    }
    const bool hasAnswered =
        probe.exitCode() == 0 || probe.exitCode() == UnpackProtocol::chmDoesNotOpenStatus;
    return probe.exitStatus() != QProcess::NormalExit || !hasAnswered;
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
    if (!metadata) {
        qWarning("Reading the metadata of %s: %s", qUtf8Printable(m_fileName),
                 qUtf8Printable(metadata.failure().message));
        return false;
    }
    m_metadata = std::move(*metadata);
    return true;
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
    QByteArray prefix;
    if (isPage(objectPath) && std::abs(m_zoomFactor - 1) > 0.01f)
        prefix = QString("<style>body{-webkit-text-size-adjust: %1%;}</style>")
                     .arg(double(m_zoomFactor) * 100, 0, 'f', 6)
                     .toLatin1();

    const ChmEntry *entry = m_file->directory().find(objectPath.toStdString());
    if (!entry)
        return std::nullopt;
    if (entry->length > quint64(m_largestObject)) {
        qWarning("Refusing %llu bytes for %s", qulonglong(entry->length),
                 qUtf8Printable(objectPath));
        return std::nullopt;
    }
    QByteArray bytes(prefix.size() + qsizetype(entry->length), Qt::Uninitialized);
    std::copy(prefix.cbegin(), prefix.cend(), bytes.begin());
    auto *target = reinterpret_cast<unsigned char *>(bytes.data() + prefix.size());
    const QMutexLocker locker(&m_lock);
    const qint64 read = m_file->read(*entry, target);
    if (read <= 0) {
        qDebug("Failed to load %llu bytes for %s", qulonglong(entry->length),
               qUtf8Printable(objectPath));
        return std::nullopt;
    }
    bytes.truncate(prefix.size() + qsizetype(read));
    return bytes;
}

std::optional<WebResource> CHMDocument::answerRequest(const QUrl &url) const
{
    QString path = url.path(QUrl::FullyDecoded);
    if (!exist(chmObjectPath(path)))
        path = QUrl::fromPercentEncoding(path.toUtf8());
    std::optional<QByteArray> bytes = content(path);
    if (!bytes)
        return std::nullopt;
    QByteArray mimeType;
    if (isPage(path)) {
        mimeType = "text/html";
        const QByteArray charset = charsetLabelForCodePage(currentEncodingName());
        mimeType += charset.isEmpty() ? charsetIfUndeclared(QString::fromLatin1(mimeType), *bytes)
                                      : ";charset=" + charset;
    } else {
        mimeType =
            QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toLatin1();
    }
    return WebResource{std::move(*bytes), mimeType};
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

void CHMDocument::setupTOCSource()
{
    if (!tocPath().isEmpty()) {
        std::shared_ptr<const CHMTableOfContent> toc;
        if (const std::optional<QByteArray> sitemap = content(tocPath()))
            toc = std::make_shared<CHMTableOfContent>(*sitemap, currentEncodingName());
        // A damaged file may have lost its contents but kept its pages.
        if (!toc || toc->pageList().isEmpty())
            toc = std::make_shared<CHMTableOfContent>(directorySitemap(), "UTF-8");
        m_tocSource.store(toc);
    }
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
