/*
 * Shows the application to the desktop as an MPRIS media player on the session bus and lets
 * several owners take turns at the media keys. The owners' entries form a stack: the last to
 * listen is shown and gets the commands, and when it leaves, the one beneath returns with its own
 * state. The adaptors hold no state and read the top entry when asked. The player is registered
 * when an owner listens and withdrawn when the last one has left.
 */
#include "Platform/Services/RemoteControl.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>

namespace ql {

namespace {

// MPRIS fixes this path and the beginning of the service name; desktops find players by them.
constexpr auto objectPath = "/org/mpris/MediaPlayer2";
constexpr auto serviceName = "org.mpris.MediaPlayer2.quillane";
constexpr auto playerInterface = "org.mpris.MediaPlayer2.Player";

/// The player's name, as the desktop lists it.
class RootAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ no)
    Q_PROPERTY(bool CanRaise READ no)
    Q_PROPERTY(bool HasTrackList READ no)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QStringList SupportedUriSchemes READ none)
    Q_PROPERTY(QStringList SupportedMimeTypes READ none)

public:
    explicit RootAdaptor(QObject *parent)
        : QDBusAbstractAdaptor(parent)
    {}

    bool no() const { return false; }
    QString identity() const { return "墨屿小说"; }
    QStringList none() const { return {}; }

public slots:
    // The interface demands both methods, but CanRaise and CanQuit are false, so they do nothing.
    void Raise() {}
    void Quit() {}
};

// Answers the desktop from the top entry and turns its calls into RemoteCommands. announce() reads
// these properties by name, so the names in its callers' lists must match the declarations here.
class PlayerAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanPlay READ yes)
    Q_PROPERTY(bool CanPause READ yes)
    Q_PROPERTY(bool CanControl READ yes)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanSeek READ no)
    Q_PROPERTY(double Rate READ rate)

public:
    explicit PlayerAdaptor(RemoteControl *control)
        : QDBusAbstractAdaptor(control)
        , m_control(control)
    {}

    QString playbackStatus() const { return m_control->isPlaying() ? "Playing" : "Paused"; }
    QVariantMap metadata() const
    {
        const NowPlaying playing = m_control->nowPlaying();
        // The id must travel as a D-Bus object path and not as a string, hence the wrapping. The
        // members added below are left out when they are unknown.
        QVariantMap values{{"mpris:trackid", QVariant::fromValue(QDBusObjectPath(
                                                 RemoteControl::itemPathOf(playing)))},
                           {"xesam:title", playing.title}};
        if (!playing.artist.isEmpty())
            values.insert("xesam:artist", QStringList{playing.artist});
        // MPRIS counts in microseconds. The cast comes before the product, since an hour makes
        // 3600000000, more than a signed 32-bit number holds.
        if (playing.lengthSeconds > 0)
            values.insert("mpris:length", qlonglong(playing.lengthSeconds) * microsPerSecond);
        if (!playing.artUrl.isEmpty())
            values.insert("mpris:artUrl", playing.artUrl);
        return values;
    }
    qlonglong position() const
    {
        return qlonglong(m_control->nowPlaying().positionSeconds) * microsPerSecond;
    }
    bool canGoNext() const { return m_control->nowPlaying().canGoNext; }
    bool canGoPrevious() const { return m_control->nowPlaying().canGoPrevious; }
    bool yes() const { return true; }
    bool no() const { return false; }
    double rate() const { return 1; }

public slots:
    void Play() { m_control->receive(RemoteCommand::Play); }
    void Pause() { m_control->receive(RemoteCommand::Pause); }
    void PlayPause() { m_control->receive(RemoteCommand::PlayPause); }
    void Stop() { m_control->receive(RemoteCommand::Stop); }
    void Next() { m_control->receive(RemoteCommand::Next); }
    void Previous() { m_control->receive(RemoteCommand::Previous); }

private:
    static constexpr qlonglong microsPerSecond = 1000000;

    RemoteControl *m_control;
};

} // namespace

// Gives the item's id as a valid object path: "ch-12.3" becomes "/quillane/track/ch_12_3". Without
// an id it is the bare path, since an element may not be empty.
QString RemoteControl::itemPathOf(const NowPlaying &playing)
{
    const QString path = "/quillane/track";
    if (playing.itemId.isEmpty())
        return path;
    // An object path takes letters, digits and underscores.
    QString element = playing.itemId;
    for (QChar &c : element) {
        // isLetterOrNumber() accepts letters of any script, so the ASCII bound is needed as well.
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != '_')
            c = '_';
    }
    return path + '/' + element;
}

RemoteControl &RemoteControl::shared()
{
    // Never deleted, so it takes no part in the destruction of statics at exit.
    static auto *control = new RemoteControl;
    return *control;
}

RemoteControl::RemoteControl()
{
    // Adaptors are exported because they are children of the registered object, so both must exist
    // before registerOnBus() runs. The parent owns them.
    new RootAdaptor(this);
    new PlayerAdaptor(this);
}

// The pointer leads into m_entries and holds only until an entry is added or removed.
RemoteControl::Entry *RemoteControl::entryOf(const QObject *owner)
{
    const auto found = std::ranges::find_if(
        m_entries, [owner](const Entry &entry) { return entry.owner == owner; });
    return found == m_entries.end() ? nullptr : &*found;
}

const QObject *RemoteControl::owner() const
{
    return m_entries.isEmpty() ? nullptr : m_entries.last().owner;
}

NowPlaying RemoteControl::nowPlaying() const
{
    return m_entries.isEmpty() ? NowPlaying() : m_entries.last().nowPlaying;
}

// Puts the owner on top. One that listens again keeps its earlier state, apart from the title and
// the listener, and moves up from wherever it was.
void RemoteControl::listen(const QObject *owner, const QString &title, Listener listener)
{
    Entry entry;
    if (Entry *earlier = entryOf(owner)) {
        // Copied first, because stopListening() removes the entry that `earlier` points to.
        entry = *earlier;
        stopListening(owner);
    }
    entry.owner = owner;
    entry.listener = std::move(listener);
    entry.nowPlaying.title = title;
    // An owner that is deleted without a word leaves the stack too. By then its pointer serves
    // only for comparison.
    entry.gone = connect(owner, &QObject::destroyed, this, [this, owner] { stopListening(owner); });
    m_entries.append(entry);
    // Registered before the announcement, which is skipped while the player is not on the bus.
    registerOnBus();
    announce({"Metadata", "PlaybackStatus", "CanGoNext", "CanGoPrevious"});
}

void RemoteControl::stopListening(const QObject *owner)
{
    const qsizetype index =
        std::ranges::find_if(m_entries,
                             [owner](const Entry &entry) { return entry.owner == owner; })
        - m_entries.begin();
    if (index >= m_entries.size())
        return;
    // Otherwise an owner that listens again would gather one more connection each time.
    disconnect(m_entries.at(index).gone);
    // Worked out before the removal changes the size. Only the last entry was on show, so the loss
    // of another needs no announcement.
    const bool hadTheKeys = index == m_entries.size() - 1;
    m_entries.removeAt(index);
    if (m_entries.isEmpty())
        unregisterFromBus();
    else if (hadTheKeys)
        announce({"Metadata", "PlaybackStatus", "CanGoNext", "CanGoPrevious"});
}

void RemoteControl::update(const QObject *owner, const std::function<void(NowPlaying &)> &change,
                           const QStringList &changed)
{
    Entry *entry = entryOf(owner);
    if (!entry)
        return;
    // Recorded even for an owner that is not on top, so that its state is right when it comes
    // back. Only the top owner's changes are announced.
    change(entry->nowPlaying);
    if (owner == this->owner())
        announce(changed);
}

void RemoteControl::setPlaying(const QObject *owner, bool playing)
{
    update(owner, [playing](NowPlaying &shown) { shown.isPlaying = playing; }, {"PlaybackStatus"});
}

// Replaces the whole record, so the playing state and the position must be filled in as well.
void RemoteControl::setNowPlaying(const QObject *owner, const NowPlaying &nowPlaying)
{
    update(owner, [&](NowPlaying &shown) { shown = nowPlaying; },
           {"Metadata", "PlaybackStatus", "CanGoNext", "CanGoPrevious"});
}

void RemoteControl::setPosition(const QObject *owner, qint64 seconds)
{
    // Position is not announced: the desktop asks for it, and reckons it meanwhile.
    update(owner, [seconds](NowPlaying &shown) { shown.positionSeconds = seconds; }, {});
}

// Only passes the command on. What the bus shows changes when the listener calls setPlaying() or
// setNowPlaying() in its turn.
void RemoteControl::receive(RemoteCommand command)
{
    if (m_entries.isEmpty())
        return;
    // The listener may stop listening while it runs.
    const Listener listener = m_entries.last().listener;
    if (listener)
        listener(command);
}

void RemoteControl::registerOnBus()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!m_isRegistered && bus.isConnected()) {
        // The object goes first: once the name appears, the desktop may ask for properties at
        // once.
        m_isRegistered = bus.registerObject(objectPath, this, QDBusConnection::ExportAdaptors)
                         && bus.registerService(serviceName);
    }
}

void RemoteControl::unregisterFromBus()
{
    // Clears the flag and tests its old value in one step, so a call without a registration does
    // nothing. The name is withdrawn before the object behind it.
    if (std::exchange(m_isRegistered, false)) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterService(serviceName);
        bus.unregisterObject(objectPath);
    }
}

// Sends PropertiesChanged with the values the adaptor gives at this moment, so the entries must be
// changed before the call. An empty list, as from setPosition(), sends nothing.
void RemoteControl::announce(const QStringList &changed)
{
    if (!m_isRegistered || changed.isEmpty())
        return;
    const auto *player = findChild<PlayerAdaptor *>();
    QVariantMap values;
    for (const QString &name : changed)
        values.insert(name, player->property(name.toLatin1()));
    QDBusMessage signal = QDBusMessage::createSignal(objectPath, "org.freedesktop.DBus.Properties",
                                                     "PropertiesChanged");
    // The last argument names properties that changed without their new values; it is empty
    // because the values are sent along.
    signal << QString(playerInterface) << values << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

} // namespace ql

#include "RemoteControl.moc"
