/*
 * Brings a folder of scripts in step with a list from the configuration service, then runs those
 * whose signature verifies. The main thread reads the address and the switches; fetching, file
 * work and running then block a queue of their own. The folder carries the state from one launch
 * to the next, with a script and its signature as a pair of files. Both are read and verified
 * again at each run, so a stored script gets no credit for having run before.
 */
#include "Network/HotFix/HotFixManager.h"

#include "Foundation/Config/Config.h"
#include "Foundation/Config/ConfigDefine.h"
#include "Foundation/Text/Strings.h"
#include "Network/HotFix/ScriptSignature.h"
#include "Network/Http/WaitingRequest.h"
#include "Platform/Application/LifeCycle.h"
#include "Platform/Core/Home.h"
#include "Platform/Core/Queues.h"

#include <QDebug>
#include <QDir>
#include <QJSEngine>
#include <QSaveFile>

#include <condition_variable>
#include <thread>

namespace ql::HotFixManager {

namespace {

constexpr QLatin1String signatureSuffix(".sig");
constexpr qsizetype maxConfigSize = 64 << 10;
constexpr qsizetype maxScriptSize = 256 << 10;
constexpr qsizetype maxSignatureSize = 1 << 10;

// Blocks its thread until the answer is there. Anything but a complete 2xx with a body gives
// nothing, so callers need not tell failures apart.
std::optional<QByteArray> fetch(const QString &address, qsizetype maxSize)
{
    const HttpAnswer answer =
        sendAndWait({.target = QNetworkRequest(QUrl::fromEncoded(address.toUtf8()))}, maxSize);
    if (!answer.isComplete2xx() || answer.body.isEmpty())
        return std::nullopt;
    return answer.body;
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size()
           && file.commit();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString pathOf(const QString &name)
{
    return hoxFixFileRootPath() + '/' + name;
}

/// Fetches the script and its signature, and keeps them only together.
void download(const QString &address, const QString &name)
{
    const std::optional<QByteArray> script = fetch(address, maxScriptSize);
    if (!script)
        return;
    const std::optional<QByteArray> signature =
        fetch(signatureAddressOf(address), maxSignatureSize);
    if (!signature)
        return;
    // The signature goes first: if the process ends between the two, the folder holds a signature
    // alone, which is not listed as a script, and a later launch fetches both again.
    if (!writeFile(pathOf(name) + signatureSuffix, *signature) || !writeFile(pathOf(name), *script))
        deleteLocalFileAtPath(name);
}

/// Stops a script that runs longer than the limit, from a thread of its own.
class Watchdog
{
public:
    explicit Watchdog(QJSEngine &engine)
        : m_thread([this, &engine] {
            // The wait ends early when the destructor sets the flag; only when the limit passes
            // first is the engine interrupted, a call that Qt allows from another thread.
            std::unique_lock lock(m_mutex);
            if (!m_wake.wait_for(lock, std::chrono::milliseconds(scriptTimeLimitMs),
                                 [this] { return m_isDone; }))
                engine.setInterrupted(true);
        })
    {}

    ~Watchdog()
    {
        {
            // Set under the mutex, so that the thread cannot miss it between its check and its
            // wait. After join() the watchdog can no longer interrupt the engine.
            const std::scoped_lock lock(m_mutex);
            m_isDone = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_isDone = false;
    // Must stay the last member: the thread uses the three above as soon as it starts.
    std::thread m_thread;
};

void evaluate(QJSEngine &engine, const QString &name, const QByteArray &script)
{
    QJSValue result;
    {
        const Watchdog watchdog(engine);
        result = engine.evaluate(QString::fromUtf8(script), name);
    }
    // The watchdog has been joined by now, so a late interrupt cannot follow. Left set, the flag
    // would stop the next script at once.
    engine.setInterrupted(false);
    // A thrown text is no error object, but the engine still holds it as an exception.
    if (engine.hasError())
        result = engine.catchError();
    else if (!result.isError())
        return;
    qWarning().noquote() << "A fix script failed:" << name << result.toString();
}

} // namespace

WorkQueue &downloadQueue()
{
    static WorkQueue queue("jsfile_download_queue");
    return queue;
}

void startService()
{
    checkHotFixFileAndDownload();
}

void checkHotFixFileAndDownload()
{
    if (!ScriptSignature::configuredPublicKey())
        return;
    const QString address = configAddress();
    // The switches belong to the main thread: the scripts get them as they are now.
    const ScriptBridge::Switches switches = ScriptBridge::currentSwitches();
    downloadQueue().run([address, switches] {
        const std::optional<QByteArray> body = fetch(address, maxConfigSize);
        if (!body)
            return;
        const Listing listing = parseConfigAnswer(*body);
        switch (listing.kind) {
        case Listing::Kind::Unusable:
            return;
        case Listing::Kind::Clear:
            deleteAllLocalJsFile();
            return;
        case Listing::Kind::Scripts:
            matchAndDownloadJsFiles(listing.addresses, switches);
            return;
        }
    });
}

QString configAddress()
{
    return Config::host("configServiceHost") + "/brenmoor/getconfig?apptype=2&version="
           + encodedURLParameterString(ConfigDefine::appVersionCode()) + "&project=2&configtype=1";
}

Listing parseConfigAnswer(const QByteArray &body)
{
    // The list is JSON inside a JSON string, hence the second parse below:
    // {"info":{"jsonvalue":"{\"jsurls\":[...]}"}}. An empty string asks for clearing, while an
    // empty or absent list is unusable and leaves the folder alone.
    const QJsonObject answer = QJsonDocument::fromJson(body).object();
    const QJsonValue info = answer["info"];
    if (answer.isEmpty() || !info.isObject() || !info["jsonvalue"].isString())
        return {};
    const QString jsonValue = info["jsonvalue"].toString();
    if (jsonValue.isEmpty())
        return {.kind = Listing::Kind::Clear};
    const QJsonDocument inner = QJsonDocument::fromJson(jsonValue.toUtf8());
    if (!inner.isObject())
        return {};
    const QJsonArray urls = inner.object()["jsurls"].toArray();
    if (urls.isEmpty())
        return {};
    Listing listing{.kind = Listing::Kind::Scripts};
    for (const QJsonValue &url : urls) {
        const QString address = url.toString();
        const QString scheme = QUrl(address).scheme();
        if ((scheme == "http" || scheme == "https") && !scriptNameOf(address).isNull())
            listing.addresses.append(address);
    }
    return listing;
}

QString scriptNameOf(const QString &address)
{
    // Decoding comes first, so an encoded slash separates as well: "/fix/a%2Fb.js" gives "b.js". A
    // query is not part of the path and does not reach the name.
    const QString path = QUrl(address).path(QUrl::FullyDecoded);
    const QString name = path.mid(path.lastIndexOf('/') + 1);
    if (name.isEmpty() || name == "." || name == ".." || name.contains('\\')
        || name.endsWith(signatureSuffix))
        return {};
    return name;
}

QString signatureAddressOf(const QString &address)
{
    QUrl url(address);
    // The suffix goes on the path, before a query: "/a.js?v=2" becomes "/a.js.sig?v=2". The path
    // is read encoded and set in strict mode, so that its percent signs are not encoded anew.
    url.setPath(url.path(QUrl::FullyEncoded) + signatureSuffix, QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}

void matchAndDownloadJsFiles(const QStringList &addresses, const ScriptBridge::Switches &switches)
{
    const QStringList stored = localJsFilesNames();
    QStringList wanted;
    for (const QString &address : addresses)
        wanted.append(scriptNameOf(address));
    for (const QString &name : stored) {
        if (!wanted.contains(name))
            deleteLocalFileAtPath(name);
    }
    for (const QString &address : addresses) {
        if (LifeCycle::hasBegunTerminating())
            return;
        const QString name = scriptNameOf(address);
        // A name that is stored with its signature is not fetched again, so changed contents need
        // a new name to arrive.
        const bool isComplete =
            stored.contains(name) && QFile::exists(pathOf(name) + signatureSuffix);
        if (!isComplete)
            download(address, name);
    }
    startHotFixEngine(switches);
}

void startHotFixEngine(const ScriptBridge::Switches &switches)
{
    const std::optional<QByteArray> key = ScriptSignature::configuredPublicKey();
    if (!key)
        return;
    // One engine serves all scripts of a run, so globals set by one are seen by the next.
    QJSEngine engine;
    ScriptBridge bridge(switches);
    // The bridge lives on the stack; without this the engine's garbage collector could take
    // ownership and delete it.
    QJSEngine::setObjectOwnership(&bridge, QJSEngine::CppOwnership);
    engine.globalObject().setProperty("quillane", engine.newQObject(&bridge));
    for (const QString &name : localJsFilesNames()) {
        if (LifeCycle::hasBegunTerminating())
            return;
        // Read once, so that the bytes verified are the bytes that run.
        const QByteArray script = readFile(pathOf(name));
        const auto signature =
            ScriptSignature::signatureFromFile(readFile(pathOf(name) + signatureSuffix));
        if (!signature || !ScriptSignature::verify(script, *signature, *key)) {
            qWarning().noquote() << "A fix script is not signed by the configured key:" << name;
            deleteLocalFileAtPath(name);
            continue;
        }
        evaluate(engine, name, script);
    }
}

// Makes the folder when it is missing, so a path built by pathOf() has a folder to be written in,
// also after deleteAllLocalJsFile().
QString hoxFixFileRootPath()
{
    const QString path = Home::library() + "/HotFix";
    QDir().mkpath(path);
    return path;
}

QStringList localJsFilesNames()
{
    QStringList names;
    for (const QString &name : QDir(hoxFixFileRootPath()).entryList(QDir::Files, QDir::Name)) {
        if (!name.endsWith(signatureSuffix))
            names.append(name);
    }
    return names;
}

void deleteAllLocalJsFile()
{
    QDir(Home::library() + "/HotFix").removeRecursively();
}

void deleteLocalFileAtPath(const QString &name)
{
    QFile::remove(pathOf(name));
    QFile::remove(pathOf(name) + signatureSuffix);
}

} // namespace ql::HotFixManager
