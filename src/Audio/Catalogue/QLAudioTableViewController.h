#pragma once

#include "Audio/Kit/AudioRecords.h"

#include <QWidget>

#include <array>
#include <functional>

namespace ql {

class AlbumFill;
class Label;
class ListView;
class PullToRefresh;
class QLAudioTableViewCell;

/// One tab of the zone: three sections, newest, hottest and classic, of three albums each, drawn
/// at random from the tab's tags. It asks for nothing until it is first shown.
class QLAudioTableViewController : public QWidget
{
public:
    static constexpr int sectionCount = 3;
    static constexpr int albumsPerSection = 3;
    static constexpr int headerHeight = 30;

    QLAudioTableViewController(int index, QStringList categoryArray, QWidget *parent = nullptr);
    ~QLAudioTableViewController() override;

    /// Builds the page and asks for its sections, the first time only.
    void loadIfNeeded();
    bool isLoaded() const { return m_list != nullptr; }

    /// Asks for every section again.
    void requestData();

    std::function<void(const AudioAlbumPtr &album)> onAlbumChosen;
    /// The section's "更多>" was tapped.
    std::function<void(AlbumSortDimension dimension, const QString &title)> onMore;

    const QList<AudioAlbumPtr> &albumsOfSection(int section) const;
    ListView *listView() const { return m_list; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Row
    {
        int section = 0;
        /// -1 for the section's header.
        int album = -1;
    };

    void requestDateForSection(int section);
    bool canRepeateForSection(int section);
    void reload();
    void paintRow(QPainter &painter, const QRect &rect, int row);
    void tapped(int row, QPoint position);
    /// The section's "更多>".
    void handleButtonTapEvent(int section);
    QString randomCategory();
    /// Says so when nothing could be had.
    void updateHint();

    const int m_index;
    const QStringList m_categoryArray;
    const QStringList m_headViewTitleArray{"最新", "热门", "经典"};
    ListView *m_list = nullptr;
    PullToRefresh *m_refresh = nullptr;
    std::unique_ptr<QLAudioTableViewCell> m_cell;
    std::array<QList<AudioAlbumPtr>, sectionCount> m_dateDict;
    std::array<AlbumFill *, sectionCount> m_fills{};
    std::array<int, sectionCount> m_errorTimesDict{};
    QList<Row> m_rows;
    QString m_lastCategory;
    Label *m_hint = nullptr;
    bool m_hasFailed = false;
};

} // namespace ql
