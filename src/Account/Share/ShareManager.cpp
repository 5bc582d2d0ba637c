/*
 * Holds the content of one share at a time, from the request until its outcome is known. Each
 * entry point checks that sharing is possible, clears the previous content, records the new
 * content with its type, and shows the sheet of targets. The pick then decides how the stored
 * content becomes parameters for the third-party SDK, whose final state comes back to
 * shareFinished. The content has to stay in place until then, because a successful web share still
 * reads its action id from it.
 */
#include "Account/Share/ShareManager.h"

#include "Account/Share/BottomFlowItemViewController.h"
#include "Account/ThirdLoginSDK/ThirdLoginSDK.h"
#include "Foundation/Config/Config.h"
#include "Foundation/Config/ConfigDefine.h"
#include "Foundation/Notifications.h"
#include "Foundation/Text/STTransformer.h"
#include "Foundation/Text/Strings.h"
#include "Network/Addresses.h"
#include "Network/NetworkService.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Ui/Images.h"
#include "Shell/Dialogs/ViewUtils.h"

#include <QUrl>

namespace ql {

namespace {

// Counted in QString's UTF-16 units. Only passages shared to QZone are cut to this length; shorter
// ones pass unchanged.
constexpr qsizetype longestQZoneText = 100;
inline const QString appIconName = QStringLiteral("AppIcon60x60");

/// The store page's keys, in the places where it sends them.
constexpr std::array<const char *, 5> webContentKeys{"title", "content", "imgurl", "shareurl",
                                                     "actionid"};

// A value set online wins; an empty one counts as not set and gives the fallback.
QString onlineParameter(const QString &name, const QString &fallback)
{
    const QString value = AnalyticsOnlineParameter::value(name);
    return value.isEmpty() ? fallback : value;
}

// The configured page if there is one, otherwise the root of the store's host.
QString homePage()
{
    const QString page = Config::text("shareHomePage");
    return page.isEmpty() ? Config::storeHost() + "/" : page;
}

QString bookPageUrl(qint64 bookId)
{
    if (ConfigDefine::isInAppstoreReview())
        return Config::storeHost() + QString("/BookDetail/WebIndex/%1.chtml").arg(bookId);
    // For book 42 the path is "/BookDetail/Index/42.chtml", followed by the promotion id as tgid.
    // The id is encoded because a character such as "&" would otherwise end the parameter early.
    return Config::host("mobileSiteHost")
           + QString("/BookDetail/Index/%1.chtml?tgid=%2")
                 .arg(bookId)
                 .arg(encodedURLParameterString(Config::text("sharePromotionId")));
}

QImage appIcon()
{
    return Images::named(appIconName, {120, 120}).toImage();
}

/// The cover as an address, or the given stand-in when the book has none on the web.
SharePicture coverOf(const Book &book, const SharePicture &withoutCover)
{
    const QUrl cover(book.coverImageUrl);
    return isWebAddress(cover) ? SharePicture(cover) : withoutCover;
}

} // namespace

// Created on the first call and kept until the program ends, so the callbacks that capture this
// may run long after the sheet has closed.
ShareManager &ShareManager::sharedManager()
{
    static ShareManager manager;
    return manager;
}

// When sharing is refused, the function returns before clearing, so the content of an earlier
// share stays as it was. Clearing must come before the new values are set, or it would wipe them.
void ShareManager::shareBook(const BookPtr &book)
{
    if (!canShare())
        return;
    clearOldShareContent();
    m_shareContentType = ShareContentType::Book;
    m_sharedBook = book;
    showSheet();
}

// Picture, text and book are all kept, because the target picked later decides which of them are
// used.
void ShareManager::shareImageShareContentBook(const QImage &picture, const QString &text,
                                              const BookPtr &book)
{
    if (!canShare())
        return;
    clearOldShareContent();
    m_shareContentType = ShareContentType::BookPassage;
    m_sharedImg = picture;
    m_sharedTextContent = text;
    m_sharedBook = book;
    showSheet();
}

void ShareManager::shareContentFromWeb(const QString &parameters)
{
    if (!canShare())
        return;
    clearOldShareContent();
    m_shareContentType = ShareContentType::WebContent;
    m_shareContentDic = parserShareContent(parameters);
    showSheet();
}

// On false the user has already been told why by a toast, so callers just return.
bool ShareManager::canShare()
{
    if (ConfigDefine::isRunningInSDKEnvironment()) {
        ViewUtils::showToast("暂不支持");
        return false;
    }
    return checkNetwork();
}

bool ShareManager::checkNetwork()
{
    if (ConfigDefine::networkTypeFromStatusBar() == NetworkType::None) {
        ViewUtils::showToast(localized("该功能需要连接网络"));
        return false;
    }
    return true;
}

// The WeChat and QQ entries appear only with their apps installed, while Weibo is listed
// regardless, so the sheet has at least one item. Each item's id is the numeric share target,
// which the selection handler casts back.
QList<QLBottomItem> ShareManager::vaildedShareItems()
{
    QList<QLBottomItem> items;
    if (ThirdLoginSDK::isWXAppInstalled()) {
        items.append({int(ThirdLoginShareTarget::WeChatTimeline), "moments", "微信朋友圈"});
        items.append({int(ThirdLoginShareTarget::WeChatSession), "qlwechat", "微信好友"});
    }
    items.append({int(ThirdLoginShareTarget::SinaWeibo), "weibo", "新浪微博"});
    if (ThirdLoginSDK::isQQInstalled()) {
        items.append({int(ThirdLoginShareTarget::QQFriend), "qq", "QQ好友"});
        items.append({int(ThirdLoginShareTarget::QZone), "qqspace", "QQ空间"});
    }
    return items;
}

// Pieces are matched to keys by position; the name inside a piece is not compared, only its length
// is skipped. "title=A%20B&content=C" gives title "A B" and content "C", but the same two pieces
// swapped would be cut in the wrong places. Pieces after the fifth are ignored.
QVariantMap ShareManager::parserShareContent(const QString &parameters)
{
    if (parameters.isEmpty())
        return {};
    // The split comes before decoding, so an "&" written as %26 inside a value does not break it
    // apart.
    const QStringList pieces = parameters.split('&');
    QVariantMap content;
    for (qsizetype place = 0; place < qsizetype(webContentKeys.size()) && place < pieces.size();
         ++place) {
        const QString key = webContentKeys[size_t(place)];
        const qsizetype skipped = key.size() + 1;
        // A piece shorter than its key and the equals sign is left out of the map, while a bare
        // "title=" is stored as an empty string.
        if (pieces[place].size() < skipped)
            continue;
        content.insert(key, QUrl::fromPercentEncoding(pieces[place].mid(skipped).toUtf8()));
    }
    return content;
}

// The content type is left alone here; each entry point sets it directly afterwards.
void ShareManager::clearOldShareContent()
{
    m_sharedImg = {};
    m_sharedBook.reset();
    m_shareContentDic.clear();
    m_sharedTextContent.clear();
}

void ShareManager::showSheet()
{
    BottomFlowItemViewController::showBottomFlowItemsVCDelegate(
        vaildedShareItems(), [this](BottomFlowItemViewController &, const QLBottomItem &item) {
            bottomFlowItemViewControllerDidSelectItem(item);
        });
}

void ShareManager::bottomFlowItemViewControllerDidSelectItem(const QLBottomItem &item)
{
    const auto target = ThirdLoginShareTarget(item.itemId);
    // The parameters can be built only now, since they differ by target. Of the outcome only the
    // state is used.
    ThirdLoginSDK::shareParametersOnStateChanged(
        target, shareParamsForPlatform(target),
        [this](ThirdLoginState state, const ThirdLoginObject &, const std::optional<Error> &) {
            shareFinished(state);
        });
}

void ShareManager::shareFinished(ThirdLoginState state)
{
    switch (state) {
    case ThirdLoginState::Success: {
        ViewUtils::showToast(localized("分享成功"));
        const QString actionId = m_shareContentDic.value("actionid").toString();
        bool isNumber = false;
        // Only web content with a positive numeric action id is reported: "15" is sent, while a
        // missing id, "abc" or "0" is not.
        if (m_shareContentType == ShareContentType::WebContent && actionId.toLongLong(&isNumber) > 0
            && isNumber)
            doRequestSummitwxWith(actionId);
        break;
    }
    case ThirdLoginState::Failure:
        ViewUtils::showToast(localized("分享失败"));
        break;
    case ThirdLoginState::Cancelled:
        break;
    }
    // Reached for every state, including a cancelled share, which shows no toast.
    ViewUtils::hideProgressView();
}

void ShareManager::doRequestSummitwxWith(const QString &actionId)
{
    NetworkService::summitwxRequestCompletionBlock(
        actionId, [](const NetworkError &error, const ContentResult &result) {
            // The web page is told to refresh only once the server has accepted the report; a
            // failure passes silently.
            if (!error && result.isSucceed)
                NotificationCenter::post(KCommonWebVCRefresh);
        });
}

// Starts from the general texts and replaces all three when the book is on the store. A local
// file, or a book without an id, keeps the general texts and link.
ShareManager::BookTexts ShareManager::defaultShareParamsForBook() const
{
    BookTexts texts{
        onlineParameter("shareContent_1.0", "没有一次说走就走的旅行，总要有一次想看就看的书籍"),
        onlineParameter("shareTitle_1.0", "墨屿阅读-免费小说随时畅读"),
        onlineParameter("shareUrl_1.0", homePage()),
    };
    if (m_sharedBook && !m_sharedBook->isLocalFile && m_sharedBook->bid) {
        const QString page = bookPageUrl(*m_sharedBook->bid);
        // Both values go in through a single arg call, so a "%2" within a book's name stays plain
        // text instead of being taken for the second marker.
        texts.text =
            QString("#好书一起看#天了噜！在墨屿小说发现《%1》，看的完全停不下来！世界那么大，"
                    "送到你手里，你该看了吧！%2")
                .arg(m_sharedBook->bookName, page);
        texts.title = m_sharedBook->bookName;
        texts.link = page;
    }
    return texts;
}

// Empty parameters are returned when the content that the type needs is missing.
ShareParameters ShareManager::shareParamsForPlatform(ThirdLoginShareTarget target) const
{
    using enum ThirdLoginContentType;
    switch (m_shareContentType) {
    case ShareContentType::Book: {
        if (!m_sharedBook)
            return {};
        const BookTexts texts = defaultShareParamsForBook();
        if (!m_sharedBook->isLocalFile && target == ThirdLoginShareTarget::WeChatTimeline)
            return SSDKSetupShareParamsByTextImageUrlTitleType(
                localized(texts.text), coverOf(*m_sharedBook, {}), texts.link,
                localized("天了噜！此书好精彩 → 《%1》").arg(localized(texts.title)), WebPage);
        return SSDKSetupShareParamsByTextImageUrlTitleType(
            localized(texts.text), coverOf(*m_sharedBook, appIcon()), texts.link,
            localized(texts.title), WebPage);
    }
    case ShareContentType::BookPassage: {
        // QZone receives a link to the book, with its cover and the shortened passage as text. The
        // other targets receive the passage's picture as an image.
        if (target == ThirdLoginShareTarget::QZone) {
            if (!m_sharedBook)
                return {};
            const BookTexts texts = defaultShareParamsForBook();
            return SSDKSetupShareParamsByTextImageUrlTitleType(
                m_sharedTextContent.left(longestQZoneText), coverOf(*m_sharedBook, appIcon()),
                texts.link, localized(texts.title), WebPage);
        }
        // Only a QQ friend gets the passage's text along with the picture; for the rest the text
        // stays empty.
        const QString text =
            target == ThirdLoginShareTarget::QQFriend ? m_sharedTextContent : QString();
        return SSDKSetupShareParamsByTextImageUrlTitleType(text, m_sharedImg, {}, {}, Image);
    }
    case ShareContentType::WebContent: {
        if (m_shareContentDic.isEmpty())
            return {};
        const auto text = [this](const char *key) {
            return m_shareContentDic.value(key).toString();
        };
        // Weibo gets the page's title as its text and the page's own picture. The other targets
        // get the content text, with the app icon in place of that picture.
        if (target == ThirdLoginShareTarget::SinaWeibo)
            return SSDKSetupShareParamsByTextImageUrlTitleType(text("title"), QUrl(text("imgurl")),
                                                               text("shareurl"), {}, Image);
        return SSDKSetupShareParamsByTextImageUrlTitleType(
            text("content"), appIcon(), text("shareurl"), text("title"), WebPage);
    }
    }
    return {};
}

} // namespace ql
