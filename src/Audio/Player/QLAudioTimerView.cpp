/*
 * Paints the sleep timer's options as rows of a ListView under a title strip, with a close button
 * filling the rest of the height. Row taps and the close button both go through buttonClick, which
 * moves the mark if a row was chosen and then reports to clickTimer. The view holds only the
 * marked row; acting on the choice is left to the callback.
 */
#include "Audio/Player/QLAudioTimerView.h"

#include "Audio/State/QLAudioDataManager.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/Look.h"
#include "Shell/Controls/ListView.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QPainter>

namespace ql {

namespace {

constexpr int titleHeight = 36;
constexpr int rowHeight = 36;
constexpr int markSize = 16;

} // namespace

const QStringList &QLAudioTimerView::rowTitles()
{
    // A title's position is its row number, so this order must match the meaning the clickTimer
    // handler gives each row.
    static const QStringList titles{"不开启",   "播完当前声音", "10分钟后", "20分钟后",
                                    "30分钟后", "60分钟后",     "90分钟后"};
    return titles;
}

QLAudioTimerView::QLAudioTimerView(QWidget *parent)
    : QWidget(parent)
    , m_rows(new ListView(this))
{
    Gesture::shield(this);
    m_rows->heightForRow = [](int, int) { return rowHeight; };
    m_rows->paintRow = [this](QPainter &painter, const QRect &rect, int row) {
        const bool isSelected = row == m_selected;
        const QColor color =
            isSelected ? QLAppThemeManager::shareManager().colorForText() : Look::text;
        Look::drawElidedText(painter, rect.adjusted(Look::margin, 0, -Look::margin, 0),
                             rowTitles().at(row), Look::font(15), color);
        if (isSelected)
            Images::draw(painter,
                         QRect(rect.right() - Look::margin - markSize,
                               rect.center().y() - markSize / 2, markSize, markSize),
                         "checkmark", color);
    };
    m_rows->onTap = [this](int row, QPoint) { buttonClick(row); };
    m_rows->reloadData(sleepTimerOptionCount);

    auto *close = new Button("关闭", this);
    close->setObjectName("close");
    close->setFontSize(15);
    close->onClick([this] { buttonClick(closeRow); });
}

void QLAudioTimerView::changeSelectedIndex(int row)
{
    // Moves the mark without calling clickTimer, so the sheet can be made to show a state without
    // choosing it again. Out-of-range rows go to the nearest end: -1 marks row 0.
    m_selected = std::clamp(row, 0, sleepTimerOptionCount - 1);
    m_rows->viewport()->update();
}

void QLAudioTimerView::buttonClick(int row)
{
    // closeRow is 7, one past the last title's index 6; without this test the clamp would move the
    // mark to the last option on closing.
    if (row != closeRow)
        changeSelectedIndex(row);
    if (clickTimer)
        clickTimer(row);
}

void QLAudioTimerView::resizeEvent(QResizeEvent *)
{
    // With seven rows the list takes 7 * 36 = 252, so in a sheet 330 high the button starts at 288
    // and gets the remaining 42.
    const int rowsHeight = rowHeight * sleepTimerOptionCount;
    m_rows->setGeometry(0, titleHeight, width(), rowsHeight);
    findChild<Button *>("close")->setGeometry(0, titleHeight + rowsHeight, width(),
                                              height() - titleHeight - rowsHeight);
}

void QLAudioTimerView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Look::surface);
    Look::drawElidedText(painter, QRect(0, 0, width(), titleHeight), "定时关闭", Look::font(13),
                         Look::secondaryText, Qt::AlignCenter);
    Look::drawHairline(painter, QRectF(0, 0, width(), titleHeight));
    Look::drawHairline(painter, QRectF(0, titleHeight, width(), rowHeight * sleepTimerOptionCount));
}

} // namespace ql
