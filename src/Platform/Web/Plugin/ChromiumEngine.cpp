/*
 * Provides web pages through Qt WebEngine. The constructor sets what the engine reads while it
 * comes up, so it has to run before start() or the first page. createPage() gives a page that
 * either uses the default profile or, for book pages, gets a profile of its own, whose requests
 * pass through the fence and are answered by the client through the page server. The client is
 * held by reference and must outlive the page.
 */
#include "Platform/Web/Plugin/ChromiumPage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QWebEngineCookieStore>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include <unistd.h>

namespace ql {

namespace {

class BookPageServer : public QWebEngineUrlSchemeHandler
{
public:
    BookPageServer(WebPageClient &client, QObject *parent)
        : QWebEngineUrlSchemeHandler(parent)
        , m_client(client)
    {}

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        // Should the job be gone by the time of the answer, the weak pointer is null and nothing
        // is done.
        m_client.fetchResource(job->requestUrl(),
                               [job = QPointer(job)](const std::optional<WebResource> &resource) {
                                   if (job && resource) {
                                       // The engine reads the buffer after this returns; as a
                                       // child of the job it lives just as long.
                                       auto *content = new QBuffer(job);
                                       content->setData(resource->data);
                                       job->reply(resource->mimeType, content);
                                   } else if (job) {
                                       job->fail(QWebEngineUrlRequestJob::UrlNotFound);
                                   }
                               });
    }

private:
    WebPageClient &m_client;
};

class BookPageFence : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &request) override
    {
        const QString scheme = request.requestUrl().scheme();
        // An image under bookPageScheme or in a data address passes, and one over https is
        // blocked. A script's XMLHttpRequest is blocked whatever its scheme.
        request.block((scheme != bookPageScheme && scheme != "data")
                      || request.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeXhr);
    }
};

std::unique_ptr<QWebEngineProfile> bookProfile(WebPageClient &client)
{
    // Without a name the profile is off the record: its cookies and cache stay in memory and go
    // with the page that owns it.
    auto profile = std::make_unique<QWebEngineProfile>();
    profile->installUrlSchemeHandler(bookPageScheme, new BookPageServer(client, profile.get()));
    profile->setUrlRequestInterceptor(new BookPageFence(profile.get()));
    return profile;
}

class Page : public WebPage
{
public:
    Page(WebPageClient &client, WebAccess access)
        : m_profile(access == WebAccess::BookPagesOnly ? bookProfile(client) : nullptr)
        , m_page(new ChromiumPage(m_profile ? m_profile.get() : QWebEngineProfile::defaultProfile(),
                                  client, &m_view))
    {
        m_view.setPage(m_page);
        m_view.setContextMenuPolicy(Qt::NoContextMenu);
        m_view.setAcceptDrops(false);
    }

    // The view deletes the page after this body, and the engine may still send signals then.
    // Cutting the page's connections to itself keeps them from reaching the client.
    ~Page() override { m_page->disconnect(m_page); }

    QWidget *widget() override { return &m_view; }
    void load(const QUrl &url) override { m_page->startLoad(url); }
    // Reload, back and forward bypass startLoad(); the page learns of them in
    // acceptNavigationRequest().
    void reload() override { m_view.reload(); }
    void stop() override { m_page->stopLoad(); }
    bool canGoBack() const override { return m_page->history()->canGoBack(); }
    void goBack() override { m_view.back(); }
    bool canGoForward() const override { return m_page->history()->canGoForward(); }
    void goForward() override { m_view.forward(); }
    QUrl url() const override { return m_page->url(); }
    QPointF scrollPosition() const override { return m_page->scrollPosition(); }
    double zoom() const override { return m_page->zoomFactor(); }
    void setZoom(double zoom) override { m_page->setZoomFactor(zoom); }

    QString title() const override
    {
        // For a page without a title the engine gives its address, which may hold a token.
        const QString title = m_page->title();
        // The host, with its port if there is one, followed by a slash marks such an address. A
        // real title that contains this is dropped too, and where the address has no host, so is a
        // title with a slash.
        return title.contains(url().authority() + '/') ? QString() : title;
    }

    void evaluate(const QString &script, std::function<void(const QVariant &)> done) override
    {
        // This world shares the document with the page's own scripts, but not their variables.
        m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld, done);
    }

private:
    // In this order, since a profile must outlive its pages.
    std::unique_ptr<QWebEngineProfile> m_profile;
    QWebEngineView m_view;
    ChromiumPage *m_page;
};

void setUnlessSet(const char *variable, const char *value)
{
    // A value from the environment that the application was started in wins.
    if (!qEnvironmentVariableIsSet(variable))
        qputenv(variable, value);
}

} // namespace

class ChromiumEngine : public QObject, public WebEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QL_WEB_ENGINE_IID)
    Q_INTERFACES(ql::WebEngine)

public:
    ChromiumEngine()
    {
        // Drawing with the GPU would replace the application's native window on first use.
        setUnlessSet("QT_QUICK_BACKEND", "software");
        setUnlessSet("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --log-level=3");
        // The engine refuses to start its sandbox as root.
        if (geteuid() == 0)
            setUnlessSet("QTWEBENGINE_DISABLE_SANDBOX", "1");
        QLoggingCategory::setFilterRules("qt.webenginecontext=false");

        QWebEngineUrlScheme scheme(bookPageScheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        scheme.setFlags(QWebEngineUrlScheme::NoAccessAllowed);
        // The engine takes new schemes only until it is initialized, so this cannot wait for
        // createPage().
        QWebEngineUrlScheme::registerScheme(scheme);
    }

    void start() override
    {
        // The default profile brings up the engine's context, which every profile shares.
        QWebEngineProfile::defaultProfile();
    }

    std::unique_ptr<WebPage> createPage(WebPageClient &client, WebAccess access) override
    {
        return std::make_unique<Page>(client, access);
    }

    void clearCacheAndCookies() override
    {
        // Book pages have profiles of their own, which this leaves alone.
        QWebEngineProfile::defaultProfile()->clearHttpCache();
        QWebEngineProfile::defaultProfile()->cookieStore()->deleteAllCookies();
    }
};

} // namespace ql

#include "ChromiumEngine.moc"
