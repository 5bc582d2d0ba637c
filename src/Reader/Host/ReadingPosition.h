#pragma once

#include "Reader/Host/MinuteTimer.h"

namespace ql {

class Book;
class QLBaseReaderController;
class Screen;

/// Keeps the place being read in the book's record: copied when the screen asks, and saved each
/// minute while the screen shows, when the application goes out of sight and when it ends.
class ReadingPosition
{
public:
    enum class Save : bool { No, Yes };

    /// The screen owns the observers of the application's life.
    explicit ReadingPosition(Screen &screen);

    /// The controller whose place is kept; null once the screen has let the book go.
    void setReader(const QLBaseReaderController *reader) { m_reader = reader; }

    /// A page that shows no text of the book, such as an error page, leaves the place as it was.
    void updateReadingInfoNeedsSave(Save save) const;
    /// Also notes the time, by which the shelf orders its books.
    void saveAsLastRead() const;

    /// The clock runs while the screen shows.
    void startClock() { m_timer.start(); }
    void stopClock() { m_timer.stop(); }

    /// The book that the next launch opens, if the reader asked for that.
    static void rememberBookForLaunch(const Book &book);

private:
    void timeChanged() const;

    Screen &m_screen;
    const QLBaseReaderController *m_reader = nullptr;
    MinuteTimer m_timer{[this] { timeChanged(); }};
};

} // namespace ql
