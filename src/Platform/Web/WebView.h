#pragma once

#include "Platform/Ui/Animator.h"
#include "Platform/Web/WebEngine.h"

#include <QTimer>
#include <QWidget>

namespace ql {

/// Shows web pages. The browser engine is loaded only when a view is first painted, so a load asked
/// for earlier waits until then. Dragging scrolls the page, and gestures around the view get none
/// of its presses.
class WebView : public QWidget, private WebPageClient
{
public:
    /// Runs on a worker thread, and must own what it uses.
    using ResourceProvider = std::function<std::optional<WebResource>(const QUrl &url)>;

    /// A view of the web.
    explicit WebView(QWidget *parent = nullptr);

    /// A view of a book: it loads nothing but the "itss://" addresses that the provider answers.
    explicit WebView(ResourceProvider provider, QWidget *parent = nullptr);

    ~WebView() override;

    static void clearCacheAndCookies();
    static bool isEngineLoaded();

    /// Loads the browser engine and starts it before a view needs it, in two later turns of the
    /// event loop, so that no first page holds up the window for both at once (30 and 140 ms on a
    /// fast machine). Call it while nothing moves on screen.
    static void startEngineAhead();
    static bool isEngineStarted();

    /// A timeout of 0 means none. It holds as well for every navigation that follows from the
    /// page (a link, a reload, a step back), since a site that never answers ends none of them.
    void load(const QUrl &url, int timeoutMs = 0);
    void reload();
    void stop();
    bool isLoading() const { return m_isLoading; }

    bool canGoBack() const;
    void goBack();
    bool canGoForward() const;
    void goForward();

    /// Starts the engine without waiting to be painted, so that a page loads while it is not
    /// shown, as one that is readied off screen.
    void startUnshown();

    QUrl url() const;

    /// Empty for a page that has none.
    QString title() const;

    /// The script sees the page's document, but not its variables.
    void evaluate(const QString &script, std::function<void(const QVariant &)> done = {});

    /// Asked for everything but load(), reload(), goBack() and goForward(). A refusal reports
    /// nothing further.
    std::function<bool(const WebNavigation &)> shouldStartLoad;

    /// A load that another replaces does not report its end. A status of 400 or above is a failure.
    std::function<void()> onLoadStarted;
    std::function<void()> onLoadFinished;
    std::function<void(WebLoadError)> onLoadFailed;

    /// A tap on anything but a link or a control.
    std::function<void(QPointF position)> onTap;

    /// How far a drag has gone past the top of the page, and its last such distance.
    std::function<void(double distance)> onPull;
    std::function<void(double distance)> onPullEnded;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool allowsNavigation(const WebNavigation &navigation) override;
    void loadStarted() override;
    void loadEnded(std::optional<WebLoadError> error) override;
    void tapped(QPointF position) override;
    void fetchResource(const QUrl &url, ResourceReply reply) override;

    void startEngine();
    void startPendingLoad();
    void abandonLoad(WebLoadError error);
    void addGestures();
    void scrollTo(QPointF position);

    ResourceProvider m_provider;
    std::unique_ptr<WebPage> m_page;
    QUrl m_pendingUrl;
    QTimer m_timeout;
    Animator m_coast;
    QPointF m_dragStart;
    bool m_isLoading = false;
    bool m_wasPainted = false;
};

} // namespace ql
