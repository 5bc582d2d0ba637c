#pragma once

#include "Audio/Kit/AudioRecords.h"
#include "Shell/QLBaseViewController.h"

#include <memory>

namespace ql {

class AlbumFill;
class ListView;
class PullToRefresh;
class QLAudioTableViewCell;

/// "更多>": an endless list of further albums of one tab and sort dimension, a screenful at a
/// time, none twice until it is pulled down.
class QLAudioMoreAlbumViewController : public QLBaseViewController
{
public:
    QLAudioMoreAlbumViewController(int index, QStringList categoryArray,
                                   AlbumSortDimension dimension, const QString &name);
    ~QLAudioMoreAlbumViewController() override;

    /// Albums that one load adds: a screenful, at least 5.
    int minNumber() const;

    const QList<AudioAlbumPtr> &dateArray() const { return m_dateArray; }
    bool isRequesting() const;
    void requestDate();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    bool canRepeateRequest();
    QString drawTag();

    const int m_index;
    const QStringList m_categoryArray;
    const AlbumSortDimension m_dimension;
    const QString m_name;
    QList<AudioAlbumPtr> m_dateArray;
    ListView *m_list = nullptr;
    PullToRefresh *m_refresh = nullptr;
    AlbumFill *m_fill = nullptr;
    std::unique_ptr<QLAudioTableViewCell> m_cell;
    int m_errorTimes = 0;
    QString m_lastCategory;
};

} // namespace ql
