/*
 * Shows an engine's result page behind a sheet for downloading chapters. Loading starts with the
 * screen; a finished load opens the sheet, and a failed one puts up the error page, whose retry
 * loads again. A transparent widget over the page takes the touches and reopens the sheet. The
 * choice made on the sheet comes back through the delegate call, which closes it and starts the
 * download.
 */
#include "WebStore/NetSource/WebFakeSearchVC.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Web/WebView.h"
#include "Shell/Controls/ActivityIndicator.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "WebStore/NetSource/EnginePage.h"
#include "WebStore/NetSource/SearchEngines.h"

namespace ql {

WebFakeSearchVC::WebFakeSearchVC() = default;
WebFakeSearchVC::~WebFakeSearchVC() = default;

QUrl WebFakeSearchVC::searchAddress() const
{
    return book ? SearchEngines::searchAddress(searchType, book->bookName) : QUrl();
}

bool WebFakeSearchVC::isErrorShown() const
{
    return !m_errorPageView->isHidden();
}

void WebFakeSearchVC::viewDidLoad()
{
    m_errorPageView = EnginePage::makeErrorPage(view(), [this] { handleErrorRefreshBtnAction(); });
    // Has to come before loadWebView, which stacks the touch catcher under the indicator made
    // here.
    showLoading();
    setupTitle();
    loadWebView();
    QLBaseViewController::viewDidLoad();
}

void WebFakeSearchVC::showLoading()
{
    if (!m_loadingView)
        m_loadingView = new ActivityIndicator(32, Qt::gray, view());
    m_loadingView->show();
    m_loadingView->raise();
}

void WebFakeSearchVC::setupTitle()
{
    setTitle(book ? localized(book->bookName) : QString());
}

void WebFakeSearchVC::loadWebView()
{
    m_webView = new WebView(view());
    // The error page and the indicator already exist, so a new web view would otherwise cover
    // them.
    m_webView->lower();
    // The page is a backdrop: a touch anywhere offers the sheet again.
    m_touchCatcher = new QWidget(view());
    m_touchCatcher->stackUnder(m_loadingView);
    new TapGesture(m_touchCatcher, [this](QPointF) { handleShowDownloadChoiceGesture(); });
    // Runs after a retry's reload too, so each finished load offers the sheet again if a pop-up
    // can be shown.
    m_webView->onLoadFinished = [this] {
        m_errorPageView->hide();
        m_loadingView->hide();
        setupDownloadChoiceView();
    };
    m_webView->onLoadFailed = [this](WebLoadError) { showError(); };
    const QUrl address = searchAddress();
    if (address.isValid())
        m_webView->load(address, EnginePage::timeoutMs);
}

void WebFakeSearchVC::viewDidLayoutSubviews()
{
    const QSize size = view()->size();
    m_webView->setGeometry(0, 0, size.width(), size.height());
    m_touchCatcher->setGeometry(0, 0, size.width(), size.height());
    m_errorPageView->setGeometry(0, 0, size.width(), size.height());
    m_loadingView->move(size.width() / 2 - m_loadingView->width() / 2,
                        size.height() / 2 + 20 - m_loadingView->height() / 2);
}

void WebFakeSearchVC::showError()
{
    m_loadingView->hide();
    m_errorPageView->show();
    // The touch catcher was stacked above the error page and would otherwise take the taps meant
    // for the retry.
    m_errorPageView->raise();
}

void WebFakeSearchVC::handleErrorRefreshBtnAction()
{
    // The error page stays up until a load finishes, with the indicator raised over it.
    showLoading();
    const QUrl address = searchAddress();
    // A web view that already has an address reloads that one; one that is still empty or blank
    // starts again from the search address.
    if (m_webView->url().isValid() && m_webView->url() != QUrl("about:blank"))
        m_webView->reload();
    else if (address.isValid())
        m_webView->load(address, EnginePage::timeoutMs);
}

void WebFakeSearchVC::setupDownloadChoiceView()
{
    if (ViewUtils::canPushPopupView())
        showDownloadChoice();
}

void WebFakeSearchVC::handleShowDownloadChoiceGesture()
{
    showDownloadChoice();
}

void WebFakeSearchVC::showDownloadChoice()
{
    if (!book || !ViewUtils::canPushPopupView())
        return;
    DownloadChoiceView *sheet = DownloadChoiceView::downloadChoiceView();
    sheet->book = book;
    // A raw pointer back to this screen. The connection made below clears it if the screen goes
    // first, and having the sheet as its context, that connection ends if the sheet goes first.
    sheet->delegate = this;
    sheet->loadContent();
    ViewUtils::
        pushPopupViewFromDirectionToDirectionRemoveToDirectionCanMaskViewRespondWithAnimation(
            sheet, ViewUtilsDirectionBottom, ViewUtilsDirectionBottom, ViewUtilsDirectionBottom,
            MaskTap::Closes, Animated::Yes);
    // The sheet outlives no screen of ours: it forgets its delegate when this goes.
    connect(this, &QObject::destroyed, sheet, [sheet] { sheet->delegate = nullptr; });
}

void WebFakeSearchVC::downloadChoiceViewDidSelectChoice(DownloadChoiceView *view, qsizetype count)
{
    ViewUtils::hidePopupWithViewToDirectionWithAnimation(view, ViewUtilsDirectionBottom,
                                                         Animated::Yes);
    // Uses the screen's own book, so the download does not depend on the sheet that is being
    // closed.
    downloadFurtherChapters(book, count);
}

} // namespace ql
