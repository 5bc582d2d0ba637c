/*
 * Copies the chapter and character being read from the controller into the book's record, on the
 * minute timer's beat and on the application's notices. The controller is not owned, so setReader
 * must be given null before it goes; until another is set, nothing is copied or saved.
 */
#include "Reader/Host/ReadingPosition.h"

#include "Foundation/Config/AppSetting.h"
#include "PageEngine/Controllers/QLBaseReaderController.h"
#include "PageEngine/Pages/ReaderBottomView.h"
#include "Platform/Application/LifeCycle.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Ui/Screen.h"

namespace ql {

ReadingPosition::ReadingPosition(Screen &screen)
    : m_screen(screen)
{
    using NotificationCenter::observe;

    // A window that has only lost the focus is still in sight, so its clock keeps going.
    observe(kApplicationWillResignActiveNotification, &screen, [this] { saveAsLastRead(); });
    observe(kApplicationWillTerminateNotification, &screen, [this] { saveAsLastRead(); });
    observe(kApplicationDidEnterBackgroundNotification, &screen, [this] { stopClock(); });
    observe(kApplicationDidBecomeActiveNotification, &screen, [this] {
        // The application may become active while another screen is in front, and then the clock
        // is not started.
        if (m_screen.isOnScreen())
            startClock();
    });
}

void ReadingPosition::updateReadingInfoNeedsSave(Save save) const
{
    if (!m_reader)
        return;
    Book &book = *m_reader->book();
    const std::optional<qsizetype> subIndex = m_reader->rcReadingCharacter();
    // Chapter and character are written together or not at all, so the pair stays consistent. The
    // save below happens either way.
    if (subIndex && m_reader->rcCurPageVCType() == BookPageType::Content) {
        book.readingChapterIndex = m_reader->rcChapterIndex();
        book.setReadingSubIndex(subIndex);
    }
    if (save == Save::Yes)
        book.save();
}

void ReadingPosition::saveAsLastRead() const
{
    if (!m_reader)
        return;
    // Set before the save, so that the date and the place are written together.
    m_reader->book()->lastReadDate = Clock::now();
    updateReadingInfoNeedsSave(Save::Yes);
}

void ReadingPosition::timeChanged() const
{
    // Sent even when there is no controller and so nothing to save.
    NotificationCenter::post(kTimeChangedNotification);
    updateReadingInfoNeedsSave(Save::Yes);
}

void ReadingPosition::rememberBookForLaunch(const Book &book)
{
    AppSetting &appSetting = AppSetting::sharedAppSetting();
    appSetting.bidToReadOnceLaunch = book.bid;
    appSetting.save();
}

} // namespace ql
