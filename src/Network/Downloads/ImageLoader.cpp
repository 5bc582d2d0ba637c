#include "Network/Downloads/ImageLoader.h"

#include "Foundation/Text/Strings.h"
#include "Network/Http/HttpSession.h"
#include "Platform/Core/Home.h"
#include "Platform/Core/Queues.h"

#include <QBuffer>
#include <QCache>
#include <QDateTime>
#include <QDir>
#include <QImageReader>
#include <QSaveFile>

#include <map>

namespace ql::ImageLoader {

namespace {

constexpr int maxRunning = 6;
constexpr qsizetype memoryLimit = 48 << 20;
constexpr qint64 diskLimit = 100 << 20;

QImage decode(QByteArray data, QSize pixelSize)
{
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize natural = reader.size();
    if (!pixelSize.isEmpty() && !natural.isEmpty()) {
        const QSize covering = natural.scaled(pixelSize, Qt::KeepAspectRatioByExpanding);
        if (reader.format() == "svg" || covering.width() < natural.width())
            reader.setScaledSize(covering);
    }
    return reader.read();
}

QString diskFolder()
{
    return Home::caches() + "/Images";
}

QImage readFromDisk(const QString &address, QSize pixelSize)
{
    QFile file(diskFolder() + '/' + md5(address));
    if (!file.open(QFile::ReadOnly))
        return {};
    file.setFileTime(QDateTime::currentDateTime(), QFile::FileModificationTime);
    return decode(file.readAll(), pixelSize);
}

/// A failure costs no more than fetching the picture again.
void writeToDisk(const QString &address, const QByteArray &data)
{
    QSaveFile file(diskFolder() + '/' + md5(address));
    if (QDir().mkpath(diskFolder()) && file.open(QFile::WriteOnly) && file.write(data) >= 0)
        file.commit();
}

/// Removes the files used longest ago, down to the limit.
void trimDisk()
{
    qint64 total = 0;
    for (const QFileInfo &file : QDir(diskFolder()).entryInfoList(QDir::Files, QDir::Time)) {
        total += file.size();
        if (total > diskLimit)
            QFile::remove(file.filePath());
    }
}

QString keyOf(const QString &address, QSize pixelSize)
{
    return QString("%1x%2 ").arg(pixelSize.width()).arg(pixelSize.height()) + address;
}

class Job;

struct Shared
{
    Shared() { WorkQueue::background().run(trimDisk); }

    HttpSession *const session = new HttpSession(maxRunning);
    QCache<QString, QImage> memory{memoryLimit};
    QHash<QString, Job *> jobs;
};

Shared &shared()
{
    static Shared instance;
    return instance;
}

/// Gives the body of a 2xx answer, and nothing for any other.
RequestHandle fetch(const QString &address, const QObject *receiver,
                    std::function<void(const QByteArray &)> completion)
{
    return shared().session->send({.target = QNetworkRequest(QUrl(address))}, receiver,
                                  [completion](const HttpAnswer &answer) {
                                      completion(answer.isComplete2xx() ? answer.body : "");
                                  });
}

/// One picture at one size on its way from the disk or the network, and those who wait for it.
/// It stops when the last of them has left.
class Job : public QObject
{
public:
    Job(const QString &address, QSize pixelSize)
        : QObject(shared().session)
        , m_address(address)
        , m_pixelSize(pixelSize)
    {
        WorkQueue::background().run(this, std::bind(readFromDisk, address, pixelSize),
                                    [this](const QImage &image) {
                                        if (!image.isNull())
                                            finish(image);
                                        else if (!m_waiters.empty())
                                            download();
                                    });
    }

    RequestHandle addWaiter(const QObject *receiver, std::function<void(const QImage &)> completion)
    {
        const int id = ++m_lastWaiterId;
        m_waiters.emplace(id, std::move(completion));
        const auto leave = whileAlive(this, [this, id] { removeWaiter(id); });
        connect(receiver, &QObject::destroyed, this, [leave] { leave(); });
        return RequestHandle(leave);
    }

private:
    void download()
    {
        m_download = fetch(m_address, this, [this](const QByteArray &data) {
            const auto decodeAndStore = [address = m_address, size = m_pixelSize, data] {
                const QImage image = decode(data, size);
                if (!image.isNull())
                    writeToDisk(address, data);
                return image;
            };
            WorkQueue::background().run(this, decodeAndStore,
                                        [this](const QImage &image) { finish(image); });
        });
    }

    void finish(const QImage &image)
    {
        if (!image.isNull())
            shared().memory.insert(key(), new QImage(image), image.sizeInBytes());
        retire();
        // One at a time, as a completion may cancel the request of another.
        while (!m_waiters.empty())
            m_waiters.extract(m_waiters.begin()).mapped()(image);
    }

    void removeWaiter(int id)
    {
        if (m_waiters.erase(id) > 0 && m_waiters.empty())
            retire();
    }

    void retire()
    {
        m_download.cancel();
        if (shared().jobs.value(key()) == this)
            shared().jobs.remove(key());
        deleteLater();
    }

    QString key() const { return keyOf(m_address, m_pixelSize); }

    const QString m_address;
    const QSize m_pixelSize;
    RequestHandle m_download;
    std::map<int, std::function<void(const QImage &)>> m_waiters;
    int m_lastWaiterId = 0;
};

} // namespace

RequestHandle load(const QString &address, QSize pixelSize, const QObject *receiver,
                   std::function<void(const QImage &)> completion)
{
    if (const QImage image = cachedImage(address, pixelSize); !image.isNull()) {
        completion(image);
        return {};
    }
    Job *&job = shared().jobs[keyOf(address, pixelSize)];
    if (!job)
        job = new Job(address, pixelSize);
    return job->addWaiter(receiver, std::move(completion));
}

QImage cachedImage(const QString &address, QSize pixelSize)
{
    const QImage *image = shared().memory.object(keyOf(address, pixelSize));
    return image ? *image : QImage();
}

void loadData(const QString &address, const QObject *receiver,
              std::function<void(const QByteArray &)> completion)
{
    fetch(address, receiver, [receiver, completion](const QByteArray &data) {
        const auto check = [data] { return decode(data, {}).isNull() ? QByteArray() : data; };
        WorkQueue::background().run(receiver, check, completion);
    });
}

void clearMemory()
{
    shared().memory.clear();
}

} // namespace ql::ImageLoader
