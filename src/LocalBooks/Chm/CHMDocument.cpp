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

#include <chm_lib.h>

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
    m_chmFileHandle = chm_open(QFile::encodeName(path).constData());
    if (!m_chmFileHandle)
        return;
    m_largestObject = std::clamp(QFileInfo(path).size() * largestInflation, smallestObjectLimit,
                                 largestObjectEver);
    loadMetadata();
}

CHMDocument::~CHMDocument()
{
    if (m_chmFileHandle)
        chm_close(m_chmFileHandle);
}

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
    const ChmObjects objects{
        [this](const QString &path) { return content(path); },
        [this](const QString &path) { return exist(path); },
    };
    if (std::optional<ChmMetadata> metadata = readChmMetadata(objects, &m_metadata)) {
        m_metadata = *metadata;
        return true;
    }
    return false;
}

bool CHMDocument::tocIsReady() const
{
    return (tocPath().isEmpty() || tocSource()) && (indexPath().isEmpty() || indexSource());
}

bool CHMDocument::exist(const QString &path) const
{
    if (!m_chmFileHandle)
        return false;
    const QMutexLocker locker(&m_lock);
    chmUnitInfo unit{};
    return chm_resolve_object(m_chmFileHandle, path.toUtf8().constData(), &unit)
           == CHM_RESOLVE_SUCCESS;
}

std::optional<QByteArray> CHMDocument::content(const QString &path) const
{
    if (path.isEmpty() || !m_chmFileHandle)
        return std::nullopt;
    const QString objectPath = chmObjectPath(path);
    QByteArray prefix;
    if (isPage(objectPath) && std::abs(m_zoomFactor - 1) > 0.01f)
        prefix = QString("<style>body{-webkit-text-size-adjust: %1%;}</style>")
                     .arg(double(m_zoomFactor) * 100, 0, 'f', 6)
                     .toLatin1();

    const QMutexLocker locker(&m_lock);
    chmUnitInfo unit{};
    if (chm_resolve_object(m_chmFileHandle, objectPath.toUtf8().constData(), &unit)
        != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    if (unit.length > quint64(m_largestObject)) {
        qWarning("Refusing %llu bytes for %s", unit.length, qUtf8Printable(objectPath));
        return std::nullopt;
    }
    QByteArray bytes(prefix.size() + qsizetype(unit.length), Qt::Uninitialized);
    std::copy(prefix.cbegin(), prefix.cend(), bytes.begin());
    auto *target = reinterpret_cast<unsigned char *>(bytes.data() + prefix.size());
    const LONGINT64 read =
        chm_retrieve_object(m_chmFileHandle, &unit, target, 0, LONGINT64(unit.length));
    if (read <= 0) {
        qDebug("Failed to load %llu bytes for %s", unit.length, qUtf8Printable(objectPath));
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
    // The worker holds the document until it is done.
    WorkQueue::background().run([document = shared_from_this()] { document->setupTOCSource(); });
}

void CHMDocument::setupTOCSource()
{
    if (!tocPath().isEmpty()) {
        if (const std::optional<QByteArray> sitemap = content(tocPath()))
            m_tocSource.store(std::make_shared<CHMTableOfContent>(*sitemap, currentEncodingName()));
    }
    NotificationCenter::post(kCHMDocumentTOCReady);
    if (!indexPath().isEmpty()) {
        if (const std::optional<QByteArray> sitemap = content(indexPath()))
            m_indexSource.store(std::make_shared<CHMIndex>(*sitemap, currentEncodingName()));
    }
    NotificationCenter::post(kCHMDocumentIDXReady);
}

} // namespace ql
