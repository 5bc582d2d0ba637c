#pragma once

#include "Audio/State/QLAudioHistoryModel.h"
#include "Shell/QLBaseViewController.h"

#include <functional>

namespace ql {

class ListView;

/// The play history, newest first: each track with the point it was left at. A row plays again
/// from there; each can be deleted, and all cleared.
class QLAudioHistoryViewController : public QLBaseViewController
{
public:
    static constexpr int rowHeight = 60;

    QLAudioHistoryViewController();

    /// Reads the stored history again.
    void refreshData();
    /// Deletes the entry that the row shows.
    void deleteCell(int row);
    void clearAll();
    void chooseRow(int row);

    const AudioHistory &dateArray() const { return m_dateArray; }

    std::function<void(const QLAudioHistoryModel &record)> playHistoryTrack;
    std::function<void()> backToPlayer;

    /// What a row shows on its two lines.
    static QString trackNameOf(const QLAudioHistoryModel &record);
    static QString timeOf(const QLAudioHistoryModel &record);

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void addNavBar();
    void addTableView();
    void paintRow(QPainter &painter, const QRect &rect, int row) const;
    QRect deleteButtonRect(const QRect &row) const;

    AudioHistory m_dateArray;
    QWidget *m_navBar = nullptr;
    ListView *m_tableView = nullptr;
};

} // namespace ql
