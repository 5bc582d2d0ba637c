#include "Bookshelf/Ads/BookShelfAD.h"

#include "Bookshelf/Model/BookShelfDataSource.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Text/Dates.h"
#include "Network/NetworkService.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/UserDefaults.h"

namespace ql {

BookShelfAD::BookShelfAD(BookShelfDataSource *dataSource)
    : m_dataSource(dataSource)
{}

void BookShelfAD::requestAdInBookshelf()
{
    NetworkService::getAdsWithRequestCompletionBlock(
        {AdvType::Shelf},
        [this, alive = m_alive](const NetworkError &error, const ListResult<Adv> &result) {
            if (!*alive || error || result.resultModel.isEmpty())
                return;
            const QList<AdvPtr> stored = QLUserCacheManager::cachedAdvsForAdvType(AdvType::Shelf);
            m_dataSource->advsInBookShelfArr.clear();
            for (const AdvPtr &ad : stored)
                m_dataSource->advsInBookShelfArr.append(ad);
            m_dataSource->bookShelADType = ShelfAdType::Server;
            if (bookShelfADTypeEntity)
                bookShelfADTypeEntity(ShelfAdEvent::ShelfAdsReady, stored);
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
