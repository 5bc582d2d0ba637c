/*
 * Shows a horizontal strip of pictures whose position is one number, m_offset, in pixels. Drags,
 * taps and the snapping animation all end in setOffset(), which updates the dots, repaints and
 * checks for the end of the strip. The strip is one page longer than the pictures, and reaching
 * that last page schedules the widget's removal. showView() has to run before any scrolling, since
 * it creates the animation, the gestures and the dots.
 */
#include "Shell/Guide/NewFeaturesView.h"

#include "Foundation/Device/M2DeviceHelper.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Images.h"

#include <QCoreApplication>
#include <QTimer>
#include <QVariantAnimation>

namespace ql {

namespace {

constexpr QLatin1String kShownBuildKey("CFBundleVersion");
constexpr QColor currentDot(0xFF, 0xB4, 0x2A);
constexpr QColor otherDot(0xBD, 0xBD, 0xBD);
constexpr QSize pageControlSize(100, 30);
constexpr int pageControlBottom = 10;
constexpr int dotSize = 7;
constexpr int dotGap = 9;
constexpr int removeDelayMs = 100;
constexpr int snapMs = 250;
/// A swipe this fast turns the page whatever its distance.
constexpr double flickSpeed = 500;

} // namespace

NewFeaturesView::NewFeaturesView(QWidget *window)
    : QWidget(window)
{
    // Stays hidden until showView(), even if the window is shown first.
    hide();
}

bool NewFeaturesView::isShowHelpeView()
{
    const QString build = QCoreApplication::applicationVersion();
    // The test is for equality, so going back to an older build counts as new too.
    if (UserDefaults::value(kShownBuildKey).toString() == build)
        return false;
    // Recorded before anything is displayed, so a second call returns false whether or not a guide
    // was shown.
    UserDefaults::setValue(kShownBuildKey, build);
    return true;
}

bool NewFeaturesView::isTheTopestView(const QWidget *window)
{
    const QList<QWidget *> children = window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // Children are kept in stacking order with the front one last, so the first visible one from
    // the back of the list decides. Without a visible child the answer is true.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->isVisible())
            return !dynamic_cast<NewFeaturesView *>(*child);
    }
    return true;
}

QString NewFeaturesView::pictureNameFormat()
{
    if (M2DeviceHelper::isIpadSeries())
        return "ipad_%1";
    return M2DeviceHelper::isIphone4Screen() ? "iphone4_%1" : "iphone6_%1";
}

void NewFeaturesView::showView()
{
    // The dots are created before the geometry is set, because resizeEvent() is what places them.
    setupScrollView();
    setupPagreControl();
    setGeometry(parentWidget()->rect());
    show();
    raise();
}

void NewFeaturesView::setupScrollView()
{
    m_scroll = new QVariantAnimation(this);
    m_scroll->setDuration(snapMs);
    m_scroll->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_scroll, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setOffset(value.toDouble()); });

    auto *pan = new PanGesture(this, Qt::Horizontal);
    // Stops a running snap so that it does not pull against the finger, and notes the offset from
    // which the drag is measured.
    pan->onBegan = [this](const Pan &) {
        m_scroll->stop();
        m_panStart = m_offset;
    };
    pan->onChanged = [this](const Pan &move) {
        // No bouncing: the strip stops at both ends.
        setOffset(std::clamp(m_panStart - move.translation.x(), 0.0, contentWidth() - width()));
    };
    pan->onEnded = [this](const Pan &move) {
        // A slow drag settles on the nearest page, while a flick counts from the page where the
        // drag began. At width 400 and start 800, a slow drag left by 50 returns to page 2, but a
        // fast one goes to page 3.
        int page = currentPage();
        if (move.velocity.x() < -flickSpeed)
            page = int(m_panStart / width()) + 1;
        else if (move.velocity.x() > flickSpeed)
            page = int(m_panStart / width()) - 1;
        // The upper bound is pictureCount, not one less, so that a swipe can reach the empty page.
        scrollTo(std::clamp(page, 0, pictureCount) * double(width()));
    };
    new TapGesture(this, [this](QPointF position) {
        // Finds the page under the finger: at width 400 and offset 1200, a tap at x = 100 gives
        // 1300 / 400, page 3, the last picture.
        if (int((m_offset + position.x()) / width()) == pictureCount - 1)
            handleLastPictureTapGesture();
    });
}

void NewFeaturesView::setupPagreControl()
{
    m_pageControl = new MyPageControl(this);
    m_pageControl->numberOfPages = pictureCount;
    m_pageControl->currentPageIndicatorTintColor = currentDot;
    m_pageControl->pageIndicatorTintColor = otherDot;
    // Lets swipes and taps that start on the dots reach the guide beneath.
    m_pageControl->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pageControl->resize(pageControlSize);
}

void NewFeaturesView::resizeEvent(QResizeEvent *)
{
    if (m_pageControl) {
        // The bottom gap is measured to the control's middle: at height 800 its top is at 775 and
        // its centre at 790.
        m_pageControl->move(width() / 2 - pageControlSize.width() / 2,
                            height() - pageControlBottom - pageControlSize.height() / 2);
    }
}

void NewFeaturesView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QString format = pictureNameFormat();
    for (int index = 0; index < pictureCount; ++index) {
        const QRectF page(index * width() - m_offset, 0, width(), height());
        // Picture names count from 1, pages from 0. Nothing is drawn for the empty page, so what
        // lies behind the guide shows through there.
        if (page.intersects(rect()))
            painter.drawPixmap(page.topLeft(), Images::named(format.arg(index + 1), size()));
    }
}

int NewFeaturesView::currentPage() const
{
    // Rounds to the nearest page: at width 400, offset 599 is page 1 and 600 is page 2. A width of
    // zero would otherwise divide by zero.
    return width() > 0 ? int(m_offset / width() + 0.5) : 0;
}

void NewFeaturesView::setOffset(double offset)
{
    m_offset = offset;
    if (m_pageControl) {
        // The empty page has no dot, so the last dot stays lit there.
        m_pageControl->currentPage = std::min(currentPage(), pictureCount - 1);
        m_pageControl->update();
    }
    update();
    scrollViewDidScroll();
}

void NewFeaturesView::scrollViewDidScroll()
{
    // The empty fifth page is the way out.
    if (m_isRemoving || m_offset < contentWidth() - width())
        return;
    // Further offsets can arrive during the delay; the flag keeps them from scheduling a second
    // removal.
    m_isRemoving = true;
    QTimer::singleShot(removeDelayMs, this, [this] { removeHelperView(); });
}

void NewFeaturesView::scrollTo(double offset)
{
    m_scroll->stop();
    // Starts from the present offset, so the movement goes on from where the drag left the strip.
    m_scroll->setStartValue(m_offset);
    m_scroll->setEndValue(offset);
    m_scroll->start();
}

void NewFeaturesView::handleLastPictureTapGesture()
{
    // Goes to the empty page, where setOffset() starts the removal.
    scrollTo(contentWidth() - width());
}

void NewFeaturesView::removeHelperView()
{
    hide();
    // Deferred, so that code of this widget still running can finish first.
    deleteLater();
}

MyPageControl::MyPageControl(QWidget *parent)
    : QWidget(parent)
{}

void MyPageControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Four dots take 4 * 7 + 3 * 9 = 55 pixels, so in a control 100 wide they start at 22.5. The
    // max() keeps zero pages from counting a negative gap.
    const int rowWidth = numberOfPages * dotSize + std::max(0, numberOfPages - 1) * dotGap;
    double x = (width() - rowWidth) / 2.0;
    for (int page = 0; page < numberOfPages; ++page) {
        painter.setBrush(page == currentPage ? currentPageIndicatorTintColor
                                             : pageIndicatorTintColor);
        painter.drawEllipse(QRectF(x, (height() - dotSize) / 2.0, dotSize, dotSize));
        x += dotSize + dotGap;
    }
}

} // namespace ql
