/*
 * Shares the toast between refusals and news of added books. Both public functions go to one
 * Board, whose timer runs for the lifetime of a refusal's toast. Until it ends, further refusals
 * are merged into the text and news is held back.
 */
#include "LocalBooks/Import/ImportToasts.h"

#include "Shell/Dialogs/ViewUtils.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>

namespace ql::ImportToasts {

namespace {

struct Refusal
{
    QString fileName;
    QString text;
};

/// The files of each text together, in the order of their first refusal: "a.umd、b.qeb：格式错误".
QString describe(const QList<Refusal> &refusals)
{
    // The two lists run in parallel: names[i] holds the files refused with texts[i]. Refusals a:X,
    // b:Y, c:X give "a、c：X；b：Y".
    QStringList texts;
    QList<QStringList> names;
    for (const Refusal &refusal : refusals) {
        qsizetype group = texts.indexOf(refusal.text);
        if (group < 0) {
            group = texts.size();
            texts.append(refusal.text);
            names.append(QStringList());
        }
        names[group].append(refusal.fileName);
    }
    QStringList parts;
    for (qsizetype group = 0; group < texts.size(); ++group)
        parts.append(names[group].join("、") + "：" + texts[group]);
    return parts.join("；");
}

class Board : public QObject
{
public:
    static Board &shared()
    {
        // The board is a child of qApp, which deletes it, so its first use has to come after the
        // application object is made.
        static auto *board = new Board;
        return *board;
    }

    void refuse(const Refusal &refusal)
    {
        // A stopped timer means the last refusals have had their time, so this one starts a new
        // list.
        if (!m_hold.isActive())
            m_shown.clear();
        m_shown.append(refusal);
        ViewUtils::showToast(describe(m_shown));
        // Starting a running timer begins its interval again, so a further refusal also prolongs
        // the wait of the news.
        m_hold.start();
    }

    void tell(const QString &news)
    {
        // One piece of news waits at a time, and a later one takes its place.
        if (m_hold.isActive())
            m_waitingNews = news;
        else
            ViewUtils::showToast(news);
    }

private:
    Board()
        : QObject(qApp)
    {
        m_hold.setSingleShot(true);
        // A coarse timer may fire some percent early, while the refusal is still on show.
        m_hold.setTimerType(Qt::PreciseTimer);
        m_hold.setInterval(ViewUtils::toastLifetimeMs);
        m_hold.callOnTimeout(this, [this] {
            // The exchange empties the waiting news, so the end of the next hold does not repeat
            // it.
            if (!m_waitingNews.isEmpty())
                ViewUtils::showToast(std::exchange(m_waitingNews, {}));
        });
    }

    QList<Refusal> m_shown;
    QString m_waitingNews;
    QTimer m_hold;
};

} // namespace

void showRefusal(const QString &fileName, const QString &text)
{
    Board::shared().refuse({fileName, text});
}

void showBookAdded(const QString &bookName)
{
    Board::shared().tell(bookName + "已添加到书架");
}

} // namespace ql::ImportToasts
