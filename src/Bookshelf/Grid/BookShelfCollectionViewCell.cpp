/*
 * Draws one tile of the shelf grid, which holds a book, an advert, the add tile or nothing. A fill
 * first calls reset to wipe the previous content, then sets the fields that the paint methods
 * read. Covers and download states can arrive later through callbacks, which change those fields
 * and ask for a repaint. setMetrics belongs before a fill, because the cover is requested at the
 * size it gives. Manage-mode marks go on after the fill, which clears them.
 */
#include "Bookshelf/Grid/BookShelfCollectionViewCell.h"

#include "Bookshelf/Cells/ShelfCellParts.h"
#include "Bookshelf/Grid/CircleProgressView.h"
#include "Bookshelf/Model/OnlineShelf.h"
#include "Foundation/Text/STTransformer.h"
#include "OnlineBooks/Downloads/BookDownloadManager.h"
#include "OnlineBooks/OnlineBook.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/Look.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QPainter>

namespace ql {

namespace {

constexpr int titleFontSize = 13;
constexpr int infoFontSize = 11;
constexpr int titleGap = 6;
/// A title taller than this takes two lines.
constexpr int oneLineHeight = 28;
constexpr double circleSize = 28;
constexpr int coverPixelScale = 2;

CoverBadge badgeOfBook(Book &book)
{
    // The order of the tests decides which single badge wins. A recommended book with a pending
    // update gets none, because configWithItem gives it the update dot instead; without the update
    // it shows the download badge if it needs one, and only then the recommendation.
    if (book.isLocalFile || book.cprs() == CopyrightState::NoCopyright)
        return CoverBadge::Local;
    if (hasPendingUpdate(book))
        return CoverBadge::None;
    if (isNeedShowOffLineSymbol(book))
        return CoverBadge::Download;
    return book.isRecommendBook ? CoverBadge::Recommend : CoverBadge::None;
}

} // namespace

BookShelfCollectionViewCell::BookShelfCollectionViewCell(QWidget *parent)
    : QWidget(parent)
    , m_percentView(new CircleProgressView(this, circleSize))
{
    m_percentView->hide();
    setMetrics(m_metrics);
    // The book is handed over as a function, not a value, so the progress follower asks for the
    // current one even after the cell has been reused for another.
    followDownloadProgress(
        this, [this] { return m_book; },
        [this](const FileDownloadInfoPtr &info) { refreshDownloadStatusWithDownloadInfo(info); });
}

void BookShelfCollectionViewCell::setMetrics(const GridMetrics &metrics)
{
    m_metrics = metrics;
    m_percentView->setGeometry(metrics.overlayRect);
    // The title is broken again because its lines depend on the title width in the metrics.
    layOutTitle();
}

void BookShelfCollectionViewCell::reset(Content content)
{
    m_content = content;
    m_book.reset();
    m_title.clear();
    m_titleLines.clear();
    m_info.clear();
    m_typeLabel.clear();
    m_cover = {};
    // Without the cancel, a cover still loading for the previous book could arrive later and be
    // drawn on the new content.
    m_coverLoader.cancel();
    m_usesDefaultCover = false;
    m_showsUpdateDot = false;
    m_isEdit = false;
    m_isManaging = false;
    m_badge = CoverBadge::None;
    m_percentView->hide();
    update();
}

void BookShelfCollectionViewCell::prepareForReuse()
{
    reset(Content::Empty);
    // reset leaves the pressed state alone, so refilling a cell under a finger keeps its
    // highlight. Only reuse for another row clears it here.
    m_isPressed = false;
}

void BookShelfCollectionViewCell::configWithItem(const BookPtr &book)
{
    // A null book leaves the cell showing what it had, since the check comes before reset.
    if (!book)
        return;
    reset(Content::Book);
    m_book = book;
    m_info = readingLineOfBook(*book);
    showDownloadOverlayIfNeeded(book);
    loadCover(*book);
    m_badge = badgeOfBook(*book);
    m_showsUpdateDot = hasPendingUpdate(*book);
    // The three leading spaces keep room for the update dot, which paintTexts draws at the start
    // of the first line. The accessible name is set without them.
    m_title = (m_showsUpdateDot ? "   " : "") + localized(book->bookName);
    layOutTitle();
    setAccessibleName(localized(book->bookName));
}

void BookShelfCollectionViewCell::showDownloadOverlayIfNeeded(const BookPtr &book)
{
    if (!needsDownloadOverlay(*book))
        return;
    m_percentView->show();
    // A book without chapters has no download id to look up, so it keeps the circle without any
    // progress.
    if (book->chapters.isEmpty())
        return;
    const OnlineShelf &online = OnlineShelf::shared();
    const QString downloadId = book->chapters.value(0)->downloadId();
    // The lookup is an optional hook and is tested before the call. If it gives no record and isc
    // reads as 0, which includes text that is not a number, the whole book starts downloading.
    // Filling a cell can therefore start a download.
    const FileDownloadInfoPtr info =
        online.downloadInfoWithId ? online.downloadInfoWithId(downloadId) : nullptr;
    if (!info && book->isc.toInt() == 0)
        BookDownloadManager::instance().downloadWholeReadBook(book);
    refreshDownloadStatusWithDownloadInfo(info);
}

void BookShelfCollectionViewCell::loadCover(const Book &book)
{
    m_usesDefaultCover = book.coverImageUrl.isEmpty() && book.localFileCoverImagePath().isEmpty();
    if (book.isLocalFile && m_usesDefaultCover)
        m_typeLabel = coverTypeOfBook(book);
    if (m_usesDefaultCover)
        return;
    // Twice the layout size is requested: a cover of 100 by 140 asks for 200 by 280 pixels.
    const QSize pixels = (m_metrics.coverRect.size() * coverPixelScale).toSize();
    // The callback carries its own copies of the type and the local flag, so it needs no reference
    // to the book when it runs. A local book whose picture fails gets the default cover with its
    // type label; an online one gets the default cover alone.
    m_coverLoader.load(
        book, pixels,
        [this, isLocal = book.isLocalFile, type = coverTypeOfBook(book)](const QImage &image) {
            m_cover = image;
            if (image.isNull() && isLocal) {
                m_usesDefaultCover = true;
                m_typeLabel = type;
            }
            update();
        });
}

void BookShelfCollectionViewCell::configWithAdType(const ShelfAd &ad, ShelfAdType type)
{
    reset(Content::Ad);
    m_badge = CoverBadge::Recommend;
    // The type must match what the variant holds: std::get throws std::bad_variant_access when
    // they differ.
    if (type == ShelfAdType::Server) {
        const AdvPtr &adv = std::get<AdvPtr>(ad);
        Analytics::event("all_adv_show", "书架推广广告展示");
        m_title = localized(adv->vcAdvName);
        loadAdPicture(adv->vcImgUrl);
    } else {
        const NativeAdPtr &native = std::get<NativeAdPtr>(ad);
        Analytics::event("all_adv_show", "本地推广书架广告展示");
        m_title = localized(native->properties.value("title").toString());
        loadAdPicture(native->properties.value("icon").toString());
    }
    layOutTitle();
    setAccessibleName(m_title);
}

void BookShelfCollectionViewCell::loadAdPicture(const QString &address)
{
    // The loader works on books, so the address travels in a temporary one with no other field
    // set. If the picture is null, paintCover falls back to a default cover without a title.
    Book picture;
    picture.coverImageUrl = address;
    const QSize pixels = (m_metrics.coverRect.size() * coverPixelScale).toSize();
    m_coverLoader.load(picture, pixels, [this](const QImage &image) {
        m_cover = image;
        update();
    });
}

void BookShelfCollectionViewCell::setupAddItem()
{
    reset(Content::AddItem);
    // The title is not broken into lines here, because paintAddItem draws m_title directly on one
    // line.
    m_title = localized("添加");
    setAccessibleName(m_title);
}

void BookShelfCollectionViewCell::fillItemWithBookEidt(bool isEdit)
{
    m_isManaging = true;
    m_isEdit = isEdit;
    m_percentView->hide();
    update();
}

void BookShelfCollectionViewCell::setPressed(bool pressed)
{
    m_isPressed = pressed;
    update();
}

void BookShelfCollectionViewCell::refreshDownloadStatusWithDownloadInfo(
    const FileDownloadInfoPtr &info)
{
    // The callback replaces whatever badge the fill chose with the download badge.
    showDownloadProgress(*m_percentView, info, m_book, [this] {
        m_badge = CoverBadge::Download;
        update();
    });
}

QPixmap BookShelfCollectionViewCell::getTheCellSnap()
{
    // The flag makes paintEvent leave out background and texts. render() paints before it returns,
    // so the flag and the circle can be put back straight after.
    m_hidesTexts = true;
    const bool overlay = m_percentView->isVisible();
    m_percentView->hide();
    // Drawn on a clear ground: grab() would fill the cell's background, and the picture would hide
    // the covers around it as it is dragged over them.
    QPixmap snap(size() * devicePixelRatio());
    // The pixmap is made in device pixels and then told its ratio, so drawing code can keep using
    // layout units: a cell of 120 by 200 at ratio 2 has 240 by 400 pixels.
    snap.setDevicePixelRatio(devicePixelRatio());
    snap.fill(Qt::transparent);
    render(&snap, {}, {}, QWidget::DrawChildren);
    m_percentView->setVisible(overlay);
    m_hidesTexts = false;
    return snap;
}

void BookShelfCollectionViewCell::layOutTitle()
{
    // Measured once for each fill, not for each paint.
    const QFont titleFont = Look::font(titleFontSize);
    m_titleLines = Look::elidedLines(m_title, titleFont, m_metrics.titleWidth, 2);
    const int height =
        QFontMetrics(titleFont)
            .boundingRect(QRect(0, 0, m_metrics.titleWidth, 1000), Qt::TextWordWrap, m_title)
            .height();
    // Two lines are kept only when the wrapped title measures more than 28 high. At 34 both stay;
    // at 26 only the first does.
    if (m_titleLines.size() > 1 && height <= oneLineHeight)
        m_titleLines = m_titleLines.mid(0, 1);
}

void BookShelfCollectionViewCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!m_hidesTexts)
        painter.fillRect(rect(), ShelfCellLook::background);
    // The add tile and the empty cell leave before paintCover, so that method deals only with
    // books and adverts.
    if (m_content == Content::AddItem) {
        paintAddItem(painter);
        return;
    }
    if (m_content == Content::Empty)
        return;
    paintCover(painter);
    paintBadge(painter);
    if (!m_hidesTexts)
        paintTexts(painter);
}

void BookShelfCollectionViewCell::paintCover(QPainter &painter) const
{
    const QRectF cover = m_metrics.coverRect;
    const double radius = m_metrics.coverRadius;
    // A soft shadow lifts the cover off the shelf.
    Look::fillRounded(painter, cover.translated(0, 1.5), radius, QColor(0, 0, 0, 28));
    // m_book is dereferenced only for Content::Book, where configWithItem has set it. An advert
    // has no book, and its default cover gets an empty title.
    if (!m_cover.isNull())
        drawRoundedCover(painter, cover, radius, m_cover);
    else
        drawDefaultCover(painter, cover, radius,
                         m_content == Content::Book ? localized(m_book->bookName) : QString());
    if (!m_typeLabel.isEmpty()) {
        painter.setPen(Qt::white);
        painter.setFont(Look::font(12, QFont::Bold));
        painter.drawText(cover.adjusted(0, 0, 0, -10), Qt::AlignHCenter | Qt::AlignBottom,
                         m_typeLabel);
    }
    if (m_isManaging) {
        // The white veil is stronger on books that are not chosen, 110 against 60, so the chosen
        // ones stand out. The mark is 20 wide and ends 6 from the cover's right and bottom edges.
        Look::fillRounded(painter, cover, radius, QColor(255, 255, 255, m_isEdit ? 60 : 110));
        const QRectF mark(cover.right() - 26, cover.bottom() - 26, 20, 20);
        Look::fillRounded(painter, mark, 10, Qt::white);
        Images::draw(painter, mark, m_isEdit ? "shelf_style_selected" : "shelf_style_selective",
                     m_isEdit ? QLAppThemeManager::shareManager().colorForText()
                              : ShelfCellLook::info);
    }
    if (m_isPressed)
        Look::fillRounded(painter, cover, radius, QColor(0, 0, 0, 40));
}

void BookShelfCollectionViewCell::paintBadge(QPainter &painter) const
{
    if (m_badge == CoverBadge::None)
        return;
    const QString text = m_badge == CoverBadge::Local      ? localized("本地")
                         : m_badge == CoverBadge::Download ? localized("离线")
                                                           : localized("推荐");
    const QColor color = m_badge == CoverBadge::Recommend
                             ? QLAppThemeManager::shareManager().colorForText()
                             : ShelfCellLook::onDevice;
    const QFont font = Look::font(9, QFont::DemiBold);
    // The pill grows with its text and stays 4 from the cover's edge: text 18 wide gives a pill of
    // 26, which on a cover ending at x 110 runs from 80 to 106.
    const int width = QFontMetrics(font).horizontalAdvance(text) + 8;
    const QRectF cover = m_metrics.coverRect;
    const QRectF pill(cover.right() - width - 4, cover.top() + 4, width, 15);
    Look::fillRounded(painter, pill, 3, color);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pill, Qt::AlignCenter, text);
}

void BookShelfCollectionViewCell::paintTexts(QPainter &painter) const
{
    const QRectF cover = m_metrics.coverRect;
    const QFont titleFont = Look::font(titleFontSize);
    const int lineHeight = QFontMetrics(titleFont).height();
    const QRectF textBox(cover.left() - 1, cover.bottom() + titleGap, m_metrics.titleWidth,
                         2 * lineHeight);
    painter.setFont(titleFont);
    painter.setPen(ShelfCellLook::title);
    for (int i = 0; i < m_titleLines.size(); ++i)
        painter.drawText(textBox.adjusted(0, i * lineHeight, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                         m_titleLines[i]);
    if (m_showsUpdateDot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ShelfCellLook::notice);
        painter.drawEllipse(QRectF(textBox.left() + 1, textBox.top() + lineHeight / 2.0 - 4, 8, 8));
    }
    if (m_info.isEmpty())
        return;
    const QRectF info(textBox.left(), textBox.top() + m_titleLines.size() * lineHeight + 2,
                      m_metrics.titleWidth, 16);
    Look::drawElidedText(painter, info, m_info, Look::font(infoFontSize), ShelfCellLook::info);
}

void BookShelfCollectionViewCell::paintAddItem(QPainter &painter) const
{
    const QRectF cover = m_metrics.coverRect;
    const QColor accent = QLAppThemeManager::shareManager().colorForText();
    Look::fillRounded(painter, cover, m_metrics.coverRadius, Qt::white);
    QPen dashed(Look::withAlpha(accent, 0.45), 1, Qt::DashLine);
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    // The pen is 1 wide and centred on the outline, so the half-unit inset keeps the dashes inside
    // the cover's rectangle.
    painter.drawRoundedRect(cover.adjusted(0.5, 0.5, -0.5, -0.5), m_metrics.coverRadius,
                            m_metrics.coverRadius);
    Images::draw(painter, QRectF(cover.center() - QPointF(16, 16), QSizeF(32, 32)), "plus-button",
                 accent);
    if (m_isPressed)
        Look::fillRounded(painter, cover, m_metrics.coverRadius, QColor(0, 0, 0, 24));
    const QRectF title(cover.left(), cover.bottom() + titleGap, cover.width(), 18);
    Look::drawElidedText(painter, title, m_title, Look::font(titleFontSize), ShelfCellLook::info,
                         Qt::AlignHCenter);
}

} // namespace ql
