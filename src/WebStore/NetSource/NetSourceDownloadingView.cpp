/*
 * Builds the sheet for one download and takes it from waiting through a percentage to success or
 * failure. The caller sets the title, the archive flag and the item, then calls updateContent,
 * which writes them into the widgets. After that two notifications drive the sheet, and each is
 * dropped unless it concerns m_item. A successful finish enables the button; pressing it imports
 * the file and closes the sheet, or starts the download over if the file has gone.
 */
#include "WebStore/NetSource/NetSourceDownloadingView.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Shell/Controls/ActivityIndicator.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Theme/QLAppThemeManager.h"
#include "Shell/Theme/ThemedControls.h"
#include "WebStore/NetSource/NetSourceDownloadManager.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace ql {

namespace {

const QString badFormatText = QStringLiteral("格式错误");
constexpr int indicatorSize = 44;
constexpr int buttonHeight = 44;
constexpr int buttonWidth = 220;

const QString downloadingText = QStringLiteral("正在下载");
const QString finishedText = QStringLiteral("下载完成");
const QString progressFormat = QStringLiteral("已下载%.2f%%");
const QString failedFormat = QStringLiteral("%@.%@ 下载失败");
const QString addTitle = QStringLiteral("加入书架");
const QString unpackAndAddTitle = QStringLiteral("解压并加入书架");

/// "已下载37.50%": the format is converted first, then filled.
QString progressOf(double percent)
{
    // No printf is involved: the whole placeholder, including its doubled percent sign, is swapped
    // for the number and a single "%".
    return localized(progressFormat).replace("%.2f%%", QString::number(percent, 'f', 2) + '%');
}

} // namespace

// The constructor is private, so a sheet is created here, on the heap and without a parent.
NetSourceDownloadingView *NetSourceDownloadingView::netSourceDownloadingView()
{
    return new NetSourceDownloadingView;
}

// The child widgets are created without a parent; adding them to the layout makes them children of
// the sheet.
NetSourceDownloadingView::NetSourceDownloadingView()
    : m_bookNameLabel(new Label({}, 17))
    , m_receiveDataLengthLabel(new Label({}, 14, Look::secondaryText))
    , m_addToBookShelfBtn(new QLStandardButtonStyle1)
    , m_loadingGifView(
          new ActivityIndicator(indicatorSize, QLAppThemeManager::shareManager().colorForButton()))
    , m_endIcon(new QLabel)
{
    setFixedHeight(viewHeight);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Look::margin + 8, 32, Look::margin + 8, 32);
    column->setSpacing(0);
    column->addWidget(m_loadingGifView, 0, Qt::AlignHCenter);
    // The icon has the size given to the indicator and sits next to it in the column. One of the
    // two is hidden at a time and takes no room, so the texts below do not move when they swap.
    m_endIcon->setFixedSize(indicatorSize, indicatorSize);
    m_endIcon->hide();
    column->addWidget(m_endIcon, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    m_bookNameLabel->setBold();
    m_bookNameLabel->setAlignment(Qt::AlignCenter);
    // A file name can be very long: two lines of it, then an ellipsis.
    m_bookNameLabel->setMaximumLines(2);
    column->addWidget(m_bookNameLabel);
    column->addSpacing(8);
    m_receiveDataLengthLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(m_receiveDataLengthLabel);
    column->addStretch();
    m_addToBookShelfBtn->setFixedSize(buttonWidth, buttonHeight);
    m_addToBookShelfBtn->onClick([this] { handleAddBookShelfBtnAction(); });
    column->addWidget(m_addToBookShelfBtn, 0, Qt::AlignHCenter);

    // Observing starts before an item is set. Until then m_item is null and the handlers, which
    // also reject a null item, match nothing.
    NotificationCenter::observe(kNetSourceDownloadReceiveDataNotification, this,
                                [this](const Notification &notification) {
                                    downloadDidReceiveData(itemOfNotification(notification));
                                });
    NotificationCenter::observe(kNetSourceDownloadFinishNotification, this,
                                [this](const Notification &notification) {
                                    downloadDidFinish(itemOfNotification(notification));
                                });
}

// Puts the sheet in its starting state. bookTitle and isCompressedFile are plain fields, so a
// change to them shows after this call. It also undoes the icon, colour and enabled button of an
// earlier end, which the repeated download relies on.
void NetSourceDownloadingView::updateContent()
{
    m_bookNameLabel->setText(bookTitle);
    m_addToBookShelfBtn->setText(localized(isCompressedFile ? unpackAndAddTitle : addTitle));
    m_addToBookShelfBtn->setEnabled(false);
    m_receiveDataLengthLabel->setColor(Look::secondaryText);
    m_receiveDataLengthLabel->setText(localized(downloadingText));
    m_loadingGifView->show();
    m_endIcon->hide();
}

void NetSourceDownloadingView::showEnd(const QString &imageName, const QColor &color)
{
    m_loadingGifView->hide();
    m_endIcon->setPixmap(Images::named(imageName, QSize(indicatorSize, indicatorSize), color));
    m_endIcon->show();
}

QString NetSourceDownloadingView::progressText() const
{
    return m_receiveDataLengthLabel->text();
}

bool NetSourceDownloadingView::isAddEnabled() const
{
    return m_addToBookShelfBtn->isEnabled();
}

// Asks for the explicit hidden flag, so the answer is right even before the sheet is on screen.
bool NetSourceDownloadingView::isIndicatorShown() const
{
    return !m_loadingGifView->isHidden();
}

// A total of 0 gives nothing to divide by, so the text stays at "正在下载".
void NetSourceDownloadingView::downloadDidReceiveData(const NetSourceDownloadItemPtr &item)
{
    if (!item || item != m_item || item->totalLength() == 0)
        return;
    // Both lengths become doubles to avoid an integer division: 3 of 8 bytes gives 37.5, shown as
    // "37.50%".
    m_receiveDataLengthLabel->setText(
        progressOf(double(item->receivedDataLength) / double(item->totalLength()) * 100));
}

// A state other than finished counts as failure. The button then stays disabled, as updateContent
// left it.
void NetSourceDownloadingView::downloadDidFinish(const NetSourceDownloadItemPtr &item)
{
    if (!item || item != m_item)
        return;
    if (item->state == NetSourceDownloadStateFinished) {
        showEnd("checkmark", QLAppThemeManager::shareManager().colorForButton());
        m_receiveDataLengthLabel->setText(localized(finishedText));
        m_addToBookShelfBtn->setEnabled(true);
        return;
    }
    showEnd("close", Look::destructive);
    m_receiveDataLengthLabel->setColor(Look::destructive);
    // The text is converted before the file name goes in, so the name appears exactly as the item
    // holds it.
    m_receiveDataLengthLabel->setText(
        localized(failedFormat).replace("%@.%@", item->fileName() + '.' + item->fileExtension()));
}

// Checks the state itself because it is public and can be called without the button.
void NetSourceDownloadingView::handleAddBookShelfBtnAction()
{
    if (!m_item || m_item->state != NetSourceDownloadStateFinished)
        return;
    NetSourceDownloadManager &manager = *NetSourceDownloadManager::shareManager();
    if (!manager.isFileThere(m_item)) {
        // Only the file that this sheet saw arrive goes on the shelf: one that has gone since is
        // fetched again, and the sheet follows that download.
        if (NetSourceDownloadItemPtr again = manager.downloadAgain(m_item)) {
            // The sheet has to take the new item, or the notifications of the new download would
            // not match m_item. updateContent then locks the button until that download finishes.
            // If no new item comes back, the sheet stays as it is.
            m_item = std::move(again);
            updateContent();
        }
        return;
    }
    // An archive is unpacked before the sheet goes: no second tap meanwhile.
    m_addToBookShelfBtn->setEnabled(false);
    addDownloadedFileToShelf(m_item, this, [this](const Status &added) {
        if (!added) {
            // The file stays in the download centre's finished list, as it would there.
            showEnd("close", Look::destructive);
            m_receiveDataLengthLabel->setColor(Look::destructive);
            // Lack of room is reported with its own message; all other causes appear as a format
            // error. The button remains disabled after either.
            const bool isOutOfRoom = added.failure().cause == Failure::Cause::NoRoom;
            m_receiveDataLengthLabel->setText(
                localized(isOutOfRoom ? added.failure().message : badFormatText));
            return;
        }
        // The entry goes only after the import has succeeded. The manager is fetched again because
        // the local reference is not captured.
        NetSourceDownloadManager::shareManager()->removeDownloadItem(
            m_item, NetSourceDownloadManager::FileRemoval::AfterImport);
        ViewUtils::hidePopupWithViewWithAnimation(this, Animated::No);
    });
}

void NetSourceDownloadingView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = Look::cardRadius;
    // The rectangle reaches below the sheet by the corner radius, so the lower rounded corners are
    // clipped away and only the upper ones show.
    Look::fillRounded(painter, rect().adjusted(0, 0, 0, int(radius)), radius, Look::surface);
}

} // namespace ql
