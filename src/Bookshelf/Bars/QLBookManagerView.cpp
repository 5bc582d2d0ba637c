/*
 * Lays out the manage bar's four buttons and turns a selection count into what is enabled and what
 * the badge says. A refresh first switches everything off, then enables what the count allows, so
 * nothing is left from the last selection. The badge has two halves: a label holds the number, and
 * this view paints the red shape behind it while the label is not hidden.
 */
#include "Bookshelf/Bars/QLBookManagerView.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"

#include <QHBoxLayout>
#include <QPainter>

namespace ql {

namespace {

constexpr QColor enabledTitle(0x66, 0x66, 0x66);
constexpr QColor disabledTitle(0x99, 0x99, 0x99);
constexpr QColor badgeRed(0xF1, 0x22, 0x3F);
constexpr int badgeSize = 18;
// Counts below this are shown as they are, so 98 gives "98", while 99 and up give "99+".
constexpr qsizetype countCap = 99;

Button *makeButton(const QString &title, const QString &icon, QWidget *parent)
{
    auto *button = new Button(localized(title), parent);
    button->setImage(icon, 20, Button::IconPlace::AboveTitle);
    button->setFontSize(11);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

} // namespace

QLBookManagerView::QLBookManagerView(QWidget *parent)
    : QWidget(parent)
    , m_detail(makeButton("详情", "shelflogo", this))
    , m_comment(makeButton("评论", "shelffeedback", this))
    , m_move(makeButton("移动", "moveback", this))
    , m_delete(makeButton("删除", "delete_book", this))
    , m_numToDelete(new Label({}, 11, Qt::white, m_delete))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const std::pair<Button *, ShelfBookAction> buttons[] = {
        {m_detail, ShelfBookAction::Detail},
        {m_comment, ShelfBookAction::Comment},
        {m_move, ShelfBookAction::MoveToGroup},
        {m_delete, ShelfBookAction::Delete},
    };
    for (const auto &[button, action] : buttons) {
        row->addWidget(button);
        // `mBlock` is read at the tap, not now, so it can be set after construction.
        button->onClick([this, action = action] {
            if (mBlock)
                mBlock(action);
        });
    }
    m_numToDelete->setAlignment(Qt::AlignCenter);
    // The label fills no background of its own, so that the red shape painted by the bar shows
    // behind the number.
    m_numToDelete->setAutoFillBackground(false);
    enabledNoBtn();
}

Button *QLBookManagerView::button(ShelfBookAction action) const
{
    switch (action) {
    case ShelfBookAction::Delete:
        return m_delete;
    case ShelfBookAction::Comment:
        return m_comment;
    case ShelfBookAction::Detail:
        return m_detail;
    case ShelfBookAction::MoveToGroup:
        return m_move;
    }
    return nullptr;
}

void QLBookManagerView::enable(Button *button, bool enabled)
{
    button->setEnabled(enabled);
    button->setColors(Button::State::Normal, {enabled ? enabledTitle : disabledTitle});
    button->setColors(Button::State::Disabled, {disabledTitle});
}

void QLBookManagerView::enabledNoBtn()
{
    for (Button *button : {m_detail, m_comment, m_move, m_delete})
        enable(button, false);
    hiddenNumLabel();
}

void QLBookManagerView::refreshSelectedCountIsLocalFile(qsizetype count, bool isLocalFile)
{
    enabledNoBtn();
    // One online book enables all four buttons, one local book or several books only move and
    // delete, and none leaves all disabled.
    const bool oneOnlineBook = count == 1 && !isLocalFile;
    enable(m_detail, oneOnlineBook);
    enable(m_comment, oneOnlineBook);
    if (count < 1)
        return;
    enable(m_move, true);
    enable(m_delete, true);
    m_numToDelete->setText(count < countCap ? QString::number(count) : QStringLiteral("99+"));
    // Adds 8 to the text's width, but is never narrower than high: text 8 wide gives max(18, 16) =
    // 18, a circle, and text 20 wide gives 28.
    const int width = std::max(badgeSize, m_numToDelete->sizeHint().width() + 8);
    m_numToDelete->setGeometry(m_delete->width() / 2 + 6, 6, width, badgeSize);
    m_numToDelete->show();
    update();
}

void QLBookManagerView::hiddenNumLabel()
{
    m_numToDelete->setText({});
    m_numToDelete->hide();
    update();
}

QString QLBookManagerView::countText() const
{
    return m_numToDelete->text();
}

bool QLBookManagerView::isCountShown() const
{
    // isHidden() tells the label's own state, while isVisible() would also be false whenever the
    // bar itself is hidden.
    return !m_numToDelete->isHidden();
}

void QLBookManagerView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Look::surface);
    Look::drawHairline(painter, rect(), Qt::TopEdge);
    if (m_numToDelete->isHidden())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    // The label's geometry is relative to the delete button, so the button's position is added to
    // reach the bar's coordinates.
    const QRect badge = m_numToDelete->geometry().translated(m_delete->pos());
    Look::fillRounded(painter, badge, badgeSize / 2.0, badgeRed);
}

} // namespace ql
