/*
 * Wraps one page of a browser engine that a plugin provides; the engine is shared by all views
 * through the statics here. An address given to load() waits in m_pendingUrl until the first paint
 * or startUnshown() queues startEngine(), which creates the page and starts the waiting load.
 * Until then m_page is null, so the public methods check it first. The engine reports back through
 * the WebPageClient methods, where loadStarted() and loadEnded() keep the loading flag and the
 * timeout in step. An end by the engine, by the timeout or by stop() passes through loadEnded().
 */
#include "Platform/Web/WebView.h"

#include "Platform/Core/Queues.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Scroller.h"

#include <QCoreApplication>
#include <QPluginLoader>

#include <utility>

namespace ql {

namespace {

constexpr double smallestZoom = 0.5;
constexpr double largestZoom = 3;

// Stays null after a failed attempt, so the next call of engine() tries again.
WebEngine *loadedEngine = nullptr;
bool isStarted = false;

QtMessageHandler handlerBeforeLoading = nullptr;

/// The engine draws without the GPU, so the application shares no OpenGL context, whose making
/// would delay every launch by tens of milliseconds. The engine's advice to share one is dropped.
void dropAdviceToShareContexts(QtMsgType type, const QMessageLogContext &context,
                               const QString &message)
{
    if (type == QtWarningMsg && message.contains("Qt::AA_ShareOpenGLContexts"))
        return;
    handlerBeforeLoading(type, context, message);
}

/// The plugin lies beside the programs in a build, and in the library folder once installed.
WebEngine *engine()
{
    if (loadedEngine)
        return loadedEngine;
    const QString programs = QCoreApplication::applicationDirPath();
    handlerBeforeLoading = qInstallMessageHandler(dropAdviceToShareContexts);
    // The first folder that yields an engine wins. Destroying the temporary loader does not unload
    // the library, so the instance outlives it.
    for (const QString &folder : {programs, programs + "/" QL_PLUGIN_FOLDER}) {
        if (!loadedEngine)
            loadedEngine =
                qobject_cast<WebEngine *>(QPluginLoader(folder + "/libquillane-web.so").instance());
    }
    qInstallMessageHandler(handlerBeforeLoading);
    if (!loadedEngine)
        qWarning("The web view's plugin cannot be loaded");
    return loadedEngine;
}

void startLoadedEngine()
{
    // Needs a loaded engine: both callers check engine() first.
    if (!std::exchange(isStarted, true))
        loadedEngine->start();
}

} // namespace

WebView::WebView(QWidget *parent)
    : WebView(ResourceProvider(), parent)
{}

WebView::WebView(ResourceProvider provider, QWidget *parent)
    : QWidget(parent)
    , m_provider(std::move(provider))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Gesture::shield(this);
    m_timeout.setSingleShot(true);
    m_timeout.callOnTimeout(this, [this] { abandonLoad(WebLoadError::TimedOut); });
}

WebView::~WebView() = default;

void WebView::clearCacheAndCookies()
{
    // Nothing is kept on disk, so an engine that has not started has nothing to clear.
    if (loadedEngine)
        loadedEngine->clearCacheAndCookies();
}

bool WebView::isEngineLoaded()
{
    return loadedEngine != nullptr;
}

void WebView::startEngineAhead()
{
    QTimer::singleShot(0, qApp, [] {
        if (engine())
            QTimer::singleShot(0, qApp, [] { startLoadedEngine(); });
    });
}

bool WebView::isEngineStarted()
{
    return isStarted;
}

void WebView::load(const QUrl &url, int timeoutMs)
{
    m_pendingUrl = url;
    // The deadline of an earlier load must not end this one. Only the interval is set here, so the
    // wait for the engine does not count towards the timeout.
    m_timeout.stop();
    m_timeout.setInterval(timeoutMs);
    m_isLoading = true;
    if (m_page)
        startPendingLoad();
    else if (m_wasPainted)
        QTimer::singleShot(0, this, [this] { startEngine(); });
}

void WebView::reload()
{
    if (m_page)
        m_page->reload();
}

void WebView::stop()
{
    // Before there is a page this only drops the waiting load; the engine still starts at the
    // first paint, but then loads nothing.
    abandonLoad(WebLoadError::Cancelled);
}

bool WebView::canGoBack() const
{
    return m_page && m_page->canGoBack();
}

void WebView::goBack()
{
    if (m_page)
        m_page->goBack();
}

bool WebView::canGoForward() const
{
    return m_page && m_page->canGoForward();
}

void WebView::goForward()
{
    if (m_page)
        m_page->goForward();
}

void WebView::startUnshown()
{
    if (!std::exchange(m_wasPainted, true))
        QTimer::singleShot(0, this, [this] { startEngine(); });
}

QUrl WebView::url() const
{
    return m_page ? m_page->url() : m_pendingUrl;
}

QString WebView::title() const
{
    return m_page ? m_page->title() : QString();
}

void WebView::evaluate(const QString &script, std::function<void(const QVariant &)> done)
{
    if (!done)
        done = [](const QVariant &) {};
    // Without a page, `done` is called at once, before this returns, with an invalid value.
    if (m_page)
        m_page->evaluate(script, whileAlive(this, std::move(done)));
    else
        done({});
}

void WebView::paintEvent(QPaintEvent *)
{
    // Put off to a later turn, since startEngine() adds and shows a child widget, which does not
    // belong inside a paint event. The flag is shared with startUnshown(), so only the first of
    // the two queues a start.
    if (!std::exchange(m_wasPainted, true))
        QTimer::singleShot(0, this, [this] { startEngine(); });
}

void WebView::resizeEvent(QResizeEvent *)
{
    if (m_page)
        m_page->widget()->setGeometry(rect());
}

bool WebView::allowsNavigation(const WebNavigation &navigation)
{
    return !shouldStartLoad || shouldStartLoad(navigation);
}

void WebView::loadStarted()
{
    // Navigations that the page begins itself come here without load(), so the flag and the
    // timeout are set here too. For a load from load() this restarts the full interval.
    m_isLoading = true;
    if (m_timeout.interval() > 0)
        m_timeout.start();
    // A coast left over from the old page would scroll the new one.
    m_coast.cancel();
    if (onLoadStarted)
        onLoadStarted();
}

void WebView::loadEnded(std::optional<WebLoadError> error)
{
    m_timeout.stop();
    // Only the first end of a load is reported. The flag falls before the callbacks run, so that
    // one of them may call load() again.
    if (!std::exchange(m_isLoading, false))
        return;
    if (error && onLoadFailed)
        onLoadFailed(*error);
    else if (!error && onLoadFinished)
        onLoadFinished();
}

void WebView::tapped(QPointF position)
{
    // A drag ends for the page with a release outside it, which it may take for a click.
    if (onTap && rect().contains(position.toPoint()))
        onTap(position);
}

void WebView::fetchResource(const QUrl &url, ResourceReply reply)
{
    // The provider is copied into the job, so the worker does not touch the view's member.
    WorkQueue::background().run(
        this, [provider = m_provider, url] { return provider(url); }, std::move(reply));
}

void WebView::startEngine()
{
    // More than one start may be queued, by load() and by the first paint.
    if (m_page)
        return;
    if (!engine()) {
        abandonLoad(WebLoadError::Failed);
        return;
    }
    startLoadedEngine();
    m_page =
        engine()->createPage(*this, m_provider ? WebAccess::BookPagesOnly : WebAccess::Network);
    QWidget *widget = m_page->widget();
    widget->setParent(this);
    widget->setGeometry(rect());
    widget->lower();
    widget->show();
    setFocusProxy(widget);
    // Comes after the page is made, because the gesture handlers use m_page without a check.
    addGestures();
    startPendingLoad();
}

void WebView::startPendingLoad()
{
    if (!m_isLoading)
        return;
    if (!m_pendingUrl.isValid()) {
        // Reported in a later turn, so that load() returns before onLoadFailed is called.
        QTimer::singleShot(0, this, [this] { abandonLoad(WebLoadError::Failed); });
        return;
    }
    if (m_timeout.interval() > 0)
        m_timeout.start();
    m_page->load(m_pendingUrl);
}

void WebView::abandonLoad(WebLoadError error)
{
    // Stops the page before reporting: a callback may begin a new load, which a later stop would
    // end.
    if (m_page)
        m_page->stop();
    loadEnded(error);
}

void WebView::addGestures()
{
    new PinchGesture(this, [this](double factor, QPointF) {
        m_page->setZoom(std::clamp(m_page->zoom() * factor, smallestZoom, largestZoom));
    });

    // With the page scrolled to 100, a drag down by 130 has pulled 30 past the top; one by 60
    // gives 0.
    const auto pulled = [this](const Pan &pan) {
        return std::max(0.0, pan.translation.y() - m_dragStart.y());
    };
    auto *drag = new PanGesture(this);
    drag->shouldReceive = [this](QPointF) {
        m_coast.cancel();
        return true;
    };
    drag->onBegan = [this](const Pan &) { m_dragStart = m_page->scrollPosition(); };
    drag->onChanged = [this, pulled](const Pan &pan) {
        scrollTo(m_dragStart - pan.translation);
        if (onPull)
            onPull(pulled(pan));
    };
    drag->onEnded = [this, pulled](const Pan &pan) {
        const QPointF from = m_dragStart - pan.translation;
        // Captured by value below, as the coast runs on after this handler has returned.
        const QPointF to = from - Scroller::coastingDistance(pan.velocity);
        const auto step = [=, this](double progress) { scrollTo(interpolate(from, to, progress)); };
        if (to != from)
            m_coast.run(Scroller::coastMs, step, {}, Scroller::coastEasing);
        if (onPullEnded)
            onPullEnded(pulled(pan));
    };
}

void WebView::scrollTo(QPointF position)
{
    // Drags are measured in the view's pixels, the script in the page's: 300 at a zoom of 1.5 is
    // 200. "instant" overrides smooth scrolling set by the page's style, which would lag behind
    // the finger.
    const QPointF inPage = position / m_page->zoom();
    evaluate(QString("scrollTo({left: %1, top: %2, behavior: 'instant'})")
                 .arg(inPage.x())
                 .arg(inPage.y()));
}

} // namespace ql
