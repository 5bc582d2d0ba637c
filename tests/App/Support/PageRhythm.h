#pragma once

#include <QPoint>
#include <QStringList>

#include <functional>

class QWidget;

namespace ql::test {

class TestServer;

/// How far apart a reader's page taps come, and how late the server answers what they ask.
struct PageRhythm
{
    int apartMs = 0;
    /// 0 for an answer at once.
    int answerMs = 0;
};

/// Where the wait for the answer begins.
enum class LateFrom {
    /// The request that a tap of the rhythm makes.
    Request,
    /// The second tap, for a request made already, whose answer the caller holds: the first sets
    /// the beat.
    SecondTap,
};

/// Adds the columns "apartMs" and "answerMs" and a row for each rhythm, such as "1.6 s apart,
/// answer held 1 s".
void addRhythmRows(const QList<PageRhythm> &rhythms);
PageRhythm fetchRhythm();

/// Taps at the place in a steady rhythm, as a reader turns pages, while the server answers what is
/// asked under `late` as the rhythm says. The rhythm ends with the `tapsAfter`th tap after
/// `hasCome` first holds. False if that never happened.
[[nodiscard]] bool tapInRhythm(TestServer &server, const QStringList &late, LateFrom lateFrom,
                               QPoint place, PageRhythm rhythm, int tapsAfter,
                               const std::function<bool()> &hasCome);

/// Whether the place in the window lies on the shown widget, so that taps there were aimed at it.
bool liesOn(const QWidget *widget, QPoint place);

/// Waits until nothing in the window holds presses any more, as a reader who has stopped tapping
/// waits until the control looks ready.
[[nodiscard]] bool waitUntilNothingHoldsPresses();

/// A finger that comes down on the control while it settles shows no pressed state, and its
/// release, once the time has passed, spends nothing either.
[[nodiscard]] bool pressAcrossTheSettleDoesNothing(QPoint place);

} // namespace ql::test
