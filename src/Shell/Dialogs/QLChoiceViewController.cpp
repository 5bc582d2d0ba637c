/*
 * Shows a list of titles in a card at the bottom of the window and reports the index of the
 * selected row when it closes. Tapping a row or pressing an arrow key only moves the selection,
 * through select(). The button, Return, goBack() and a tap beside the card all run
 * handleCloseAction(), which hides the prompt and then calls the completion. Rows are painted from
 * m_titles and m_selectedIndex, so the list keeps no copy of either.
 */
#include "Shell/Dialogs/QLChoiceViewController.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Images.h"
#include "Shell/Controls/ListView.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Dialogs/PromptShowTool.h"
#include "Shell/Theme/QLAppThemeManager.h"
#include "Shell/Theme/ThemedControls.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>

namespace ql {

namespace {

constexpr int widestSheet = 480;
constexpr int mostRowsInView = 5;
constexpr int gap = 8;
constexpr int checkmarkSize = 18;

} // namespace

QLChoiceViewController *
QLChoiceViewController::choiceViewControllerWithTitlesDefaultSelectIndexCompletionBlock(
    const QStringList &titles, int defaultSelectIndex, Completion completion)
{
    auto *sheet = new QLChoiceViewController;
    sheet->m_titles = titles;
    // Any other index, such as -1 or titles.size(), leaves the selection at its initial 0. An
    // empty list reports 0 as well.
    if (defaultSelectIndex >= 0 && defaultSelectIndex < titles.size())
        sheet->m_selectedIndex = defaultSelectIndex;
    sheet->m_completion = std::move(completion);
    return sheet;
}

bool QLChoiceViewController::showAsPrompt()
{
    return PromptShowTool::shareTool().showPromptViewControllerInContainerWithIdentifier(
        this, kQLChoiceVCIdentifier);
}

bool QLChoiceViewController::goBack()
{
    handleCloseAction();
    return true;
}

void QLChoiceViewController::viewDidLoad()
{
    setBackgroundColor(Look::scrim);
    new TapGesture(view(), [this](QPointF) { handleCloseAction(); });

    auto *row = new QHBoxLayout(view());
    row->setContentsMargins(gap, gap, gap, gap);
    row->addWidget(makeSheet(), 1, Qt::AlignBottom);
    QLBaseViewController::viewDidLoad();
}

void QLChoiceViewController::keyPressEvent(QKeyEvent *event)
{
    // At either end this asks for row -1 or row m_titles.size(), which select() ignores, so the
    // selection stops there and does not wrap round.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        select(m_selectedIndex + (event->key() == Qt::Key_Up ? -1 : 1));
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        handleCloseAction();
    else
        QLBaseViewController::keyPressEvent(event);
}

QWidget *QLChoiceViewController::makeSheet()
{
    const int rowCount = int(m_titles.size());
    m_pickerView = new ListView;
    // The arrow keys and Return are handled by this screen's keyPressEvent(), so the list must not
    // take the focus from it.
    m_pickerView->setFocusPolicy(Qt::NoFocus);
    // Three titles make the list three rows high; eight make it five, and the others are reached
    // by scrolling.
    m_pickerView->setFixedHeight(std::min(rowCount, mostRowsInView) * Look::rowHeight);
    m_pickerView->paintRow = std::bind_front(&QLChoiceViewController::paintRow, this);
    m_pickerView->onTap = [this](int row, QPoint) { select(row); };
    m_pickerView->reloadData(rowCount);
    // The preset row may lie below those in view at first, so the list opens scrolled to it.
    m_pickerView->scrollToRow(m_selectedIndex);

    auto *done = new QLThemeButtonFilled(localized("完成"));
    done->setFixedHeight(44);
    done->onClick([this] { handleCloseAction(); });
    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(Look::margin, Look::margin, Look::margin, Look::margin);
    footer->addWidget(done);

    auto *sheet = new Card;
    sheet->setMaximumWidth(widestSheet);
    // Keeps a tap on the card from counting as one on the view behind it, whose gesture closes the
    // sheet.
    Gesture::shield(sheet);
    auto *column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, gap, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_pickerView);
    column->addLayout(footer);
    return sheet;
}

void QLChoiceViewController::paintRow(QPainter &painter, const QRect &rect, int row) const
{
    const bool isSelected = row == m_selectedIndex;
    const QColor color = isSelected ? QLAppThemeManager::shareManager().colorForText() : Look::text;
    QRect content = rect.adjusted(Look::margin, 0, -Look::margin, 0);
    Look::drawElidedText(painter, content, localized(m_titles.at(row)), Look::font(16), color);
    // The title has used the full rectangle by now; the same rectangle is then cut down to a strip
    // at its right end for the checkmark, so the title must be drawn first.
    content.setLeft(content.right() - checkmarkSize);
    if (isSelected)
        Images::draw(painter, content, "checkmark", color);
}

void QLChoiceViewController::select(int row)
{
    // In an empty list every row is out of range, so neither the index nor the scroll position
    // changes.
    if (row < 0 || row >= m_titles.size())
        return;
    m_selectedIndex = row;
    m_pickerView->scrollToRow(row);
}

void QLChoiceViewController::handleCloseAction()
{
    // Further taps or keys while the sheet is leaving are dropped, so the choice is not reported
    // again.
    if (isLeaving())
        return;
    // Hiding frees the tool's single place before the completion runs, which can therefore show
    // another prompt itself.
    PromptShowTool::shareTool().hidePromptViewControllerWithIdentifier(kQLChoiceVCIdentifier);
    if (m_completion)
        m_completion(m_selectedIndex);
}

} // namespace ql
