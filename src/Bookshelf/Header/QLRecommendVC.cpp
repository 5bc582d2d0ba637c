/*
 * Presents one recommendation as a book, a book list or a banner, depending on the type of the
 * entry it was given. Loading the content builds the matching widgets in the view and then reports
 * the outcome, so it has to come before texts or a banner's height can be had. Clicks turn into
 * reported actions that carry either a book, fetched first if it is not cached, or the address of
 * a page.
 */
#include "Bookshelf/Header/QLRecommendVC.h"

#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Text/STTransformer.h"
#include "Network/Downloads/ImageLoader.h"
#include "Network/NetworkService.h"
#include "Platform/Core/Queues.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Theme/ThemedControls.h"

#include <QHBoxLayout>
#include <QLabel>

namespace ql {

namespace {

constexpr QSize bookCover(60, 80);
constexpr int bookPanelHeight = 128;
constexpr int listPanelHeight = 104;
constexpr QColor secondary(0x99, 0x99, 0x99);

// The grey background stands in until a picture arrives, and the picture is then stretched to the
// fixed size.
QLabel *makePicture(QWidget *parent, QSize size)
{
    auto *picture = new QLabel(parent);
    picture->setFixedSize(size);
    picture->setScaledContents(true);
    Look::setBackground(picture, QColor(0xEE, 0xEE, 0xF0));
    return picture;
}

// Relies on the label having its final size already, as the size requested is taken from it: a 60
// by 80 cover asks for 120 by 160, enough for a screen with two pixels per point. A null image
// leaves the grey background in place.
void loadInto(QLabel *picture, const QString &address)
{
    const QSize pixels = picture->size() * 2;
    ImageLoader::load(QUrl(address).toString(QUrl::FullyEncoded), pixels, picture,
                      [picture](const QImage &image) {
                          if (!image.isNull())
                              picture->setPixmap(QPixmap::fromImage(image));
                      });
}

} // namespace

// The entry must not be null, since the other methods dereference it without a check.
QLRecommendVC::QLRecommendVC(AdvPtr recommendContent)
    : m_recommendContent(std::move(recommendContent))
{
    setNavigationBarHidden(true);
}

void QLRecommendVC::viewDidLoad()
{
    QLBaseViewController::viewDidLoad();
}

// Books and lists have fixed heights, while a banner keeps the proportions of its image: 1200 by
// 300 at a width of 392 gives 98.
int QLRecommendVC::panelHeight(int width) const
{
    switch (m_recommendContent->iAdvType) {
    case AdvType::HeaderBook:
        return bookPanelHeight;
    case AdvType::HeaderBookList:
        return listPanelHeight;
    default:
        // Before the image is there the height is 0, which also keeps the division below from
        // dividing by zero.
        if (m_bannerSize.isEmpty())
            return 0;
        return int(std::round(double(width) * m_bannerSize.height() / m_bannerSize.width()));
    }
}

// For a book or a list the completion runs before this call returns, and the cover may still
// arrive later. Each setup puts a layout on the view, and a widget takes only one, so the content
// is meant to be built once for a panel.
void QLRecommendVC::getContentDataWithCompletionBlock(Loaded completion)
{
    switch (m_recommendContent->iAdvType) {
    case AdvType::HeaderBook:
        setupRecommendBookView();
        completion(PanelLoad::Ready);
        return;
    case AdvType::HeaderBookList:
        setupRecommendBookList();
        completion(PanelLoad::Ready);
        return;
    case AdvType::HeaderBanner:
        // A banner consists of its image alone and takes its height from it, so it is not ready
        // before the image has loaded.
        ImageLoader::load(QUrl(m_recommendContent->vcImgUrl).toString(QUrl::FullyEncoded), {}, this,
                          [this, completion](const QImage &image) {
                              if (image.isNull()) {
                                  completion(PanelLoad::Failed);
                                  return;
                              }
                              setupBanner(image);
                              completion(PanelLoad::Ready);
                          });
        return;
    default:
        return;
    }
}

void QLRecommendVC::setupRecommendBookView()
{
    auto *row = new QHBoxLayout(view());
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    m_picture = makePicture(view(), bookCover);
    loadInto(m_picture, m_recommendContent->vcImgUrl);
    row->addWidget(m_picture, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    // The labels start empty; updateSTContent at the end fills them, and can do so again later
    // without building anything anew.
    m_title = new Label({}, 15);
    m_title->setBold();
    m_content = new Label({}, 12, secondary);
    m_author = new Label({}, 12, secondary);
    column->addWidget(m_title);
    column->addWidget(m_author);
    column->addWidget(m_content);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    auto *read = new QLThemeButtonFilled;
    auto *add = new QLThemeButtonBordered;
    for (Button *button : {static_cast<Button *>(read), static_cast<Button *>(add)}) {
        button->setFontSize(13);
        button->setCornerRadius(13);
        button->setPadding({14, 5});
        buttons->addWidget(button);
        // The order matters: updateSTContent gives the first button the text for reading and the
        // second the one for adding.
        m_buttons.append(button);
    }
    read->onClick([this] { handleReadAtOnceAction(); });
    add->onClick([this] { handleAddToBookShelfAction(); });
    buttons->addStretch();
    // Takes up the spare height, so the buttons stay at the bottom however short the texts are.
    column->addStretch();
    column->addLayout(buttons);
    row->addLayout(column, 1);
    updateSTContent();
}

// Built like the book panel but with a single button and no author label, so the text update must
// not touch the author for a list.
void QLRecommendVC::setupRecommendBookList()
{
    auto *row = new QHBoxLayout(view());
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    m_picture = makePicture(view(), QSize(72, 72));
    loadInto(m_picture, m_recommendContent->vcImgUrl);
    row->addWidget(m_picture);
    auto *column = new QVBoxLayout;
    m_title = new Label({}, 15);
    m_title->setBold();
    m_content = new Label({}, 12, secondary);
    column->addWidget(m_title);
    column->addWidget(m_content);
    auto *look = new QLThemeButtonFilled;
    look->setFontSize(13);
    look->setCornerRadius(13);
    look->setPadding({14, 5});
    look->onClick([this] { handleLookBookListAction(); });
    m_buttons.append(look);
    column->addWidget(look, 0, Qt::AlignLeft);
    row->addLayout(column, 1);
    updateSTContent();
}

void QLRecommendVC::setupBanner(const QImage &image)
{
    Analytics::event("bookshelftop_banner_show");
    // Stored before completion is reported, because the header asks for the panel's height right
    // after that.
    m_bannerSize = image.size();
    auto *banner = new QLabel(view());
    // The image is stretched over the whole label, and keeps its proportions because panelHeight
    // derives the height from them.
    banner->setScaledContents(true);
    banner->setPixmap(QPixmap::fromImage(image));
    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(banner);
    new TapGesture(banner, [this](QPointF) { handleBannerTapAction(); });
}

// Can be called before the content is built: the checks on the title and the buttons then skip
// everything. A banner makes neither, so nothing changes for it.
void QLRecommendVC::updateSTContent()
{
    const Adv &adv = *m_recommendContent;
    if (m_title)
        m_title->setText(localized(adv.vcAdvName));
    // Two buttons mean that the book panel is complete, its content and author labels included.
    if (adv.iAdvType == AdvType::HeaderBook && m_buttons.size() == 2) {
        m_content->setText(localized(adv.vcSecTitle));
        m_author->setText(localized("作者：%1").arg(adv.vcFstTitle));
        static_cast<Button *>(m_buttons[0])->setText(localized("立即阅读"));
        static_cast<Button *>(m_buttons[1])->setText(localized("加入书架"));
    } else if (adv.iAdvType == AdvType::HeaderBookList && !m_buttons.isEmpty()) {
        // The same field means different things by type: here it is the line under the title, for
        // a book it is the author.
        m_content->setText(localized(adv.vcFstTitle));
        static_cast<Button *>(m_buttons[0])->setText(localized("查看书单"));
    }
}

// A cached book is reported at once. Otherwise its details are fetched first, and the report
// follows when they arrive, or a message if there is no book.
void QLRecommendVC::handleReadAtOnceAction()
{
    const QString bookId = m_recommendContent->vcGoUrl;
    if (const BookPtr book = QLUserCacheManager::cachedBookWithBookId(bookId)) {
        report(HeaderAction::ReadBook, book);
        return;
    }
    getBookInfoOfBookWithBidWithCompletionBlock(bookId, [this](const BookPtr &book) {
        if (book)
            report(HeaderAction::ReadBook, book);
        else
            ViewUtils::showToast("错误书籍");
    });
}

void QLRecommendVC::handleAddToBookShelfAction()
{
    const QString bookId = m_recommendContent->vcGoUrl;
    // A cached book counts as being on the shelf already, so the reader gets a message and no
    // action is reported.
    if (QLUserCacheManager::cachedBookWithBookId(bookId)) {
        ViewUtils::showToast("已加入书架");
        return;
    }
    getBookInfoOfBookWithBidWithCompletionBlock(bookId, [this](const BookPtr &book) {
        if (book)
            report(HeaderAction::AddBook, book);
    });
}

// For a list or a banner vcGoUrl is the address of a page, while for a book it is the book's id;
// the action therefore carries a string here and not a book.
void QLRecommendVC::handleLookBookListAction()
{
    report(HeaderAction::OpenPage, m_recommendContent->vcGoUrl);
}

void QLRecommendVC::handleBannerTapAction()
{
    // Counted on each tap, whereas the showing is counted once the image has loaded.
    Analytics::event("bookshelftop_banner_click");
    report(HeaderAction::OpenPage, m_recommendContent->vcGoUrl);
}

// Calls back with a book or with null, and callers judge success by that alone. An empty id gives
// null before this method returns, without a request; otherwise the answer comes with the reply.
void QLRecommendVC::getBookInfoOfBookWithBidWithCompletionBlock(
    const QString &bookId, std::function<void(BookPtr)> completion)
{
    if (bookId.isEmpty()) {
        completion(nullptr);
        return;
    }
    NetworkService::getBookInfoWithRequestCompletionBlcok(
        {{"bid", bookId}},
        whileAlive(this, [completion](const NetworkError &, const RecordResult<Book> &result) {
            completion(result.resultModel);
        }));
}

} // namespace ql
