#pragma once

#include "Bookshelf/Model/ShelfItem.h"
#include "Platform/Services/AdNetwork.h"

#include <functional>
#include <memory>
#include <optional>

namespace ql {

/// Where native ads are shown, each with a placement of its own.
enum class NativeAdType { Shelf = 0, Second = 1 };

/// The application's side of the ad network: loads native ads for a placement, attaches one to the
/// view that shows it and reports a tap on it. One for the process; main thread only.
class NativeAdManager
{
public:
    using Completion = std::function<void(const std::optional<QList<NativeAdPtr>> &ads)>;

    static NativeAdManager &defaultManager();

    /// Replaces the loader and the completion of any earlier request. The completion gets the ads,
    /// or nothing when the load failed; a type without a placement loads nothing.
    void getNativeAdInfoWithAdTypeAdNumbersOnCurrentVCCompletion(NativeAdType type, int count,
                                                                 QWidget *presentingScreen,
                                                                 Completion completion);
    void showAdInView(const NativeAdPtr &ad, QWidget *view);
    /// Reports a tap on the ad last shown, and opens where it leads when that is a web page.
    void clickAd();

    void nativeAdSuccessToLoad(const QList<NativeAdLoader::AdData> &ads);
    void nativeAdFailToLoad(const QString &error);
    void nativeAdWillPresentScreen();
    void nativeAdApplicationWillEnterBackground();

    const QList<NativeAdPtr> &adDataArr() const { return m_adDataArr; }
    NativeAdPtr currentAd() const { return m_currentAd; }

private:
    NativeAdManager() = default;

    std::unique_ptr<NativeAdLoader> m_nativeAd;
    QList<NativeAdPtr> m_adDataArr;
    NativeAdPtr m_currentAd;
    Completion m_nativeAdBlock;
};

} // namespace ql
