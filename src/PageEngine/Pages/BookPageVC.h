#pragma once

#include "Foundation/Books/Book.h"
#include "PageEngine/Labels/BookLabelControllerDelegate.h"
#include "PageEngine/Pages/HighLightItem.h"
#include "PageEngine/Text/AttributedText.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <limits>

namespace ql {

class BookLabelCTView;
class BookLabelController;
class ErrorPanel;
class ReaderBottomView;
class ReaderTopView;
struct Notification;

/// As a page index, the last page of a chapter that is not cut to its end yet.
inline constexpr qsizetype lastPageMarker = std::numeric_limits<qsizetype>::max();

enum class BookPageType {
    Content = 0,
    /// The chapter cannot be shown.
    Error = 1,
    /// The page is not cut yet.
    Placeholder = 2,
};

/// One page of the reader: paper, header, footer, and the text or an error panel between them.
/// Its owner sets the fields and calls reloadPage(); until then it is an empty widget.
class BookPageVC : public QWidget, public BookLabelControllerDelegate
{
    Q_OBJECT

public:
    explicit BookPageVC(QWidget *parent = nullptr);

    virtual void reloadPage();
    void updatePageLabel();

    /// "3/12" or "41.7%".
    QString pageLabel() const;

    /// The page as it looks now, kept until that changes. Page turns are animated from it.
    virtual QImage picture();

    /// Null before the first reload; the bars also on a slide page, the text view on an error page.
    ReaderTopView *topView() const { return m_topView; }
    ReaderBottomView *bottomView() const { return m_bottomView; }
    BookLabelCTView *displayView() const { return m_displayView; }

    /// Empty for anything but a content page.
    TextRange rangeInChapter() const;

    /// Every occurrence of `searchedContent` on the page.
    QList<HighLightItem> searchResult() const;

    /// Ranges count from the page's first character; the rectangle is the display view's.
    QRectF rectForContentRange(TextRange range) const;
    void drawHighLightForSpeechingContentRange(TextRange range);
    void eraseHighLightForSpeeching();

    // The user's highlights on this page, and the selection over them: BookPageVCLabels.cpp.

    /// Made anew by every reload of a content page; null on other pages.
    BookLabelController *bookLabelController() const;
    void attachBookLabelController();
    std::optional<HighLightItem> itemFromBookLabel(const BookLabel &label) const;
    QList<HighLightItem> highlightItemsFromBookLabels() const;
    BookLabelPtr existedBookLabelFromItem(const HighLightItem &item) const;
    BookLabelPtr newlyCreatedBookLabelFromItem(const HighLightItem &item) const;

    bool bookLabelControllerShouldEnterEditMode() const override;
    void bookLabelControllerDidExitEditMode() override;
    void bookLabelControllerAddBookLabelFromHighLightItem(const HighLightItem &item) override;
    void bookLabelControllerAddBookLabel(const BookLabelPtr &label) override;
    QString contentOfHighLightItem(const HighLightItem &item) const override;
    BookLabelPtr bookLabelOfHighLightItem(const HighLightItem &item) const override;
    void bookLabelSelectedMenuViewDidSelectContentHighLightItemItem(
        const QString &selectedText, HighLightItem &item, LabelMenuChoice choice) override;

    BookPtr book;
    QString bookName;
    BookPageType pageType = BookPageType::Content;
    qsizetype chapterIndex = 0;
    QString chapterName;
    /// May be lastPageMarker.
    qsizetype page = 0;
    qsizetype totalPage = 0;
    /// Of the whole book, from 0 to 1.
    double readingPercent = 0;

    /// The text, with its pictures and links.
    AttributedText contentStr;
    qsizetype contentLocationInChapter = 0;
    QString searchedContent;
    QImage backgroundImage;

    /// The footer shows page numbers in place of the percentage.
    bool usingPaging = false;
    /// The vertical slide container has the bars and the paper, so the page has none.
    bool isForSlide = false;
    /// The chapter's name stands above the text.
    bool needsBigTitle = false;

    /// Called by the error panel's refresh button.
    std::function<void()> delegate;

signals:
    /// The page looks different now, or has other numbers.
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    /// Makes the bars on first use, and brings their texts and colour up to date.
    void updateBars(const QColor &color);
    virtual int barHeight() const;
    void discardPicture();

private:
    void doLabelMenuAction(LabelMenuAction action, const QString &selectedText,
                           const HighLightItem &item);
    void takeLabelColour(int colorType, HighLightItem &item);
    void showText();
    void showErrorPanel();
    void pagingCompletion(const Notification &notification);
    QRect displayViewFrame() const;
    void layOutViews();

    ReaderTopView *m_topView = nullptr;
    ReaderBottomView *m_bottomView = nullptr;
    BookLabelCTView *m_displayView = nullptr;
    ErrorPanel *m_errorPage = nullptr;
    QPointer<BookLabelController> m_bookLabelController;
    QImage m_picture;
};

} // namespace ql
