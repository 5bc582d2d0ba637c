/*
 * Requests random pages of albums until enough pass the filter, then draws from them. Each answer
 * leads to a further request or to one of the two callbacks, and the generation number ties an
 * answer to its fill.
 */
#include "Audio/Catalogue/AlbumFill.h"

#include "Audio/State/QLAudioDataManager.h"
#include "Audio/State/QLAudioNetWorkManager.h"

#include <QRandomGenerator>

namespace ql {

namespace {

/// The service's album lists have this many pages for each tag.
constexpr quint32 pagesOfTag = 3;

} // namespace

QString randomTag(const QStringList &tags, const QString &avoid)
{
    // An empty list has no valid index to draw.
    if (tags.isEmpty())
        return {};
    QString tag;
    // With tags A and B and avoid A, it draws until B comes; a lone A is returned anyway.
    do {
        tag = tags.at(qsizetype(QRandomGenerator::global()->bounded(quint32(tags.size()))));
    } while (tags.size() > 1 && tag == avoid);
    return tag;
}

AlbumFill::AlbumFill(Setup setup, QObject *parent)
    : QObject(parent)
    , m_setup(std::move(setup))
{}

void AlbumFill::start()
{
    // Answers still on their way carry the old number and are dropped.
    ++m_generation;
    m_gathered.clear();
    m_attempts = 0;
    m_isRunning = true;
    request();
}

void AlbumFill::request()
{
    ++m_attempts;
    // bounded(3) gives 0 to 2, so the page is 1 to 3.
    const int page = int(QRandomGenerator::global()->bounded(pagesOfTag)) + 1;
    QLAudioNetWorkManager::defaultManager()
        .requestListWithCategoryTagCategoryTypeCountPageCompletionBlock(
            m_setup.drawTag(), m_setup.dimension, pageSize, page, this,
            [this, generation = m_generation](const QList<AudioAlbumPtr> &albums,
                                              const NetworkError &error) {
                if (generation != m_generation || !m_isRunning)
                    return;
                if (!error) {
                    received(albums);
                } else if (m_setup.mayRetry()) {
                    request();
                } else {
                    end(AlbumFillEnd::Failed);
                }
            });
}

void AlbumFill::received(const QList<AudioAlbumPtr> &albums)
{
    QLAudioDataManager &state = QLAudioDataManager::defaultManager();
    m_gathered.append(albums);
    // The whole collection is filtered again: 2 usable albums kept plus 25 new ones make 27 to
    // check.
    const QList<AudioAlbumPtr> usable = state.shieldAlbumForArrayInPage(m_gathered, m_setup.tab);
    if (usable.size() < m_setup.wanted) {
        m_gathered = usable;
        if (m_attempts >= maxAttempts)
            end(AlbumFillEnd::Exhausted);
        else
            request();
        return;
    }
    // State is reset before the callback, so onFilled may call start() at once; end() does the
    // same.
    m_isRunning = false;
    m_gathered.clear();
    const QList<AudioAlbumPtr> drawn =
        state.randomAlbumArrayFromSourceArrayPageLimtedCount(usable, m_setup.tab, m_setup.wanted);
    if (onFilled)
        onFilled(drawn);
}

void AlbumFill::end(AlbumFillEnd reason)
{
    m_isRunning = false;
    m_gathered.clear();
    if (onGaveUp)
        onGaveUp(reason);
}

} // namespace ql
