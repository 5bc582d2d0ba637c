#include "Audio/Player/QLAudioPlayViewController.h"

#include "Audio/Catalogue/QLAudioMainViewController.h"
#include "Audio/Kit/AudioTrackPlayer.h"
#include "Audio/PlayList/QLAudioPlayListViewController.h"
#include "Audio/Playback/AudioNotifications.h"
#include "Audio/Player/CoverViews.h"
#include "Audio/Player/PagingView.h"
#include "Audio/Player/QLAudioTimerView.h"
#include "Audio/State/QLAudioDataManager.h"
#include "Audio/State/QLAudioNetWorkManager.h"
#include "Network/Downloads/ImageLoader.h"
#include "Platform/Application/LifeCycle.h"
#include "Platform/Core/Queues.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Device/Reachability.h"
#include "Platform/Services/Analytics.h"
#include "Platform/Ui/Animator.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/NavigationController.h"
#include "Shell/Controls/ListView.h"
#include "Shell/Controls/Slider.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Extensions/Colors.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace ql {

/// The part of the track that has been fetched, as a thin line under the slider.
class CacheBar : public QWidget
{
public:
    using QWidget::QWidget;

    void setProgress(double progress)
    {
        m_progress = std::clamp(progress, 0.0, 1.0);
        update();
    }
    double progress() const { return m_progress; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF line(0, height() / 2.0 - 1, width(), 2);
        Look::fillRounded(painter, line, 1, QColor(0, 0, 0, 0x18));
        Look::fillRounded(painter, QRectF(line.left(), line.top(), line.width() * m_progress, 2), 1,
                          QColor(0, 0, 0, 0x30));
    }

private:
    double m_progress = 0;
};

namespace {

constexpr QColor textColor = colorWithRGBHex(0x333333);
constexpr int sheetMs = 300;
constexpr int sliderSteps = 1000;
/// A seek counts as reached within this many seconds of its target.
constexpr qint64 seekTolerance = 3;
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

Button *controlButton(const QString &image, const QString &description, int size, QWidget *parent)
{
    auto *button = Button::withIcon(image, description, parent);
    button->setImage(image, size);
    button->setColors(Button::State::Normal, {.foreground = textColor});
    button->setPadding({6, 6});
    return button;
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

qint64 QLAudioPlayViewController::pageCountOf(qint64 trackCount)
{
    return std::max<qint64>(1, (trackCount + pageSize - 1) / pageSize);
}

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
    m_backButton = controlButton("backitem", "返回", 22, page);
    m_backButton->onClick([this] {
        if (NavigationController *stack = navigationController())
            stack->pop();
    });
    m_albumNameLabel = new ScrollingLabel(22, textColor, page);
    m_authorNameLabel = new Label({}, 14, Look::secondaryText, page);
    m_authorNameLabel->setAlignment(Qt::AlignCenter);
    m_albumImageView = new RotatingCover(page);
    m_albumImageView->setPlaceholder("audiodefault");

    m_cacheView = new CacheBar(page);
    m_progressSlide = new Slider(page);
    m_progressSlide->setRange(0, sliderSteps);
    connect(m_progressSlide, &QAbstractSlider::sliderPressed, this, [this] { m_isSliding = true; });
    connect(m_progressSlide, &QAbstractSlider::sliderMoved, this, [this](int value) {
        if (m_currentTrack)
            refreshProgressWithSecond(
                qint64(m_currentTrack->duration * (double(value) / sliderSteps)));
    });
    connect(m_progressSlide, &QAbstractSlider::sliderReleased, this, [this] {
        m_isSliding = false;
        progressChange(double(m_progressSlide->value()) / sliderSteps);
    });
    m_startTimeLabel = new Label("00:00", 12, Look::secondaryText, page);
    m_endTimeLabel = new Label("-00:00", 12, Look::secondaryText, page);
    m_endTimeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_playListButton = controlButton("audio_list", "播放列表", 24, page);
    m_lastAlbumButton = controlButton("audio_last", "上一集", 30, page);
    m_playButton = controlButton("audio_play_big", "播放", 64, page);
    m_nextAlbumButton = controlButton("audio_next", "下一集", 30, page);
    m_timerButton = controlButton("audio_timer", "定时关闭", 24, page);
    m_timeLabel = new Label("定时关闭", 11, Look::secondaryText, page);
    m_timeLabel->setAlignment(Qt::AlignCenter);
    const QColor accent = QLAppThemeManager::shareManager().colorForButton();
    m_playButton->setColors(Button::State::Normal, {.foreground = accent});
    m_playButton->setColors(Button::State::Selected, {.foreground = accent});
    m_playButton->onClick([this] { playButton(); });
    m_lastAlbumButton->onClick([this] { lastAlbumButton(); });
    m_nextAlbumButton->onClick([this] { nextAlbumButton(); });
    m_playListButton->onClick([this] { clickPlatList(); });
    m_timerButton->onClick([this] { startTimer(); });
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
    const int side = std::max(120, std::min(int(width * 0.66), controlsTop - 90 - discTop));
    m_albumImageView->setGeometry((width - side) / 2, discTop, side, side);

    const int sliderTop = controlsTop - 70;
    m_progressSlide->setGeometry(margin, sliderTop, width - 2 * margin, 24);
    m_cacheView->setGeometry(margin + 8, sliderTop, width - 2 * margin - 16, 24);
    m_cacheView->lower();
    m_startTimeLabel->setGeometry(margin, sliderTop + 26, 80, 16);
    m_endTimeLabel->setGeometry(width - margin - 80, sliderTop + 26, 80, 16);

    const int middle = controlsTop + 40;
    const int step = std::min(80, (width - 2 * margin) / 5);
    const auto place = [&](QWidget *button, int offset, int size) {
        button->setGeometry(width / 2 + offset * step - size / 2, middle - size / 2, size, size);
    };
    place(m_playButton, 0, 76);
    place(m_lastAlbumButton, -1, 48);
    place(m_nextAlbumButton, 1, 48);
    place(m_playListButton, -2, 44);
    place(m_timerButton, 2, 44);
    m_timeLabel->setGeometry(m_timerButton->x() - 20, m_timerButton->geometry().bottom(), 84, 16);

    if (m_playList)
        m_playList->setGeometry(sheetRect(m_playList->height()));
    if (m_clearView)
        m_clearView->setGeometry(view()->rect().translated(0, m_clearView->y() > 0 ? height : 0));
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

void QLAudioPlayViewController::observeState()
{
    QLAudioDataManager &audio = state();
    connect(&audio, &QLAudioDataManager::percentNumberChanged, this,
            &QLAudioPlayViewController::percentChanged);
    connect(&audio, &QLAudioDataManager::currentSecondNunberChanged, this,
            &QLAudioPlayViewController::secondChanged);
    connect(&audio, &QLAudioDataManager::cacheProcessChanged, this,
            [this](double fraction) { m_cacheView->setProgress(fraction); });
    connect(&audio, &QLAudioDataManager::lockTimeForVCChanged, this,
            &QLAudioPlayViewController::refreshLockTimeView);
}

void QLAudioPlayViewController::followNotifications()
{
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
        m_hasListEnd = true;
        makeZeroOfTimeLabel();
    });
    NotificationCenter::observe(kAudioTrackErrorNotification, this, [this] {
        setPlaying(false);
        m_albumImageView->pauseAnimation();
        ViewUtils::showToast("播放出错,重试一次吧!");
    });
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
        m_openWifiSuccess = true;
        askData();
    });
}

void QLAudioPlayViewController::showGuidePage()
{
    if (UserDefaults::value(guideKey).toBool())
        return;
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
        const qsizetype at = stack->screens().indexOf(container);
        Screen *below = at > 0   ? stack->screens().at(at - 1)
                        : at < 0 ? stack->topScreen()
                                 : nullptr;
        backToZone = dynamic_cast<QLAudioMainViewController *>(below) != nullptr;
    }
    state().isShowPlayer = backToZone;
}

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
    for (qint64 page = 1; page <= m_pageCount; ++page) {
        QLAudioNetWorkManager::defaultManager().requestAlbumDateWithIdPageCountCompletionBlock(
            m_album->albumId, page, pageSize, this,
            [this, load, page](const AudioTrackList &tracks, const NetworkError &error) {
                if (load != m_load)
                    return;
                if (!error) {
                    pageArrived(load, page, tracks);
                } else if (canRepeateRequest()) {
                    requestAlbumDate();
                } else {
                    ViewUtils::showToast(noNetworkTip);
                }
            });
    }
}

bool QLAudioPlayViewController::canRepeateRequest()
{
    if (m_errorTimes >= 2)
        return false;
    ++m_errorTimes;
    return true;
}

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
    std::ranges::stable_sort(tracks, {},
                             [](const AudioTrackPtr &track) { return track->orderNum; });
    *m_trackArray = tracks;
    state().setTrackArray(m_trackArray);
    if (tracks.isEmpty()) {
        ViewUtils::showToast("这张专辑还没有音频");
        return;
    }
    const bool fromHistory = std::exchange(m_isHistory, false);
    if (!fromHistory && (!m_currentTrack || m_currentTrack->trackId == 0))
        m_currentTrack = tracks.first();
    refreshSubviews();
    qint64 resumeAt = fromHistory ? state().currentSecond : 0;
    // The cover stands until the player reports that the track starts.
    m_albumImageView->startAnimation();
    m_albumImageView->pauseAnimation();
    playCurrentTrack();
    // A track that was heard to its end begins again.
    if (resumeAt >= m_currentTrack->duration - 1)
        resumeAt = 0;
    if (resumeAt > 0)
        player().seekToTime(double(resumeAt));
}

void QLAudioPlayViewController::playCurrentTrack()
{
    if (m_trackArray->isEmpty())
        return;
    player().setPlayMode(AudioPlayMode::InOrder);
    player().setTrackPlayMode(AudioTrackPlayMode::AlbumTracks);
    const auto found = std::ranges::find_if(*m_trackArray, [this](const AudioTrackPtr &track) {
        return m_currentTrack && track->trackId == m_currentTrack->trackId;
    });
    // A track that the album no longer has gives way to its first.
    m_currentTrack = found != m_trackArray->end() ? *found : m_trackArray->first();
    state().currentTrack = m_currentTrack;
    player().playWithTrackPlaylist(m_currentTrack, *m_trackArray);
}

void QLAudioPlayViewController::playDirectly()
{
    refreshSubviews();
    player().seekToTime(double(state().currentSecond));
    refreshProgressWithSecond(state().currentSecond);
    if (m_currentTrack && m_currentTrack->duration > 0)
        m_progressSlide->setValue(
            int(sliderSteps * state().currentSecond / m_currentTrack->duration));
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
    m_playButton->setSelected(playing);
    m_playButton->setImage(playing ? "audio_pause_big" : "audio_play_big", 64);
    m_playButton->setAccessibleName(playing ? "暂停" : "播放");
}

void QLAudioPlayViewController::playButton()
{
    if (m_trackArray->isEmpty())
        return;
    if (m_playButton->isSelected()) {
        player().pauseTrackPlay();
        return;
    }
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

void QLAudioPlayViewController::progressChange(double value)
{
    const AudioTrackPtr track = player().currentTrack();
    if (!track)
        return;
    const float target = float(track->duration) * float(value);
    player().seekToTime(double(target));
    refreshProgressWithSecond(qint64(target));
    if (m_lastNumber < target) {
        m_seekSecond = qint64(target);
        m_seekPercent = value;
    } else {
        m_seekPercent = -value;
        m_seekSecond = -qint64(target);
    }
}

void QLAudioPlayViewController::percentChanged(double fraction)
{
    if (m_isSliding)
        return;
    const bool forward = m_seekSecond > 0 && m_seekPercent > 0;
    const bool backward = m_seekSecond < 0 && m_seekPercent < 0;
    if (forward || backward) {
        if ((forward && fraction < m_seekPercent) || (backward && fraction > -m_seekPercent))
            return;
        m_seekSecond = 0;
        m_seekPercent = 0;
    }
    m_progressSlide->setValue(int(std::lround(fraction * sliderSteps)));
}

void QLAudioPlayViewController::secondChanged(quint64 reported)
{
    const auto second = qint64(reported);
    if (m_seekSecond > 0 && m_seekPercent > 0) {
        if (m_seekSecond > second + seekTolerance)
            player().seekToTime(double(m_seekSecond));
        else
            refreshProgressWithSecond(second);
    } else if (m_seekSecond < 0 && m_seekPercent < 0) {
        if (-m_seekSecond < second - seekTolerance)
            player().seekToTime(double(-m_seekSecond));
        else
            refreshProgressWithSecond(second);
    } else if (!m_isSliding) {
        refreshProgressWithSecond(second);
    }
    m_lastNumber = double(second);
}

void QLAudioPlayViewController::refreshProgressWithSecond(qint64 second)
{
    m_startTimeLabel->setText(TimeFormatFromSeconds(second));
    const qint64 duration = m_currentTrack ? m_currentTrack->duration : 0;
    m_endTimeLabel->setText("-" + TimeFormatFromSeconds(std::max<qint64>(0, duration - second)));
}

void QLAudioPlayViewController::makeZeroOfTimeLabel()
{
    m_startTimeLabel->setText("00:00");
    m_endTimeLabel->setText("00:00");
    m_progressSlide->setValue(0);
}

void QLAudioPlayViewController::refreshSubviews()
{
    if (m_currentTrack) {
        m_albumNameLabel->setText(m_currentTrack->trackTitle);
        if (!m_currentTrack->nickname.isEmpty())
            m_authorNameLabel->setText(QString("一 %1 一").arg(m_currentTrack->nickname));
    }
    // The list's mark follows the track however it changed: next, previous, the track's end or
    // the media keys, also while the list is up.
    if (m_playList)
        m_playList->changeSelectedTrack(m_currentTrack);
    loadCover();
}

void QLAudioPlayViewController::loadCover()
{
    const QString address = m_album ? m_album->coverUrlMiddle : QString();
    if (address == m_coverAddress)
        return;
    m_coverAddress = address;
    m_albumImageView->setImage({});
    if (!AudioTrackPlayer::isAllowedAddress(QUrl(address)))
        return;
    const QSize pixels = QSize(300, 300) * devicePixelRatioF();
    ImageLoader::load(address, pixels, this, [this, address](const QImage &image) {
        if (address == m_coverAddress)
            m_albumImageView->setImage(image);
    });
}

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
    m_trackArray->clear();
    m_isHistory = true;
    delete m_playList;
    m_playList = nullptr;
    delete m_clearView;
    m_clearView = nullptr;
    state().toOpenWifi = false;
    m_pageCount = pageCountOf(m_album->includeTrackCount);
    checkAndTipUsingCellularNetwork();
}

QRect QLAudioPlayViewController::sheetRect(int height) const
{
    return {0, view()->height() - height, view()->width(), height};
}

void QLAudioPlayViewController::slideSheet(Animator &animator, QWidget *sheet, QWidget *clear,
                                           int height, bool shows)
{
    const QRect hidden(0, view()->height(), view()->width(), height);
    const QRect shown = sheetRect(height);
    const QRect from = sheet->geometry().height() == height ? sheet->geometry() : hidden;
    const QRect to = shows ? shown : hidden;
    clear->setGeometry(shows ? view()->rect() : view()->rect().translated(0, view()->height()));
    // Made after the page was shown, so it stays hidden, and lets taps through, until shown.
    clear->show();
    clear->raise();
    sheet->raise();
    sheet->show();
    animator.run(sheetMs, [sheet, from, to](double progress) {
        sheet->setGeometry(interpolate(QRectF(from), QRectF(to), progress).toRect());
    });
}

void QLAudioPlayViewController::clickPlatList()
{
    if (!m_playList) {
        m_clearView = new QWidget(view());
        new TapGesture(m_clearView, [this](QPointF) { clickClearView(); });
        m_playList = new QLAudioPlayListViewController(view());
        m_playList->refreshDateWithArray(*m_trackArray);
        m_playList->setGeometry(0, view()->height(), view()->width(), 0);
        m_playList->goPlayTrack = [this](const AudioTrackPtr &track) {
            m_cacheView->setProgress(0);
            m_currentTrack = track;
            clickClearView();
            m_albumImageView->startAnimation();
            refreshSubviews();
            QTimer::singleShot(0, this, [this] { playCurrentTrack(); });
        };
        m_playList->changePlayOrder = [this](const AudioTrackList &tracks) {
            if (tracks.isEmpty())
                return;
            *m_trackArray = tracks;
            // The track plays on, and the next one is the next of the new order.
            player().updatePlaylist(*m_trackArray);
        };
    }
    if (m_playList->dateArray().isEmpty() && !m_trackArray->isEmpty())
        m_playList->refreshDateWithArray(*m_trackArray);
    if (m_playList->dateArray().isEmpty()) {
        ViewUtils::showToast(noNetworkTip);
        return;
    }
    const int height =
        QLAudioPlayListViewController::listHeight(m_trackArray->size(), view()->height());
    m_playList->changeSelectedTrack(m_currentTrack);
    m_playList->resize(view()->width(), height);
    slideSheet(m_playListAnimator, m_playList, m_clearView, height, true);
    if (m_currentTrack)
        m_playList->tableView()->scrollToRow(m_playList->currentIndex());
    if (m_pager)
        m_pager->setScrollEnabled(false);
}

void QLAudioPlayViewController::clickClearView()
{
    if (m_pager)
        m_pager->setScrollEnabled(true);
    if (m_playList)
        slideSheet(m_playListAnimator, m_playList, m_clearView, m_playList->height(), false);
}

void QLAudioPlayViewController::startTimer()
{
    Analytics::event("audio_timer");
    if (!m_timerView) {
        m_clearViewForTimer = new QWidget(view());
        new TapGesture(m_clearViewForTimer, [this](QPointF) { closeTimer(); });
        m_timerView = new QLAudioTimerView(view());
        m_timerView->setGeometry(0, view()->height(), view()->width(),
                                 QLAudioTimerView::sheetHeight);
        m_timerView->clickTimer = [this](int row) { clickTimer(row); };
    }
    m_timerView->changeSelectedIndex(int(state().selectedTimeIndex));
    slideSheet(m_timerAnimator, m_timerView, m_clearViewForTimer, QLAudioTimerView::sheetHeight,
               true);
}

void QLAudioPlayViewController::clickTimer(int row)
{
    QLAudioDataManager &audio = state();
    if (row >= QLAudioTimerView::closeRow) {
        closeTimer();
        return;
    }
    const auto option = SleepTimerOption(row);
    if (option == SleepTimerOption::Off
        || (option == SleepTimerOption::AfterThisTrack
            && (!m_currentTrack || m_currentTrack->trackId == 0))) {
        // Without a track to wait for, there is nothing to stop after.
        audio.turnSleepTimerOff();
        m_timerView->changeSelectedIndex(0);
        return;
    }
    if (option == SleepTimerOption::AfterThisTrack) {
        audio.turnSleepTimerOff();
        audio.lockTrackID = m_currentTrack->trackId;
    } else {
        audio.lockTrackID = sleepTimerCountdownTrackId;
        audio.setLockTimeForVC(qint64(sleepTimerMinutes.at(size_t(row))) * 60);
        audio.startRefreshClock();
    }
    audio.selectedTimeIndex = option;
}

void QLAudioPlayViewController::closeTimer()
{
    if (m_timerView)
        slideSheet(m_timerAnimator, m_timerView, m_clearViewForTimer, QLAudioTimerView::sheetHeight,
                   false);
}

void QLAudioPlayViewController::refreshLockTimeView()
{
    const qint64 left = state().lockTimeForVC();
    m_timeLabel->setText(left < 1 ? QString("定时关闭") : "-" + TimeFormatFromSeconds(left));
}

} // namespace ql
