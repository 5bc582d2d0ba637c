#include "Bookshelf/Ads/BookShelfAD.h"

#include "Bookshelf/Ads/NativeAdManager.h"
#include "Bookshelf/Model/BookShelfDataSource.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/ConfigDefine.h"
#include "Foundation/Config/EmbeddedMode.h"
#include "Foundation/Text/Dates.h"
#include "Network/NetworkService.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Services/Analytics.h"

#include <QRandomGenerator>
#include <QTimer>

namespace ql {

BookShelfAD::BookShelfAD(BookShelfDataSource *dataSource)
    : m_dataSource(dataSource)
{}

void BookShelfAD::requestAdInBookshelf()
{
    NetworkService::getAdsWithRequestCompletionBlock(
        {AdvType::Shelf},
        [this, alive = m_alive](const NetworkError &error, const ListResult<Adv> &result) {
            if (!*alive)
                return;
            if (error || result.resultModel.isEmpty()) {
                requestNativeAd();
                return;
            }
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
    if (!nativeAdsAreOn())
        return;
    NativeAdManager::defaultManager().getNativeAdInfoWithAdTypeAdNumbersOnCurrentVCCompletion(
        int(NativeAdType::Shelf), kNativeAdsToLoad, presentingScreen,
        [this, alive = m_alive](const std::optional<QList<NativeAdPtr>> &ads) {
            if (!*alive || !ads || ads->isEmpty())
                return;
            const NativeAdPtr chosen =
                ads->at(QRandomGenerator::global()->generate() % ads->size());
            m_dataSource->advsInBookShelfArr = {chosen};
            m_dataSource->bookShelADType = ShelfAdType::Native;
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

void BookShelfAD::checkAndShowPopupAd()
{
    if (!isBookShelfAtTop || !isBookShelfAtTop())
        return;
    const QDateTime lastTap = UserDefaults::value(kLastTapPopupDate).toDateTime();
    if (lastTap.isValid() && isTheSameDayWithDate(lastTap, Clock::now()))
        return;
    const QList<AdvPtr> ads = QLUserCacheManager::cachedAdvsForAdvType(AdvType::Popup);
    if (!ads.isEmpty() && bookShelfADTypeEntity)
        bookShelfADTypeEntity(ShelfAdEvent::PopupDue, ads);
}

} // namespace ql
