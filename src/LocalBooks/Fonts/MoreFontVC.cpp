/*
 * Fills a two-column grid with fonts and turns a tap into a choice, a download or nothing. The
 * list comes from the reader settings and, when it holds a single font, is extended by the font
 * service's answer. Downloads run in FontDownloadManager and report back through notifications
 * that carry the font's number. The download tip is shown under that same number, which is how
 * progress, completion and failure find it.
 */
#include "LocalBooks/Fonts/MoreFontVC.h"

#include "Foundation/CacheLayer/QLDefaultCacheManager.h"
#include "Foundation/Config/ConfigDefine.h"
#include "Foundation/Reader/BookReaderSetting.h"
#include "Foundation/Text/STTransformer.h"
#include "LocalBooks/Fonts/FontDownloadManager.h"
#include "LocalBooks/Fonts/MoreFontCell.h"
#include "LocalBooks/Fonts/QLFontDownloadTipViewController.h"
#include "LocalBooks/Fonts/YiZiYunNetworkService.h"
#include "Platform/Core/Queues.h"
#include "Platform/Ui/Label.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Dialogs/PromptShowTool.h"
#include "Shell/Dialogs/QLAlertViewController.h"

#include <QGridLayout>

#include <algorithm>

namespace ql {

namespace {

constexpr int columnCount = 2;
constexpr int gap = 20;

void ask(const QString &title, const QString &message, const QString &confirmTitle,
         std::function<void()> onConfirm)
{
    QLAlertViewController::alertVCWithTitleMsgConfirmBtnTitleCancelBtnTitleAlertTypeCompletionBlock(
        title, message, confirmTitle, "取消", QLAlertViewController::Type::Message,
        [onConfirm](bool confirmed, const QString &) {
            if (confirmed)
                onConfirm();
        })
        ->showAsPrompt();
}

void download(const QLFont &font)
{
    FontDownloadManager::sharedManager().downloadFontWithUrlIdentifier(font.fontDownloadPath,
                                                                       font.fontNo);
}

// A tap on a font that is already downloading comes here too, which brings back a tip the user has
// closed.
void downloadWithTip(const QLFontPtr &font)
{
    download(*font);
    PromptShowTool::shareTool().showPromptViewControllerInContainerWithIdentifier(
        new QLFontDownloadTipViewController(font), font->fontNo);
}

bool isOnMobileNetwork()
{
    const NetworkType type = ConfigDefine::networkTypeFromStatusBar();
    // Having no network does not count as mobile, so the question about mobile data is skipped and
    // the download is tried at once.
    return type != NetworkType::WiFi && type != NetworkType::None;
}

void showProgress(const Notification &progress)
{
    const QVariantMap &info = progress.userInfo;
    Screen *prompt = PromptShowTool::shareTool().promptVCWithIdentifier(
        info[kFontDownloadProgressNotificationKeyIdentifer].toString());
    // The user may have closed the tip while the download goes on. A null prompt, or one of
    // another class, makes the cast null, and the progress is dropped.
    if (auto *tip = dynamic_cast<QLFontDownloadTipViewController *>(prompt)) {
        // The progress is a fraction and is cut, not rounded: 0.457 gives 45, and 100 appears once
        // it reaches 1.
        const int percent =
            int(info[kFontDownloadProgressNotificationKeyProgress].toDouble() * 100);
        tip->updateBtnTitle(QString("正在下载 %1％...").arg(percent));
    }
}

/// False when the font has no tip on show.
bool hideTip(const QString &identifier)
{
    return PromptShowTool::shareTool().hidePromptViewControllerWithIdentifier(identifier);
}

} // namespace

void MoreFontVC::viewDidLoad()
{
    setTitle(localized("字体设置"));
    setBackgroundColor(Look::groupedBackground);

    m_grid = new QGridLayout;
    m_grid->setSpacing(gap);
    for (int column = 0; column < columnCount; ++column)
        m_grid->setColumnStretch(column, 1);

    auto *scroll = new ScrollView;
    QVBoxLayout *column = scroll->column();
    column->setContentsMargins(gap, gap, gap, gap);
    column->setSpacing(gap);
    column->addLayout(m_grid);
    column->addWidget(new Label(localized("需下载字体由 字体管家 提供"), 12, Look::hintText), 0,
                      Qt::AlignHCenter);
    column->addStretch();
    fillWith(view(), scroll);

    m_allFonts = BookReaderSetting::sharedBookReaderSetting().allSupportedFonts();
    reloadFontCollectionView();
    // Asked after the first reload, so the known font is on show while the answer is awaited. A
    // longer list sends no request.
    if (m_allFonts.size() == 1)
        fetchServiceFonts();

    NotificationCenter::observe(kFontDownloadProgressNotification, this, showProgress);
    // Completion closes the tip, if it is still open, and repaints so that the font's cell can
    // change its mark.
    NotificationCenter::observe(
        kFontDownloadCompleteNotification, this, [this](const Notification &done) {
            hideTip(done.userInfo[kFontDownloadCompleteNotificationKeyIdentifer].toString());
            view()->update();
        });
    NotificationCenter::observe(
        kFontDownloadFailedNotification, this, [this](const Notification &failed) {
            downloadFailed(failed.userInfo[kFontDownloadFailedNotificationKeyIdentifer].toString());
        });
    QLBaseViewController::viewDidLoad();
}

void MoreFontVC::fetchServiceFonts()
{
    using namespace YiZiYunNetworkService;
    // The lambda holds a bare this and runs when the network answers, hence the whileAlive around
    // it.
    doYiZiYunNetworkWithUrlRequestCompletionBlock(
        allFontsAddress(), {.country = "cn", .type = "zip"},
        whileAlive(this, [this](const NetworkError &, const Answer &answer) {
            // Nothing is cached on failure, so the list is not extended and a later visit can ask
            // again.
            if (!answer.isSucceed)
                return;
            m_allFonts += fontsOfAnswer(answer);
            // The whole list is cached, including the font that was there before the answer.
            QLDefaultCacheManager::cacheFonts(m_allFonts);
            reloadFontCollectionView();
        }));
}

/// The list only grows, and each cell reads its own state as it is painted.
void MoreFontVC::reloadFontCollectionView()
{
    // Counting starts at the cells already in the grid, so they stay and the rest are added. With
    // 1 cell and 6 fonts, indexes 1 to 5 get cells, and index 5 lands in row 2, column 1. This
    // needs new fonts to go to the end of the list and the grid to hold nothing but cells.
    for (int index = m_grid->count(); index < m_allFonts.size(); ++index) {
        const QLFontPtr font = m_allFonts[index];
        auto *cell = new MoreFontCell(font);
        connect(cell, &QAbstractButton::clicked, this, [this, font] { didTapFont(font); });
        m_grid->addWidget(cell, index / columnCount, index % columnCount);
    }
}

void MoreFontVC::didTapFont(const QLFontPtr &font)
{
    if (font->isFontUsing(BookReaderSetting::sharedBookReaderSetting().fontFamily))
        return;

    const bool isDownloading =
        FontDownloadManager::sharedManager().isDownloadingWithIdentifier(font->fontNo);
    // A font whose download is running is not chosen, even if it already counts as downloaded. A
    // running download also skips the mobile data question, since it has started already.
    if (font->isFontDownloaded() && !isDownloading)
        choose(font);
    else if (isOnMobileNetwork() && !isDownloading)
        ask("提示", "是否使用流量下载", "确定", [font] { downloadWithTip(font); });
    else
        downloadWithTip(font);
}

void MoreFontVC::choose(const QLFontPtr &font)
{
    BookReaderSetting &setting = BookReaderSetting::sharedBookReaderSetting();
    // The display name is what the settings keep as the family, and isFontUsing is later given
    // that value. Saving comes before the callback, so its receiver finds the new choice in the
    // settings.
    setting.fontFamily = font->displayName;
    setting.save();
    if (moreFontVCDidSelectFont)
        moreFontVCDidSelectFont(font);
    view()->update();
}

void MoreFontVC::downloadFailed(const QString &identifier)
{
    const auto font = std::ranges::find(m_allFonts, identifier, &QLFont::fontNo);
    // hideTip comes last because it acts as well as answers: it closes the tip and tells whether
    // there was one. A user who had closed the tip is not interrupted by the alert.
    if (font != m_allFonts.end() && hideTip(identifier))
        ask("下载失败", "网络不顺畅，下载失败", "重新下载", [font = *font] { download(*font); });
}

} // namespace ql
