/*
 * Carries out the links by which a store page calls into the application. A link is split into a
 * name and raw parameters; names that need no book are tried first, and only the rest have a book
 * parsed from their parameters. The book callbacks look for a copy the device already has, then
 * settle partner rights, payment or the book source before they read, shelve or download. The page
 * is held by a QPointer because it can close while a sheet or a check is pending, so it is tested
 * before it is dereferenced.
 */
#include "WebStore/Callbacks/WebBackCallPerformer.h"

#include "Account/Manager/AccountManager.h"
#include "Account/Share/ShareManager.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Config/ConfigDefine.h"
#include "Foundation/Log/LoggerManager.h"
#include "Foundation/Notifications.h"
#include "Foundation/Text/STTransformer.h"
#include "Network/StoreAddresses.h"
#include "OnlineBooks/BookCheck.h"
#include "OnlineBooks/Downloads/BookDownloadManager.h"
#include "OnlineBooks/OnlineBook.h"
#include "OnlineBooks/Partner/ThirdStackBook.h"
#include "OnlineBooks/Shelf/BookUpdateManager.h"
#include "Payment/PayEntrance.h"
#include "Payment/Screens/ConfirmPaymentVC.h"
#include "Payment/Store/InAppPurchaseManager.h"
#include "Platform/Core/Queues.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Ui/NavigationController.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Navigation/AppDelegate.h"
#include "Shell/QLAppDelegateHelper.h"
#include "WebStore/Callbacks/StoreBookParameter.h"
#include "WebStore/NetSource/NetSourceSearchVC.h"
#include "WebStore/NetSource/SearchChoiceView.h"
#include "WebStore/NetSource/WebFakeSearchVC.h"
#include "WebStore/Pages/BaseWebVC.h"
#include "WebStore/Pages/ShelfOffers.h"

#include <QUrl>

#include <utility>

namespace ql {

namespace {

constexpr QLatin1String detailEvent("web_bookdetail_btn");

QString decoded(const QString &text)
{
    return QUrl::fromPercentEncoding(text.toUtf8());
}

BookPtr shelfCopyOf(const Book &book)
{
    return QLUserCacheManager::cachedBookWithBookId(book.bookId());
}

// Null while nobody is signed in, so callers test it. It is asked for afresh on each call and not
// kept, as signing in or out changes the answer.
RootTabBar *tabBar()
{
    return QLAppDelegateHelper::sharedInstance().currentTabbarVC();
}

} // namespace

std::unique_ptr<WebBackCallPerformer>
WebBackCallPerformer::webBackCallPerformerOfWebVC(BaseWebVC *page)
{
    return std::make_unique<WebBackCallPerformer>(page);
}

WebBackCallPerformer::WebBackCallPerformer(BaseWebVC *page)
    : m_webvc(page)
{}

WebBackCall WebBackCallPerformer::methodNameFromRequestUrlParams(const QString &link)
{
    const QString rest = link.sliced(std::min(link.size(), qsizetype(scheme.size())));
    const qsizetype question = rest.indexOf('?');
    if (question < 0)
        return {rest, {}};
    return {rest.first(question), rest.sliced(question + 1)};
}

BookPtr WebBackCallPerformer::bookForJSParamsStr(const QString &parameters)
{
    return storeBookOfParameters(parameters);
}

void WebBackCallPerformer::handleWebBackCallWithUrl(const QString &link)
{
    const WebBackCall call = methodNameFromRequestUrlParams(link);
    if (!performAction(call))
        performBookCallback(call);
}

// Returns true when the name has been dealt with, which keeps handleWebBackCallWithUrl from
// parsing a book out of its parameters.
bool WebBackCallPerformer::performAction(const WebBackCall &call)
{
    const QString &name = call.name;
    const auto is = [&name](const char *exact) { return name == QLatin1String(exact); };
    // Some names are matched exactly and others in any case, so a new name has to be given the
    // comparison that suits how the pages write it.
    const auto isAnyCase = [&name](const char *word) {
        return name.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };

    // The keyword is what follows the last "=", so "key=abc" gives "abc", and text without "=" is
    // taken whole. OpenAudiobook without a tab bar falls through to the last branch, which still
    // reports it as handled although nothing opens.
    if (is("UserLoginOut"))
        QLGetAppDelegate().open(Destination::Profile);
    else if (is("FastPay") || is("ApplePay"))
        fastPay();
    else if (is("VipInfo"))
        vipInfo();
    else if (is("ShowMessage"))
        showMessage(call.parameters);
    else if (is("Close"))
        close(call.name + '?' + call.parameters);
    else if (is("PayClose"))
        payClose();
    else if (isAnyCase("onappshare"))
        ShareManager::sharedManager().shareContentFromWeb(call.parameters);
    else if (isAnyCase("keywordnetsearch"))
        keywordNetSearch(call.parameters.section('=', -1));
    else if (isAnyCase("applepayitem"))
        inAppBuyItem(call.parameters);
    else if (is("OpenAudiobook") && tabBar())
        tabBar()->goToAudiobookZone();
    else if (is("OpenBookCity"))
        openBookCity();
    else if (is("OpenBookShelf"))
        openBookShelf();
    else
        return is("OpenAudiobook");
    return true;
}

void WebBackCallPerformer::performBookCallback(const WebBackCall &call)
{
    const BookPtr book = bookForJSParamsStr(call.parameters);
    if (!book)
        return;
    // Stamped before the dispatch because several branches put this same object on the shelf. A
    // name that matches none of them is ignored.
    book->addToShelfDate = QDateTime::currentDateTime();

    const QString &name = call.name;
    const auto isAnyCase = [&name](const char *word) {
        return name.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    if (isAnyCase("onlineread"))
        onlineReadBook(book);
    else if (isAnyCase("collectbook"))
        collectBook(book);
    else if (isAnyCase("wholeread"))
        wholeReadBook(book);
    else if (name == QLatin1String("VolumeRead"))
        volumeReadWithBook(book);
    else if (name == QLatin1String("NetSearch"))
        netSearchBook(book);
    else if (isAnyCase("bacthchapterfree"))
        bacthChapterFree(book);
}

void WebBackCallPerformer::fastPay()
{
    // The configuration decides between the store's own web page and the built-in screen; vipInfo
    // chooses in the same way.
    if (ConfigDefine::canOpenThirdPartyPayEntrance())
        QLGetAppDelegate().openStorePage(StoreAddress::payWay());
    else
        QLGetAppDelegate().open(Destination::TopUp);
}

void WebBackCallPerformer::vipInfo()
{
    if (ConfigDefine::canOpenThirdPartyPayEntrance())
        QLGetAppDelegate().openStorePage(StoreAddress::vipPurchase());
    else
        QLGetAppDelegate().open(Destination::VipPurchase);
}

void WebBackCallPerformer::showMessage(const QString &parameters)
{
    // Decoding comes first, so an encoded "=" also counts as a separator. "msg=Hello" shows
    // "Hello", but "msg=1+1=2" has three pieces and is shown whole, key included.
    const QString text = decoded(parameters);
    const QStringList pieces = text.split('=');
    ViewUtils::showToast(pieces.size() == 2 ? pieces[1] : text);
}

void WebBackCallPerformer::close(const QString &link)
{
    // The path is looked for in the whole text, which performAction puts together again from the
    // name and the parameters.
    if (link.contains("/User/Label"))
        ViewUtils::showToast("保存成功");
    if (m_webvc && m_webvc->navigationController())
        m_webvc->navigationController()->pop();
}

void WebBackCallPerformer::payClose()
{
    UserManager2::refreshUserToken();
    if (m_webvc) {
        if (NavigationController *stack = m_webvc->navigationController()) {
            const QList<Screen *> &screens = stack->screens();
            // The search runs from the top of the stack down, so with several payment screens the
            // nearest one is returned to. Without one, a single screen is popped.
            const auto payment = std::find_if(screens.rbegin(), screens.rend(), [](Screen *screen) {
                return dynamic_cast<ConfirmPaymentVC *>(screen) != nullptr;
            });
            if (payment != screens.rend())
                stack->popTo(*payment);
            else
                stack->pop();
        }
    }
    // Posted even when the page has gone, since listeners need to hear of a possible purchase
    // whatever happened to the stack.
    NotificationCenter::post(kUserMayBuyVIPNotification);
}

void WebBackCallPerformer::inAppBuyItem(const QString &parameters)
{
    // Two answers are awaited in turn: the product's identifier, then the steps of the purchase.
    // Neither callback captures the performer or the page, so both may arrive after these are
    // destroyed. An empty identifier ends the matter silently.
    InAppPurchaseManager::identifierOfProductTypeFromWeb(parameters, [](const QString &product) {
        if (product.isEmpty())
            return;
        ViewUtils::showProgressView();
        InAppPurchaseManager::buyAppleProductWithAppleIdCompletionBlock(
            product, [](PurchaseStep step, const QString &message) {
                // Verifying is the one step that is not an end: it keeps the progress view up with
                // a new text. Any other step hides the view and shows its message, and only
                // success announces a changed token.
                if (step == PurchaseStep::Verifying) {
                    ViewUtils::showProgressViewWithText(message);
                    return;
                }
                ViewUtils::hideProgressView();
                if (step == PurchaseStep::Succeeded)
                    NotificationCenter::post(KUserTokenChanged);
                ViewUtils::showToast(message);
            });
    });
}

void WebBackCallPerformer::openBookCity()
{
    auto page = std::make_unique<CommonWebVC>();
    page->setUrl(StoreAddress::home());
    push(std::move(page));
}

void WebBackCallPerformer::openBookShelf()
{
    // The page's stack is unwound before the tab is switched, so the shelf is not left behind the
    // store's screens. The switch happens even if the page has gone.
    if (m_webvc && m_webvc->navigationController())
        m_webvc->navigationController()->popToRoot();
    if (tabBar())
        tabBar()->switchToIndex(Tab::Bookshelf);
}

// Books that are not a partner's and developer builds pass at once. Otherwise the online switch
// must be 1 and the application must not be in store review; a switch text that is not a number
// converts to 0 and so counts as off.
bool WebBackCallPerformer::passesPartnerGate(const Book &book) const
{
    if (book.cprs() != CopyrightState::Partner || Config::isDeveloperBuild())
        return true;
    if (AnalyticsOnlineParameter::value("thirdReadOnOff").toInt() == 1
        && !ConfigDefine::isInAppstoreReview())
        return true;
    ViewUtils::showToast("内容来源于第三方，暂不支持");
    return false;
}

void WebBackCallPerformer::askUserToChooseBookSourceForBookWithCompletion(
    const BookPtr &book, std::function<void()> chosen)
{
    // The sheet answers with an index into the titles, which is used on this list, so the two
    // functions must give their entries in the same order. The list is captured by value to
    // outlive this call.
    const QList<BookSourceType> sources = supportedBookSourceType(*book);
    ViewUtils::showActionSheetTitlesInViewControllerCompleteBlock(
        localizedSupportedBookSourceName(*book), m_webvc, [book, sources, chosen](int index) {
            if (index < 0 || index >= sources.size())
                return;
            // The choice is written to the shared book itself, before the continuation runs, so
            // the continuation already sees the picked source.
            book->bookSource = sources[index];
            chosen();
        });
}

void WebBackCallPerformer::refuseBookWithoutSource(const Book &book)
{
    LoggerManager::logBWithErrorCodeErrorBookMessage(LogErrorCode::PartnerIdMissing, &book,
                                                     "第三方书无来源");
    ViewUtils::showToast("错误书籍");
}

void WebBackCallPerformer::onlineReadBook(const BookPtr &linked)
{
    // The device's copy wins over the linked one and keeps the source chosen for it earlier. The
    // partner gate nevertheless judges the linked book, which carries what the store says now.
    const BookPtr shelved = shelfCopyOf(*linked);
    if (!passesPartnerGate(*linked))
        return;
    BookPtr book = shelved;
    if (!book) {
        book = linked;
        book->isTempBook = true;
        if (!book->chapters.isEmpty())
            book->localChapterUpdateDate = QDateTime::currentDateTime();
        // The chapters in the link are of use only for a book read from the content server; with
        // another source they are dropped before the reader opens.
        if (book->bookSource != BookSourceType::ContentServer)
            book->chapters.items().clear();
    }
    // Holds the book by value, so it stays alive until the user has picked a source. The event is
    // therefore logged when reading really begins, not on a cancelled choice.
    const auto read = [this, book] {
        Analytics::event(detailEvent, "在线阅读");
        gotoBookReaderVCWithBookPendingChapterIndex(book, std::nullopt);
    };
    if (book->bookSource == BookSourceType::Unchosen)
        askUserToChooseBookSourceForBookWithCompletion(book, read);
    else if (book->bookSource == BookSourceType::Missing)
        refuseBookWithoutSource(*book);
    else
        read();
}

void WebBackCallPerformer::collectBook(const BookPtr &book)
{
    // A book already collected is answered before the gate, so the user gets the shelf message
    // even for a partner book that would be refused.
    if (collectedCopyOf(book->bookId())) {
        ViewUtils::showToast("已加入书架");
        return;
    }
    if (!passesPartnerGate(*book))
        return;
    if (book->bookSource != BookSourceType::ContentServer)
        book->chapters.items().clear();
    // Unchosen asks first and shelves only after a pick, so a cancel leaves the shelf as it was.
    // Missing cannot be settled by asking and is refused.
    if (book->bookSource == BookSourceType::Unchosen)
        askUserToChooseBookSourceForBookWithCompletion(book,
                                                       [this, book] { addBookToShelf(book); });
    else if (book->bookSource == BookSourceType::Missing)
        refuseBookWithoutSource(*book);
    else
        addBookToShelf(book);
}

void WebBackCallPerformer::addBookToShelf(const BookPtr &book)
{
    addOnlineBookToBookShelf(book);
    ViewUtils::showToast("已加入书架");
    showShelvedOnPage();
}

// markShelvedBooks is given the web view and no book, so callers put the book on the shelf before
// they call this.
void WebBackCallPerformer::showShelvedOnPage()
{
    if (m_webvc)
        markShelvedBooks(*m_webvc->webView());
}

void WebBackCallPerformer::wholeReadBook(const BookPtr &linked)
{
    const BookPtr shelved = collectedCopyOf(linked->bookId());
    Analytics::event(detailEvent, "整本书下载");
    if (shelved) {
        // The order of the tests matters: a finished download is reported before payment is
        // considered, and only a book whose isc is 0 goes straight to the download.
        if (isWholeReadBookDownloaded(*shelved)) {
            ViewUtils::showToast("已下载");
        } else if (shelved->isc.toInt() != 0) {
            buyWholeBook(shelved);
        } else {
            ViewUtils::showToast("下载中");
            BookDownloadManager::instance().downloadWholeReadBook(shelved);
        }
        return;
    }
    // A book to be paid for is marked temporary and handed to the purchase without being cached or
    // shelved here.
    if (linked->isc.toInt() != 0) {
        linked->isTempBook = true;
        buyWholeBook(linked);
        return;
    }
    // The free route stores and shelves the book before its download starts, so the download works
    // on a book the device already knows.
    QLUserCacheManager::cacheBookWithBookIdBook(linked->bookId(), linked);
    ViewUtils::showToast("已加入下载队列");
    BookUpdateManager::addBookToOnlineShelf(linked);
    subscribeOnPush(*linked);
    BookDownloadManager::instance().downloadWholeReadBook(linked);
    showShelvedOnPage();
}

void WebBackCallPerformer::buyWholeBook(const BookPtr &book)
{
    // The check may answer after the page has gone; the payment screen then goes on the stack in
    // front.
    buyWholeReadBook(book, m_webvc);
}

void WebBackCallPerformer::volumeReadWithBook(const BookPtr &linked)
{
    const BookPtr shelved = shelfCopyOf(*linked);
    // These two kinds are not opened from here; the user is sent to the shelf or to a download
    // first. Both tests use the linked book, whether or not a shelved copy exists.
    if (linked->cprs() == CopyrightState::Ordinary && linked->iswr == 1) {
        ViewUtils::showToast(shelved ? "请从书架开始阅读" : "请先下载再开始阅读");
        return;
    }
    if (linked->cprs() == CopyrightState::NoCopyright) {
        ViewUtils::showToast("请先下载再开始阅读");
        return;
    }
    BookPtr book = shelved;
    if (!book) {
        book = linked;
        book->isTempBook = true;
    }
    // The link's oid counts from 1 and the reader's index from 0: 5 gives 4, while 0 would give -1
    // and is raised to 0. It is read from the linked book because the link names the place to
    // open, even when the shelved copy is the one read.
    const qsizetype chapterIndex = std::max<qint64>(linked->oid - 1, 0);
    // The reader opens only from the continuation, once the chapters have been unpacked, since the
    // index refers to them.
    const auto read = [this, book, chapterIndex] {
        unpackChaptersThen(book, m_webvc, [this, book, chapterIndex] {
            gotoBookReaderVCWithBookPendingChapterIndex(book, chapterIndex);
        });
    };
    // The source matters here for partner books alone; any other book is read at once, unlike in
    // onlineReadBook, which tests the source of every book.
    if (book->cprs() == CopyrightState::Partner && book->bookSource == BookSourceType::Missing)
        refuseBookWithoutSource(*linked);
    else if (book->cprs() == CopyrightState::Partner
             && book->bookSource == BookSourceType::Unchosen)
        askUserToChooseBookSourceForBookWithCompletion(book, read);
    else
        read();
}

void WebBackCallPerformer::bacthChapterFree(const BookPtr &linked)
{
    const BookPtr shelved = collectedCopyOf(linked->bookId());
    Analytics::event(detailEvent, "下载");
    if (shelved) {
        ViewUtils::showToast(isEveryFreeChapterDownloaded(*shelved) ? "已下载" : "已加入下载队列");
    } else {
        // The date is set before the book is cached, so that the stored book carries it.
        if (!linked->chapters.isEmpty())
            linked->localChapterUpdateDate = QDateTime::currentDateTime();
        QLUserCacheManager::cacheBookWithBookIdBook(linked->bookId(), linked);
        ViewUtils::showToast("已加入下载队列");
        BookUpdateManager::addBookToOnlineShelf(linked);
        showShelvedOnPage();
    }
    BookDownloadManager::instance().downloadAvaliableChaptersOfBook(linked);
}

void WebBackCallPerformer::gotoBookReaderVCWithBookPendingChapterIndex(
    const BookPtr &book, std::optional<qsizetype> chapterIndex)
{
    // An empty chapter index asks for no particular chapter, as onlineReadBook does;
    // volumeReadWithBook passes one.
    if (RootTabBar *bar = tabBar()) {
        bar->showBookReaderWithBookPendingChapterIndex(book, chapterIndex);
        return;
    }
    // Nobody has signed in, as when a link opened the page: the sign-in is the screen beneath.
    ViewUtils::showToast("请先登录");
    if (m_webvc && m_webvc->navigationController())
        m_webvc->navigationController()->popToRoot();
}

void WebBackCallPerformer::keywordNetSearch(const QString &keyword)
{
    auto search = std::make_unique<NetSourceSearchVC>();
    search->searchType = SearchEngineType::Baidu;
    // The keyword arrives still percent-encoded, because the link's parameters are passed on raw.
    search->searchKey = decoded(keyword);
    push(std::move(search));
    Analytics::event("localread_total", "全网搜索点击");
}

void WebBackCallPerformer::netSearchBook(const BookPtr &linked)
{
    const BookPtr shelved = QLUserCacheManager::cachedBookWithBookId(linked->bookId());
    const BookPtr book = shelved ? shelved : linked;
    // With the online switch at "1" the user picks the engine in a popup, and the search goes on
    // in searchChoiceViewDidSelectSearchChoice; otherwise it opens at once with a fixed engine.
    // The popup carries the book, as the delegate call passes only the view and the engine.
    if (AnalyticsOnlineParameter::value("nativeReadOnOff") == "1") {
        SearchChoiceView *choice = SearchChoiceView::searchChoiceView();
        choice->searchedBook = book;
        choice->setDelegate(this, m_webvc);
        ViewUtils::
            pushPopupViewFromDirectionToDirectionRemoveToDirectionCanMaskViewRespondWithAnimation(
                choice, ViewUtilsDirectionBottom, ViewUtilsDirectionCenter,
                ViewUtilsDirectionBottom, MaskTap::Closes, Animated::Yes);
        return;
    }
    auto search = std::make_unique<NetSourceSearchVC>();
    search->searchType = SearchEngineType::Baidu;
    search->searchKey = book->bookName;
    push(std::move(search));
}

void WebBackCallPerformer::searchChoiceViewDidSelectSearchChoice(SearchChoiceView *view,
                                                                 SearchEngineType type)
{
    auto fake = std::make_unique<WebFakeSearchVC>();
    // The book is taken from the view before the popup is hidden, so nothing is read from the view
    // afterwards.
    fake->book = view->searchedBook;
    fake->searchType = type;
    ViewUtils::hidePopupWithViewToDirectionWithAnimation(view, ViewUtilsDirectionBottom,
                                                         Animated::No);
    push(std::move(fake));
}

void WebBackCallPerformer::push(std::unique_ptr<Screen> screen)
{
    // Once the page has gone, or when it has no stack, pushOnto receives null for the stack.
    // Ownership of the screen passes to it in either case.
    pushOnto(m_webvc ? m_webvc->navigationController() : nullptr, std::move(screen));
}

} // namespace ql
