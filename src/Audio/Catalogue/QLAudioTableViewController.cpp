/*
 * Shows several short sections of albums as one flat list. The first loadIfNeeded() builds the
 * list, the refresh header and one AlbumFill for each section, then starts them all. A finished
 * fill replaces its section in m_dateDict, and reload() rebuilds m_rows, which maps a row number
 * to a section and an album. Heights, painting and taps all go through m_rows, so a change to the
 * data must be followed by reload(). The fills run side by side but share the refresh header, the
 * hint and the last drawn tag.
 */
#include "Audio/Catalogue/QLAudioTableViewController.h"

#include "Audio/Catalogue/AlbumFill.h"
#include "Audio/Catalogue/QLAudioTableViewCell.h"
#include "Audio/Catalogue/RefreshControls.h"
#include "Audio/State/QLAudioDataManager.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Shell/Controls/ListView.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Extensions/Colors.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QPainter>
#include <QResizeEvent>

namespace ql {

namespace {

/// A screen retries a failed request this many times in its life.
constexpr int retriesInLife = 2;
// Used for both drawing and tapping, so the area that reacts stays where the text is.
constexpr int moreButtonWidth = 70;
constexpr QColor sectionTitleColor = colorWithRGBHex(0x333333);

} // namespace

QLAudioTableViewController::QLAudioTableViewController(int index, QStringList categoryArray,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_index(index)
    , m_categoryArray(std::move(categoryArray))
{
    Look::setBackground(this, Look::surface);
}

QLAudioTableViewController::~QLAudioTableViewController() = default;

void QLAudioTableViewController::loadIfNeeded()
{
    // The list doubles as the mark that the page is built. Until then the cell, the header, the
    // hint and the fills are null too, so the methods that use them need this call first.
    if (m_list)
        return;
    m_list = new ListView(this);
    m_list->setSeparatorColor(Qt::transparent);
    m_list->setGeometry(rect());
    m_list->heightForRow = [this](int row, int) {
        return m_rows.at(row).album < 0 ? headerHeight : QLAudioTableViewCell::rowHeight;
    };
    m_list->paintRow = [this](QPainter &painter, const QRect &rect, int row) {
        paintRow(painter, rect, row);
    };
    m_list->onTap = [this](int row, QPoint position) { tapped(row, position); };
    m_list->show();
    m_cell = std::make_unique<QLAudioTableViewCell>(m_list->viewport());
    m_refresh = new PullToRefresh(m_list, [this] { requestData(); });

    for (int section = 0; section < sectionCount; ++section) {
        auto *fill =
            new AlbumFill({.tab = m_index,
                           .dimension = QLAudioDataManager::dimensionOfSection(section),
                           .wanted = albumsPerSection,
                           .drawTag = [this] { return randomCategory(); },
                           .mayRetry = [this, section] { return canRepeateForSection(section); }},
                          this);
        fill->onFilled = [this, section](const QList<AudioAlbumPtr> &albums) {
            m_dateDict.at(size_t(section)) = albums;
            // The header belongs to all sections together, so it stays until no fill is running,
            // whichever ends last.
            if (std::ranges::none_of(m_fills, &AlbumFill::isRunning))
                m_refresh->endRefreshing();
            reload();
        };
        // Giving up leaves the albums as they were, so only the hint needs another look. The toast
        // and the failure mark are kept for a failed request; other endings pass quietly.
        fill->onGaveUp = [this](AlbumFillEnd end) {
            if (end == AlbumFillEnd::Failed) {
                ViewUtils::showToast("网络未连接，请开启网络后重试!");
                m_hasFailed = true;
            }
            if (std::ranges::none_of(m_fills, &AlbumFill::isRunning))
                m_refresh->endRefreshing();
            updateHint();
        };
        m_fills.at(size_t(section)) = fill;
    }
    m_hint = new Label("网络未连接，下拉可以重新加载", 14, Look::secondaryText, this);
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->hide();
    reload();
    // Must come last: the fills' callbacks walk the whole of m_fills and touch m_hint, so each
    // entry has to exist before one starts.
    requestData();
}

// The hint needs a failure, no album in any section and no fill still running. A single section
// with albums is enough to keep it hidden.
void QLAudioTableViewController::updateHint()
{
    const bool isEmpty = std::ranges::all_of(m_dateDict, &QList<AudioAlbumPtr>::isEmpty);
    const bool isIdle = std::ranges::none_of(m_fills, &AlbumFill::isRunning);
    m_hint->setVisible(m_hasFailed && isEmpty && isIdle);
    m_hint->setGeometry(0, height() / 3, width(), 40);
}

void QLAudioTableViewController::resizeEvent(QResizeEvent *)
{
    if (m_list)
        m_list->setGeometry(rect());
}

const QList<AudioAlbumPtr> &QLAudioTableViewController::albumsOfSection(int section) const
{
    return m_dateDict.at(size_t(section));
}

void QLAudioTableViewController::requestData()
{
    m_hasFailed = false;
    // Cleared once, ahead of all the sections, because they share the tab's page in the data
    // manager. The albums on screen stay until each section's new ones replace them.
    QLAudioDataManager::defaultManager().clearDateForPage(m_index);
    for (int section = 0; section < sectionCount; ++section)
        requestDateForSection(section);
}

void QLAudioTableViewController::requestDateForSection(int section)
{
    m_fills.at(size_t(section))->start();
}

// Each section has its own count, and pulling down doesn't reset it: two retries are granted, then
// none for as long as the page lives.
bool QLAudioTableViewController::canRepeateForSection(int section)
{
    int &retries = m_errorTimesDict.at(size_t(section));
    if (retries >= retriesInLife)
        return false;
    ++retries;
    return true;
}

// The last tag is shared by the sections, so a draw for one is given the tag just drawn for
// another.
QString QLAudioTableViewController::randomCategory()
{
    m_lastCategory = randomTag(m_categoryArray, m_lastCategory);
    return m_lastCategory;
}

void QLAudioTableViewController::reload()
{
    // Each section gives a header row and then its albums, even when it has none. With 3, 0 and 2
    // albums there are 8 rows: headers at 0, 4 and 5, and row 6 is the first album of the last
    // section.
    m_rows.clear();
    for (int section = 0; section < sectionCount; ++section) {
        m_rows.append({section, -1});
        for (int album = 0; album < m_dateDict.at(size_t(section)).size(); ++album)
            m_rows.append({section, album});
    }
    m_list->reloadData(int(m_rows.size()));
    updateHint();
}

void QLAudioTableViewController::paintRow(QPainter &painter, const QRect &rect, int row)
{
    const Row &entry = m_rows.at(row);
    const QColor theme = QLAppThemeManager::shareManager().colorForButton();
    if (entry.album >= 0) {
        const AudioAlbumPtr &album = m_dateDict.at(size_t(entry.section)).at(entry.album);
        // An album with id 0 keeps its row and height but is left blank.
        if (album->albumId != 0)
            m_cell->refreshSubViewsWithAlbum(painter, rect, *album);
        return;
    }
    painter.fillRect(QRectF(rect.left(), rect.top() + 7.5, 2, 15), theme);
    Look::drawElidedText(painter, QRect(rect.left() + 15, rect.top(), 60, rect.height()),
                         m_headViewTitleArray.at(entry.section), Look::font(15, QFont::Medium),
                         sectionTitleColor);
    Look::drawElidedText(
        painter,
        QRect(rect.right() - moreButtonWidth, rect.top(), moreButtonWidth - 15, rect.height()),
        "更多>", Look::font(13), theme, Qt::AlignRight);
}

void QLAudioTableViewController::tapped(int row, QPoint position)
{
    const Row &entry = m_rows.at(row);
    if (entry.album >= 0) {
        if (onAlbumChosen)
            onAlbumChosen(m_dateDict.at(size_t(entry.section)).at(entry.album));
        return;
    }
    // Only the right end of a header reacts: in a list 390 wide, taps from 320 on count and the
    // rest of the row does nothing.
    if (position.x() >= m_list->viewport()->width() - moreButtonWidth)
        handleButtonTapEvent(entry.section);
}

void QLAudioTableViewController::handleButtonTapEvent(int section)
{
    // The section's fill uses the same mapping, so the longer list is sorted like the section it
    // was opened from.
    if (onMore)
        onMore(QLAudioDataManager::dimensionOfSection(section), m_headViewTitleArray.at(section));
}

} // namespace ql
