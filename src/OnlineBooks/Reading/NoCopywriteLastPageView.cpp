/*
 * Builds the page that closes a book whose further chapters may not be read: a heading, a line on
 * how far the book goes, similar books in a grid and an ad banner. The constructor lays out both
 * optional sections hidden and then starts their two requests, which are independent of each
 * other. Each answer fills its own section and shows it; an error, a refusal or an empty list
 * leaves it hidden, with no message to the reader. Pictures load themselves once the layout has
 * given them a size, and a tap leads to the book's details or the ad's target.
 */
#include "OnlineBooks/Reading/NoCopywriteLastPageView.h"

#include "Foundation/Log/LoggerManager.h"
#include "Foundation/Text/STTransformer.h"
#include "Network/Downloads/ImageLoader.h"
#include "Network/NetworkService.h"
#include "Platform/Core/Queues.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Navigation/AppDelegate.h"
#include "Shell/Navigation/StoreLinks.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>

namespace ql {

namespace {

constexpr QSize coverSize(96, 128);
constexpr int coverRadius = 4;
constexpr int columns = 3;
// Width over height, 3.125, so a banner 375 wide is 120 high.
constexpr double bannerAspect = 750.0 / 240.0;
constexpr QColor coverPlaceholder(0xEC, 0xEC, 0xF0);

/// A picture from an address, with rounded corners and a darker look while pressed. A tap runs
/// `onTap`.
class RemotePicture : public QWidget
{
public:
    RemotePicture(const QString &address, double radius, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_radius(radius)
        , m_address(address)
    {
        // `onTap` is looked up at the moment of the tap, so it can be set after construction, and
        // a picture without one ignores taps.
        auto *tap = new TapGesture(this, [this](QPointF) {
            if (onTap)
                onTap();
        });
        tap->onDownChanged = [this](bool isDown, QPointF) {
            m_isDown = isDown;
            update();
        };
        setCursor(Qt::PointingHandCursor);
    }

    std::function<void()> onTap;

protected:
    // The picture is fetched for the widget's real size, which is not known before the layout has
    // run. This is what starts the first load, too.
    void resizeEvent(QResizeEvent *) override { load(); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(rect(), m_radius, m_radius);
        painter.setClipPath(clip);
        // Stays visible until the picture arrives, and for good if there is no address or the load
        // brings nothing.
        painter.fillRect(rect(), coverPlaceholder);
        if (!m_image.isNull())
            painter.drawImage(rect(), m_image);
        // Drawn last to lie over the picture, and within the clip so that the corners stay round.
        if (m_isDown)
            painter.fillRect(rect(), Look::pressed);
    }

private:
    void load()
    {
        if (m_address.isEmpty() || size().isEmpty())
            return;
        // Gives up the request for the former size, so that its picture does not arrive after the
        // one for the new size. The old picture stays on screen, scaled, until then.
        m_request.cancel();
        // Asks in device pixels: a 96 by 128 cover on a screen with ratio 2 is requested as 192 by
        // 256, which keeps it sharp.
        m_request = ImageLoader::load(m_address, size() * devicePixelRatioF(), this,
                                      [this](const QImage &image) {
                                          m_image = image;
                                          update();
                                      });
    }

    double m_radius;
    QString m_address;
    QImage m_image;
    RequestHandle m_request;
    bool m_isDown = false;
};

/// A cover that keeps its shape, and shrinks where three do not fit side by side.
class CoverPicture : public RemotePicture
{
public:
    CoverPicture(const QString &address)
        : RemotePicture(address, coverRadius)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setMaximumWidth(coverSize.width());
    }

    QSize sizeHint() const override { return coverSize; }
    // Lets a cover shrink to 48 wide. The height is left at 0 because it follows from the width.
    QSize minimumSizeHint() const override { return {coverSize.width() / 2, 0}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // Multiplies before it divides, as the integer quotient 128 / 96 would be 1 and make every
        // cover square. A width of 60 gives 80.
        return width * coverSize.height() / coverSize.width();
    }
};

// The tile is returned without a parent; the layout it is added to gives it one and thereby its
// owner.
QWidget *bookTile(const Book &book)
{
    auto *tile = new QWidget;
    tile->setMaximumWidth(coverSize.width());
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *cover = new CoverPicture(book.coverImageUrl);
    // Captures only the id, so the tile does not depend on the Book it was made from.
    cover->onTap = [bookId = book.bookId()] { QLGetAppDelegate().openBookDetail(bookId); };
    cover->setObjectName("mayLikeBook");
    cover->setAccessibleName(book.bookName);
    column->addWidget(cover);
    auto *name = new Label(localized(book.bookName), 13);
    // Ignores the width the name would like, so that a long title cannot push the tile wider than
    // its cover.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name->setAlignment(Qt::AlignHCenter);
    column->addWidget(name);
    return tile;
}

Label *sectionTitle(const QString &text)
{
    auto *title = new Label(localized(text), 16);
    title->setBold();
    return title;
}

/// A picture that keeps the banner's shape at any width.
class BannerPicture : public RemotePicture
{
public:
    using RemotePicture::RemotePicture;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return int(width / bannerAspect); }
};

} // namespace

NoCopywriteLastPageView::NoCopywriteLastPageView(BookPtr book, QWidget *parent)
    : QWidget(parent)
    , m_book(std::move(book))
    , m_column(new QVBoxLayout(this))
    , m_mayLikeSection(new QWidget)
    , m_mayLikeGrid(new QGridLayout)
    , m_adSection(new QWidget)
{
    m_column->setContentsMargins(Look::margin, 32, Look::margin, 24);
    m_column->setSpacing(0);

    auto *heading = new Label(localized("后续章节暂无阅读版权"), 20);
    heading->setBold();
    heading->setAlignment(Qt::AlignCenter);
    m_column->addWidget(heading);
    m_column->addSpacing(8);
    // The list can be shorter than the permitted count: with 20 permitted and 15 listed the text
    // says 15. Below, an empty list is raised to 1 so that the text does not speak of chapter 0.
    const qsizetype permitted =
        std::min<qsizetype>(m_book->noCopyrightDownloadCount(), m_book->chapters.size());
    auto *detail = new Label(localized(QString("《%1》在这里只能读到第%2章，去看看同类的好书吧")
                                           .arg(m_book->bookName)
                                           .arg(std::max<qsizetype>(permitted, 1))),
                             14, Look::secondaryText);
    detail->setWordWrap(true);
    detail->setAlignment(Qt::AlignCenter);
    m_column->addWidget(detail);
    m_column->addSpacing(32);

    auto *mayLike = new QVBoxLayout(m_mayLikeSection);
    mayLike->setContentsMargins(0, 0, 0, 24);
    mayLike->setSpacing(16);
    mayLike->addWidget(sectionTitle("猜你喜欢"));
    m_mayLikeGrid->setHorizontalSpacing(8);
    m_mayLikeGrid->setVerticalSpacing(20);
    // Equal stretch keeps three columns of the same width even when fewer than three books come
    // back.
    for (int column = 0; column < columns; ++column)
        m_mayLikeGrid->setColumnStretch(column, 1);
    mayLike->addLayout(m_mayLikeGrid);
    m_mayLikeSection->hide();
    m_column->addWidget(m_mayLikeSection);

    // The layout takes the section as its parent and becomes its layout, so the pointer need not
    // be kept.
    new QVBoxLayout(m_adSection);
    m_adSection->layout()->setContentsMargins(0, 0, 0, 0);
    m_adSection->layout()->setSpacing(8);
    m_adSection->hide();
    m_column->addWidget(m_adSection);
    m_column->addStretch(1);

    // Comes last because the answers fill the sections and the grid set up above.
    requestMayLike();
    requestAd();
}

void NoCopywriteLastPageView::requestMayLike()
{
    // A missing category is only logged. The request still goes out with the empty value, and what
    // the server answers decides whether the section appears.
    if (m_book->bton.isEmpty()) {
        LoggerManager::logBWithErrorCodeErrorBookMessage(LogErrorCode::CategoryMissing,
                                                         m_book.get(), "bton为空");
    }
    NetworkService::getRecommendBooksWithRequestCompletionBlcok(
        m_book->bton,
        whileAlive(this, [this](const NetworkError &error, const ListResult<Book> &result) {
            if (error || !result.isSucceed)
                return;
            QList<BookPtr> books = result.resultModel;
            // The book itself is taken out before the list is cut, so that its removal does not
            // cost a place: of seven books that include it, six remain.
            books.removeIf([this](const BookPtr &other) { return other->bid == m_book->bid; });
            // mid() returns what there is when fewer books are left.
            showMayLike(books.mid(0, mayLikeCount));
        }));
}

void NoCopywriteLastPageView::requestAd()
{
    NetworkService::getAdsWithRequestCompletionBlock(
        {AdvType::LastPage},
        whileAlive(this, [this](const NetworkError &error, const ListResult<Adv> &result) {
            if (!error && result.isSucceed && !result.resultModel.isEmpty())
                showAd(result.resultModel.first());
        }));
}

void NoCopywriteLastPageView::showMayLike(const QList<BookPtr> &books)
{
    // Fills the grid row by row: book 4, counted from 0, lands in row 1, column 1. Meant to run
    // once for a page, as tiles already in the grid are not removed.
    for (qsizetype i = 0; i < books.size(); ++i)
        m_mayLikeGrid->addWidget(bookTile(*books[i]), int(i / columns), int(i % columns),
                                 Qt::AlignHCenter);
    m_mayLikeSection->setVisible(!books.isEmpty());
}

void NoCopywriteLastPageView::showAd(const AdvPtr &ad)
{
    // Turns the address into its percent-encoded form, since RemotePicture takes it as plain text.
    const QString address = QString::fromUtf8(QUrl(ad->vcImgUrl).toEncoded());
    auto *picture = new BannerPicture(address, Look::cardRadius / 2.0);
    picture->setObjectName("lastPageAd");
    picture->setAccessibleName(ad->vcFstTitle);
    picture->onTap = [ad] { StoreLinks::openAd(*ad); };
    // Expanding takes the full width of the section, and the height then follows from the banner's
    // shape.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    picture->setSizePolicy(policy);
    m_adSection->layout()->addWidget(picture);
    if (!ad->vcFstTitle.isEmpty()) {
        auto *line = new Label(localized(ad->vcFstTitle), 13, Look::secondaryText);
        line->setWordWrap(true);
        m_adSection->layout()->addWidget(line);
    }
    m_adSection->show();
}

// Only keeps the book. The page, and with it the two requests, is made when the view loads.
NoCopywriteLastPageVC::NoCopywriteLastPageVC(BookPtr book)
    : m_book(std::move(book))
{}

void NoCopywriteLastPageVC::viewDidLoad()
{
    setBackgroundColor(Look::surface);
    auto *scroll = new ScrollView;
    // The page sits in a scroll view because the grid and the banner can make it taller than the
    // screen.
    scroll->column()->addWidget(new NoCopywriteLastPageView(m_book));
    fillWith(view(), scroll);
    QLBaseViewController::viewDidLoad();
}

void NoCopywriteLastPageVC::setupSTText()
{
    setTitle(localized(m_book->bookName));
}

} // namespace ql
