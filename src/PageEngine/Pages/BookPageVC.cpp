/*
 * Turns the fields that the owner has set into one visible page. reloadPage() fills either the
 * text view or the error panel, brings the bars up to date unless the page is for a slide, renews
 * the selection controller and lays everything out. The picture made by picture() is cached, and
 * discardPicture() drops it and emits changed() whenever the look or the numbers change. A paging
 * notification can arrive after the reload and then supplies the total and the real index of a
 * last page.
 */
#include "PageEngine/Pages/BookPageVC.h"

#include "Foundation/Reader/BookReaderSetting.h"
#include "Foundation/Text/STTransformer.h"
#include "PageEngine/Pages/BookLabelCTView.h"
#include "PageEngine/Pages/ErrorPanel.h"
#include "PageEngine/Pages/ReaderBottomView.h"
#include "PageEngine/Pages/ReaderTopView.h"
#include "PageEngine/Pagination/ChapterContentManager.h"
#include "PageEngine/Pagination/PageGeometry.h"
#include "Platform/Ui/AppWindow.h"
#include "Platform/Ui/Look.h"

#include <QLayout>
#include <QPainter>

namespace ql {

namespace {

const Theme &currentTheme()
{
    return BookReaderSetting::sharedBookReaderSetting().theme();
}

} // namespace

BookPageVC::BookPageVC(QWidget *parent)
    : QWidget(parent)
{
    // An explicit hide() keeps the page from appearing along with its parent, so it takes an
    // explicit show().
    hide();
    resize(AppWindow::screenSize());
    NotificationCenter::observe(kPagingCompletionNotification, this,
                                [this](const Notification &news) { pagingCompletion(news); });
    NotificationCenter::observe(kTimeChangedNotification, this, [this] { discardPicture(); });
}

void BookPageVC::reloadPage()
{
    if (pageType == BookPageType::Error)
        showErrorPanel();
    else
        showText();
    if (!isForSlide)
        updateBars(currentTheme().fontColor);
    // This has to follow showText() or showErrorPanel(), because the controller is bound to the
    // text view that they create or delete.
    attachBookLabelController();
    // The attribute promises Qt that paintEvent() covers every pixel, which holds only when the
    // background image is drawn. picture() relies on it too.
    setAttribute(Qt::WA_OpaquePaintEvent, !isForSlide && !backgroundImage.isNull());
    layOutViews();
    update();
    // updateBars() has already emitted changed() before the views were laid out, so a picture
    // taken by a listener at that point is dropped here.
    discardPicture();
}

void BookPageVC::showText()
{
    if (m_errorPage)
        m_errorPage->hide();
    if (!m_displayView) {
        m_displayView = new BookLabelCTView(this);
        // The view is reused by later reloads, so it is connected once, where it is made.
        connect(m_displayView, &CTView::changed, this, &BookPageVC::discardPicture);
    }
    const bool isContent = pageType == BookPageType::Content;
    // A placeholder page passes through here as well and gets an empty name and text, which clears
    // what the reused view showed before.
    m_displayView->setChapterName(isContent && needsBigTitle ? localized(chapterName) : QString());
    m_displayView->setContentStr(isContent ? contentStr : AttributedText());
    m_displayView->setUserLabelHighlights(highlightItemsFromBookLabels() + searchResult());
    m_displayView->show();
}

void BookPageVC::showErrorPanel()
{
    // The text view is deleted, not hidden, so that displayView() is null on an error page and the
    // methods that test it do nothing. The member is cleared before the deletion starts, so
    // nothing that runs during it can reach the dying view.
    delete std::exchange(m_displayView, nullptr);
    if (!m_errorPage) {
        // The delegate is read when the button is pressed, so it may be set or replaced after the
        // panel is made.
        const auto refreshChapterContent = [this] {
            if (delegate)
                delegate();
        };
        m_errorPage = new ErrorPanel(refreshChapterContent, this);
    }
    m_errorPage->setupTheme(currentTheme());
    m_errorPage->setupSTText();
    m_errorPage->show();
}

void BookPageVC::updateBars(const QColor &color)
{
    if (!m_topView) {
        m_topView = new ReaderTopView(this);
        m_bottomView = new ReaderBottomView(this);
        layOutViews();
        // Children added to a parent that is already visible stay hidden until they are shown.
        m_topView->show();
        m_bottomView->show();
    }
    m_topView->updateBookNameLabelWithBookName(bookName);
    m_topView->updateChapterNameLabelWithChapterName(chapterName);
    m_topView->updateThemeColor(color);
    m_bottomView->updateThemeColor(color);
    updatePageLabel();
}

QString BookPageVC::pageLabel() const
{
    if (!usingPaging)
        return QString::asprintf("%.1f%%", readingPercent * 100);
    // Page indexes count from 0, so index 2 of 12 gives "3/12". The marker is the largest value of
    // its type and cannot be raised by one, so it reads as page 1 until the total is known. The
    // total is never shown below the page number: index 4 with a total of 0 gives "5/5".
    const long number = page == lastPageMarker ? 1 : long(page) + 1;
    return QString::asprintf("%ld/%ld", number, std::max(number, long(totalPage)));
}

void BookPageVC::updatePageLabel()
{
    if (m_bottomView)
        m_bottomView->updatePageLabelWithPageString(pageLabel());
    discardPicture();
}

void BookPageVC::pagingCompletion(const Notification &notification)
{
    const QVariantMap &info = notification.userInfo;
    // Chapters are told apart by index alone, and a page that shows percentages has no use for the
    // count.
    if (!usingPaging
        || info[kPagingCompletionNotificationChpaterIndexKey].toLongLong() != chapterIndex) {
        return;
    }
    totalPage = info[kPagingCompletionNotificationTotalPageCountKey].toLongLong();
    // With the total known, the marker becomes a real index: a total of 12 gives 11. This must
    // come before the label is updated, which would otherwise read "1/12".
    if (page == lastPageMarker)
        page = totalPage - 1;
    updatePageLabel();
}

TextRange BookPageVC::rangeInChapter() const
{
    if (pageType != BookPageType::Content)
        return {};
    return {contentLocationInChapter, contentStr.length()};
}

QList<HighLightItem> BookPageVC::searchResult() const
{
    QList<HighLightItem> hits;
    // An empty search has to leave here, since the loop below advances by the length of the text
    // sought and a length of 0 would never end it.
    if (searchedContent.isEmpty() || pageType != BookPageType::Content)
        return hits;

    const BookLabelColor color = BookReaderSetting::sharedBookReaderSetting().isDayTimeMode
                                     ? BookLabelColor::bookLabelDayColorForType(0)
                                     : BookLabelColor::bookLabelNightColorForType(0);
    // The page shows the chosen script, whichever the search was typed in.
    const QString wanted = localized(searchedContent);
    const QString text = contentStr.string();
    // The search goes on behind each hit, so hits do not overlap: "aa" in "aaaa" is found at 0 and
    // 2.
    for (qsizetype at = text.indexOf(wanted); at >= 0;
         at = text.indexOf(wanted, at + wanted.size())) {
        hits.append({.range = {at, wanted.size()},
                     .itemColor = color,
                     .highLightType = HighLightType::SearchHit});
    }
    return hits;
}

QRectF BookPageVC::rectForContentRange(TextRange range) const
{
    return m_displayView ? m_displayView->rectForContentRange(range) : QRectF();
}

void BookPageVC::drawHighLightForSpeechingContentRange(TextRange range)
{
    const QColor color = Look::withAlpha(currentTheme().isDarkTheme ? Qt::white : Qt::black, 0.1);
    if (m_displayView) {
        m_displayView->setPendingSpeechContentHighLightItem(
            HighLightItem{.range = range, .itemColor = BookLabelColor::initWithColor(color)});
    }
}

void BookPageVC::eraseHighLightForSpeeching()
{
    if (m_displayView)
        m_displayView->setPendingSpeechContentHighLightItem(std::nullopt);
}

QImage BookPageVC::picture()
{
    const QSize pixels = size() * devicePixelRatio();
    // A discarded picture has no size and so fails this test, as does one made before a resize or
    // at another pixel ratio.
    if (m_picture.size() != pixels) {
        // A text that has just changed would otherwise be laid out only after the picture is made.
        for (QLayout *layout : findChildren<QLayout *>())
            layout->activate();
        QImage image(pixels, QImage::Format_RGB32);
        image.setDevicePixelRatio(devicePixelRatio());
        // A new QImage holds undefined pixels. They are filled unless the page is known to paint
        // over all of them.
        if (!testAttribute(Qt::WA_OpaquePaintEvent))
            image.fill(Qt::white);
        render(&image, {}, {}, DrawChildren);
        m_picture = image;
    }
    return m_picture;
}

void BookPageVC::discardPicture()
{
    // The picture is dropped before the signal, so a listener that calls picture() at once gets a
    // new one.
    m_picture = {};
    emit changed();
}

void BookPageVC::paintEvent(QPaintEvent *)
{
    if (!isForSlide && !backgroundImage.isNull())
        QPainter(this).drawImage(rect(), backgroundImage);
}

void BookPageVC::resizeEvent(QResizeEvent *)
{
    layOutViews();
}

int BookPageVC::barHeight() const
{
    return PageGeometry::barHeight;
}

QRect BookPageVC::displayViewFrame() const
{
    // With bars of 30, a page 800 high leaves the text the band from 30 to 770. barHeight() is
    // virtual and also sizes the bars, so an override moves both together.
    const int band = isForSlide ? 0 : barHeight();
    const int left = pageType == BookPageType::Error ? 0 : PageGeometry::sideMargin;
    return rect().adjusted(left, band, 0, -band);
}

void BookPageVC::layOutViews()
{
    // Both bars are made together in updateBars(), so testing one is enough.
    if (m_topView) {
        m_topView->setGeometry(0, 0, width(), barHeight());
        m_bottomView->setGeometry(0, height() - barHeight(), width(), barHeight());
    }
    if (m_displayView)
        m_displayView->setGeometry(displayViewFrame());
    if (m_errorPage)
        m_errorPage->setGeometry(displayViewFrame());
}

} // namespace ql
