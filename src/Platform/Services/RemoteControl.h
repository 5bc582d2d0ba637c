#pragma once

#include <QObject>

#include <functional>

namespace ql {

enum class RemoteCommand { Play, Pause, PlayPause, Stop, Next, Previous };

/// What the desktop shows of the one who has the media keys.
struct NowPlaying
{
    /// What the desktop tells one item from another by; empty for an item of its own.
    QString itemId;
    QString title;
    QString artist;
    qint64 lengthSeconds = 0;
    /// An http(s) address of the picture, or empty.
    QString artUrl;
    qint64 positionSeconds = 0;
    bool isPlaying = false;
    bool canGoNext = false;
    bool canGoPrevious = false;
};

/// The media keys and the desktop's player controls, over D-Bus. Several of the application's
/// voices may listen; the latest has the keys, and when it stops listening the one before it has
/// them back, with what it last showed. While someone listens the application is offered as a
/// player under its own name; without a session bus nothing happens.
class RemoteControl : public QObject
{
public:
    static RemoteControl &shared();

    using Listener = std::function<void(RemoteCommand)>;

    /// Gives the keys to `owner`; the title is what the desktop shows as playing.
    void listen(const QObject *owner, const QString &title, Listener listener);
    /// Takes `owner` off the list. A listener that is gone is taken off by itself.
    void stopListening(const QObject *owner);

    // What an owner shows. It is kept while another has the keys, and shown when they come back.
    void setPlaying(const QObject *owner, bool playing);
    void setNowPlaying(const QObject *owner, const NowPlaying &nowPlaying);
    void setPosition(const QObject *owner, qint64 seconds);

    /// Whoever has the keys, if anyone.
    const QObject *owner() const;
    NowPlaying nowPlaying() const;
    /// The object path by which the desktop knows the item: one for each `itemId`.
    static QString itemPathOf(const NowPlaying &playing);
    bool isPlaying() const { return nowPlaying().isPlaying; }
    QString title() const { return nowPlaying().title; }

    /// As the desktop sent it.
    void receive(RemoteCommand command);

private:
    struct Entry
    {
        const QObject *owner = nullptr;
        Listener listener;
        NowPlaying nowPlaying;
        QMetaObject::Connection gone;
    };

    RemoteControl();
    Entry *entryOf(const QObject *owner);
    void update(const QObject *owner, const std::function<void(NowPlaying &)> &change,
                const QStringList &changed);
    void registerOnBus();
    void unregisterFromBus();
    void announce(const QStringList &changed);

    /// The last has the keys.
    QList<Entry> m_entries;
    bool m_isRegistered = false;
};

} // namespace ql
