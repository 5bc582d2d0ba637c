/*
 * Loads and saves two receipt lists in the user table through CacheManager, each under its own
 * key. Saving replaces the whole list, so to add a receipt a caller loads, appends and saves.
 */
#include "Payment/Store/ReceiptLists.h"

#include "Foundation/CacheLayer/CacheManager.h"
#include "Network/Records/AppleOrderModel.h"

namespace ql::QLUserCacheManager {

namespace {

// Lists are found by these exact spellings; a renamed key would leave stored receipts behind.
constexpr QLatin1String kFaildReceptionList("kFaildReceptionList");
constexpr QLatin1String kSucceedReceptionList("kSucceedReceptionList");

} // namespace

Receipts cachedFaildReceptionList()
{
    return CacheManager::userValue<Receipts>(kFaildReceptionList);
}

bool cacheFaildReceptionList(const Receipts &receipts)
{
    return CacheManager::cacheObjectIntoUserTableForKey(receipts, kFaildReceptionList);
}

Receipts cachedSucceedReceptionList()
{
    return CacheManager::userValue<Receipts>(kSucceedReceptionList);
}

void cacheSucceedReceptionList(const Receipts &receipts)
{
    CacheManager::cacheObjectIntoUserTableForKey(receipts, kSucceedReceptionList);
}

} // namespace ql::QLUserCacheManager
