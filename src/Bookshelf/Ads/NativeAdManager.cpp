/*
 * Loads native ads through a NativeAdLoader and hands them to the completion of the request. The
 * loader answers through its delegate, and both success and failure are queued on the
 * application's event loop before the completion runs. The loader and the completion are replaced
 * by the next request that has a placement. showAdInView() has to come before clickAd(), which
 * works on the ad last shown.
 */
#include "Bookshelf/Ads/NativeAdManager.h"

#include "Foundation/Config/Config.h"
#include "Network/Addresses.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLoggingCategory>
#include <QTimer>

namespace ql {

namespace {

Q_LOGGING_CATEGORY(nativeAdLog, "quillane.nativeads", QtWarningMsg)

/// Empty for a type that has no placement.
QString placementId(NativeAdType type)
{
    // Without a default case, compilers can warn when a new type is not handled here. The return
    // below covers values outside the enumeration.
    switch (type) {
    case NativeAdType::Shelf:
        return Config::text("nativeAdShelfPlacement");
    case NativeAdType::Second:
        return Config::text("nativeAdSecondPlacement");
    }
    return {};
}

} // namespace

NativeAdManager &NativeAdManager::defaultManager()
{
    static NativeAdManager manager;
    return manager;
}

void NativeAdManager::getNativeAdInfoWithAdTypeAdNumbersOnCurrentVCCompletion(
    NativeAdType type, int count, QWidget *presentingScreen, Completion completion)
{
    const QString placement = placementId(type);
    // The completion is not called in this case, and the loader and completion of an earlier
    // request stay in place.
    if (placement.isEmpty())
        return;
    m_nativeAd = std::make_unique<NativeAdLoader>(Config::text("nativeAdAppKey"), placement);
    m_nativeAd->delegate = {
        .nativeAdSuccessToLoad = [this](const auto &ads) { nativeAdSuccessToLoad(ads); },
        .nativeAdFailToLoad = [this](const QString &error) { nativeAdFailToLoad(error); },
        .nativeAdWillPresentScreen = [this] { nativeAdWillPresentScreen(); },
        .nativeAdApplicationWillEnterBackground =
            [this] { nativeAdApplicationWillEnterBackground(); },
    };
    m_nativeAd->presentingScreen = presentingScreen;
    m_nativeAd->loadAdData(count);
    // Stored after the load has started, yet an answer that came at once would still find it: both
    // outcomes are queued, and run only after this method has returned to the event loop.
    m_nativeAdBlock = std::move(completion);
}

void NativeAdManager::nativeAdSuccessToLoad(const QList<NativeAdLoader::AdData> &ads)
{
    qCDebug(nativeAdLog) << "nativeAdSuccessToLoad" << ads.size();
    m_adDataArr.clear();
    for (const NativeAdLoader::AdData &properties : ads)
        m_adDataArr.append(std::make_shared<NativeAd>(NativeAd{properties}));
    // The network may answer on any thread; the completion always runs on the main one.
    QTimer::singleShot(0, qApp, [this, loaded = m_adDataArr] {
        if (m_nativeAdBlock)
            m_nativeAdBlock(loaded);
    });
}

void NativeAdManager::nativeAdFailToLoad(const QString &error)
{
    qCDebug(nativeAdLog) << "nativeAdFailToLoad" << error;
    QTimer::singleShot(0, qApp, [this] {
        // No list at all means a failed load, which the receiver can tell from a load that brought
        // zero ads.
        if (m_nativeAdBlock)
            m_nativeAdBlock(std::nullopt);
    });
}

void NativeAdManager::nativeAdWillPresentScreen()
{
    qCDebug(nativeAdLog) << "nativeAdWillPresentScreen";
}

void NativeAdManager::nativeAdApplicationWillEnterBackground()
{
    qCDebug(nativeAdLog) << "nativeAdApplicationWillEnterBackground";
}

void NativeAdManager::showAdInView(const NativeAdPtr &ad, QWidget *view)
{
    // The ad is remembered even when there is no loader to attach it; clickAd() therefore checks
    // for both.
    m_currentAd = ad;
    if (m_nativeAd && ad)
        m_nativeAd->attachAdToView(ad->properties, view);
}

void NativeAdManager::clickAd()
{
    if (!m_nativeAd || !m_currentAd)
        return;
    // Only web pages leave for the system; any other scheme could start a program.
    const QUrl address = m_nativeAd->reportClick(m_currentAd->properties);
    // The tap has been reported by now, whether or not the address is opened.
    if (isWebAddress(address))
        QDesktopServices::openUrl(address);
}

} // namespace ql
