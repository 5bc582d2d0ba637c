#include "Platform/Services/RemoteControl.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>

namespace ql {

namespace {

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
    void Raise() {}
    void Quit() {}
};

class PlayerAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(bool CanPlay READ yes)
    Q_PROPERTY(bool CanPause READ yes)
    Q_PROPERTY(bool CanControl READ yes)
    Q_PROPERTY(bool CanGoNext READ no)
    Q_PROPERTY(bool CanGoPrevious READ no)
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
        return {{"mpris:trackid", QVariant::fromValue(QDBusObjectPath("/quillane/speech"))},
                {"xesam:title", m_control->title()}};
    }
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
    RemoteControl *m_control;
};

} // namespace

RemoteControl &RemoteControl::shared()
{
    static auto *control = new RemoteControl;
    return *control;
}

RemoteControl::RemoteControl()
{
    new RootAdaptor(this);
    new PlayerAdaptor(this);
}

void RemoteControl::listen(const QObject *owner, const QString &title, Listener listener)
{
    m_owner = owner;
    m_title = title;
    m_listener = std::move(listener);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!m_isRegistered && bus.isConnected()) {
        m_isRegistered = bus.registerObject(objectPath, this, QDBusConnection::ExportAdaptors)
                         && bus.registerService(serviceName);
    }
    announce({"Metadata", "PlaybackStatus"});
}

void RemoteControl::stopListening(const QObject *owner)
{
    if (owner != m_owner)
        return;
    m_owner = nullptr;
    m_listener = {};
    m_isPlaying = false;
    if (std::exchange(m_isRegistered, false)) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterService(serviceName);
        bus.unregisterObject(objectPath);
    }
}

void RemoteControl::setPlaying(bool playing)
{
    if (std::exchange(m_isPlaying, playing) != playing)
        announce({"PlaybackStatus"});
}

void RemoteControl::receive(RemoteCommand command)
{
    if (m_listener)
        m_listener(command);
}

void RemoteControl::announce(const QStringList &changed)
{
    if (!m_isRegistered)
        return;
    const auto *player = findChild<PlayerAdaptor *>();
    QVariantMap values;
    for (const QString &name : changed)
        values.insert(name, player->property(name.toLatin1()));
    QDBusMessage signal = QDBusMessage::createSignal(objectPath, "org.freedesktop.DBus.Properties",
                                                     "PropertiesChanged");
    signal << QString(playerInterface) << values << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

} // namespace ql

#include "RemoteControl.moc"
