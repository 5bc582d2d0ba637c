#pragma once

#include "Platform/Web/WebTypes.h"

#include <QVariant>
#include <QtPlugin>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

// The boundary between WebView and the plugin that holds the browser engine.

namespace ql {

enum class WebAccess {
    Network,
    /// Only what the client serves: no network, no files, and no page can read another.
    BookPagesOnly,
};

class WebPageClient
{
public:
    using ResourceReply = std::function<void(const std::optional<WebResource> &)>;

    virtual bool allowsNavigation(const WebNavigation &navigation) = 0;
    virtual void loadStarted() = 0;
    virtual void loadEnded(std::optional<WebLoadError> error) = 0;
    virtual void tapped(QPointF position) = 0;
    virtual void fetchResource(const QUrl &url, ResourceReply reply) = 0;

protected:
    ~WebPageClient() = default;
};

class WebPage
{
public:
    virtual ~WebPage() = default;

    /// Owned by the page.
    virtual QWidget *widget() = 0;

    virtual void load(const QUrl &url) = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
    virtual bool canGoBack() const = 0;
    virtual void goBack() = 0;
    virtual bool canGoForward() const = 0;
    virtual void goForward() = 0;
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;
    virtual QPointF scrollPosition() const = 0;
    virtual double zoom() const = 0;
    virtual void setZoom(double zoom) = 0;
    virtual void evaluate(const QString &script, std::function<void(const QVariant &)> done) = 0;
};

class WebEngine
{
public:
    virtual ~WebEngine() = default;

    /// Starts what the first page would otherwise start: it takes the main thread a while.
    virtual void start() = 0;
    virtual std::unique_ptr<WebPage> createPage(WebPageClient &client, WebAccess access) = 0;
    virtual void clearCacheAndCookies() = 0;
};

} // namespace ql

#define QL_WEB_ENGINE_IID "quillane.WebEngine/2"
Q_DECLARE_INTERFACE(ql::WebEngine, QL_WEB_ENGINE_IID)
