/*
 * Links the header's panels to the application and animates the header's height. A panel's request
 * arrives through wantToDoActionObject and ends in one switch, whose result goes back to the
 * panel. A wanted height starts an animation that updates m_height step by step and calls
 * m_heightChanged, after which the shelf is expected to call layOut to apply it.
 */
#include "Bookshelf/Screen/ShelfHeader.h"

#include "Account/Manager/AccountManager.h"
#include "Bookshelf/Header/QLBookShelfTopVC.h"
#include "Bookshelf/Header/QLSignInVC.h"
#include "Bookshelf/Screen/ShelfRoutes.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Text/STTransformer.h"
#include "Network/StoreAddresses.h"
#include "OnlineBooks/OnlineBook.h"
#include "Platform/Core/Queues.h"
#include "Shell/Dialogs/PromptShowTool.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Navigation/AppDelegate.h"
#include "Shell/Navigation/StoreLinks.h"

namespace ql {

namespace {

/// A week of sign-ins in a row earns more than a toast can say.
constexpr int daysTillTheWeekAlert = 6;
constexpr int easeMs = 350;

void signInForToday(Screen &host)
{
    // The answer may come after the screen has closed; whileAlive then drops it, so the captured
    // host is not touched.
    UserManager2::userSignWithCompletionBlock(
        whileAlive(&host, [&host](bool succeeded, const QString &message, int count) {
            if (!succeeded) {
                ViewUtils::showToast("签到失败");
                return;
            }
            // A count of 6 still gets the toast, 7 or more the alert.
            if (count <= daysTillTheWeekAlert) {
                // The message is inserted before localized runs, so it is converted together with
                // the sentence around it.
                ViewUtils::showToast(localized(QStringLiteral("签到成功，获得%1").arg(message)));
                return;
            }
            // The user answers the alert later than the sign-in returns, so this callback needs a
            // whileAlive of its own.
            auto *alert = QLSignInTipAlertVC::alertVCWithTypeDataInfoCompletionBlock(
                QLSignInTipAlertVC::Type::SevenDays, {}, whileAlive(&host, [](bool goOn) {
                    if (goOn)
                        gotoSigninWebVC();
                }));
            PromptShowTool::shareTool().showPromptViewControllerInContainerWithIdentifier(
                alert, QLSignInTipAlertVC::identifier);
        }));
}

} // namespace

ShelfHeader::ShelfHeader(Screen &shelf, std::function<void()> bookAdded,
                         std::function<void()> heightChanged)
    : m_shelf(shelf)
    , m_topVC(new QLBookShelfTopVC)
    , m_heightChanged(std::move(heightChanged))
{
    // Both callbacks are set before the header joins the shelf, so requests made while it is being
    // added are already heard. They capture this, so the ShelfHeader must stay at its address for
    // as long as the header can call them.
    m_topVC->wantToDoActionObject =
        [this, bookAdded = std::move(bookAdded)](HeaderAction action, const HeaderObject &object) {
            return bookShelfTopVCWantToDoActionObject(action, object, m_shelf, bookAdded);
        };
    m_topVC->wantToChangeHeight = [this](int height) { easeTo(height); };
    shelf.addChildScreen(m_topVC);
    m_topVC->setGeometry(0, 0, shelf.view()->width(), 0);
}

int ShelfHeader::layOut(int width)
{
    // The widget keeps at least one pixel, but the returned height is the real one: at m_height 0
    // the widget is 1 high and the shelf still gets 0.
    m_topVC->setGeometry(0, 0, width, std::max(m_height, 1));
    return m_height;
}

void ShelfHeader::checkAndUpdateTopVC()
{
    // A full update takes precedence; the sign-in state is asked about only when the panels are
    // not due.
    if (m_topVC->checkNeedsShowAgain())
        m_topVC->updateContentData();
    else if (m_topVC->checkNeedsUpdateSigninState())
        m_topVC->updateSigninState();
}

void ShelfHeader::updateTexts()
{
    m_topVC->updateSTTopVC();
}

void ShelfHeader::easeTo(int height)
{
    // Fixed at the start because m_height changes with each step. A request that comes midway
    // eases on from the height reached so far.
    const int from = m_height;
    m_animator.run(
        easeMs,
        [this, from, height](double p) {
            // Rounded to whole pixels, so 60.5 becomes 61. It must be stored before the callback
            // below, since layOut reads it.
            m_height = int(std::round(interpolate(double(from), double(height), p)));
            m_heightChanged();
        },
        {}, QEasingCurve::OutCubic);
}

void gotoSigninWebVC()
{
    QLGetAppDelegate().openStorePage(StoreAddress::tasks());
}

bool bookShelfTopVCWantToDoActionObject(HeaderAction action, const HeaderObject &object,
                                        Screen &host, const std::function<void()> &bookAdded)
{
    // get_if gives null when the object holds another type, so a payload that does not match the
    // action ends as false in the cases below.
    const BookPtr *book = std::get_if<BookPtr>(&object);
    const QString *address = std::get_if<QString>(&object);
    switch (action) {
    case HeaderAction::ReadBook:
        if (!book || !*book)
            return false;
        // A book that is not in the cache is marked temporary before it is opened; a cached one
        // keeps its flag as it is.
        if (!QLUserCacheManager::cachedBookWithBookId((*book)->bookId()))
            (*book)->isTempBook = true;
        ShelfRoutes::checkAndOpenBook(*book, host);
        return true;
    case HeaderAction::AddBook:
        if (!book || !*book)
            return false;
        (*book)->isTempBook = false;
        // The flag is cleared first, because an earlier ReadBook may have set it on this same
        // book. bookAdded follows the adding, so a shelf that reloads there can find the book.
        addOnlineBookToBookShelf(*book);
        bookAdded();
        ViewUtils::showToast("已加入书架");
        return true;
    case HeaderAction::OpenPage:
        if (!address || address->isEmpty())
            return false;
        QLGetAppDelegate().openStorePage(StoreLinks::headerPageAddress(*address));
        return true;
    case HeaderAction::SignIn:
        signInForToday(host);
        return true;
    case HeaderAction::OpenTasks:
        gotoSigninWebVC();
        return true;
    case HeaderAction::CloseForToday:
        return true;
    }
    // Reached only by a value that no case names; it counts as carried out.
    return true;
}

} // namespace ql
