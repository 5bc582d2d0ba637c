#pragma once

#include "Audio/Kit/AudioRecords.h"

#include <QWidget>

#include <functional>

class QScrollArea;

namespace ql {

class Button;
class ListView;

/// The order in which the list shows an album's tracks.
enum class TrackOrder { Ascending, Descending };

/// The sheet of an album's tracks over the player: the current one marked, a bar of ranges of 50
/// to jump to, and a toggle that reverses the order. Its list paints only the rows in view, so a
/// long album scrolls as fast as a short one.
class QLAudioPlayListViewController : public QWidget
{
public:
    static constexpr int rowHeight = 40;
    static constexpr int tracksPerRange = 50;

    explicit QLAudioPlayListViewController(QWidget *parent = nullptr);

    /// The tracks in the order shown.
    const AudioTrackList &dateArray() const { return m_dateArray; }
    void refreshDateWithArray(const AudioTrackList &tracks);
    /// Marks the first row of the track with the same id; without one the mark stays.
    void changeSelectedTrack(const AudioTrackPtr &track);
    int currentIndex() const { return m_currentIndex; }

    /// The head row's toggles, and what they tell the list.
    void ultimateClicked();
    void goSort();
    void ultimate(bool showsRanges);
    void sortTrackArrayChangeOrder(TrackOrder order);
    /// A range's button.
    void ultimateChildButtonClick(int range);
    bool isAscending() const { return m_ascendShow; }
    bool showsRanges() const;

    /// "1~50", …, "101~120": the ranges of a list of `count` tracks.
    static QStringList rangeTitles(qsizetype count);
    /// 40 points a row and the head row, but at most 60 % of the screen.
    static int listHeight(qsizetype count, int screenHeight);

    ListView *tableView() const { return m_tableView; }

    std::function<void(const AudioTrackPtr &track)> goPlayTrack;
    std::function<void(const AudioTrackList &tracks)> changePlayOrder;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildButtonView();
    void layOut();
    void ultimateEventWithAscending(bool ascending);
    void paintRow(QPainter &painter, const QRect &rect, int row) const;

    AudioTrackList m_dateArray;
    int m_currentIndex = 0;
    bool m_ascendShow = false;
    QWidget *m_headView;
    Button *m_rangesButton;
    Button *m_sotrButton;
    QScrollArea *m_buttonView = nullptr;
    ListView *m_tableView;
};

} // namespace ql
