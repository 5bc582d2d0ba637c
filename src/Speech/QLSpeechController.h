#pragma once

#include "PageEngine/Controllers/QLBaseReaderController.h"
#include "Platform/Services/RemoteControl.h"
#include "Speech/QLSpeechSetting.h"

#include <QPointer>

namespace ql {

class BookPageVC;
class QLSpeechMenuVC;
class Screen;
class SpeechVoice;

/// The reading screen, as read-aloud needs it.
class SpeechHost
{
public:
    /// Read-aloud has ended; the host drops its controller.
    virtual void exitSpeechMode() = 0;

protected:
    ~SpeechHost() = default;
};

/// Reads the book aloud from the page on show, sentence by sentence, marking the sentence that it
/// speaks, turning the pages and going on into the next chapter until the book ends. While it runs
/// a layer over the pages takes every tap, which brings up its panel; the desktop's media keys
/// pause and resume it.
class QLSpeechController : public QObject
{
public:
    static std::unique_ptr<QLSpeechController>
    speechControllerWithContainerVCWithBookWithPageViewControllerWithReaderController(
        Screen &container, BookPtr book, PXPageViewControllerProtocol *pageViewController,
        QLBaseReaderController &reader);
    ~QLSpeechController() override;

    SpeechHost *delegate = nullptr;

    /// False when nothing can be read aloud here; the user is told why, and the host is asked to
    /// end read-aloud.
    bool enterSpeechMode();
    void remoteControlReceivedWithEvent(RemoteCommand command);

    void pause();
    void resume();
    void setSpeedLevel(int level);
    /// Ends read-aloud where it stands.
    void exitSpeechMode();

    bool isPaused() const;
    /// The sentence being read, from the page's first character; empty between pages.
    TextRange speakingRange() const { return m_speaking; }
    QLSpeechMenuVC *menu() const;
    QWidget *screen() const;

private:
    struct Sentence
    {
        TextRange range;
        QString text;
    };

    QLSpeechController(Screen &container, BookPtr book,
                       PXPageViewControllerProtocol *pageViewController,
                       QLBaseReaderController &reader);

    static std::optional<Sentence> sentenceFrom(const QString &text, qsizetype from);
    void buildScreen();
    void toggleMenu();
    void speakFromHere();
    /// What follows the page in its chapter, in part; empty at the chapter's end.
    QString textAfterPage(const BookPageVC &page);
    void sentenceSpoken(bool succeeded);
    void turnPage();
    void pageShown();
    void endLater(const QString &message);
    void endInterruption();

    QPointer<Screen> m_container;
    BookPtr m_book;
    QPointer<PXPageViewControllerProtocol> m_pageViewController;
    QLBaseReaderController &m_reader;
    std::unique_ptr<SpeechVoice> m_voice;
    QLSpeechSetting m_setting = QLSpeechSetting::load();

    QPointer<QWidget> m_screen;
    QPointer<QLSpeechMenuVC> m_menu;
    qsizetype m_offset = 0;
    /// Characters of the next page that the sentence being spoken takes in.
    qsizetype m_carried = 0;
    QString m_chapterText;
    qsizetype m_chapterTextIndex = -1;
    TextRange m_speaking;
    bool m_isTurning = false;
    bool m_hasEnded = false;
    bool m_hasInterrupted = false;
};

} // namespace ql
