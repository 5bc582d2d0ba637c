#pragma once

#include "Shell/QLBaseViewController.h"
#include "WebStore/NetSource/NetSourceDownloadItem.h"

namespace ql {

class Button;
class EmptyStateView;
class ListView;
class QLThemeSegmentView;

/// The download centre: the unfinished or the finished net-source downloads, ticked by a tap or
/// all at once, and a bar that starts, pauses, deletes or puts on the shelf what is ticked. The
/// ticks live in `chooseArr` alone; the rows, the badge and the bar are drawn from it.
class NetSourceDownloadVC : public QLBaseViewController
{
public:
    NetSourceDownloadVC();
    ~NetSourceDownloadVC() override;

    enum DownloadViewType : qint64 { Unfinished = 0, Finished = 1 };

    DownloadViewType downloadViewType() const { return m_downloadViewType; }
    const QList<NetSourceDownloadItemPtr> &dataArr() const { return m_dataArr; }
    const QList<NetSourceDownloadItemPtr> &chooseArr() const { return m_chooseArr; }

    // What the user can do, also for tests.
    void segmentControlClick(int index);
    void tableViewDidSelectRowAtIndexPath(int row);
    void toggleCheakAll();
    void startDownloadTask();
    void stopDownloadTask();
    void removeDownloadTask();

    /// The badge's text; empty while it is hidden.
    QString badgeText() const;
    bool isRowTicked(int row) const;
    Button *startBtn() const { return m_startBtn; }
    Button *stopBtn() const { return m_stopBtn; }
    Button *deleteBtn() const { return m_deleteBtn; }
    Button *cheakAllBtn() const { return m_cheakAllBtn; }
    bool isTipShown() const;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void setupSTText() override;

private:
    void setupView();
    void setupData();
    void registerBtnAction();
    void registerNotifications();
    void editBtnItem();

    void updateData();
    void updateDownloadMenu();
    void refreshNumLabel();
    void updateCheakAllBtnStyle();
    void reloadList();
    void clearChoice();

    void addChosenItemsToShelf();
    void addNextToShelf(QList<NetSourceDownloadItemPtr> waiting,
                        QList<NetSourceDownloadItemPtr> done);
    void removeDownloadTaskWithTask(const QList<NetSourceDownloadItemPtr> &items);
    void downloadTaskFinish(const NetSourceDownloadItemPtr &item);
    void upLoadBookFinshed(const QString &bookName);
    void removeItemFromChooseArrAtIndexPath(int row);
    void refreshBookShelfWhenNoTask();

    DownloadViewType m_downloadViewType = Unfinished;
    QList<NetSourceDownloadItemPtr> m_dataArr;
    QList<NetSourceDownloadItemPtr> m_chooseArr;
    QLThemeSegmentView *m_segmentControl = nullptr;
    Button *m_cheakAllBtn = nullptr;
    ListView *m_tableView = nullptr;
    QWidget *m_downloadMenu = nullptr;
    Button *m_startBtn = nullptr;
    Button *m_stopBtn = nullptr;
    Button *m_deleteBtn = nullptr;
    Button *m_numLabel = nullptr;
    EmptyStateView *m_tipView = nullptr;
    Button *m_tipViewBtn = nullptr;
    bool m_isAddingToShelf = false;
};

} // namespace ql
