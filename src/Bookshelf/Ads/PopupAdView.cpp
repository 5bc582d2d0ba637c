/*
 * Shows one ad picture as a pop-up card and handles the two ways to leave it. The owner sets
 * tapItemBlock and calls fillData(), which loads the picture, sizes the card by it and only then
 * gives the card to ViewUtils. The close button just hides the card. A tap on the picture also
 * stores the time that BookShelfAD::checkAndShowPopupAd() compares with the current day, and opens
 * the ad's target.
 */
#include "Bookshelf/Ads/PopupAdView.h"

#include "Bookshelf/Ads/BookShelfAD.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Network/Downloads/ImageLoader.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Ui/AppWindow.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Gestures.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Navigation/StoreLinks.h"

#include <QDesktopServices>
#include <QLabel>

namespace ql {

PopupAdView *PopupAdView::popupAdView()
{
    return new PopupAdView;
}

PopupAdView::PopupAdView()
    : m_adImgView(new QLabel(this))
{
    m_adImgView->setScaledContents(true);
    m_adImgView->setAccessibleName("弹窗广告");
    new TapGesture(m_adImgView, [this](QPointF) { handleDetail(); });
    Button *close = Button::withIcon("close", "关闭", this);
    close->setColors(Button::State::Normal, {Qt::white, QColor(0, 0, 0, 120)});
    close->setCornerRadius(14);
    close->setFixedSize(28, 28);
    close->onClick([this] { handleClose(); });
    close->setObjectName("close");
}

QSize PopupAdView::sizeHint() const
{
    return m_imageSize;
}

void PopupAdView::fillData(const QList<AdvPtr> &ads)
{
    // The card has no parent at this point, so it has to delete itself when there is nothing to
    // show. deleteLater() lets the caller finish with it first.
    if (ads.isEmpty() || ads.last()->vcImgUrl.isEmpty()) {
        deleteLater();
        return;
    }
    m_adv = ads.last();
    ImageLoader::load(m_adv->vcImgUrl, {}, this, [this](const QImage &image) {
        if (image.isNull()) {
            deleteLater();
            return;
        }
        const QSize window = AppWindow::shared().size();
        const int width = window.width();
        // The height follows the picture's proportions up to half the window. In a window of 400
        // by 800, a picture of 800 by 600 gets 300, while one of 400 by 1000 would get 1000 and is
        // held at 400.
        const int height =
            std::min(int(double(width) * image.height() / image.width()), window.height() / 2);
        // Set before the card is handed over for showing, because sizeHint() returns it.
        m_imageSize = {width, height};
        resize(m_imageSize);
        m_adImgView->setPixmap(QPixmap::fromImage(image));
        m_adImgView->setGeometry(rect());
        // The 36 is the button's width of 28 plus a margin of 8, the same as at the top.
        if (auto *close = findChild<Button *>("close"))
            close->move(width - 36, 8);
        const unsigned bottomAcross =
            ViewUtilsDirectionBottom | ViewUtilsDirectionLeading | ViewUtilsDirectionTrailing;
        // The cached ads are emptied only if this returns true; otherwise they stay for the next
        // check.
        if (ViewUtils::showPopupWithViewWithTimeoutIntervalAlignmentCanMaskViewRespond(
                this, 0, bottomAcross, MaskTap::Ignored))
            QLUserCacheManager::cacheAdvsForAdvType({}, AdvType::Popup);
    });
}

void PopupAdView::handleClose()
{
    ViewUtils::hidePopupWithViewWithAnimation(this, Animated::Yes);
}

void PopupAdView::handleDetail()
{
    // Both are copied before the card is hidden, so nothing below depends on the card outliving
    // that call.
    const AdvPtr adv = m_adv;
    const auto open = tapItemBlock;
    ViewUtils::hidePopupWithViewWithAnimation(this, Animated::No);
    UserDefaults::setValue(kLastTapPopupDate, Clock::now());
    Analytics::event("all_adv", "弹窗广告");
    const QUrl address(adv->vcGoUrl);
    // A browser ad whose address is not a web address opens nothing, though the tap has already
    // been recorded.
    if (adv->isGo == AdvTarget::Browser && StoreLinks::isWebAddress(address))
        QDesktopServices::openUrl(address);
    else if (adv->isGo == AdvTarget::StorePage && open)
        open(adv->vcGoUrl);
}

} // namespace ql
