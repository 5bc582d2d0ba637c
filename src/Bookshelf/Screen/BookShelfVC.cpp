#include "Bookshelf/Screen/BookShelfVC.h"

#include "Account/Manager/AccountManager.h"
#include "Bookshelf/Ads/BookShelfAD.h"
#include "Bookshelf/Ads/NativeAdManager.h"
#include "Bookshelf/Ads/PopupAdView.h"
#include "Bookshelf/Bars/BookShelfMenu.h"
#include "Bookshelf/Bars/BookShelfNavControl.h"
#include "Bookshelf/Bars/QLBookManagerView.h"
#include "Bookshelf/Grid/BookShelfCollectionVC.h"
#include "Bookshelf/Grid/ShelfCollectionView.h"
#include "Bookshelf/Header/QLBookShelfTopVC.h"
#include "Bookshelf/List/BookShelfTableVC.h"
#include "Bookshelf/Model/OnlineShelf.h"
#include "Bookshelf/Screen/EmptyShelfTip.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Config/AppSetting.h"
#include "Foundation/Log/LoggerManager.h"
#include "Foundation/Notifications.h"
#include "Foundation/Reader/BookReaderSetting.h"
#include "Foundation/Text/STTransformer.h"
#include "LocalBooks/Import/LNFileManager.h"
#include "LocalBooks/Wifi/WifiTransmissionVC.h"
#include "OnlineBooks/BookCheck.h"
#include "OnlineBooks/Downloads/BookDownloadManager.h"
#include "OnlineBooks/Shelf/BookUpdateManager.h"
#include "Platform/Core/Queues.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/NavigationBar.h"
#include "Platform/Ui/NavigationController.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Navigation/AppDelegate.h"
#include "Shell/QLAppDelegateHelper.h"

namespace ql {

namespace {

constexpr QColor background(0xFA, 0xFA, 0xFA);

/// The shelf's first appearance in this process visits every tab once.
bool isFirstAppearance = true;

RootTabBar *tabBar()
{
    return QLAppDelegateHelper::sharedInstance().currentTabbarVC();
}

} // namespace

BookShelfVC::BookShelfVC()
{
    m_dataSource.cellClickTypeEntity = [this](const ShelfClick &click) {
        cellClickTypeEntity(click);
    };
}

BookShelfVC::~BookShelfVC() = default;

void BookShelfVC::viewDidLoad()
{
    QLAppDelegateHelper::sharedInstance().registerPushSDK();
    observeNotifications();
    createView();
    bookShelfAD()->requestAdInPopup();
    bookShelfAD()->requestAdInBookshelf();
    BookUpdateManager::getOnlineBooks();
    BookUpdateManager::deleteOnlineBooksToDelete();
    reloadBookShelfContent();
    setupTopVC();
    QLBaseViewController::viewDidLoad();
}

void BookShelfVC::setupTopVC()
{
    m_topVC = new QLBookShelfTopVC;
    m_topVC->wantToDoActionObject = [this](HeaderAction action, const QVariant &object) {
        return bookShelfTopVCWantToDoActionObject(int(action), object);
    };
    m_topVC->wantToChangeHeight = [this](int height) { bookShelfTopVCWantToChangeHeight(height); };
    addChildScreen(m_topVC);
    m_topVC->setGeometry(0, 0, view()->width(), 0);
}

void BookShelfVC::observeNotifications()
{
    NotificationCenter::observe(kBookAddedNotification, this, [this](const Notification &added) {
        const QString name =
            added.userInfo.value(kBookAddedNotificationUserInfoKeyBookName).toString();
        ViewUtils::showToast(localized("%1已添加到书架").arg(localized(name)));
        reloadBookShelfContent();
    });
    NotificationCenter::observe(kOnlineBookShelfUpdatedNotificaton, this, [this] {
        reloadBookShelfContent();
        BookUpdateManager::batchCheckBooksUpdateWithBlock(whileAlive(this, [this](bool changed) {
            if (changed)
                reloadBookShelfContent();
        }));
    });
    NotificationCenter::observe(kOnlineBookShelfNOBooksNotificaton, this, [this] {
        m_dataSource.requestRecommendsBooksWithBlock(
            whileAlive(this, [this] { reloadBookShelfContent(); }));
    });
    NotificationCenter::observe(
        kBookDownloadFinishedNotification, this, [this](const Notification &finished) {
            const QString bookId = finished.userInfo.value("bookId").toString();
            if (!bookId.isEmpty() && m_collectionVC)
                m_collectionVC->collectionViewBookCellDownloadFinishedAndRefresh(bookId);
        });
    NotificationCenter::observe(
        KSpotlightSearchOpenNotification, this, [](const Notification &opened) {
            QLGetAppDelegate().openBookDetail(opened.userInfo.value("bookid").toString());
        });
}

void BookShelfVC::createView()
{
    setBackgroundColor(background);
    navigationBar()->setTitle(localized("书架"));
    m_contentView = new QWidget(view());
    bookShelfNavControl()->refreshNavBarItem();
    changeBookShelfShowType();
}

void BookShelfVC::viewDidLayoutSubviews()
{
    layOutContent();
}

void BookShelfVC::layOutContent()
{
    if (!m_contentView)
        return;
    if (m_topVC)
        m_topVC->setGeometry(0, 0, view()->width(), std::max(m_headerHeight, 1));
    m_contentView->setGeometry(0, m_headerHeight, view()->width(),
                               view()->height() - m_headerHeight);
    for (QWidget *child : m_contentView->findChildren<Screen *>(Qt::FindDirectChildrenOnly))
        child->setGeometry(m_contentView->rect());
    if (m_menu)
        m_menu->setGeometry(view()->rect());
    QLBookManagerView *manageBar = bookShelfNavControl()->managerView();
    manageBar->setGeometry(0, view()->height() - QLBookManagerView::barHeight, view()->width(),
                           QLBookManagerView::barHeight);
    if (m_noBookTipView)
        adaptNoBookTipViewToHeight(m_contentView->height());
}

void BookShelfVC::viewWillAppear()
{
    bookShelfNavControl()->refreshNavBarItem();
    UserManager2::tryToFetchNewUserGiftWithCompletionBlock(whileAlive(this, [this](bool goOn) {
        if (goOn)
            gotoSigninWebVC();
    }));
    checkAndUpdateTopVC();
}

BookShelfAD *BookShelfVC::bookShelfAD()
{
    if (!m_ad) {
        m_ad = std::make_unique<BookShelfAD>(&m_dataSource);
        m_ad->isBookShelfAtTop = [] {
            const RootTabBar *tabs = tabBar();
            return tabs && tabs->isBookShelfAtTop();
        };
        m_ad->presentingScreen = this;
        m_ad->bookShelfADTypeEntity = [this](ShelfAdEvent event, const QList<AdvPtr> &ads) {
            if (event == ShelfAdEvent::ShelfAdsReady) {
                refreshBookShelf();
                showNativeAd();
                return;
            }
            PopupAdView *card = PopupAdView::popupAdView();
            card->tapItemBlock = [](const QString &address) {
                QLGetAppDelegate().openStorePage(address);
            };
            card->fillData(ads);
        };
    }
    return m_ad.get();
}

void BookShelfVC::showNativeAd()
{
    if (m_dataSource.bookShelADType != ShelfAdType::Native
        || m_dataSource.advsInBookShelfArr.isEmpty())
        return;
    if (const auto *ad = std::get_if<NativeAdPtr>(&m_dataSource.advsInBookShelfArr.first()))
        NativeAdManager::defaultManager().showAdInView(*ad, view());
}

void BookShelfVC::viewDidAppear()
{
    handleOpenurlBook();
    bookShelfAD()->checkAndShowPopupAd();
    const OnlineShelf &online = OnlineShelf::shared();
    if (online.startUnfinishedDownloads)
        online.startUnfinishedDownloads();
    if (std::exchange(isFirstAppearance, false)) {
        if (RootTabBar *tabs = tabBar())
            tabs->sequenceChildVC();
    }
    reloadBookShelfContent();
}

void BookShelfVC::viewWillDisappear()
{
    bookShelfNavControl()->changeTabbarShowStyleAllHidden(true);
    exitBookEdit();
    if (m_menu)
        m_menu->hidenBookShelfMenu();
    bookShelfNavControl()->menuBtnClose();
}

void BookShelfVC::handleLanguageChangeNotification()
{
    bookShelfNavControl()->refreshNavBarItem();
    if (m_menu)
        m_menu->updateSTBookShelfMenu();
    if (m_noBookTipView)
        m_noBookTipView->updateTexts();
    if (m_topVC)
        m_topVC->updateSTTopVC();
    reloadCurrentPresentation();
}

void BookShelfVC::handleOpenurlBook()
{
    QLAppDelegateHelper &helper = QLAppDelegateHelper::sharedInstance();
    const QList<QUrl> files = helper.openUrlBookPath();
    if (files.isEmpty())
        return;
    helper.setOpenUrlBookPath({});
    for (const QUrl &file : files)
        LNFileManager::defaultManager().fileManagerConductWithFilePath(file);
}

BookShelfCollectionVC *BookShelfVC::bookShelfCollectionVC()
{
    if (!m_collectionVC) {
        m_collectionVC = new BookShelfCollectionVC(&m_dataSource, this);
        addChildScreen(m_collectionVC, m_contentView);
        m_collectionVC->setGeometry(m_contentView->rect());
        m_collectionVC->loadViewIfNeeded();
    }
    return m_collectionVC;
}

BookShelfTableVC *BookShelfVC::bookShelfTableVC()
{
    if (!m_tableVC) {
        m_tableVC = new BookShelfTableVC(&m_dataSource, this);
        addChildScreen(m_tableVC, m_contentView);
        m_tableVC->setGeometry(m_contentView->rect());
        m_tableVC->loadViewIfNeeded();
    }
    return m_tableVC;
}

BookShelfNavControl *BookShelfVC::bookShelfNavControl()
{
    if (!m_navControl)
        m_navControl = std::make_unique<BookShelfNavControl>(this, &m_dataSource, this);
    return m_navControl.get();
}

BookShelfMenu *BookShelfVC::bookShelfMenu()
{
    if (!m_menu) {
        m_menu = new BookShelfMenu(view());
        m_menu->setGeometry(view()->rect());
        m_menu->bookShelfMenu = [this](ShelfMenuEntry entry) { bookShelfMenu(int(entry)); };
    }
    return m_menu;
}

QWidget *BookShelfVC::currentViewport()
{
    if (m_bookType == ShelfPresentation::List)
        return bookShelfTableVC()->tableView()->viewport();
    return bookShelfCollectionVC()->collectionView()->viewport();
}

void BookShelfVC::changeBookShelfShowType()
{
    m_dataSource.presentController = m_bookType;
    m_dataSource.handleGroupData();
    Screen *shown = m_bookType == ShelfPresentation::List
                        ? static_cast<Screen *>(bookShelfTableVC())
                        : bookShelfCollectionVC();
    Screen *other = m_bookType == ShelfPresentation::List
                        ? static_cast<Screen *>(bookShelfCollectionVC())
                        : bookShelfTableVC();
    setChildScreenShown(shown, true);
    setChildScreenShown(other, false);
    shown->raise();
    reloadCurrentPresentation();
    if (m_dataSource.bookShelfArr.isEmpty())
        refreshBookShelfWhenNoBook();
    else
        refreshBookShelfWhenHasBook();
}

void BookShelfVC::changeBookShowStyle(ShelfPresentation type)
{
    m_bookType = type;
    changeBookShelfShowType();
    exitBookEdit();
}

void BookShelfVC::hiddenTableViewCollectionView(bool hideList, bool hideGrid)
{
    if (m_tableVC)
        m_tableVC->tableView()->setVisible(!hideList);
    if (m_collectionVC)
        m_collectionVC->collectionView()->setVisible(!hideGrid);
}

void BookShelfVC::reloadCurrentPresentation()
{
    if (m_bookType == ShelfPresentation::List && m_tableVC)
        m_tableVC->reloadData();
    else if (m_collectionVC)
        m_collectionVC->reloadData();
}

void BookShelfVC::animateCurrentPresentation()
{
    auto done = whileAlive(this, [this] { refreshBookShelf(); });
    if (m_bookType == ShelfPresentation::List)
        bookShelfTableVC()->reloadDataAnimated(done);
    else
        bookShelfCollectionVC()->reloadDataAnimated(done);
}

void BookShelfVC::reloadBookShelfContent()
{
    if (!isViewLoaded() && !m_contentView)
        return;
    const QList<ShelfItem> oldItems = m_dataSource.bookShelfArr;
    m_dataSource.getBookArrWithBookGroupName(m_dataSource.currentGroupTitle);
    m_dataSource.handleGroupData();
    const QList<ShelfItem> &newItems = m_dataSource.bookShelfArr;
    if (!m_dataSource.isNeedsAnimotionOfBookInBookShelfWithOldBooks(oldItems)) {
        refreshBookShelf();
        return;
    }
    const int groups =
        m_dataSource.isWholeShelf()
            ? int(m_dataSource.bookShelfArr.size()
                  - std::ranges::count_if(
                      newItems, [](const ShelfItem &item) { return bookOf(item) != nullptr; }))
            : 0;
    const bool sameCount = oldItems.size() > 1 && oldItems.size() == newItems.size();
    const bool firstMoved =
        sameCount && groups < newItems.size() && keyOf(newItems[groups]) != keyOf(oldItems[groups]);
    if (firstMoved || newItems.size() < oldItems.size()) {
        QLUserCacheManager::setRecommendBooksTapped();
        animateCurrentPresentation();
        return;
    }
    refreshBookShelf();
}

void BookShelfVC::refreshBookShelf()
{
    if (m_dataSource.bookShelfArr.isEmpty()) {
        refreshBookShelfWhenNoBook();
    } else {
        refreshBookShelfWhenHasBook();
        m_dataSource.handleGroupData();
    }
    reloadCurrentPresentation();
}

bool BookShelfVC::isShowingNoBookTip() const
{
    return m_noBookTipView && m_noBookTipView->isVisible();
}

void BookShelfVC::refreshBookShelfWhenNoBook()
{
    if (!m_dataSource.isWholeShelf()) {
        m_dataSource.removeEmptyGroup(m_dataSource.currentGroupTitle);
        bookShelfNavButtonClick(ShelfNavButton::ShowAll);
        return;
    }
    exitBookEdit();
    QWidget *host = currentViewport();
    if (!m_noBookTipView) {
        m_noBookTipView = new EmptyShelfTip(host, [] {
            if (RootTabBar *tabs = tabBar())
                tabs->switchToIndex(Tab::Store);
        });
    }
    if (m_noBookTipView->parentWidget() != host)
        m_noBookTipView->setParent(host);
    // Below the add item, which stays the way to the other sources of books.
    adaptNoBookTipViewToHeight(m_contentView->height());
    m_noBookTipView->show();
}

void BookShelfVC::refreshBookShelfWhenHasBook()
{
    if (m_noBookTipView)
        m_noBookTipView->hide();
}

void BookShelfVC::adaptNoBookTipViewToHeight(int height)
{
    if (!m_noBookTipView)
        return;
    QWidget *host = m_noBookTipView->parentWidget();
    const int top =
        m_bookType == ShelfPresentation::List
            ? 108
            : GridMetrics::forWidth(host->width()).itemSize.height() + GridMetrics::inset;
    m_noBookTipView->setGeometry(0, top, host->width(), std::max(0, host->height() - top));
    m_noBookTipView->adaptToHeight(height - top);
}

void BookShelfVC::cellClickTypeEntity(const ShelfClick &click)
{
    switch (click.type) {
    case ShelfClickType::OpenGroup:
        exitBookEdit();
        animatedToShowGroup(click.groupFrame);
        break;
    case ShelfClickType::AddItem:
        performActionForAddItemInBookShelf();
        break;
    case ShelfClickType::OpenBook:
        vaildAndGotoBookReaderWithBook(click.book);
        if (click.book->isRecommendBook) {
            QLUserCacheManager::setRecommendBooksTapped();
            BookUpdateManager::addBookToOnlineShelf(click.book);
        }
        break;
    case ShelfClickType::Selected:
    case ShelfClickType::Deselected:
        refreshSelectionCounters();
        break;
    case ShelfClickType::ServerAd:
        showAdViewWithAD(click.ad);
        break;
    case ShelfClickType::NativeAd:
        NativeAdManager::defaultManager().clickAd();
        break;
    }
}

void BookShelfVC::vaildAndGotoBookReaderWithBook(const BookPtr &book)
{
    vaildBookInContainerVCWithBlock(
        book, this, whileAlive(this, [this, book](BookCheckResult result, const QString &message) {
            if (!message.isEmpty())
                ViewUtils::showToast(localized(message));
            switch (result) {
            case BookCheckResult::NoSource:
                LoggerManager::logBWithErrorCodeErrorBookMessage(
                    LogErrorCode::PartnerIdMissing, book.get(),
                    LoggerManager::DDLog("第三方书无来源"));
                break;
            case BookCheckResult::Failed:
                break;
            case BookCheckResult::Buy:
                buyWholeReadBook(book, this);
                break;
            case BookCheckResult::Download:
                BookDownloadManager::instance().downloadWholeReadBook(book);
                break;
            case BookCheckResult::Open:
                if (RootTabBar *tabs = tabBar())
                    tabs->showBookReaderWithBookPendingChapterIndex(book, std::nullopt);
                break;
            }
        }));
}

void BookShelfVC::checkToReadOnceLaunch()
{
    const std::optional<qint64> bookId = AppSetting::sharedAppSetting().bidToReadOnceLaunch;
    if (!BookReaderSetting::sharedBookReaderSetting().readOnceLaunch || !bookId)
        return;
    if (const BookPtr book = QLUserCacheManager::cachedBookWithBookId(QString::number(*bookId)))
        vaildAndGotoBookReaderWithBook(book);
}

void BookShelfVC::performActionForAddItemInBookShelf()
{
    Analytics::event("bookshelf_addmoreitem", "添加更多书籍");
    ViewUtils::showActionSheetTitlesInViewControllerCompleteBlock(
        {"搜索你想要的书籍", "去书城逛逛", "WIFI传书"}, this, [this](int index) {
            switch (index) {
            case 0:
                Analytics::event("bookshelf_addmoreitem", "搜索你想要的书籍");
                QLGetAppDelegate().open(Destination::StoreSearch);
                break;
            case 1:
                Analytics::event("bookshelf_addmoreitem", "去书城逛逛");
                if (RootTabBar *tabs = tabBar())
                    tabs->switchToIndex(Tab::Store);
                break;
            case 2:
                Analytics::event("bookshelf_addmoreitem", "wifi传书");
                pushOnto(navigationController(), std::make_unique<WifiTransmissionVC>());
                break;
            default:
                break;
            }
        });
}

void BookShelfVC::animatedToShowGroup(QRect folder)
{
    bookShelfNavControl()->refreshNavBarItem();
    if (m_bookType == ShelfPresentation::List) {
        bookShelfCollectionVC()->collectionView()->hide();
        bookShelfTableVC()->animatingToShowGroupBooks();
    } else {
        bookShelfCollectionVC()->animatingToShowGroupBooks(folder);
    }
}

void BookShelfVC::animatedToShowAllBooks()
{
    if (m_bookType == ShelfPresentation::List) {
        bookShelfTableVC()->closeGroupAnimation();
        bookShelfCollectionVC()->collectionView()->show();
    } else {
        bookShelfCollectionVC()->closeGroupAnimation();
    }
}

} // namespace ql
