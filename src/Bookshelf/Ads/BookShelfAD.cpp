/*
 * Fills the shelf's ad item and decides when the pop-up ad may show. Shelf ads are asked of the
 * server first; an error or an empty result leads on to the ad network, from whose list one ad is
 * drawn. Both paths write the ads and their type into the data source before they report
 * ShelfAdsReady through bookShelfADTypeEntity. The pop-up path takes its ads from the cache and
 * reports PopupDue, and forShelf() connects both events to the screen.
 */
#include "Bookshelf/Ads/BookShelfAD.h"

#include "Account/Manager/AccountManager.h"
#include "Bookshelf/Ads/NativeAdManager.h"
#include "Bookshelf/Ads/PopupAdView.h"
#include "Bookshelf/Model/BookShelfDataSource.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/ConfigDefine.h"
#include "Foundation/Config/EmbeddedMode.h"
#include "Foundation/Text/Dates.h"
#include "Network/NetworkService.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Ui/Screen.h"
#include "Shell/Navigation/AppDelegate.h"
#include "Shell/QLAppDelegateHelper.h"

#include <QRandomGenerator>
#include <QTimer>

namespace ql {

namespace {

bool isShelfAtTop()
{
    const RootTabBar *tabs = QLAppDelegateHelper::sharedInstance().currentTabbarVC();
    return tabs && tabs->isBookShelfAtTop();
}

/// Tells the ad network that its ad is on the shelf.
void showNativeAd(const BookShelfDataSource &dataSource, QWidget *shelfView)
{
    // Server ads use the same list, so the type is checked too. The test for an empty list has to
    // come before first(), which needs an element.
    if (!shelfView || dataSource.bookShelADType != ShelfAdType::Native
        || dataSource.advsInBookShelfArr.isEmpty())
        return;
    if (const auto *ad = std::get_if<NativeAdPtr>(&dataSource.advsInBookShelfArr.first()))
        NativeAdManager::defaultManager().showAdInView(*ad, shelfView);
}

void showPopupCard(const QList<AdvPtr> &ads)
{
    // The card is not kept here: fillData() either brings it on screen once its picture is loaded
    // or has it deleted. The tap handler is set before that.
    PopupAdView *card = PopupAdView::popupAdView();
    card->tapItemBlock = [](const QString &address) { QLGetAppDelegate().openStorePage(address); };
    card->fillData(ads);
}

} // namespace

BookShelfAD::BookShelfAD(BookShelfDataSource *dataSource)
    : m_dataSource(dataSource)
{}

std::unique_ptr<BookShelfAD> BookShelfAD::forShelf(BookShelfDataSource *dataSource, Screen &shelf,
                                                   std::function<void()> shelfAdsReady)
{
    auto ads = std::make_unique<BookShelfAD>(dataSource);
    ads->isBookShelfAtTop = &isShelfAtTop;
    ads->presentingScreen = &shelf;
    NotificationCenter::observe(UserManager2::kNewUserGiftOfferEnded, &shelf,
                                [shown = ads.get()] { shown->checkAndShowPopupAd(); });
    // The view is held by a QPointer because the event may come after the widget has been deleted.
    // showNativeAd() then gets null and does nothing.
    ads->bookShelfADTypeEntity = [dataSource, view = QPointer<QWidget>(shelf.view()),
                                  ready = std::move(shelfAdsReady)](ShelfAdEvent event,
                                                                    const QList<AdvPtr> &list) {
        if (event == ShelfAdEvent::PopupDue) {
            showPopupCard(list);
            return;
        }
        ready();
        showNativeAd(*dataSource, view);
    };
    return ads;
}

void BookShelfAD::requestAdInBookshelf()
{
    NetworkService::getAdsWithRequestCompletionBlock(
        {AdvType::Shelf},
        [this, alive = m_alive](const NetworkError &error, const ListResult<Adv> &result) {
            // The callback owns a share of the flag, so the flag can still be read after the
            // destructor has set it to false. It must be tested before any member is touched.
            if (!*alive)
                return;
            if (error || result.resultModel.isEmpty()) {
                requestNativeAd();
                return;
            }
            // The result only decides which path is taken; the ads themselves are read from the
            // cache.
            const QList<AdvPtr> stored = QLUserCacheManager::cachedAdvsForAdvType(AdvType::Shelf);
            m_dataSource->advsInBookShelfArr.clear();
            for (const AdvPtr &ad : stored)
                m_dataSource->advsInBookShelfArr.append(ad);
            m_dataSource->bookShelADType = ShelfAdType::Server;
            if (bookShelfADTypeEntity)
                bookShelfADTypeEntity(ShelfAdEvent::ShelfAdsReady, stored);
        });
}

namespace {

bool nativeAdsAreOn()
{
    return AnalyticsOnlineParameter::value("ADChannel") == "1" || ConfigDefine::isInAppstoreReview()
           || QuillaneSDKMemoryStorage::sharedInstance().turnOnNativeAd;
}

constexpr int kNativeAdsToLoad = 30;

} // namespace

void BookShelfAD::requestNativeAd()
{
    // With native ads off, the data source stays as it was and no event follows.
    if (!nativeAdsAreOn())
        return;
    NativeAdManager::defaultManager().getNativeAdInfoWithAdTypeAdNumbersOnCurrentVCCompletion(
        NativeAdType::Shelf, kNativeAdsToLoad, presentingScreen,
        [this, alive = m_alive](const std::optional<QList<NativeAdPtr>> &ads) {
            // A failed load (no list) and an empty one end alike, with the data source untouched.
            // The draw below relies on this, as a remainder by zero is undefined.
            if (!*alive || !ads || ads->isEmpty())
                return;
            // The remainder keeps the index in range: with 30 ads, a draw of 95 picks the ad at
            // index 5.
            const NativeAdPtr chosen =
                ads->at(QRandomGenerator::global()->generate() % ads->size());
            m_dataSource->advsInBookShelfArr = {chosen};
            m_dataSource->bookShelADType = ShelfAdType::Native;
            // The event goes out from the event loop, after this completion has returned. The
            // object may be destroyed in between, so the flag is tested a second time.
            QTimer::singleShot(0, qApp, [this, alive] {
                if (*alive && bookShelfADTypeEntity)
                    bookShelfADTypeEntity(ShelfAdEvent::ShelfAdsReady, {});
            });
        });
}

void BookShelfAD::requestAdInPopup()
{
    NetworkService::getAdsWithRequestCompletionBlock(
        {AdvType::Popup},
        [this, alive = m_alive](const NetworkError &error, const ListResult<Adv> &result) {
            if (*alive && !error && result.isSucceed)
                checkAndShowPopupAd();
        });
}

// Runs after a successful pop-up request and again when the gift offer ends. Without an
// isBookShelfAtTop function the shelf counts as out of view, and nothing shows.
void BookShelfAD::checkAndShowPopupAd()
{
    // A new reader's gift comes first, as the card would cover the buttons of its pop-up. The end
    // of the offer asks here again.
    if (UserManager2::isOfferingNewUserGift() || !isBookShelfAtTop || !isBookShelfAtTop())
        return;
    // A date that was never stored converts to an invalid QDateTime, so a user who has not tapped
    // yet passes this test.
    const QDateTime lastTap = UserDefaults::value(kLastTapPopupDate).toDateTime();
    if (lastTap.isValid() && isTheSameDayWithDate(lastTap, Clock::now()))
        return;
    // PopupAdView empties this cached list when its card is shown, so later calls find nothing
    // until new ads are stored.
    const QList<AdvPtr> ads = QLUserCacheManager::cachedAdvsForAdvType(AdvType::Popup);
    if (!ads.isEmpty() && bookShelfADTypeEntity)
        bookShelfADTypeEntity(ShelfAdEvent::PopupDue, ads);
}

} // namespace ql
