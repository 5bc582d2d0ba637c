/*
 * Builds the settings rows from the shared BookReaderSetting and turns each click back into a
 * change of it. Every row made by makeCell() reports its ReaderSettingItem to one handler, which
 * changes and saves the setting, and for some items applies it at once or tells the delegate. The
 * page-turn mode and the reset first ask in a prompt, so their changes happen in a callback.
 */
#include "Reader/Settings/QLReaderSettingVC.h"

#include "Foundation/Config/AppSetting.h"
#include "Foundation/Reader/BookReaderSetting.h"
#include "Foundation/Text/STTransformer.h"
#include "Platform/Core/Queues.h"
#include "Platform/Device/IdleTimer.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Ui/NavigationController.h"
#include "Reader/Settings/QLReaderSettingTableCell.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Dialogs/QLAlertViewController.h"
#include "Shell/Dialogs/QLChoiceViewController.h"

#include <QBoxLayout>

namespace ql {

namespace {

constexpr int sectionGap = 12;

BookReaderSetting &setting()
{
    return BookReaderSetting::sharedBookReaderSetting();
}

// Takes the flag by reference: it has to be a field of setting() itself, since a copy would be
// flipped and the old value saved.
void toggleAndSave(bool &flag)
{
    flag = !flag;
    setting().save();
}

} // namespace

QLReaderSettingVC::QLReaderSettingVC(BookPtr sourceBook, Delegate delegate)
    : m_sourceBook(std::move(sourceBook))
    , m_delegate(std::move(delegate))
{}

void QLReaderSettingVC::viewDidLoad()
{
    using enum ReaderSettingItem;
    setTitle(localized("阅读设置"));
    setBackgroundColor(Look::groupedBackground);

    auto *table = new ScrollView;
    fillWith(view(), table);
    QVBoxLayout *column = table->column();
    column->setSpacing(0);

    m_turnPageCell = makeCell(TurnPageAnimation, "翻页方式");
    // For any other book the row is greyed, and a disabled button emits no clicked(), so the
    // chooser cannot be opened.
    m_turnPageCell->setEnabled(m_sourceBook->isTextBook());
    showTurnPageAnimation();
    column->addSpacing(sectionGap);
    column->addWidget(m_turnPageCell);

    const auto addSwitch = [&](ReaderSettingItem item, const QString &title, bool isOn) {
        QLReaderSettingTableCell *cell = makeCell(item, title);
        cell->showSwitch(isOn);
        column->addWidget(cell);
    };
    addSwitch(HorizonScreenRead, "横屏阅读", setting().horizonScreenRead);
    addSwitch(ReadOnceLaunch, "启动即阅读", setting().readOnceLaunch);
    // The switch shows the opposite of the stored flag: isAllowScreenClose false means the screen
    // is kept awake, so the switch is on.
    addSwitch(KeepScreenAwake, "阅读期间不锁屏", !setting().isAllowScreenClose);

    column->addSpacing(sectionGap);
    column->addWidget(makeCell(Reset, "还原默认设置"));
    column->addStretch();
    QLBaseViewController::viewDidLoad();
}

QLReaderSettingTableCell *QLReaderSettingVC::makeCell(ReaderSettingItem item, const QString &title)
{
    auto *cell = new QLReaderSettingTableCell(localized(title));
    // Having `this` as context ends the connection with the controller, which the lambda captures.
    connect(cell, &QAbstractButton::clicked, this,
            [this, item] { handleSettingChangeActionAtIndexPath(item); });
    return cell;
}

void QLReaderSettingVC::showTurnPageAnimation()
{
    const QStringList titles = BookReaderSetting::allSupportedTurnPageAnimations();
    // The mode's number is its index in the titles. value() gives an empty string instead of
    // asserting if a stored mode has no title.
    m_turnPageCell->showChoice(localized(titles.value(int(setting().turnPageAnimation))));
}

void QLReaderSettingVC::handleSettingChangeActionAtIndexPath(ReaderSettingItem item)
{
    switch (item) {
    case ReaderSettingItem::TurnPageAnimation:
        chooseTurnPageAnimation();
        break;
    case ReaderSettingItem::HorizonScreenRead:
        toggleAndSave(setting().horizonScreenRead);
        // The row's own screen goes as soon as the new orientation choice is saved; the delegate
        // is not told.
        navigationController()->remove(this);
        break;
    case ReaderSettingItem::ReadOnceLaunch:
        toggleAndSave(setting().readOnceLaunch);
        // The flag is flipped and saved by now, so both the delegate and the event below see the
        // new value.
        m_delegate(item);
        Analytics::event("newreader_readoncelaunch",
                         setting().readOnceLaunch ? "选择启动即阅读" : "取消启动即阅读");
        break;
    case ReaderSettingItem::KeepScreenAwake:
        toggleAndSave(setting().isAllowScreenClose);
        // Saving alone does not touch the running idle timer. Turning the switch on takes
        // isAllowScreenClose from true to false, and so disables the timer.
        IdleTimer::setDisabled(!setting().isAllowScreenClose);
        break;
    case ReaderSettingItem::Reset:
        confirmReset();
        break;
    }
}

void QLReaderSettingVC::chooseTurnPageAnimation()
{
    const QStringList titles = BookReaderSetting::allSupportedTurnPageAnimations();
    const int current = int(setting().turnPageAnimation);
    const auto chosen = [this, current](int index) {
        // Choosing the mode that was set when the prompt opened saves and reports nothing.
        if (index == current)
            return;
        // The cast relies on the titles being in the order of the enum's values; a title put in
        // between would shift the modes after it.
        setting().turnPageAnimation = TurnPageAnimation(index);
        setting().save();
        showTurnPageAnimation();
        m_delegate(ReaderSettingItem::TurnPageAnimation);
    };
    QLChoiceViewController::choiceViewControllerWithTitlesDefaultSelectIndexCompletionBlock(
        titles, current, whileAlive(this, chosen))
        ->showAsPrompt();
}

void QLReaderSettingVC::confirmReset()
{
    const auto answered = [this](bool confirmed, const QString &) {
        if (!confirmed)
            return;
        navigationController()->remove(this);
        setting().reset();
        setting().save();
        // Read after reset(), so that the timer follows the restored value and not the one the
        // user had.
        IdleTimer::setDisabled(!setting().isAllowScreenClose);
        AppSetting::sharedAppSetting().resetAppSetting();
        AppSetting::sharedAppSetting().save();
        // Told last, when both stores have been reset and saved, so a delegate that reads them
        // finds the defaults.
        m_delegate(ReaderSettingItem::Reset);
    };
    QLAlertViewController::alertVCWithTitleMsgConfirmBtnTitleCancelBtnTitleAlertTypeCompletionBlock(
        "确认", "是否还原默认设置", "是", "否", QLAlertViewController::Type::Message,
        whileAlive(this, answered))
        ->showAsPrompt();
}

} // namespace ql
