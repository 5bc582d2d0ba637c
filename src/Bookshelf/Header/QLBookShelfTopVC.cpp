/*
 * Chooses what the header above the shelf offers, a recommendation or the daily sign-in, and runs
 * its folding and closing. The chosen panel loads its own content and is put under the strip only
 * once it reports ready. Showing and folding go through a step that postpones them while the shelf
 * is not the page in front, and viewWillAppear then carries them out. Changes that the reader did
 * not ask for are also held while the pointer is over the shelf. Every change of size ends in
 * setHeight, which tells the owner how much room to give.
 */
#include "Bookshelf/Header/QLBookShelfTopVC.h"

#include "Bookshelf/Header/QLRecommendVC.h"
#include "Bookshelf/Header/QLSignInVC.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Text/Dates.h"
#include "Foundation/Text/STTransformer.h"
#include "Network/NetworkService.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Queues.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Shell/QLAppDelegateHelper.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QHBoxLayout>
#include <QPainter>

#include <utility>

namespace ql {

namespace {

// The panel sits one inset below the strip and one above the header's lower edge, which together
// make up the margin of 8 added to the height.
constexpr int inset = 4;
constexpr int margin = 8;
constexpr QColor stripTextColor(0x66, 0x66, 0x66);
constexpr QStringView signInLine(u"每天签到送书币，连续签到7天送大奖");

/// The strip: a tag with its line, on a white card.
class Strip : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        Look::fillRounded(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, Look::surface);
    }
};

class Tag : public Label
{
public:
    using Label::Label;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        Look::fillRounded(painter, rect(), 3, QLAppThemeManager::shareManager().colorForButton());
        // Qt allows one painter at a time on a widget, so this one ends before the base class
        // draws the text over the background.
        painter.end();
        Label::paintEvent(event);
    }
};

} // namespace

QLBookShelfTopVC::QLBookShelfTopVC()
{
    setNavigationBarHidden(true);
    m_showingTimer.setSingleShot(true);
    m_showingTimer.setInterval(foldMs);
    // The timer runs once per showing, and a new showing starts its time again. Its fold may be
    // held back while the pointer is over the shelf.
    m_showingTimer.callOnTimeout(
        this, [this] { changeUnlessPointedAt([this] { pendToHideContent(); }); });
}

void QLBookShelfTopVC::viewDidLoad()
{
    m_contentView = new QWidget(view());
    m_stayedRecommendView = new Strip(view());
    auto *row = new QHBoxLayout(m_stayedRecommendView);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(8);
    m_orangeTipLabel = new Tag({}, 11, Qt::white);
    m_orangeTipLabel->setAlignment(Qt::AlignCenter);
    m_orangeTipLabel->setFixedSize(34, 18);
    m_recommendLabel = new Label({}, 13, stripTextColor);
    row->addWidget(m_orangeTipLabel);
    row->addWidget(m_recommendLabel, 1);
    new TapGesture(m_stayedRecommendView, [this](QPointF) { handleStayedRecommendTapGesture(); });
    // The header stays hidden, with a height of 0, until a panel is ready.
    view()->hide();
    QLBaseViewController::viewDidLoad();
    updateContentData();
}

QString QLBookShelfTopVC::tagText() const
{
    return m_orangeTipLabel ? m_orangeTipLabel->text() : QString();
}

QString QLBookShelfTopVC::stripText() const
{
    return m_recommendLabel ? m_recommendLabel->text() : QString();
}

// Looks at the first entry alone. If it offers a book that is already cached, the result is null
// even when others follow, and the caller falls back to the sign-in panel.
AdvPtr QLBookShelfTopVC::filterOneAdvSatisfiedFromAdvs(const QList<AdvPtr> &advs)
{
    if (advs.isEmpty())
        return nullptr;
    const AdvPtr &first = advs.first();
    if (first->iAdvType == AdvType::HeaderBook
        && QLUserCacheManager::cachedBookWithBookId(first->vcGoUrl))
        return nullptr;
    return first;
}

void QLBookShelfTopVC::updateContentData()
{
    NetworkService::getAdsWithRequestCompletionBlock(
        {AdvType::HeaderBook, AdvType::HeaderBookList, AdvType::HeaderBanner},
        whileAlive(this, [this](const NetworkError &error, const ListResult<Adv> &result) {
            // A failed request leaves the header as it stands, with whatever panel it already had.
            if (error || !result.isSucceed)
                return;
            const AdvPtr adv = filterOneAdvSatisfiedFromAdvs(result.resultModel);
            HeaderPanel *panel = nullptr;
            if (adv)
                panel = new QLRecommendVC(adv);
            else
                panel = new QLSignInVC;
            // The header owns the panel while it loads, before it is known whether the panel will
            // be used.
            panel->setParent(this);
            panel->clickBlock = [this](HeaderAction action, const QVariant &object) {
                if (action == HeaderAction::CloseForToday)
                    closeTopVC();
                if (wantToDoActionObject)
                    wantToDoActionObject(action, object);
            };
            panel->loadViewIfNeeded();
            panel->getContentDataWithCompletionBlock(
                whileAlive(panel, [this, panel, adv](PanelLoad load) {
                    if (load == PanelLoad::Ready) {
                        // Set before the panel is taken, because takePanel refreshes the strip,
                        // whose tag and line depend on it.
                        m_showingAdv = adv;
                        // The new panel replaces the old one at once; only the unfolding, which
                        // moves the covers, may have to wait.
                        takePanel(panel);
                        changeUnlessPointedAt([this] { pendToShowContent(); });
                        return;
                    }
                    if (load == PanelLoad::NotToShow)
                        changeUnlessPointedAt([this] { closeTopVC(); });
                    // Reached by a panel with nothing to show and by one that failed. The first
                    // also closes the header for today, while a failure leaves it unchanged.
                    panel->deleteLater();
                }));
        }));
}

void QLBookShelfTopVC::takePanel(HeaderPanel *panel)
{
    if (m_bottomChildVC && m_bottomChildVC != panel) {
        removeChildScreen(m_bottomChildVC);
        // Deletion waits for the event loop, so a call still running inside the old panel can
        // return first.
        m_bottomChildVC->deleteLater();
    }
    m_bottomChildVC = panel;
    panel->setBackgroundColor(Look::surface);
    addChildScreen(panel, m_contentView);
    updateSTTopVC();
}

void QLBookShelfTopVC::updateSTTopVC()
{
    // The labels exist only from viewDidLoad on.
    if (!m_orangeTipLabel)
        return;
    if (m_showingAdv) {
        m_orangeTipLabel->setText(localized("推荐"));
        m_recommendLabel->setText(localized(m_showingAdv->vcThrTitle));
    } else {
        m_orangeTipLabel->setText(localized("福利"));
        m_recommendLabel->setText(localized(signInLine.toString()));
    }
    if (m_bottomChildVC)
        m_bottomChildVC->updateSTContent();
}

// A header closed at 23:50 should show again at 00:10, as the day has changed by then; one that
// was not closed never needs it.
bool QLBookShelfTopVC::checkNeedsShowAgain() const
{
    return m_notShowToday && !isTheSameDayWithDate(m_dateOfCloseTopVC, Clock::now());
}

bool QLBookShelfTopVC::checkNeedsUpdateSigninState() const
{
    // The cast gives null for a recommendation or for no panel at all, and the answer is then
    // false.
    const auto *signIn = dynamic_cast<QLSignInVC *>(m_bottomChildVC.data());
    return !m_notShowToday && signIn && signIn->checkNeedsUpdateSigninState();
}

void QLBookShelfTopVC::updateSigninState()
{
    if (!m_bottomChildVC)
        return;
    // The panel in place loads again, and only the answer that there is nothing to show has an
    // effect here: the header closes.
    m_bottomChildVC->getContentDataWithCompletionBlock(whileAlive(this, [this](PanelLoad load) {
        if (load == PanelLoad::NotToShow)
            changeUnlessPointedAt([this] { closeTopVC(); });
    }));
}

bool QLBookShelfTopVC::isBookShelfAtTop() const
{
    const RootTabBar *tabs = QLAppDelegateHelper::sharedInstance().currentTabbarVC();
    // Without a tab bar the shelf counts as not in front, so changes stay pending.
    return tabs && tabs->isAtBookShelf();
}

// Lifts the day's closing even if the unfolding itself has to wait for the shelf to come to the
// front.
void QLBookShelfTopVC::pendToShowContent()
{
    m_notShowToday = false;
    m_dateOfCloseTopVC = {};
    if (isBookShelfAtTop())
        showContent();
    else
        m_pendingShow = true;
}

void QLBookShelfTopVC::changeUnlessPointedAt(std::function<void()> change)
{
    // The covers move as the header changes its height. A pointer that rests over them or over
    // the header may be about to click, so what the header does on its own waits until it leaves
    // the shelf: the timed fold, the panel that arrives, and the close that the server asks for.
    QWidget *shelf = parentWidget();
    if (shelf && shelf->underMouse()) {
        // Only the latest change is kept: a close that arrives while a fold is waiting replaces
        // it. Installing the same filter again does not add a second one, so a single removal is
        // enough.
        m_heldChange = std::move(change);
        shelf->installEventFilter(this);
        return;
    }
    change();
}

bool QLBookShelfTopVC::eventFilter(QObject *watched, QEvent *event)
{
    // A tap drops the held change but leaves the filter installed, so a leave event may find
    // nothing to do.
    if (watched == parentWidget() && event->type() == QEvent::Leave && m_heldChange) {
        watched->removeEventFilter(this);
        // The member is emptied before the call, because the change may assign to it, as
        // closeTopVC does, and would otherwise destroy the function that is running.
        std::exchange(m_heldChange, {})();
    }
    return QLBaseViewController::eventFilter(watched, event);
}

void QLBookShelfTopVC::pendToHideContent()
{
    m_showingTimer.stop();
    // Folding a closed header would give it the strip's height again, 36 + 8 = 44, instead of 0.
    if (m_notShowToday)
        return;
    if (isBookShelfAtTop())
        hideContent();
    else
        m_pendingHide = true;
}

void QLBookShelfTopVC::showContent()
{
    m_showingTimer.start();
    m_pendingShow = false;
    // Must be set before the layout below, which places the panel only while the header is
    // unfolded.
    m_isUnfolded = true;
    updateSTTopVC();
    view()->show();
    if (m_bottomChildVC)
        setChildScreenShown(m_bottomChildVC, true);
    const int panel =
        m_bottomChildVC ? m_bottomChildVC->panelHeight(view()->width() - 2 * inset) : 0;
    // A panel of 128 gives 36 + 128 + 8 = 172.
    setHeight(stripHeight + panel + margin);
    viewDidLayoutSubviews();
}

void QLBookShelfTopVC::hideContent()
{
    m_pendingHide = false;
    m_isUnfolded = false;
    // The panel stays in place and is wiped away as the header shrinks over it.
    setHeight(stripHeight + margin);
    viewDidLayoutSubviews();
}

void QLBookShelfTopVC::handleStayedRecommendTapGesture()
{
    // The reader's own choice goes before what the header held back.
    m_heldChange = {};
    // Both calls bypass the wait for the pointer, which is over the shelf during a click and would
    // hold the change back.
    if (m_isUnfolded)
        pendToHideContent();
    else
        pendToShowContent();
}

void QLBookShelfTopVC::closeTopVC()
{
    m_showingTimer.stop();
    m_heldChange = {};
    m_notShowToday = true;
    m_dateOfCloseTopVC = Clock::now();
    m_isUnfolded = false;
    if (m_bottomChildVC)
        setChildScreenShown(m_bottomChildVC, false);
    view()->hide();
    setHeight(0);
}

void QLBookShelfTopVC::viewWillAppear()
{
    // If both are pending, showing goes first.
    if (m_pendingShow)
        showContent();
    else if (m_pendingHide)
        hideContent();
}

void QLBookShelfTopVC::setHeight(int height)
{
    if (m_height == height)
        return;
    // Stored before the owner is told, so wantedHeight already gives the new value inside the
    // callback.
    m_height = height;
    if (wantToChangeHeight)
        wantToChangeHeight(height);
}

void QLBookShelfTopVC::viewDidLayoutSubviews()
{
    if (!m_stayedRecommendView)
        return;
    const int width = view()->width() - 2 * inset;
    m_stayedRecommendView->setGeometry(inset, inset, width, stripHeight - inset);
    // The panel is seen only down to the header's inset, so that a folded one leaves no edge.
    m_contentView->setGeometry(inset, stripHeight, width,
                               std::max(0, view()->height() - stripHeight - inset));
    // A folded header does not move its panel, which lets the shrinking content view cut it off in
    // place.
    if (m_bottomChildVC && m_isUnfolded)
        m_bottomChildVC->setGeometry(0, inset, width, m_bottomChildVC->panelHeight(width));
}

} // namespace ql
