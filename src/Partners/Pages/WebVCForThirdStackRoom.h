#pragma once

#include "Platform/Web/WebTypes.h"
#include "WebStore/Pages/BaseWebVC.h"

#include <functional>

namespace ql {

class PressSettle;

/// How a partner's page came to its end.
enum class PartnerPageEnd {
    /// The page went to the return marker.
    ReachedMarker,
    /// The start address has loaded while the page is not shown.
    LoadedUnshown,
    /// The start address could not load while the page is not shown.
    FailedUnshown,
    /// The user left it before the marker.
    Left,
};

/// One of a partner's own pages, for binding a phone or ordering a chapter. It loads its address
/// and ends when the partner's page goes to an address whose path holds the return marker, plain
/// or in Base64. It can load before it is shown.
class WebVCForThirdStackRoom : public BaseWebVC
{
public:
    WebVCForThirdStackRoom();
    ~WebVCForThirdStackRoom() override;

    /// Called once with the end, but for LoadedUnshown, after which the page is still to end.
    std::function<void(PartnerPageEnd end)> completionBlock;

    void startLoad();
    void refreshCurrentWebView() override;

    /// Builds the page and loads its address without showing it.
    void startLoadUnshown();

    /// For a page that spends money: each page that it loads takes presses only once it has been
    /// fully on show for a moment (see PressSettle). Before the page is built.
    void settleBeforeSpending() { m_spends = true; }

protected:
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void viewDidDisappear() override;

private:
    bool webViewShouldStartLoadWithRequestNavigationType(const WebNavigation &navigation);
    void webViewDidFinishLoad();
    void webViewDidFailLoadWithError(WebLoadError error);
    bool isShown() const;
    void end(PartnerPageEnd end);

    PressSettle *m_spendingSettle = nullptr;
    bool m_spends = false;
    bool m_hasEnded = false;
};

/// The marker that the partners' pages go to when they are done.
inline constexpr QLatin1String kPartnerReturnMarker("QuillaneWoRead");

/// Whether the part of the address before its query holds the marker, plain or in Base64.
bool leadsToReturnMarker(const QUrl &address);

/// Whether two addresses name the same page, whatever the case of the host or the escapes.
bool isSameAddress(const QUrl &one, const QUrl &other);

} // namespace ql
