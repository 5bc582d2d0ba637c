#pragma once

#include <QObject>

#include <functional>

namespace ql {

enum class RemoteCommand { Play, Pause, PlayPause, Stop, Next, Previous };

/// The media keys and the desktop's player controls, over D-Bus. While someone listens the
/// application is offered as a player under its own name; without a session bus nothing happens.
class RemoteControl : public QObject
{
public:
    static RemoteControl &shared();

    using Listener = std::function<void(RemoteCommand)>;

    /// Replaces the one who listens; the title is what the desktop shows as playing.
    void listen(const QObject *owner, const QString &title, Listener listener);
    /// Only the owner who listens can stop.
    void stopListening(const QObject *owner);
    void setPlaying(bool playing);

    bool isPlaying() const { return m_isPlaying; }
    QString title() const { return m_title; }
    /// As the desktop sent it.
    void receive(RemoteCommand command);

private:
    RemoteControl();
    void announce(const QStringList &changed);

    const QObject *m_owner = nullptr;
    Listener m_listener;
    QString m_title;
    bool m_isPlaying = false;
    bool m_isRegistered = false;
};

} // namespace ql
