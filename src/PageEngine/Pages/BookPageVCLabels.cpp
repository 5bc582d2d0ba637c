/*
 * Connects the highlights stored in the book with the page that shows them, and carries out what
 * the selection controller and the highlight menu ask for. Stored labels count their range from
 * the start of the chapter and items from the page's first character, so each conversion adds or
 * subtracts contentLocationInChapter. Items are copies made for drawing: after a label changes,
 * the book is saved, and the view shows the change once it is given a new list of items.
 */
#include "PageEngine/Pages/BookPageVC.h"

#include "Account/Share/ShareManager.h"
#include "Foundation/Config/ConfigDefine.h"
#include "Foundation/Reader/BookReaderSetting.h"
#include "PageEngine/Labels/BookLabelController.h"
#include "PageEngine/Labels/BookLabelShareView.h"
#include "PageEngine/Pages/BookLabelCTView.h"
#include "Platform/Core/Clock.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Extensions/Pictures.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ql {

namespace {

// A label stores only its colour type. The colour is looked up when an item is made, so a switch
// between day and night shows once the items are made again.
BookLabelColor labelColorOfType(int type)
{
    return BookReaderSetting::sharedBookReaderSetting().isDayTimeMode
               ? BookLabelColor::bookLabelDayColorForType(type)
               : BookLabelColor::bookLabelNightColorForType(type);
}

/// Several notes joined become one, each kept on its own line.
QString joinedNote(const QString &note, const QString &more)
{
    // "a" and "b" become two lines, while an empty side adds no blank line.
    if (more.isEmpty())
        return note;
    return note.isEmpty() ? more : note + '\n' + more;
}

/// Highlights and notes live in their book's record, which is saved at once, so that neither a
/// crash nor a kill before the reader is left takes them.
void saveLabelsOf(Book &book)
{
    book.save();
}

} // namespace

BookLabelController *BookPageVC::bookLabelController() const
{
    return m_bookLabelController;
}

void BookPageVC::attachBookLabelController()
{
    // The old controller is invalidated while it still exists, then deleted. Deletion also clears
    // the QPointer, so after the early return below bookLabelController() gives null.
    if (m_bookLabelController)
        m_bookLabelController->invalidate();
    delete m_bookLabelController.data();
    if (pageType != BookPageType::Content || !m_displayView)
        return;
    m_bookLabelController = BookLabelController::bookLabelControllerRenderredAtView(m_displayView);
    m_bookLabelController->attachToVC(this);
    m_bookLabelController->delegate = this;
}

std::optional<HighLightItem> BookPageVC::itemFromBookLabel(const BookLabel &label) const
{
    // Only the part on this page becomes an item. On a page that covers 500 to 800, a label from
    // 450 to 550 is cut to 500 to 550 and becomes the item at 0 with length 50.
    const TextRange onPage = label.range.intersected(rangeInChapter());
    if (onPage.isEmpty())
        return std::nullopt;
    return HighLightItem{.range = {onPage.location - contentLocationInChapter, onPage.length},
                         .comment = label.labelContent,
                         .itemColor = labelColorOfType(label.labelColorType),
                         .highLightType = HighLightType::Stored};
}

QList<HighLightItem> BookPageVC::highlightItemsFromBookLabels() const
{
    QList<HighLightItem> items;
    if (!book || pageType != BookPageType::Content)
        return items;
    for (const BookLabelPtr &label : book->bookLabelsOfChapterIndex(chapterIndex)) {
        if (std::optional<HighLightItem> item = itemFromBookLabel(*label))
            items.append(*item);
    }
    return items;
}

BookLabelPtr BookPageVC::existedBookLabelFromItem(const HighLightItem &item) const
{
    if (!book)
        return nullptr;
    const TextRange inChapter{item.range.location + contentLocationInChapter, item.range.length};
    for (const BookLabelPtr &label : book->bookLabelsOfChapterIndex(chapterIndex)) {
        // The union equals the label's range only when the item lies wholly inside the label. An
        // item cut at the page's edge therefore still finds its whole label: 500 to 550 lies
        // inside 450 to 550. The first such label wins.
        if (label->range.intersects(inChapter) && label->range.united(inChapter) == label->range)
            return label;
    }
    return nullptr;
}

// The new label is returned without being added to the book, and the stored labels that it
// overlaps are left as they are. It is null when the page has no book.
BookLabelPtr BookPageVC::newlyCreatedBookLabelFromItem(const HighLightItem &item) const
{
    if (!book)
        return nullptr;
    auto label = std::make_shared<BookLabel>();
    label->bid = book->bid;
    label->chapterIndex = chapterIndex;
    label->range = {item.range.location + contentLocationInChapter, item.range.length};
    label->editDate = Clock::now();
    // This is the colour last chosen in a menu, as takeLabelColour() records it.
    label->labelColorType = BookReaderSetting::sharedBookReaderSetting().bookLabelDefaultColorType;
    label->isTemp = true;
    for (const BookLabelPtr &stored : std::as_const(book->bookLabels)) {
        if (stored->chapterIndex != chapterIndex || !stored->range.intersects(label->range))
            continue;
        // The range grows during the loop, and later labels are tested against the grown range. A
        // selection from 100 to 150 that meets a label from 140 to 200 becomes 100 to 200, and so
        // also takes in a later one from 190 to 220.
        label->range = label->range.united(stored->range);
        label->labelContent = joinedNote(label->labelContent, stored->labelContent);
    }
    return label;
}

bool BookPageVC::bookLabelControllerShouldEnterEditMode() const
{
    return pageType == BookPageType::Content;
}

void BookPageVC::bookLabelControllerDidExitEditMode()
{
    // An error page has no text view, so there is nothing to restore.
    if (!m_displayView)
        return;
    m_displayView->setMovingHighlight(std::nullopt);
    m_displayView->setUserLabelHighlights(highlightItemsFromBookLabels());
}

void BookPageVC::bookLabelControllerAddBookLabelFromHighLightItem(const HighLightItem &item)
{
    // The book is tested first because newlyCreatedBookLabelFromItem() returns null without one.
    if (!book || item.highLightType != HighLightType::Stored)
        return;
    book->addBookLabel(newlyCreatedBookLabelFromItem(item));
    saveLabelsOf(*book);
}

void BookPageVC::bookLabelControllerAddBookLabel(const BookLabelPtr &label)
{
    if (!book || !label)
        return;
    // The mark of a temporary label is taken off before the book is saved, so the record holds it
    // as a lasting one.
    label->isTemp = false;
    book->addBookLabel(label);
    saveLabelsOf(*book);
    bookLabelControllerDidExitEditMode();
}

QString BookPageVC::contentOfHighLightItem(const HighLightItem &item) const
{
    // Other items lie wholly on this page and are read from its text. A stored item may be just
    // the visible part of a longer label, so its words come from the chapter, by the label's own
    // range.
    if (item.highLightType != HighLightType::Stored)
        return contentStr.string().mid(item.range.location, item.range.length);
    const BookLabelPtr label = existedBookLabelFromItem(item);
    if (!label)
        return {};
    // A label stored before the chapter's text changed may reach past its end.
    const QString text = book->pureTextContentOfChapterIndex(chapterIndex);
    const TextRange range = label->range.clampedTo(text.size());
    return text.mid(range.location, range.length);
}

BookLabelPtr BookPageVC::bookLabelOfHighLightItem(const HighLightItem &item) const
{
    return item.highLightType == HighLightType::Stored ? existedBookLabelFromItem(item)
                                                       : newlyCreatedBookLabelFromItem(item);
}

void BookPageVC::bookLabelSelectedMenuViewDidSelectContentHighLightItemItem(
    const QString &selectedText, HighLightItem &item, LabelMenuChoice choice)
{
    // This one test covers both helpers below, which use the book without testing it again.
    if (!book)
        return;
    // The choice holds either a colour or an action, so once it is not a colour the action can be
    // taken out directly.
    if (const auto *colour = std::get_if<LabelMenuColour>(&choice))
        takeLabelColour(colour->colorType, item);
    else
        doLabelMenuAction(std::get<LabelMenuAction>(choice), selectedText, item);
}

void BookPageVC::doLabelMenuAction(LabelMenuAction action, const QString &selectedText,
                                   const HighLightItem &item)
{
    switch (action) {
    case LabelMenuAction::Mark:
        book->addBookLabel(newlyCreatedBookLabelFromItem(item));
        saveLabelsOf(*book);
        return;
    case LabelMenuAction::Delete:
        // The whole label goes, even where it runs on to a neighbouring page.
        if (const BookLabelPtr label = existedBookLabelFromItem(item)) {
            book->bookLabels.removeAll(label);
            saveLabelsOf(*book);
        }
        // The marks are rebuilt even if no label was found, so the view agrees with the book in
        // either case.
        if (m_displayView)
            m_displayView->setUserLabelHighlights(highlightItemsFromBookLabels());
        return;
    case LabelMenuAction::Copy:
        QGuiApplication::clipboard()->setText(selectedText);
        ViewUtils::showToast("已复制");
        return;
    case LabelMenuAction::Share: {
        if (ConfigDefine::isRunningInSDKEnvironment()) {
            ViewUtils::showToast("暂不支持");
            return;
        }
        BookLabelShareView card;
        card.setBook(book);
        card.setNote(item.comment);
        card.setBookContent(selectedText);
        // The height is settled after the last text is set and before the picture is made. The
        // card is a local object and is gone when this block ends.
        card.updateContent();
        ShareManager::sharedManager().shareImageShareContentBook(imageFromView(card), selectedText,
                                                                 book);
        return;
    }
    case LabelMenuAction::Note:
        // The selection controller writes the note itself.
        return;
    }
}

void BookPageVC::takeLabelColour(int colorType, HighLightItem &item)
{
    BookReaderSetting &setting = BookReaderSetting::sharedBookReaderSetting();
    // Each colour chosen becomes the default for new labels, also when it was pressed for a fresh
    // selection. For such a selection that is all that happens, as it has no stored label to
    // recolour.
    setting.bookLabelDefaultColorType = colorType;
    setting.save();
    if (item.highLightType != HighLightType::Stored)
        return;
    // The item belongs to the caller and is changed in place, so the caller's copy has the new
    // colour too.
    item.itemColor = labelColorOfType(colorType);
    if (const BookLabelPtr label = existedBookLabelFromItem(item)) {
        label->labelColorType = colorType;
        saveLabelsOf(*book);
    }
    if (m_displayView)
        m_displayView->setUserLabelHighlights(highlightItemsFromBookLabels());
}

} // namespace ql
