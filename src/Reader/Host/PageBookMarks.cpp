/*
 * Adds a bookmark for the page on show or removes those it has, working on the list that the
 * reader's book holds, and reports the outcome in a toast. Adding first checks that the page has a
 * position and something to describe it by.
 */
#include "Reader/Host/PageBookMarks.h"

#include "Foundation/Text/STTransformer.h"
#include "PageEngine/Controllers/QLBaseReaderController.h"
#include "Platform/Core/Clock.h"
#include "Platform/Services/Analytics.h"
#include "Shell/Dialogs/ViewUtils.h"

namespace ql {

namespace {

QString briefOfPage(const QLBaseReaderController &reader)
{
    // A page of pictures has no text to quote, so its number serves: page index 0 becomes 第1页.
    if (reader.book()->isImageBook())
        return localized(QString::asprintf("第%ld页", long(reader.rcPageIndex() + 1)));
    return BookMark::bookMarkBrifOfContent(reader.rcPageContent());
}

} // namespace

void addCurrentBookMark(const QLBaseReaderController &reader)
{
    const std::optional<qsizetype> subIndex = reader.rcSubIndex();
    if (!subIndex || reader.rcCurPageVCType() != BookPageType::Content) {
        ViewUtils::showToast("暂时不能添加书签");
        return;
    }
    const QString brief = briefOfPage(reader);
    if (brief.isEmpty()) {
        ViewUtils::showToast("此页没有内容，无法添加书签");
        return;
    }

    Book &book = *reader.book();
    auto mark = std::make_shared<BookMark>();
    mark->createdDate = Clock::now();
    mark->bookId = book.bookId();
    mark->chapterIndex = reader.rcChapterIndex();
    mark->subIndex = *subIndex;
    mark->chapterName = reader.rcChapterName();
    mark->brief = brief;
    // Put in front, so the list runs from the newest mark to the oldest.
    book.bookMarks.prepend(mark);
    book.save();

    ViewUtils::showToast("书签保存成功");
    Analytics::event("newreader_nav_mark", "添加书签");
}

void addOrRemoveBookMarkInThisPage(const QLBaseReaderController &reader)
{
    const QList<BookMarkPtr> marks = reader.rcBookMarksInThisPage();
    if (marks.isEmpty()) {
        addCurrentBookMark(reader);
        return;
    }
    // The shared pointers are compared, not their contents, so a mark with the same text on
    // another page stays.
    reader.book()->bookMarks.removeIf(
        [&](const BookMarkPtr &mark) { return marks.contains(mark); });
    ViewUtils::showToast("删除书签成功");
    Analytics::event("newreader_nav_mark", "删除书签");
}

} // namespace ql
