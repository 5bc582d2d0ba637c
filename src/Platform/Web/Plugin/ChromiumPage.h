#pragma once

#include "Platform/Web/WebEngine.h"

#include <QWebEnginePage>

class QWebEngineLoadingInfo;

namespace ql {

/// Turns the engine's reports into one start and one end for each load that was allowed, and keeps
/// the engine's own dialogs and windows from showing.
class ChromiumPage : public QWebEnginePage
{
public:
    ChromiumPage(QWebEngineProfile *profile, WebPageClient &client, QObject *parent);

    void startLoad(const QUrl &url);
    void stopLoad();

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message, int,
                                  const QString &) override;
    void javaScriptAlert(const QUrl &, const QString &) override {}
    bool javaScriptConfirm(const QUrl &, const QString &) override { return false; }
    bool javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *) override
    {
        return false;
    }

private:
    void configure();
    void followLoading(const QWebEngineLoadingInfo &info);
    void followUrl(const QUrl &url);
    void beginLoad(const QUrl &url);
    void endLoad(std::optional<WebLoadError> error);

    WebPageClient &m_client;
    /// The address of the running load; empty when there is none.
    QUrl m_loadingUrl;
    QUrl m_shownUrl;
    /// The last foreign address that the page reported as written, until its navigation comes.
    QString m_writtenAddress;
    /// Loads of the same address that a newer one replaced, whose ends are still to come.
    int m_replacedCount = 0;
};

} // namespace ql
