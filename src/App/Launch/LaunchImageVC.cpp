/*
 * Shows a start picture, which is the ad stored by an earlier run or a built-in image, and then
 * grows and fades it away. An ad is counted down first and can be skipped or tapped. Meanwhile the
 * current ad is requested and its image stored for a later start. The ways out meet in answer(),
 * which hands the ad or null to the waiting completion just once.
 */
#include "App/Launch/LaunchImageVC.h"

#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Device/M2DeviceHelper.h"
#include "Foundation/Text/STTransformer.h"
#include "Network/Downloads/ImageLoader.h"
#include "Network/NetworkService.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/Label.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace ql {

namespace {

constexpr int tickMs = 1000;
constexpr int fadeMs = 800;
constexpr double finalScale = 1.2;

constexpr int logoSize = 44;
constexpr int logoGap = 12;
constexpr int nameFontSize = 22;
constexpr QSize skipButtonSize(64, 28);
constexpr QSize timeLabelSize(36, 28);
// Black at 0x59 of 0xff, about 35 percent opaque.
constexpr QColor badgeBackground(0, 0, 0, 0x59);

struct ScreenClass
{
    /// The name that the server gives the ads made for it.
    const char *adName;
    // Kept free below the picture for the logo and the name; pictureRect() takes it off the
    // height.
    int logoStripHeight;
};

ScreenClass screenClass()
{
    if (M2DeviceHelper::isIphone4Screen())
        return {"iPhone4Screen", 105};
    if (M2DeviceHelper::isIphone5Screen())
        return {"iPhone5Screen", 105};
    if (M2DeviceHelper::isIphone6Screen())
        return {"iPhone6Screen", 123};
    if (M2DeviceHelper::isIphone6PlusScreen())
        return {"iPhone6PScreen", 136};
    // A screen that meets none of the tests above is treated as an iPad.
    return {"iPadScreen", 224};
}

/// The smallest rectangle of that shape that covers the frame.
QRectF covering(const QRectF &frame, QSizeF shape)
{
    // A square shape in a frame of 400 by 700 becomes 700 by 700, and centring lets it stick out
    // by 150 on the left and on the right.
    QRectF cover({}, shape.scaled(frame.size(), Qt::KeepAspectRatioByExpanding));
    cover.moveCenter(frame.center());
    return cover;
}

} // namespace

void LaunchImageVC::viewDidLoad()
{
    // paintEvent() fades the whole look, and this lets what lies behind the screen show through.
    setBackgroundColor(Qt::transparent);
    createView();
    createButtonAction();
    QLBaseViewController::viewDidLoad();
}

void LaunchImageVC::createView()
{
    // Data that does not decode leaves m_adImage null and m_item unset. The screen then goes on as
    // if nothing were stored: built-in picture, no skip button, no countdown.
    if (const std::optional<LaunchImage> stored = QLUserCacheManager::cachedLaunchImageActivity();
        stored && m_adImage.loadFromData(stored->imageData)) {
        Analytics::event("openscreen_show");
        m_item = stored->adv;
    }

    m_skipButton = new Button(localized("跳过"), view());
    m_skipButton->setFontSize(13);
    m_skipButton->setColors(Button::State::Normal,
                            {.foreground = Qt::white, .background = badgeBackground});
    m_skipButton->setCornerRadius(skipButtonSize.height() / 2.0);
    m_skipButton->setVisible(!m_adImage.isNull());

    m_timeLabel = new Label({}, 13, Qt::white, view());
    m_timeLabel->setAlignment(Qt::AlignCenter);
    m_timeLabel->hide();
}

void LaunchImageVC::createButtonAction()
{
    new TapGesture(view(), [this](QPointF position) { tapCartooImageView(position); });
    m_skipButton->onClick([this] {
        Analytics::event("openscreen_click");
        skip();
    });
}

void LaunchImageVC::viewDidLayoutSubviews()
{
    const QPoint skipCorner(width() - Look::margin - skipButtonSize.width(), Look::margin);
    m_skipButton->setGeometry({skipCorner, skipButtonSize});
    m_timeLabel->setGeometry(
        {skipCorner - QPoint(timeLabelSize.width() + Look::margin / 2, 0), timeLabelSize});
}

// To be called once for each screen: the timer gets a further connection at every call, and two
// would count down by two a second.
void LaunchImageVC::showLaunchAdvertisementWithCompleteBlock(Completion completion)
{
    getLaunchAdvertisementImage();
    m_feedBackBlock = std::move(completion);
    performFeedBackBlockIfNecessary();
}

void LaunchImageVC::performFeedBackBlockIfNecessary()
{
    m_timer.callOnTimeout(this, &LaunchImageVC::refreshTimeLabel);
    // The built-in picture starts to fade after one second. With an ad this second comes on top of
    // the timer's first interval, so the first number appears after two.
    QTimer::singleShot(tickMs, this, [this] {
        if (m_adImage.isNull())
            animationWhenLaunchfinished();
        else
            m_timer.start(tickMs);
    });
}

void LaunchImageVC::refreshTimeLabel()
{
    // Zero is still shown. With 3 seconds left, four ticks show 03, 02, 01 and 00, and the fifth
    // starts the fade.
    if (m_secondsLeft < 0)
        return animationWhenLaunchfinished();
    m_timeLabel->setText(QString("0%1").arg(m_secondsLeft--));
    m_timeLabel->show();
}

void LaunchImageVC::animationWhenLaunchfinished()
{
    m_timer.stop();
    m_skipButton->hide();
    m_timeLabel->hide();
    // Taken after the button and the label are hidden, so that they are not in the picture. Once
    // m_lastLook is set, paintEvent() draws nothing but this snapshot.
    m_lastLook = grab();
    const auto step = [this](double progress) {
        m_fadeProgress = progress;
        update();
    };
    m_fade.run(
        fadeMs, step, [this] { skip(); }, QEasingCurve::InOutQuad);
}

void LaunchImageVC::skip()
{
    answer(nullptr);
}

void LaunchImageVC::tapCartooImageView(QPointF position)
{
    // Taps on the logo strip are ignored. On the built-in picture there is no ad to hand over, so
    // a tap ends the screen like a skip.
    if (position.y() <= pictureRect().height())
        answer(m_item);
}

void LaunchImageVC::answer(const AdvPtr &ad)
{
    // The member is emptied before the call, so a later answer, such as the end of a fade after a
    // tap, finds nothing to call. The local copy also keeps the completion alive if it destroys
    // this screen.
    if (const Completion completion = std::exchange(m_feedBackBlock, nullptr))
        completion(ad);
}

QRect LaunchImageVC::pictureRect() const
{
    // A height of 667 with a strip of 123 leaves 544 for the picture.
    return rect().adjusted(0, 0, 0, -screenClass().logoStripHeight);
}

void LaunchImageVC::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_lastLook.isNull()) {
        // Grows about the centre from its own size to 1.2 times that, while the opacity falls from
        // 1 to 0.
        QRectF grown({}, QSizeF(size()) * interpolate(1.0, finalScale, m_fadeProgress));
        grown.moveCenter(QRectF(rect()).center());
        painter.setOpacity(1 - m_fadeProgress);
        painter.drawPixmap(grown, m_lastLook, m_lastLook.rect());
        return;
    }

    // The picture comes first, because a covering image may reach below its frame; the strip then
    // paints over that part.
    paintPicture(painter);
    paintLogoStrip(painter);
    if (m_timeLabel->isVisible())
        Look::fillRounded(painter, m_timeLabel->geometry(), timeLabelSize.height() / 2.0,
                          badgeBackground);
}

void LaunchImageVC::paintPicture(QPainter &painter) const
{
    painter.fillRect(pictureRect(), Look::surface);
    if (m_adImage.isNull())
        Images::draw(painter, covering(pictureRect(), {1, 1}).adjusted(-1, -1, 1, 1),
                     "launch_cartooImage");
    else
        painter.drawImage(covering(pictureRect(), m_adImage.size()), m_adImage);
}

void LaunchImageVC::paintLogoStrip(QPainter &painter) const
{
    const QRect strip = rect().adjusted(0, pictureRect().height(), 0, 0);
    painter.fillRect(strip, Look::surface);

    const QString name = localized("墨屿小说");
    const QFont font = Look::font(nameFontSize);
    const int nameWidth = QFontMetrics(font).horizontalAdvance(name) + 1;
    // Logo and name share one centred row, the logo at its left end and the name at its right. For
    // a nameWidth of 100 the row is 156 wide and the name starts at 56, which leaves the gap of
    // 12.
    QRect row(0, 0, logoSize + logoGap + nameWidth, logoSize);
    row.moveCenter(strip.center());
    Images::draw(painter, QRect(row.topLeft(), QSize(logoSize, logoSize)), "AppIcon60x60");
    Look::drawElidedText(painter, row, name, font, Look::text, Qt::AlignRight);
}

void LaunchImageVC::getLaunchAdvertisementImage()
{
    NetworkService::getAdsWithRequestCompletionBlock(
        {AdvType::Launch}, [](const NetworkError &error, const ListResult<Adv> &result) {
            // A failed request keeps the stored ad, whereas a successful but empty answer removes
            // it. The callback holds nothing of this screen, which may be gone by then.
            if (error)
                return;
            if (result.resultModel.isEmpty())
                QLUserCacheManager::removeLaunchImageActivity();
            else
                downloadLaunchImageWithAdvertiseItem(advertiseItemFilter(result.resultModel));
        });
}

AdvPtr LaunchImageVC::advertiseItemFilter(const QList<AdvPtr> &ads)
{
    // Takes the first ad made for this screen class, or else the first of the list, which
    // therefore must not be empty; the caller checks that.
    const auto fitting = std::ranges::find(ads, QString(screenClass().adName), &Adv::vcAdvName);
    return fitting == ads.end() ? ads.first() : *fitting;
}

void LaunchImageVC::downloadLaunchImageWithAdvertiseItem(const AdvPtr &ad)
{
    const std::optional<LaunchImage> stored = QLUserCacheManager::cachedLaunchImageActivity();
    // The address alone decides whether the stored image is current, so an ad with an unchanged
    // address is not downloaded again.
    if (ad->vcImgUrl.isEmpty() || (stored && stored->adv && stored->adv->vcImgUrl == ad->vcImgUrl))
        return;

    // Bound to the application and not to the screen, so that the download can finish after the
    // screen has closed. Empty data leaves the stored ad in place.
    ImageLoader::loadData(ad->vcImgUrl, qApp, [ad](const QByteArray &imageData) {
        if (imageData.isEmpty())
            return;
        LaunchImage next;
        next.imageData = imageData;
        // Stored together with its image, so that a tap at a later start yields the ad that is on
        // show.
        next.adv = ad;
        QLUserCacheManager::cachedLaunchImageActivity(next);
    });
}

} // namespace ql
