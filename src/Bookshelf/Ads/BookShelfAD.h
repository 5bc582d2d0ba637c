#pragma once

#include "Bookshelf/Model/ShelfItem.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace ql {

class BookShelfDataSource;
class Screen;

/// What the shelf's ads bring.
enum class ShelfAdEvent { ShelfAdsReady = 0, PopupDue = 1 };

/// Fetches the shelf's ad items and the daily pop-up ad; without shelf ads from the server, one
/// native ad of the ad network takes their place where that is switched on. The ad items are kept
/// for the user until they are removed; the pop-up shows at most once for each list the server
/// sends, and not again on a day on which its detail was tapped.
class BookShelfAD
{
public:
    explicit BookShelfAD(BookShelfDataSource *dataSource);
    /// The ads of the shelf `shelf`: ready shelf ads run `shelfAdsReady` and show a native one on
    /// the shelf, and a due pop-up shows as a card whose tap opens its page. They wait while the
    /// shelf is not what the user sees.
    static std::unique_ptr<BookShelfAD> forShelf(BookShelfDataSource *dataSource, Screen &shelf,
                                                 std::function<void()> shelfAdsReady);
    /// An answer that comes later finds nobody.
    ~BookShelfAD() { *m_alive = false; }

    std::function<void(ShelfAdEvent event, const QList<AdvPtr> &ads)> bookShelfADTypeEntity;
    /// Whether the shelf is what the user sees, with nothing over it.
    std::function<bool()> isBookShelfAtTop;
    /// The screen from which the ad network presents what a tap on its ad brings.
    QPointer<QWidget> presentingScreen;

    void requestAdInBookshelf();
    void requestAdInPopup();
    /// One native ad, chosen at random, for the shelf's ad item.
    void requestNativeAd();
    void checkAndShowPopupAd();

private:
    BookShelfDataSource *m_dataSource;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

/// The date of the last tap on the pop-up's detail.
inline constexpr QLatin1String kLastTapPopupDate("lastTapPopupDate");

} // namespace ql
