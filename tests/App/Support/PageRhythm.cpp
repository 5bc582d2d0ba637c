/*
 * Taps one spot of the window at a steady beat while the test server holds back chosen answers, so
 * that taps can land just as a screen changes. A rhythm travels through Qt's test data table,
 * written by addRhythmRows and read back by fetchRhythm under the same column names. The timers of
 * tapInRhythm fire during the waits between its taps, so the beat and the late answer share one
 * thread.
 */
#include "App/Support/PageRhythm.h"

#include "Platform/Ui/GestureDispatcher.h"
#include "ServerSupport/TestServer.h"
#include "Support/Ui.h"

#include <QAbstractButton>
#include <QTest>
#include <QTimer>

#include <numeric>

namespace ql::test {

namespace {

/// How long a finger rests.
constexpr int tapMs = 60;
/// Enough for any screen that the taps bring.
constexpr int mostTaps = 30;

} // namespace

void addRhythmRows(const QList<PageRhythm> &rhythms)
{
    QTest::addColumn<int>("apartMs");
    QTest::addColumn<int>("answerMs");
    for (const PageRhythm &rhythm : rhythms) {
        const QString late = rhythm.answerMs == 0
                                 ? QString("answer at once")
                                 : QString("answer held %1 s").arg(rhythm.answerMs / 1000.0);
        QTest::addRow("%s s apart, %s", qPrintable(QString::number(rhythm.apartMs / 1000.0)),
                      qPrintable(late))
            << rhythm.apartMs << rhythm.answerMs;
    }
}

PageRhythm fetchRhythm()
{
    // Works only in a test function whose data came from addRhythmRows, as the names and the int
    // type must match its columns.
    return {.apartMs = *static_cast<int *>(QTest::qData("apartMs", qMetaTypeId<int>())),
            .answerMs = *static_cast<int *>(QTest::qData("answerMs", qMetaTypeId<int>()))};
}

bool tapInRhythm(TestServer &server, const QStringList &late, LateFrom lateFrom, QPoint place,
                 PageRhythm rhythm, int tapsAfter, const std::function<bool()> &hasCome)
{
    const auto asked = [&] {
        return std::accumulate(
            late.begin(), late.end(), qsizetype(0),
            [&](qsizetype sum, const QString &name) { return sum + server.requests(name).size(); });
    };
    const auto release = [&] {
        for (const QString &name : late)
            server.releaseAnswers(name);
    };
    if (rhythm.answerMs > 0) {
        for (const QString &name : late)
            server.holdAnswers(name);
    }
    QTimer answer;
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, release);
    QTimer watch;
    // The count is captured here, before the first tap, so earlier requests under the same names
    // do not start the delay.
    QObject::connect(&watch, &QTimer::timeout, [&, askedBefore = asked()] {
        if (asked() > askedBefore) {
            watch.stop();
            answer.start(rhythm.answerMs);
        }
    });
    // Polling every 10 ms means that the delay can start slightly after the request. With
    // SecondTap the loop below starts it instead.
    if (lateFrom == LateFrom::Request)
        watch.start(10);

    QWidget *window = &AppWindow::shared();
    // Stays -1 until hasCome holds, then counts taps. With tapsAfter at 2, the tap that follows
    // the check makes it 1, the next makes it 2, and the loop ends.
    int tapsSinceCome = -1;
    for (int tap = 0; tap < mostTaps && tapsSinceCome < tapsAfter; ++tap) {
        if (tapsSinceCome < 0 && hasCome())
            tapsSinceCome = 0;
        if (tap == 1 && lateFrom == LateFrom::SecondTap)
            answer.start(rhythm.answerMs);
        pressNow(window, place);
        QTest::qWait(tapMs);
        releaseNow();
        if (tapsSinceCome >= 0)
            ++tapsSinceCome;
        // The finger's rest is part of the beat: at 1600 ms apart it is down for 60 and up for
        // 1540. No wait follows the last tap.
        if (tapsSinceCome < tapsAfter)
            QTest::qWait(rhythm.apartMs - tapMs);
    }
    // Frees answers that are still held when the loop ends before the timer fires, or when the
    // taps run out.
    release();
    return tapsSinceCome == tapsAfter;
}

bool liesOn(const QWidget *widget, QPoint place)
{
    const QWidget *window = &AppWindow::shared();
    return widget && QRect(widget->mapTo(window, QPoint()), widget->size()).contains(place);
}

bool waitUntilNothingHoldsPresses()
{
    return waitUntil([] {
        settle();
        const QList<QWidget *> widgets = AppWindow::shared().findChildren<QWidget *>();
        // A widget without the property gives an invalid QVariant, which reads as false, so only
        // visible widgets that set it count.
        return std::ranges::none_of(widgets, [](const QWidget *widget) {
            return widget->isVisible()
                   && widget->property(GestureDispatcher::holdProperty).toBool();
        });
    });
}

bool pressAcrossTheSettleDoesNothing(QPoint place)
{
    QWidget *window = &AppWindow::shared();
    pressNow(window, place);
    const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
    if (std::ranges::any_of(buttons, &QAbstractButton::isDown))
        return false;
    // The finger stays down through the settle and lifts after it. True says only that no button
    // looked pressed; what the release set off is for the caller to check.
    settle();
    releaseNow();
    settle();
    return true;
}

} // namespace ql::test
