/*
 * Grows one list of albums batch by batch through a single AlbumFill. Opening the screen, nearing
 * the end of the list and pulling it down each start the fill, which gets its tags from drawTag()
 * and its leave to retry from canRepeateRequest(). Its results are appended to m_dateArray, and
 * either outcome closes the refresh header. Painting and taps look albums up by row number, so the
 * array and the row count given to the list must change together.
 */
#include "Audio/Catalogue/QLAudioMoreAlbumViewController.h"

#include "Audio/Catalogue/AlbumFill.h"
#include "Audio/Catalogue/OpenAlbum.h"
#include "Audio/Catalogue/QLAudioTableViewCell.h"
#include "Audio/Catalogue/RefreshControls.h"
#include "Audio/State/QLAudioDataManager.h"
#include "Platform/Ui/AppWindow.h"
#include "Platform/Ui/Look.h"
#include "Shell/Controls/ListView.h"
#include "Shell/Dialogs/ViewUtils.h"

namespace ql {

namespace {

constexpr int retriesInLife = 2;
/// The height of a phone's bars, which the screenful leaves out.
constexpr int barsHeight = 64;

} // namespace

QLAudioMoreAlbumViewController::QLAudioMoreAlbumViewController(int index, QStringList categoryArray,
                                                               AlbumSortDimension dimension,
                                                               const QString &name)
    : m_index(index)
    , m_categoryArray(std::move(categoryArray))
    , m_dimension(dimension)
    , m_name(name)
{
    setTitle(name);
}

QLAudioMoreAlbumViewController::~QLAudioMoreAlbumViewController() = default;

int QLAudioMoreAlbumViewController::minNumber() const
{
    const int screenHeight = AppWindow::screenSize().height();
    // The added 1 makes up for the row cut off by whole division: a height of 844 leaves 780,
    // which holds 8 full rows of 90, so 9 are asked for.
    return std::max(5, (screenHeight - barsHeight) / QLAudioTableViewCell::rowHeight + 1);
}

// Also answers before the view has loaded, when there is no fill yet.
bool QLAudioMoreAlbumViewController::isRequesting() const
{
    return m_fill && m_fill->isRunning();
}

void QLAudioMoreAlbumViewController::viewDidLoad()
{
    setBackgroundColor(Look::surface);
    m_list = new ListView(view());
    m_list->heightForRow = [](int, int) { return QLAudioTableViewCell::rowHeight; };
    // One cell object paints each row in turn; it is given the album anew every time.
    m_cell = std::make_unique<QLAudioTableViewCell>(m_list->viewport());
    m_list->paintRow = [this](QPainter &painter, const QRect &rect, int row) {
        m_cell->refreshSubViewsWithAlbum(painter, rect, *m_dateArray.at(row));
    };
    m_list->onTap = [this](int row, QPoint) { openPlayerOnAlbum(m_dateArray.at(row), *this); };
    m_list->onNearEnd = [this] { requestDate(); };
    // The rows go before the new fill starts, so its albums land in an empty list instead of after
    // the old ones. The fill is started directly, so the check in requestDate() doesn't hold a
    // pull back.
    m_refresh = new PullToRefresh(m_list, [this] {
        m_dateArray.clear();
        m_list->reloadData(0);
        QLAudioDataManager::defaultManager().clearDateForPage(m_index);
        m_fill->start();
    });

    m_fill = new AlbumFill({.tab = m_index,
                            .dimension = m_dimension,
                            .wanted = minNumber(),
                            .drawTag = [this] { return drawTag(); },
                            .mayRetry = [this] { return canRepeateRequest(); }},
                           this);
    m_fill->onFilled = [this](const QList<AudioAlbumPtr> &albums) {
        m_dateArray.append(albums);
        m_refresh->endRefreshing();
        m_list->reloadData(int(m_dateArray.size()));
    };
    m_fill->onGaveUp = [this](AlbumFillEnd end) {
        if (end == AlbumFillEnd::Failed)
            ViewUtils::showToast("网络未连接，请开启网络后重试!");
        m_refresh->endRefreshing();
    };
    // The zone's page for this tab uses the same index, so both work on the same page of the
    // shared data manager. It is cleared before the first request.
    QLAudioDataManager::defaultManager().clearDateForPage(m_index);
    requestDate();
    QLBaseViewController::viewDidLoad();
}

void QLAudioMoreAlbumViewController::viewDidLayoutSubviews()
{
    m_list->setGeometry(view()->rect());
}

void QLAudioMoreAlbumViewController::requestDate()
{
    // The list can near its end again while a batch is still on its way; this keeps scrolling from
    // starting a second one.
    if (isRequesting())
        return;
    m_fill->start();
}

// Neither a good load nor a pull resets the count, so the first two calls in the screen's life say
// yes and the third and later ones say no.
bool QLAudioMoreAlbumViewController::canRepeateRequest()
{
    if (m_errorTimes >= retriesInLife)
        return false;
    ++m_errorTimes;
    return true;
}

QString QLAudioMoreAlbumViewController::drawTag()
{
    // Only a tab of more than two tags avoids the last one here.
    m_lastCategory =
        randomTag(m_categoryArray, m_categoryArray.size() > 2 ? m_lastCategory : QString());
    return m_lastCategory;
}

} // namespace ql
