/*
 * Follows the loads of one web page and decides which navigations go ahead. beginLoad() notes the
 * address and tells the client of the start; endLoad() clears it and tells of the end, so a later
 * report for the same load finds no address and stays silent. startLoad() begins a load itself,
 * while links, reloads and redirects come in through acceptNavigationRequest(). Two injected
 * scripts send taps and written addresses back as console messages that start with a marker.
 */
#include "Platform/Web/Plugin/ChromiumPage.h"

#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace ql {

namespace {

constexpr int abortedErrorCode = -3;
constexpr QLatin1String tapMarker("quillane-tap");
constexpr QLatin1String navigationMarker("quillane-navigate");

/// The engine has no event for a click that the page leaves unused, so a script reports it.
QWebEngineScript tapReporter()
{
    QWebEngineScript script;
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setRunsOnSubFrames(true);
    // closest() also looks at the ancestors, so a click on an image inside a link counts as used.
    script.setSourceCode(QString(R"(
        addEventListener('dragstart', event => event.preventDefault());
        addEventListener('click', event => {
            const used = 'a[href], area, button, input, label, select, summary, textarea, [onclick]';
            if (!event.target.closest(used))
                console.log(`%1 ${event.clientX} ${event.clientY}`);
        });)")
                             .arg(tapMarker));
    return script;
}

/// The engine gives a foreign address with its host in lower case. The page's own report of the
/// navigation, which comes first, keeps the capitals.
QWebEngineScript navigationReporter()
{
    QWebEngineScript script;
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setSourceCode(QString(R"(
        if (window.navigation) {
            navigation.addEventListener('navigate', event => {
                const url = event.destination.url;
                if (!/^(https?|about|itss):/i.test(url))
                    console.log(`%1 ${url}`);
            });
        })")
                             .arg(navigationMarker));
    return script;
}

} // namespace

ChromiumPage::ChromiumPage(QWebEngineProfile *profile, WebPageClient &client, QObject *parent)
    : QWebEnginePage(profile, parent)
    , m_client(client)
{
    configure();
    connect(this, &QWebEnginePage::loadingChanged, this, &ChromiumPage::followLoading);
    connect(this, &QWebEnginePage::urlChanged, this, &ChromiumPage::followUrl);
    connect(this, &QWebEnginePage::renderProcessTerminated, this,
            [this] { endLoad(WebLoadError::Failed); });
    connect(
        this, &QWebEnginePage::newWindowRequested, this,
        [this](QWebEngineNewWindowRequest &request) {
            // The client is asked here because startLoad() makes a typed navigation, which
            // acceptNavigationRequest() lets through unasked. The address then opens in this page,
            // not in a new window.
            const QUrl url = request.requestedUrl();
            if (m_client.allowsNavigation({.url = url, .isLinkClick = request.isUserInitiated()})
                && !url.isLocalFile())
                startLoad(url);
        });
}

void ChromiumPage::startLoad(const QUrl &url)
{
    // The earlier load will be reported as aborted under the same address; the count lets
    // followLoading() skip that report.
    if (url == m_loadingUrl)
        ++m_replacedCount;
    beginLoad(url);
    load(url);
}

void ChromiumPage::stopLoad()
{
    // Cleared first, so the abort that follows matches no load and the client hears of no end.
    m_loadingUrl.clear();
    triggerAction(Stop);
}

bool ChromiumPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // Comes from startLoad(), which has already begun the load.
    if (isMainFrame && type == NavigationTypeTyped)
        return true;

    // While a load runs, a redirect carries it on under a new address, without a second start.
    // With none running it counts as a new load.
    const bool isRedirect = type == NavigationTypeRedirect && !m_loadingUrl.isEmpty();
    const bool isOurs = type == NavigationTypeReload || type == NavigationTypeBackForward;
    WebNavigation navigation{url, isMainFrame, isRedirect, type == NavigationTypeLinkClicked};
    // A host written as Done arrives as done, so the two are also compared in lower case. The text
    // is used once and then forgotten.
    if (QUrl(m_writtenAddress).matches(url, QUrl::None)
        || QUrl(m_writtenAddress.toLower()) == QUrl(url.toString().toLower()))
        navigation.text = std::exchange(m_writtenAddress, {});

    // The engine would hand an address of a foreign scheme to the desktop.
    static const QStringList shownSchemes{"http", "https", "about", bookPageScheme};
    // The client is asked before the scheme is checked, so it hears of a foreign address although
    // the page does not go there. Swapping the two tests would hide such addresses from it.
    if (!(isOurs || m_client.allowsNavigation(navigation)) || !shownSchemes.contains(url.scheme()))
        return false;

    if (isMainFrame && isRedirect)
        m_loadingUrl = url;
    else if (isMainFrame)
        beginLoad(url);
    return true;
}

void ChromiumPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message,
                                            int, const QString &)
{
    if (message.startsWith(navigationMarker + ' ')) {
        m_writtenAddress = message.sliced(navigationMarker.size() + 1);
        return;
    }
    const QStringList words = message.split(' ');
    // The script counts in CSS pixels: at a zoom of 1.5 a click at 100, 40 is at 150, 60 in the
    // view.
    if (words.size() == 3 && words.first() == tapMarker)
        m_client.tapped(QPointF(words.at(1).toDouble(), words.at(2).toDouble()) * zoomFactor());
}

void ChromiumPage::configure()
{
    // Under any other policy a script's navigation to a callback address vanishes unreported.
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    settings()->setAttribute(QWebEngineSettings::ScrollAnimatorEnabled, true);
    settings()->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    settings()->setFontFamily(QWebEngineSettings::StandardFont, "Noto Sans CJK SC");
    settings()->setFontFamily(QWebEngineSettings::SansSerifFont, "Noto Sans CJK SC");
    settings()->setFontFamily(QWebEngineSettings::SerifFont, "Noto Serif CJK SC");
    scripts().insert(tapReporter());
    scripts().insert(navigationReporter());
}

void ChromiumPage::followLoading(const QWebEngineLoadingInfo &info)
{
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
        return;
    if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
        endLoad(std::nullopt);
        return;
    }

    // A refused link and a replaced load are reported as aborted loads too.
    const bool isAborted = info.status() == QWebEngineLoadingInfo::LoadStoppedStatus
                           || info.errorCode() == abortedErrorCode;
    // An abort ends the load if it is for the current address and no replaced load is left. After
    // two starts of one address the count is 1: the first abort takes it to 0, and a second one is
    // reported as cancelled.
    if (!isAborted)
        endLoad(WebLoadError::Failed);
    else if (info.url() == m_loadingUrl && m_replacedCount-- == 0)
        endLoad(WebLoadError::Cancelled);
}

void ChromiumPage::followUrl(const QUrl &url)
{
    // A move to an anchor of the page shown is no load to the engine, but is one to its caller.
    const bool isSamePage = url.matches(std::exchange(m_shownUrl, url), QUrl::RemoveFragment);
    // The end is queued, so that the client is not called from inside the engine's signal.
    if (isSamePage && url.hasFragment() && url == m_loadingUrl)
        QMetaObject::invokeMethod(
            this, [this] { endLoad(std::nullopt); }, Qt::QueuedConnection);
}

void ChromiumPage::beginLoad(const QUrl &url)
{
    m_loadingUrl = url;
    m_client.loadStarted();
}

void ChromiumPage::endLoad(std::optional<WebLoadError> error)
{
    m_replacedCount = 0;
    // Emptied before the call, since the client may start its next load from loadEnded().
    if (!std::exchange(m_loadingUrl, {}).isEmpty())
        m_client.loadEnded(error);
}

} // namespace ql
