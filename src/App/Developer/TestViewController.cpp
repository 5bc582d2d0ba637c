/*
 * Shows one long text and turns a held press on the view into an action sheet. The place of the
 * press picks what is previewed, and that choice travels by value through the sheet's callback
 * until the last entry opens it. Two smaller test pieces follow: a screen that brings up the
 * progress view and a widget that lays itself out and paints at once.
 */
#include "App/Developer/TestViewController.h"

#include "App/Developer/SampleBook.h"
#include "Foundation/Text/STTransformer.h"
#include "Network/StoreAddresses.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/NavigationController.h"
#include "Reader/Host/BookReaderVC.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Navigation/AppDelegate.h"

#include <QDebug>
#include <QLayout>

namespace ql {

namespace {

constexpr QLatin1String previewBookId("189805");
constexpr QRect labelFrame(10, 16, 300, 400);

constexpr const char *sampleParagraph =
    "按住这段文字不放，会弹出一本书的书城页面作为预览；按住别处，预览的是一本样书。选“打开”即可打开"
    "它。"
    "海风从岛的另一边吹过来，带着一点咸味。灯塔下的小书店每天只开三个小时，"
    "店主说，读书的人总会找到这里，就像船总会找到灯塔。";

} // namespace

TestViewController::TestViewController() = default;

QStringList TestViewController::previewActionItems()
{
    return {"喜欢", "评论", "投诉"};
}

void TestViewController::viewDidLoad()
{
    setTitle(localized("按压预览测试"));
    setBackgroundColor(Look::surface);
    m_label = new Label(localized(sampleParagraph), 16, Look::text, view());
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_label->setGeometry(labelFrame);
    auto *press = new LongPressGesture(view());
    press->onBegan = [this](QPointF position) {
        previewingContextViewControllerForLocation(position);
    };
    QLBaseViewController::viewDidLoad();
}

void TestViewController::previewingContextViewControllerForLocation(QPointF position)
{
    // The label is a child of view(), where the gesture reports its positions, so both use the
    // same coordinates. With labelFrame, x from 10 to 309 and y from 16 to 415 count as the text;
    // a press at (320, 50) gives the reader.
    const Preview preview =
        m_label->geometry().contains(position.toPoint()) ? Preview::StorePage : Preview::Reader;
    QStringList titles;
    for (const QString &title : previewActionItems())
        titles.append(localized(title));
    titles.append(localized("打开"));
    ViewUtils::showActionSheetTitlesInViewControllerCompleteBlock(
        titles, this, [this, preview, actionCount = int(previewActionItems().size())](int index) {
            // Matched to previewActionItems() by index, so an action added there needs its line
            // here too. With three actions, 0 to 2 are logged and 3, the title appended last,
            // opens the preview.
            static const char *const logLines[] = {"点击了喜欢", "点击了评论", "点击了投诉"};
            if (index < actionCount)
                qDebug().noquote() << logLines[index];
            else if (index == actionCount)
                previewingContextCommitViewController(preview);
        });
}

void TestViewController::previewingContextCommitViewController(Preview preview)
{
    if (preview == Preview::StorePage) {
        QLGetAppDelegate().openBookDetail(previewBookId);
        return;
    }
    auto owned = std::make_unique<BookReaderVC>();
    // push() takes the ownership, so the plain pointer is taken before the move; the book is
    // opened once the reader is on the stack.
    BookReaderVC *reader = owned.get();
    navigationController()->push(std::move(owned));
    reader->enterReaderVCToReadBookFromChapterIndex(sampleBook());
}

void CommonTestVC::viewDidLoad()
{
    QLBaseViewController::viewDidLoad();
    ViewUtils::showProgressView();
}

void TestView::customMethod()
{
    updateGeometry();
    // A widget without a layout skips this step. activate() redoes the layout now instead of at
    // the next event, so that the repaint() below, which does not wait either, paints the new
    // arrangement.
    if (layout()) {
        layout()->invalidate();
        layout()->activate();
    }
    update();
    repaint();
}

} // namespace ql
