/*
 * Shows a sheet with a head row, an optional bar of range buttons and the track list, all kept in
 * step with m_dateArray and m_currentIndex. Taps come in through the toggles, the range buttons
 * and the list. They change the order, the scroll position or the marked row, and goPlayTrack and
 * changePlayOrder pass the result to the owner if it has set them. A sort moves the rows, so the
 * marked track is looked up again by its id afterwards. Changes to the range bar's visibility must
 * be followed by layOut(), which reads that visibility to place the list.
 */
#include "Audio/PlayList/QLAudioPlayListViewController.h"

#include "Platform/Ui/Button.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/Scroller.h"
#include "Shell/Controls/ListView.h"
#include "Shell/Extensions/Colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>

namespace ql {

namespace {

constexpr QColor sheetColor(0x1C, 0x1C, 0x20, 0xEE);
constexpr QColor separatorColor = colorWithRGBHex(0x666666);
constexpr QColor trackColor = colorWithRGBHex(0xFFFFFF);
constexpr QColor currentTrackColor = colorWithRGBHex(0xF5681C);
constexpr int rangeButtonWidth = 60;
// The distance from one button's left edge to the next: 60 points of button and a gap of 5.
constexpr int rangeButtonStep = 65;
constexpr int indicatorSize = 14;

} // namespace

QLAudioPlayListViewController::QLAudioPlayListViewController(QWidget *parent)
    : QWidget(parent)
    , m_headView(new QWidget(this))
    , m_rangesButton(new Button("选集", m_headView))
    , m_sotrButton(new Button("正序", m_headView))
    , m_tableView(new ListView(this))
{
    Gesture::shield(this);
    for (Button *toggle : {m_rangesButton, m_sotrButton}) {
        toggle->setFontSize(13);
        toggle->setColors(Button::State::Normal, {.foreground = trackColor});
        toggle->setColors(Button::State::Selected, {.foreground = currentTrackColor});
    }
    m_rangesButton->setImage("audio_ranges", 16);
    m_sotrButton->setImage("audio_sort_up", 16);
    m_rangesButton->onClick([this] { ultimateClicked(); });
    m_sotrButton->onClick([this] { goSort(); });
    auto *head = new QHBoxLayout(m_headView);
    head->setContentsMargins(Look::margin, 0, Look::margin, 0);
    head->addWidget(m_rangesButton);
    head->addStretch();
    head->addWidget(m_sotrButton);

    m_tableView->setSeparatorColor(separatorColor);
    // The range buttons show where the list is.
    m_tableView->scroller()->removeIndicator();
    m_tableView->heightForRow = [](int, int) { return rowHeight; };
    m_tableView->paintRow = [this](QPainter &painter, const QRect &rect, int row) {
        paintRow(painter, rect, row);
    };
    m_tableView->onTap = [this](int row, QPoint) {
        // The track is copied before the callback runs, because goPlayTrack may lead back to a
        // refresh that replaces m_dateArray. The row is marked first, so the list is already right
        // when the callback is called.
        const AudioTrackPtr track = m_dateArray.at(row);
        changeSelectedTrack(track);
        if (goPlayTrack)
            goPlayTrack(track);
    };
    // The viewport must neither have a base colour nor fill itself, or it would cover the
    // half-transparent sheet painted in paintEvent().
    QPalette palette = m_tableView->viewport()->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    m_tableView->viewport()->setPalette(palette);
    m_tableView->viewport()->setAutoFillBackground(false);
}

// Numbers start at 1 and the last range is cut to the count: 51 tracks give "1~50" and "51~51". An
// empty list gives no titles.
QStringList QLAudioPlayListViewController::rangeTitles(qsizetype count)
{
    QStringList titles;
    for (qsizetype first = 1; first <= count; first += tracksPerRange)
        titles.append(QString("%1~%2").arg(first).arg(std::min(count, first + tracksPerRange - 1)));
    return titles;
}

// The extra rowHeight is the head row. On a screen 800 high, 10 tracks take 10 * 40 + 40 = 440,
// while 20 tracks would need 840 and are cut to 480, so the list scrolls.
int QLAudioPlayListViewController::listHeight(qsizetype count, int screenHeight)
{
    const int natural = int(count) * rowHeight + rowHeight;
    return std::min(natural, int(screenHeight * 0.6));
}

// Closes the range bar and clears its toggle together, so that the next tap on the toggle opens
// the bar. m_currentIndex is kept as a row number, so a caller with a new list should follow with
// changeSelectedTrack().
void QLAudioPlayListViewController::refreshDateWithArray(const AudioTrackList &tracks)
{
    m_dateArray = tracks;
    if (m_buttonView)
        m_buttonView->hide();
    m_rangesButton->setSelected(false);
    layOut();
    m_tableView->reloadData(int(m_dateArray.size()));
}

// A null track moves nothing but still reloads the rows. Tracks are matched by trackId, so a
// different object for the same track is found too.
void QLAudioPlayListViewController::changeSelectedTrack(const AudioTrackPtr &track)
{
    if (track) {
        const auto found = std::ranges::find_if(m_dateArray, [&](const AudioTrackPtr &entry) {
            return entry->trackId == track->trackId;
        });
        if (found != m_dateArray.end())
            m_currentIndex = int(found - m_dateArray.begin());
    }
    m_tableView->reloadData(int(m_dateArray.size()));
}

// The toggle's selected state is the input here: it is flipped first and then says whether the bar
// is to be shown.
void QLAudioPlayListViewController::ultimateClicked()
{
    m_rangesButton->setSelected(!m_rangesButton->isSelected());
    ultimate(m_rangesButton->isSelected());
}

void QLAudioPlayListViewController::goSort()
{
    m_sotrButton->setSelected(!m_sotrButton->isSelected());
    sortTrackArrayChangeOrder(m_sotrButton->isSelected() ? TrackOrder::Descending
                                                         : TrackOrder::Ascending);
}

bool QLAudioPlayListViewController::showsRanges() const
{
    return m_buttonView && m_buttonView->isVisible();
}

// The bar is built at its first showing. show() or hide() has to come before layOut(), which asks
// isVisible() to decide whether the list starts below one row or two.
void QLAudioPlayListViewController::ultimate(bool showsRanges)
{
    if (showsRanges) {
        buildButtonView();
        m_buttonView->show();
    } else if (m_buttonView) {
        m_buttonView->hide();
    }
    layOut();
}

void QLAudioPlayListViewController::buildButtonView()
{
    if (m_buttonView)
        return;
    m_buttonView = new QScrollArea(this);
    m_buttonView->setFrameShape(QFrame::NoFrame);
    m_buttonView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_buttonView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both scroll bars are off, so the Scroller provides the sideways movement.
    new Scroller(m_buttonView, Qt::Horizontal);
    auto *content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    const QStringList titles = rangeTitles(m_dateArray.size());
    for (qsizetype range = 0; range < titles.size(); ++range) {
        auto *button = new Button(titles.at(range), content);
        button->setFontSize(11);
        button->setCornerRadius(5);
        button->setColors(Button::State::Normal, {.foreground = trackColor, .border = trackColor});
        // Buttons start 15 points in: range 0 at x = 15, range 1 at 80, range 2 at 145.
        button->setGeometry(int(rangeButtonStep * range + 15), 5, rangeButtonWidth, 30);
        button->onClick([this, range] { ultimateChildButtonClick(int(range)); });
    }
    // Three ranges need 65 * 3 + 30 = 225 points; a wider sheet stretches the content to its own
    // width.
    content->setFixedSize(std::max(width(), int(rangeButtonStep * titles.size() + 30)), rowHeight);
    // The scroll area takes ownership of the content, and with it the buttons.
    m_buttonView->setWidget(content);
    m_buttonView->viewport()->setAutoFillBackground(false);
    m_buttonView->setStyleSheet("background: transparent");
}

// Updates the button's text and image, sorts, and only then hands out the list, so changePlayOrder
// receives the order now on screen. It leaves the button's selected state to the caller.
void QLAudioPlayListViewController::sortTrackArrayChangeOrder(TrackOrder order)
{
    const bool isDescending = order == TrackOrder::Descending;
    m_ascendShow = !isDescending;
    m_sotrButton->setText(isDescending ? "倒序" : "正序");
    m_sotrButton->setImage(isDescending ? "audio_sort_down" : "audio_sort_up", 16);
    ultimateEventWithAscending(m_ascendShow);
    if (changePlayOrder)
        changePlayOrder(m_dateArray);
}

// A range number means a row only in ascending order, so another order is undone before scrolling.
// Range 2, titled from 101, then starts at row 2 * 50 = 100.
void QLAudioPlayListViewController::ultimateChildButtonClick(int range)
{
    if (!m_ascendShow) {
        sortTrackArrayChangeOrder(TrackOrder::Ascending);
        // goSort() derives the next order from this flag; left selected, the next tap would ask
        // for ascending again.
        m_sotrButton->setSelected(false);
    }
    m_tableView->scrollToRow(range * tracksPerRange, Qt::AlignTop);
}

// The marked track is fetched before the sort, since its row number means another track
// afterwards. value() gives null for a row outside the list, and then the rows are just reloaded.
// Tracks with equal orderNum keep their relative order in both directions.
void QLAudioPlayListViewController::ultimateEventWithAscending(bool ascending)
{
    const AudioTrackPtr current = m_dateArray.value(m_currentIndex);
    std::ranges::stable_sort(
        m_dateArray, [ascending](const AudioTrackPtr &a, const AudioTrackPtr &b) {
            return ascending ? a->orderNum < b->orderNum : a->orderNum > b->orderNum;
        });
    if (current)
        changeSelectedTrack(current);
    else
        m_tableView->reloadData(int(m_dateArray.size()));
}

void QLAudioPlayListViewController::resizeEvent(QResizeEvent *)
{
    layOut();
}

// With the range bar open in a sheet 400 high, the head takes 0 to 40, the bar 40 to 80 and the
// list the other 320. The lower bound of 0 covers a sheet shorter than its fixed rows.
void QLAudioPlayListViewController::layOut()
{
    m_headView->setGeometry(0, 0, width(), rowHeight);
    int top = rowHeight;
    if (m_buttonView && m_buttonView->isVisible()) {
        m_buttonView->setGeometry(0, rowHeight, width(), rowHeight);
        top += rowHeight;
    }
    m_tableView->setGeometry(0, top, width(), std::max(0, height() - top));
}

void QLAudioPlayListViewController::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), sheetColor);
    Look::drawHairline(painter, QRectF(0, 0, width(), rowHeight), Qt::BottomEdge, separatorColor);
    if (m_buttonView && m_buttonView->isVisible())
        Look::drawHairline(painter, QRectF(0, rowHeight, width(), rowHeight), Qt::BottomEdge,
                           separatorColor);
}

// The space for the indicator is kept in unmarked rows too, so the titles line up and don't shift
// when the mark moves.
void QLAudioPlayListViewController::paintRow(QPainter &painter, const QRect &rect, int row) const
{
    const bool isCurrent = row == m_currentIndex;
    const QColor color = isCurrent ? currentTrackColor : trackColor;
    const QRect indicator(rect.left() + Look::margin, rect.center().y() - indicatorSize / 2,
                          indicatorSize, indicatorSize);
    if (isCurrent)
        Images::draw(painter, indicator, "audio_playing", color);
    Look::drawElidedText(painter,
                         rect.adjusted(Look::margin + indicatorSize + 10, 0, -Look::margin, 0),
                         m_dateArray.at(row)->trackTitle, Look::font(14), color);
}

} // namespace ql
