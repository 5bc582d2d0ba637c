#pragma once

#include "Audio/Kit/AudioRecords.h"

#include <QObject>

#include <functional>

namespace ql {

/// How a fill of albums ended without albums.
enum class AlbumFillEnd {
    /// A request failed once the screen's retries were used up: the network is the likely cause.
    Failed,
    /// The attempts of this fill are used up, for answers that held too few usable albums.
    Exhausted,
};

/// Gathers albums of one tab and sort dimension from random tags and pages until enough are
/// usable, then draws the wanted number of them. The titles drawn count as shown on the tab.
/// Each fill makes a bounded number of requests, and answers of a fill that has been replaced
/// are dropped.
class AlbumFill : public QObject
{
public:
    struct Setup
    {
        int tab = 0;
        AlbumSortDimension dimension = AlbumSortDimension::Newest;
        qsizetype wanted = 3;
        /// The tag of the next request.
        std::function<QString()> drawTag;
        /// Asked after a failed request; the screen counts its retries.
        std::function<bool()> mayRetry;
    };

    /// A fill asks for at most this many pages before it gives up.
    static constexpr int maxAttempts = 8;
    /// Albums asked for in one request.
    static constexpr int pageSize = 25;

    AlbumFill(Setup setup, QObject *parent);

    /// Starts a new fill, which replaces the one under way.
    void start();
    bool isRunning() const { return m_isRunning; }

    std::function<void(const QList<AudioAlbumPtr> &albums)> onFilled;
    std::function<void(AlbumFillEnd end)> onGaveUp;

private:
    void request();
    void received(const QList<AudioAlbumPtr> &albums);
    void end(AlbumFillEnd reason);

    Setup m_setup;
    QList<AudioAlbumPtr> m_gathered;
    int m_attempts = 0;
    int m_generation = 0;
    bool m_isRunning = false;
};

/// The tag at a random place of the list; with `avoid` set and more than one tag, never `avoid`.
QString randomTag(const QStringList &tags, const QString &avoid);

} // namespace ql
