/*
 * Runs the player page, from loading an album's tracks to showing what the player does with them.
 * Each appearance checks the network and leads to askData(), which either takes up the known track
 * and list or loads the album in pages that listCompleted() joins, sorts and plays. From then on
 * the player's notifications drive the cover, the play button and m_currentTrack, while the data
 * manager's signals feed the progress view. m_trackArray is shared with the data manager, and
 * m_load marks which answers still count.
 */
#include "Audio/Player/QLAudioPlayViewController.h"

#include "Audio/Catalogue/QLAudioMainViewController.h"
#include "Audio/Kit/AudioTrackPlayer.h"
#include "Audio/Playback/AudioNotifications.h"
#include "Audio/Player/CoverViews.h"
#include "Audio/Player/PagingView.h"
#include "Audio/Player/PlayerControls.h"
#include "Audio/Player/PlayerProgress.h"
#include "Audio/Player/PlayerSheets.h"
#include "Audio/State/QLAudioDataManager.h"
#include "Audio/State/QLAudioNetWorkManager.h"
#include "Network/Downloads/ImageLoader.h"
#include "Platform/Application/LifeCycle.h"
#include "Platform/Core/Queues.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/NavigationController.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Extensions/Colors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace ql {

namespace {

constexpr QColor textColor = colorWithRGBHex(0x333333);
constexpr auto guideKey = "guidePage";
constexpr auto noNetworkTip = "网络未连接，请开启网络后重试!";

AudioTrackPlayer &player()
{
    return AudioTrackPlayer::sharedPlayer();
}

QLAudioDataManager &state()
{
    return QLAudioDataManager::defaultManager();
}

/// The position kept with the album's newest entry of the history.
std::optional<std::pair<AudioTrackPtr, qint64>> historyOfAlbum(qint64 albumId)
{
    for (const QLAudioHistoryModelPtr &entry : state().history()) {
        if (entry->album()->albumId == albumId)
            return std::make_pair(entry->track(), entry->lastTime);
    }
    return std::nullopt;
}

} // namespace

// A null list is replaced by an empty one, so the rest of the class uses m_trackArray without null
// checks. A list that is passed in stays shared with the caller, and changes made here show there
// too.
QLAudioPlayViewController::QLAudioPlayViewController(AudioAlbumPtr album,
                                                     AudioTrackPtr currentTrack,
                                                     SharedTrackList trackArray)
    : m_album(std::move(album))
    , m_currentTrack(std::move(currentTrack))
    , m_trackArray(trackArray ? std::move(trackArray) : std::make_shared<AudioTrackList>())
{
    setNavigationBarHidden(true);
}

QLAudioPlayViewController::~QLAudioPlayViewController() = default;

// Rounds up, so a last page that is partly filled is counted: at 20 a page, 41 tracks give (41 +
// 19) / 20 = 3. The lower bound of 1 makes an album with a count of 0 still send a request,
// without which listCompleted() would not run.
qint64 QLAudioPlayViewController::pageCountOf(qint64 trackCount)
{
    return std::max<qint64>(1, (trackCount + pageSize - 1) / pageSize);
}

// The views come first, since the observers connect to m_progress and loadCover() writes to the
// cover.
void QLAudioPlayViewController::viewDidLoad()
{
    buildViews();
    observeState();
    followNotifications();
    showGuidePage();
    m_pageCount = pageCountOf(m_album ? m_album->includeTrackCount : 0);
    m_albumNameLabel->setText(m_album ? m_album->albumTitle : QString());
    loadCover();
    QLBaseViewController::viewDidLoad();
}

void QLAudioPlayViewController::buildViews()
{
    QWidget *page = view();
    m_backButton = Button::withIcon("backitem", "返回", page);
    m_backButton->setImage("backitem", 22);
    m_backButton->setColors(Button::State::Normal, {.foreground = textColor});
    m_backButton->setPadding({6, 6});
    m_backButton->onClick([this] {
        if (NavigationController *stack = navigationController())
            stack->pop();
    });
    m_albumNameLabel = new ScrollingLabel(22, textColor, page);
    m_authorNameLabel = new Label({}, 14, Look::secondaryText, page);
    m_authorNameLabel->setAlignment(Qt::AlignCenter);
    m_albumImageView = new RotatingCover(page);
    m_albumImageView->setPlaceholder("audiodefault");
    m_progress = new PlayerProgress(page);

    m_controls = new PlayerControls(page);
    m_controls->onPlay = [this] { playButton(); };
    m_controls->onPrevious = [this] { lastAlbumButton(); };
    m_controls->onNext = [this] { nextAlbumButton(); };
    m_controls->onPlayList = [this] { clickPlatList(); };
    m_controls->onTimer = [this] { startTimer(); };

    m_sheets = new PlayerSheets(page);
    m_sheets->currentTrack = [this] { return m_currentTrack; };
    // While the list is up, a sideways drag must not turn the page under it. The pager is
    // optional.
    m_sheets->playListMoved = [this](bool isUp) {
        if (m_pager)
            m_pager->setScrollEnabled(!isUp);
    };
    // The views change to the new track at once, before the player is asked for it, and the cache
    // line is emptied because it still shows the previous track.
    m_sheets->goPlayTrack = [this](const AudioTrackPtr &track) {
        m_progress->setCacheProgress(0);
        m_currentTrack = track;
        m_albumImageView->startAnimation();
        refreshSubviews();
        // Starting waits for the next turn of the event loop, so the list's own tap handling
        // finishes first. With this as context, the call is dropped if the page is destroyed
        // before then.
        QTimer::singleShot(0, this, [this] { playCurrentTrack(); });
    };
    // Assigning through the pointer changes the shared list in place, so its other holders see the
    // new order too.
    m_sheets->changePlayOrder = [this](const AudioTrackList &tracks) {
        *m_trackArray = tracks;
        // The track plays on, and the next one is the next of the new order.
        player().updatePlaylist(*m_trackArray);
    };
}

void QLAudioPlayViewController::viewDidLayoutSubviews()
{
    const int width = view()->width();
    const int height = view()->height();
    const int margin = 24;
    m_backButton->setGeometry(5, 20, 40, 44);
    const int titleTop = height >= 667 ? 80 : height >= 568 ? 70 : 56;
    m_albumNameLabel->setGeometry(48, titleTop, width - 96, m_albumNameLabel->height());
    m_authorNameLabel->setGeometry(margin, titleTop + 36, width - 2 * margin, 20);
    const int discTop = titleTop + 72;
    const int controlsTop = height - 150;
    // The disc takes 66% of the width unless the room above the progress view is smaller, but at
    // least 120. At 375 by 667 the width gives 247 and the height 517 - 90 - 152 = 275, so it is
    // 247. At 320 by 480 the height leaves 112, and the lower bound makes it 120.
    const int side = std::max(120, std::min(int(width * 0.66), controlsTop - 90 - discTop));
    m_albumImageView->setGeometry((width - side) / 2, discTop, side, side);

    m_progress->setGeometry(margin, controlsTop - 70, width - 2 * margin,
                            PlayerProgress::preferredHeight);
    m_controls->setGeometry(margin, controlsTop, width - 2 * margin,
                            PlayerControls::preferredHeight);
    m_sheets->layout();
    if (m_guidePage)
        m_guidePage->setGeometry(view()->rect());
}

void QLAudioPlayViewController::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, QColor(0xFB, 0xF8, 0xF4));
    background.setColorAt(1, QColor(0xEC, 0xE6, 0xDE));
    painter.fillRect(rect(), background);
    QLBaseViewController::paintEvent(event);
}

// The progress connections use m_progress as their context, so Qt ends them together with that
// view.
void QLAudioPlayViewController::observeState()
{
    QLAudioDataManager &audio = state();
    connect(&audio, &QLAudioDataManager::percentNumberChanged, m_progress,
            &PlayerProgress::playerReachedFraction);
    connect(&audio, &QLAudioDataManager::currentSecondNunberChanged, m_progress,
            [this](quint64 second) { m_progress->playerReachedSecond(qint64(second)); });
    connect(&audio, &QLAudioDataManager::cacheProcessChanged, m_progress,
            &PlayerProgress::setCacheProgress);
    connect(&audio, &QLAudioDataManager::lockTimeForVCChanged, this,
            &QLAudioPlayViewController::refreshLockTimeView);
}

void QLAudioPlayViewController::followNotifications()
{
    // The player can change tracks without this page, at a track's end for example, so the page
    // takes the track from the player here. If the player names none, the page keeps its own.
    NotificationCenter::observe(kAudioTrackWillPlayNotification, this, [this] {
        m_hasListEnd = false;
        m_albumImageView->resumeAnimation();
        setPlaying(true);
        if (AudioTrackPtr track = player().currentTrack())
            m_currentTrack = track;
        refreshSubviews();
    });
    for (NotificationName name : {kAudioTrackDidPauseNotification, kAudioTrackDidStopNotification,
                                  kAudioTrackDidEndNotification}) {
        NotificationCenter::observe(name, this, [this] {
            m_albumImageView->pauseAnimation();
            setPlaying(false);
        });
    }
    NotificationCenter::observe(kAudioPlaylistDidEndNotification, this, [this] {
        setPlaying(false);
        m_albumImageView->pauseAnimation();
        ViewUtils::showToast("本专辑已播放完");
        // Remembered for playButton(): after the end of the list there is nothing to resume, so
        // the next tap has to start playback anew.
        m_hasListEnd = true;
        makeZeroOfTimeLabel();
    });
    NotificationCenter::observe(kAudioTrackErrorNotification, this, [this] {
        setPlaying(false);
        m_albumImageView->pauseAnimation();
        // A track that failed before it played has no time of its own to show, whichever way
        // it was reached; one that the network cut off keeps its place.
        if (state().currentSecond == 0)
            makeZeroOfTimeLabel();
        ViewUtils::showToast("播放出错,重试一次吧!");
    });
    // Playback may have changed while the application was in the background, so the disc and the
    // button are set again from the shared state, and a countdown that still has time gets its
    // refresh clock back.
    NotificationCenter::observe(kApplicationDidBecomeActiveNotification, this, [this] {
        if (state().isPlaying()) {
            m_albumImageView->resumeAnimation();
        } else {
            m_albumImageView->pauseAnimation();
            setPlaying(false);
        }
        if (state().lockTimeForVC() != 0)
            state().startRefreshClock();
    });
    NotificationCenter::observe(kOpenWifiSuccessfullyNotification, this, [this] {
        // Set before askData(), because playDirectly() uses the flag to resume playback that was
        // paused for lack of Wi-Fi.
        m_openWifiSuccess = true;
        askData();
    });
}

void QLAudioPlayViewController::showGuidePage()
{
    if (UserDefaults::value(guideKey).toBool())
        return;
    // Stored before the guide is shown, so it does not return even if the application is closed
    // with the guide still up.
    UserDefaults::setValue(guideKey, true);
    m_guidePage = new QWidget(view());
    Look::setBackground(m_guidePage, QColor(0, 0, 0, 0x99));
    auto *column = new QVBoxLayout(m_guidePage);
    column->addStretch();
    for (const QString &line : {QString("向左滑动，查看播放历史"),
                                QString("点列表选集，点闹钟定时关闭"), QString("点任意处知道了")}) {
        auto *label = new Label(line, 16, Qt::white);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    column->addStretch();
    // The tap is still being handled by an object of the guide page, so deletion is put off with
    // deleteLater(). The pointer is cleared at once, which keeps viewDidLayoutSubviews() from
    // using a page about to go.
    new TapGesture(m_guidePage, [this](QPointF) {
        m_guidePage->deleteLater();
        m_guidePage = nullptr;
    });
    m_guidePage->setGeometry(view()->rect());
    m_guidePage->show();
}

void QLAudioPlayViewController::viewWillAppear()
{
    checkAndTipUsingCellularNetwork();
    state().isShowPlayer = true;
}

void QLAudioPlayViewController::viewWillDisappear()
{
    // Back on the zone's home the bar stays away; anywhere else it may come.
    const NavigationController *stack = navigationController();
    Screen *container = parentScreen();
    bool backToZone = false;
    if (stack && container && container->isLeaving()) {
        // The container may still be on the stack or already be taken off. At index 2 the screen
        // below is the one at 1; with no index, what is now on top is where the user lands; at
        // index 0 there is nothing below.
        const qsizetype at = stack->screens().indexOf(container);
        Screen *below = at > 0   ? stack->screens().at(at - 1)
                        : at < 0 ? stack->topScreen()
                                 : nullptr;
        backToZone = dynamic_cast<QLAudioMainViewController *>(below) != nullptr;
    }
    state().isShowPlayer = backToZone;
}

// On Wi-Fi the page goes straight on. Otherwise playback is paused first, so nothing more plays
// until the listener has answered.
void QLAudioPlayViewController::checkAndTipUsingCellularNetwork()
{
    const NetworkStatus status = state().netStatus;
    if (status == NetworkStatus::WiFi) {
        askData();
        return;
    }
    if (state().isPlaying())
        player().pauseTrackPlay();
    const bool isOffline = status == NetworkStatus::NotReachable;
    // The cancel button is the one that goes on: its text means "continue", or "OK" when offline,
    // and it leads to askData(). The confirm button only notes that Wi-Fi is awaited and loads
    // nothing.
    ViewUtils::showAlertWithMessageConfirmBtnTitleCancelBtnTitleAlertTitleConfirmBlock(
        isOffline ? "网络不给力,无法播放或下载" : "建议WiFi环境播放,不费流量", "设置",
        isOffline ? "好的" : "继续", {}, whileAlive(this, [this](ViewUtils::AlertButton button) {
            if (button == ViewUtils::AlertButton::Cancel) {
                askData();
                return;
            }
            // There are no system settings to send the listener to; the zone waits for Wi-Fi.
            state().toOpenWifi = true;
        }));
}

// Opening a track that is already known must not load the album again. In the other case
// configTrack() comes before the request, as listCompleted() needs to know whether a place from
// the history is to be resumed.
void QLAudioPlayViewController::askData()
{
    if (m_currentTrack && m_currentTrack->trackId != 0 && !m_trackArray->isEmpty()) {
        playDirectly();
        return;
    }
    configTrack();
    requestAlbumDate();
}

void QLAudioPlayViewController::configTrack()
{
    // With the flag already set, goPlayHistoryTrack() has chosen the track and the second, and a
    // look through the history must not replace them.
    if (m_isHistory || !m_album)
        return;
    if (const auto entry = historyOfAlbum(m_album->albumId)) {
        m_currentTrack = entry->first;
        state().currentSecond = entry->second;
        m_isHistory = true;
        refreshSubviews();
    }
}

void QLAudioPlayViewController::requestAlbumDate()
{
    if (!m_album)
        return;
    // A new load replaces the one under way; its late answers are dropped.
    const int load = ++m_load;
    m_pages.clear();
    // The pages are asked for together and may arrive in any order. Each callback carries its load
    // and page number, so an answer can be matched to its place.
    for (qint64 page = 1; page <= m_pageCount; ++page) {
        QLAudioNetWorkManager::defaultManager().requestAlbumDateWithIdPageCountCompletionBlock(
            m_album->albumId, page, pageSize, this,
            [this, load, page](const AudioTrackList &tracks, const NetworkError &error) {
                // Failures are checked too: a late error from a replaced load would otherwise use
                // up a retry or start yet another load.
                if (load != m_load)
                    return;
                if (!error) {
                    pageArrived(load, page, tracks);
                } else if (canRepeateRequest()) {
                    // One failed page reloads the whole album. The new load number makes the
                    // remaining answers of this one count for nothing, so several failed pages of
                    // one load lead to a single retry.
                    requestAlbumDate();
                } else {
                    ViewUtils::showToast(noNetworkTip);
                }
            });
    }
}

// The first two failures may be retried and the third may not, which keeps a dead network from
// causing requests without end.
bool QLAudioPlayViewController::canRepeateRequest()
{
    if (m_errorTimes >= 2)
        return false;
    ++m_errorTimes;
    return true;
}

// A page that came twice is ignored. The list is complete once as many different pages are held as
// were asked for.
void QLAudioPlayViewController::pageArrived(int load, qint64 page, const AudioTrackList &tracks)
{
    if (load != m_load || m_pages.contains(page))
        return;
    m_pages.insert(page, tracks);
    if (m_pages.size() == m_pageCount)
        listCompleted();
}

void QLAudioPlayViewController::listCompleted()
{
    AudioTrackList tracks;
    for (const AudioTrackList &page : std::as_const(m_pages))
        tracks.append(page);
    m_pages.clear();
    // The sort by orderNum sets the playing order across page borders; being stable, it leaves
    // tracks with equal numbers as they were joined.
    std::ranges::stable_sort(tracks, {},
                             [](const AudioTrackPtr &track) { return track->orderNum; });
    *m_trackArray = tracks;
    // Comes before the check for an empty album, so the data manager gets the new list in that
    // case too.
    state().setTrackArray(m_trackArray);
    if (tracks.isEmpty()) {
        ViewUtils::showToast("这张专辑还没有音频");
        return;
    }
    // The flag is used up here, so a place from the history is resumed once and a later load does
    // not jump to it again.
    const bool fromHistory = std::exchange(m_isHistory, false);
    if (!fromHistory && (!m_currentTrack || m_currentTrack->trackId == 0))
        m_currentTrack = tracks.first();
    refreshSubviews();
    // Read before playCurrentTrack(), so that starting the track cannot change the second to
    // resume at.
    qint64 resumeAt = fromHistory ? state().currentSecond : 0;
    // The cover stands until the player reports that the track starts.
    m_albumImageView->startAnimation();
    // Starting and pausing at once puts the disc at its start angle without letting it turn; the
    // notification that a track will play then resumes it from there.
    m_albumImageView->pauseAnimation();
    playCurrentTrack();
    // A track that was heard to its end begins again.
    if (resumeAt >= m_currentTrack->duration - 1)
        resumeAt = 0;
    // The seek follows playCurrentTrack(), as it acts on the track being played. In a track of 300
    // seconds a kept place of 299 has become 0 and needs no seek, while 298 is sought.
    if (resumeAt > 0)
        player().seekToTime(double(resumeAt));
}

void QLAudioPlayViewController::playCurrentTrack()
{
    if (m_trackArray->isEmpty())
        return;
    player().setPlayMode(AudioPlayMode::InOrder);
    player().setTrackPlayMode(AudioTrackPlayMode::AlbumTracks);
    // Tracks are compared by id, not by pointer, since one from the history is another object than
    // its copy in the list. The list's own object then takes its place, also in the shared state.
    const auto found = std::ranges::find_if(*m_trackArray, [this](const AudioTrackPtr &track) {
        return m_currentTrack && track->trackId == m_currentTrack->trackId;
    });
    // A track that the album no longer has gives way to its first.
    m_currentTrack = found != m_trackArray->end() ? *found : m_trackArray->first();
    state().currentTrack = m_currentTrack;
    player().playWithTrackPlaylist(m_currentTrack, *m_trackArray);
}

// Takes up playback without handing the player a new list. The seek and the knob both go to the
// shared current second; if nothing is playing and no Wi-Fi was awaited, the page stands there
// until the play button is tapped.
void QLAudioPlayViewController::playDirectly()
{
    refreshSubviews();
    player().seekToTime(double(state().currentSecond));
    m_progress->showPlace(state().currentSecond);
    // Used up on reading, so Wi-Fi coming on resumes playback once and a later appearance of the
    // page does not.
    if (std::exchange(m_openWifiSuccess, false)) {
        player().resumeTrackPlay();
        m_albumImageView->startAnimation();
        setPlaying(true);
    }
    if (state().isPlaying()) {
        m_albumImageView->startAnimation();
        setPlaying(true);
    }
    if (state().lockTimeForVC() > 0)
        refreshLockTimeView();
}

void QLAudioPlayViewController::setPlaying(bool playing)
{
    m_controls->setPlaying(playing);
}

void QLAudioPlayViewController::playButton()
{
    if (m_trackArray->isEmpty())
        return;
    // The tap only asks for the pause. The button and the disc change when the player's pause
    // notification arrives, so they follow what really happened.
    if (m_controls->isPlaying()) {
        player().pauseTrackPlay();
        return;
    }
    // The first play after coming from the bar turns the disc from its start angle; later ones go
    // on from where it stood.
    if (std::exchange(state().fromBar, false)) {
        m_albumImageView->startAnimation();
        m_albumImageView->resumeAnimation();
    }
    if (std::exchange(m_hasListEnd, false))
        playCurrentTrack();
    else
        player().resumeTrackPlay();
}

void QLAudioPlayViewController::lastAlbumButton()
{
    makeZeroOfTimeLabel();
    if (m_trackArray->isEmpty())
        return;
    player().playPrevTrack();
    // The player decides which track comes before, so the result is read back from it; if it has
    // none, the page keeps the track it shows.
    if (AudioTrackPtr track = player().currentTrack())
        m_currentTrack = track;
    refreshSubviews();
}

void QLAudioPlayViewController::nextAlbumButton()
{
    makeZeroOfTimeLabel();
    if (m_trackArray->isEmpty())
        return;
    player().playNextTrack();
    if (AudioTrackPtr track = player().currentTrack())
        m_currentTrack = track;
    refreshSubviews();
}

void QLAudioPlayViewController::makeZeroOfTimeLabel()
{
    m_progress->showStart();
}

// Brings the duration, title, list mark and cover into line with m_currentTrack. Without a track
// the duration is 0, which the progress view takes as unknown, and the title already shown stays.
void QLAudioPlayViewController::refreshSubviews()
{
    m_progress->setDuration(m_currentTrack ? m_currentTrack->duration : 0);
    if (m_currentTrack) {
        m_albumNameLabel->setText(m_currentTrack->trackTitle);
        if (!m_currentTrack->nickname.isEmpty())
            m_authorNameLabel->setText(QString("一 %1 一").arg(m_currentTrack->nickname));
    }
    // The list's mark follows the track however it changed: next, previous, the track's end or
    // the media keys, also while the list is up.
    m_sheets->markTrack(m_currentTrack);
    loadCover();
}

void QLAudioPlayViewController::loadCover()
{
    const QString address = m_album ? m_album->coverUrlMiddle : QString();
    // Tracks of one album share the cover, so going from one to the next neither clears nor loads
    // it again.
    if (address == m_coverAddress)
        return;
    m_coverAddress = address;
    // Empties the disc first, so the old album's cover does not stay while the new one loads or
    // when its address is refused.
    m_albumImageView->setImage({});
    if (!AudioTrackPlayer::isAllowedAddress(QUrl(address)))
        return;
    // The size is in device pixels: at a ratio of 2, 600 by 600 are asked for, which keeps the
    // disc sharp.
    const QSize pixels = QSize(300, 300) * devicePixelRatioF();
    // The album may have changed while the image was loading; an answer for another address than
    // the current one is dropped.
    ImageLoader::load(address, pixels, this, [this, address](const QImage &image) {
        if (address == m_coverAddress)
            m_albumImageView->setImage(image);
    });
}

// Switches the page to another album at a kept place. The old track is stopped before the shared
// state is changed, and the load at the end then finds the track, the second and the history flag
// in place.
void QLAudioPlayViewController::goPlayHistoryTrack(const QLAudioHistoryModel &record)
{
    player().stopTrackPlay();
    m_album = record.album();
    state().currentAlbum = m_album;
    m_currentTrack = record.track();
    state().currentTrack = m_currentTrack;
    state().currentSecond = record.lastTime;
    refreshSubviews();
    makeZeroOfTimeLabel();
    // An empty list makes askData() load the album instead of playing directly. It is cleared in
    // place, so other holders lose the old album's tracks too.
    m_trackArray->clear();
    m_isHistory = true;
    // The sheet fills its list only when that is empty, so a kept one would go on showing the old
    // album.
    m_sheets->dropPlayList();
    state().toOpenWifi = false;
    m_pageCount = pageCountOf(m_album->includeTrackCount);
    checkAndTipUsingCellularNetwork();
}

void QLAudioPlayViewController::clickPlatList()
{
    // False means there are no tracks to show, which is the case while the album has not been
    // loaded.
    if (!m_sheets->showPlayList(*m_trackArray))
        ViewUtils::showToast(noNetworkTip);
}

void QLAudioPlayViewController::startTimer()
{
    m_sheets->showTimer();
}

QLAudioPlayListViewController *QLAudioPlayViewController::playList() const
{
    return m_sheets->playList();
}

QLAudioTimerView *QLAudioPlayViewController::timerView() const
{
    return m_sheets->timerView();
}

void QLAudioPlayViewController::refreshLockTimeView()
{
    m_controls->showTimeLeft(state().lockTimeForVC());
}

} // namespace ql
