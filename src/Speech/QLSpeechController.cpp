/*
 * Reads a book aloud sentence by sentence and turns its pages on the way. speakFromHere looks for
 * a sentence from m_offset, highlights it and hands it to the voice; sentenceSpoken then moves the
 * offset on or turns the page, and pageShown takes up the reading again. m_offset and m_speaking
 * count characters within the shown page, while m_carried tells how much of the next page has been
 * spoken already. endLater stops the reading and is the one place that tells the delegate.
 */
#include "Speech/QLSpeechController.h"

#include "Foundation/Text/BookText.h"
#include "Foundation/Text/STTransformer.h"
#include "PageEngine/Pages/BookPageVC.h"
#include "Platform/Core/Queues.h"
#include "Platform/Services/AudioSession.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Screen.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Speech/QLSpeechMenuVC.h"
#include "Speech/SpeechVoice.h"
#include "Speech/WhiteActivityIndicator.h"

#include <QResizeEvent>
#include <QTimer>

namespace ql {

namespace {

bool isSpeakable(QStringView text)
{
    // A piece of punctuation or white space alone fails this, so sentenceFrom passes over it.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

/// The part of the range without the white space at its ends.
TextRange trimmed(const QString &text, TextRange range)
{
    // A range from 10 to 16 with two blanks in front and one behind becomes 12 to 15; a range of
    // blanks alone becomes empty.
    qsizetype start = range.location;
    qsizetype end = range.end();
    while (start < end && text[start].isSpace())
        ++start;
    while (end > start && text[end - 1].isSpace())
        --end;
    return TextRange::between(start, end);
}

/// Keeps the layer over the pages as large as the screen below it.
class SpeechScreen : public QWidget
{
public:
    explicit SpeechScreen(QWidget *parent)
        : QWidget(parent)
    {
        setGeometry(parent->rect());
        // A child widget is not resized along with its parent, so the parent's resize events are
        // watched here.
        parent->installEventFilter(this);
    }

    std::function<void()> laidOut;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            // Called after the new geometry is set, since the callback places the menu by this
            // widget's size.
            if (laidOut)
                laidOut();
        }
        // False lets the parent handle the event as usual.
        return false;
    }
};

} // namespace

QLSpeechController::QLSpeechController(Screen &container, BookPtr book,
                                       PXPageViewControllerProtocol *pageViewController,
                                       QLBaseReaderController &reader)
    : m_container(&container)
    , m_book(std::move(book))
    , m_pageViewController(pageViewController)
    , m_reader(reader)
    , m_voice(std::make_unique<SpeechVoice>())
{}

std::unique_ptr<QLSpeechController> QLSpeechController::
    speechControllerWithContainerVCWithBookWithPageViewControllerWithReaderController(
        Screen &container, BookPtr book, PXPageViewControllerProtocol *pageViewController,
        QLBaseReaderController &reader)
{
    return std::unique_ptr<QLSpeechController>(
        new QLSpeechController(container, std::move(book), pageViewController, reader));
}

QLSpeechController::~QLSpeechController()
{
    RemoteControl::shared().stopListening(this);
    endInterruption();
    // endLater has hidden the indicator already; this covers a controller that is deleted while it
    // still reads.
    if (!m_hasEnded)
        ViewUtils::hideWhiteActivityIndicator();
    // The layer is a child of the container's view and would outlive this controller, while its
    // callbacks hold `this`.
    delete m_screen.data();
}

QLSpeechMenuVC *QLSpeechController::menu() const
{
    return m_menu;
}

QWidget *QLSpeechController::screen() const
{
    return m_screen;
}

bool QLSpeechController::enterSpeechMode()
{
    // Both checks come before anything is built or interrupted. A failure returns false, and the
    // delegate still hears of the end a little later, through endLater.
    if (!SpeechVoice::isAvailable()) {
        ViewUtils::showAlertWithMessage(
            "没有找到语音合成程序 espeak-ng，无法朗读。请安装 espeak-ng 后再试。");
        endLater({});
        return false;
    }
    const BookPageVC *page = m_reader.currentBookPageVC();
    if (!page || page->pageType != BookPageType::Content || !m_pageViewController) {
        endLater("本页没有可以朗读的文字");
        return false;
    }

    buildScreen();
    // Connected before the reading starts, since speakFromHere may have to turn the page straight
    // away.
    connect(m_pageViewController, &PXPageViewControllerProtocol::currentPageChanged, this,
            &QLSpeechController::pageShown);
    RemoteControl::shared().listen(this, m_book->bookName, [this](RemoteCommand command) {
        remoteControlReceivedWithEvent(command);
    });
    RemoteControl::shared().setPlaying(this, true);
    // An audiobook that plays pauses while the book is read aloud.
    AudioSession::beginInterruption();
    m_hasInterrupted = true;
    m_offset = 0;
    ViewUtils::showWhiteActivityIndicator();
    // Set before the first sentence is handed over, so that the start of speech can take the
    // indicator away.
    m_voice->onStarted = [] { ViewUtils::hideWhiteActivityIndicator(); };
    speakFromHere();
    return true;
}

void QLSpeechController::buildScreen()
{
    auto *screen = new SpeechScreen(m_container->view());
    m_screen = screen;
    new TapGesture(screen, [this](QPointF) { toggleMenu(); });

    m_menu = new QLSpeechMenuVC(screen);
    m_menu->setSpeedLevel(m_setting.speedLevel);
    m_menu->setPaused(false);
    m_menu->speedChanged = [this](int level) { setSpeedLevel(level); };
    m_menu->pauseTapped = [this] { isPaused() ? resume() : pause(); };
    m_menu->exitTapped = [this] { exitSpeechMode(); };
    // Spans the full width at the bottom edge. It runs once now and again after each resize of the
    // layer.
    const auto placeMenu = [this, screen] {
        const int height = m_menu->sizeHint().height();
        m_menu->setGeometry(0, screen->height() - height, screen->width(), height);
    };
    screen->laidOut = placeMenu;
    placeMenu();
    screen->show();
    screen->raise();
}

void QLSpeechController::toggleMenu()
{
    if (m_menu)
        m_menu->setVisible(!m_menu->isVisible());
}

// Tries one piece of the text after another until one can be spoken. The range it gives is
// relative to the whole text, not to `from`, and leaves out the blanks at both ends, so the
// highlight covers just the words.
std::optional<QLSpeechController::Sentence> QLSpeechController::sentenceFrom(const QString &text,
                                                                             qsizetype from)
{
    while (from < text.size()) {
        const QString sentence = firstSentence(QStringView(text).mid(from));
        // An empty piece would not move `from` on, and the loop would never end.
        if (sentence.isEmpty())
            return std::nullopt;
        const TextRange range{from, sentence.size()};
        if (isSpeakable(sentence))
            return Sentence{trimmed(text, range), sentence.trimmed()};
        from = range.end();
    }
    return std::nullopt;
}

void QLSpeechController::speakFromHere()
{
    // A call can still arrive between endLater and the deletion of the controller.
    if (m_hasEnded)
        return;
    const BookPageVC *page = m_reader.currentBookPageVC();
    if (!page || page->pageType != BookPageType::Content) {
        // A page without content text is passed over, so the reading goes on at the next one.
        turnPage();
        return;
    }
    const QString text = page->contentStr.string();
    const std::optional<Sentence> sentence = sentenceFrom(text, m_offset);
    if (!sentence) {
        turnPage();
        return;
    }
    m_speaking = sentence->range;
    m_reader.rcDrawHightLightForSpeechContentRange(m_speaking);

    // A sentence that the page cuts off is spoken whole, and the next page is then read from
    // where it ends.
    QString spoken = sentence->text;
    // Cleared for each sentence, so that a length left from a sentence begun anew does not count.
    m_carried = 0;
    const QString after = textAfterPage(*page);
    const std::optional<Sentence> next = sentenceFrom(text, m_speaking.end());
    if (!next && isSpeakable(lastSentence(text))) {
        const QString rest = firstSentence(after);
        // The rest must end inside the text read ahead. If it fills all of that text, its end is
        // not certain and nothing is carried over.
        if (!rest.isEmpty() && rest.size() < after.size()) {
            spoken += rest.trimmed();
            // Counts the untrimmed length, since it becomes an offset into the next page: a rest
            // of 12 characters with one blank in front counts as 12, though 11 are spoken.
            m_carried = rest.size();
        }
    }
    m_voice->speak(spoken, m_setting.speedLevel,
                   whileAlive(this, [this](bool succeeded) { sentenceSpoken(succeeded); }));
    // While this sentence is spoken, the one after it is prepared, from this page or else from the
    // text beyond it, past the carried part.
    if (next)
        m_voice->prepare(next->text, m_setting.speedLevel);
    else if (const std::optional<Sentence> overleaf = sentenceFrom(after, m_carried))
        m_voice->prepare(overleaf->text, m_setting.speedLevel);
}

QString QLSpeechController::textAfterPage(const BookPageVC &page)
{
    /// Enough to hold the end of a sentence and the one after it.
    constexpr qsizetype reach = 600;
    // This runs for every sentence, so the chapter's text is kept and fetched again only when the
    // chapter changes.
    if (page.chapterIndex != m_chapterTextIndex) {
        m_chapterText = m_book->pureTextContentOfChapterIndex(page.chapterIndex);
        m_chapterTextIndex = page.chapterIndex;
    }
    const TextRange range = page.rangeInChapter();
    const QStringView chapter(m_chapterText);
    // Only where the pages show the chapter's own text do their places match it.
    if (range.end() > chapter.size()
        || chapter.mid(range.location, range.length) != page.contentStr.string()) {
        // With nothing to read ahead, the last sentence is spoken only as far as the page shows
        // it.
        return {};
    }
    // Near the chapter's end this is shorter than the reach, and at the end it is empty, so no
    // sentence is carried into another chapter.
    return chapter.mid(range.end(), reach).toString();
}

void QLSpeechController::sentenceSpoken(bool succeeded)
{
    if (!succeeded) {
        endLater("朗读出错了，请稍后再试");
        return;
    }
    // A carried part means that this was the page's last sentence, so there is nothing left to
    // look for here.
    if (m_carried > 0) {
        turnPage();
        return;
    }
    // Continues right behind the trimmed sentence; blanks that follow it are trimmed off with the
    // next one.
    m_offset = m_speaking.end();
    speakFromHere();
}

void QLSpeechController::turnPage()
{
    // An empty range tells setSpeedLevel that there is no sentence to begin again.
    m_speaking = {};
    // Turns the carried length into the starting point: after 12 carried characters the next page
    // is read from 12, otherwise from 0.
    m_offset = std::exchange(m_carried, 0);
    // Set before the reader is asked to turn, in case the page signal comes during that call.
    m_isTurning = true;
    const qsizetype chapter = m_reader.rcChapterIndex();
    const qsizetype page = m_reader.rcPageIndex();
    // Indexes start at 0: of 5 pages, index 3 turns to 4, while index 4 goes on to the next
    // chapter, as lastPageMarker does.
    if (page != lastPageMarker && page + 1 < m_reader.rcTotalPageOfChapterIndex(chapter)) {
        m_reader.rcTurnNextPageToPageIndexWithSpeechingContentRange(page + 1, {});
        return;
    }
    m_reader.rcPrepareForSpeechChapterIndexWithBlock(
        chapter + 1, whileAlive(this, [this](bool succeeded, const QString &) {
            // If the page signal has come first, m_isTurning is already cleared and this call does
            // nothing, so the page is not begun twice.
            if (succeeded)
                pageShown();
            else
                endLater("全书已经读完了");
        }));
}

void QLSpeechController::pageShown()
{
    // Ignores page changes that turnPage did not ask for.
    if (!std::exchange(m_isTurning, false))
        return;
    speakFromHere();
}

void QLSpeechController::pause()
{
    m_voice->pause();
    RemoteControl::shared().setPlaying(this, false);
    if (m_menu)
        m_menu->setPaused(true);
}

void QLSpeechController::resume()
{
    m_voice->resume();
    RemoteControl::shared().setPlaying(this, true);
    if (m_menu)
        m_menu->setPaused(false);
}

bool QLSpeechController::isPaused() const
{
    return m_voice->isPaused();
}

void QLSpeechController::setSpeedLevel(int level)
{
    // The level ends up between 0 and speedLevelCount - 1, whatever the menu passes.
    m_setting.speedLevel = std::clamp(level, 0, QLSpeechSetting::speedLevelCount - 1);
    m_setting.save();
    if (m_menu)
        m_menu->setSpeedLevel(m_setting.speedLevel);
    // The sentence begins again at the new speed, so that the change is heard at once.
    if (!m_isTurning && !m_speaking.isEmpty()) {
        // speakFromHere works out the carried part afresh, so a sentence that runs over the page
        // is again spoken whole. During a page turn this is skipped, and the next sentence takes
        // the new speed by itself.
        m_offset = m_speaking.location;
        speakFromHere();
    }
}

void QLSpeechController::remoteControlReceivedWithEvent(RemoteCommand command)
{
    switch (command) {
    case RemoteCommand::Play:
        resume();
        break;
    case RemoteCommand::Pause:
        pause();
        break;
    case RemoteCommand::PlayPause:
        isPaused() ? resume() : pause();
        break;
    case RemoteCommand::Stop:
        exitSpeechMode();
        break;
    default:
        break;
    }
}

/// The audiobook gets the sound back, but stays paused: the listener decides when it goes on.
void QLSpeechController::endInterruption()
{
    // Both endLater and the destructor come here; the flag makes sure that the sound is given back
    // once.
    if (std::exchange(m_hasInterrupted, false))
        AudioSession::endInterruption(AudioInterruptionOption::None);
}

void QLSpeechController::exitSpeechMode()
{
    endLater({});
}

/// The host deletes this controller when told, so it is told once the present call has returned.
void QLSpeechController::endLater(const QString &message)
{
    // The first ending wins: a later call neither shows its message nor tells the delegate again.
    if (std::exchange(m_hasEnded, true))
        return;
    m_voice->stop();
    ViewUtils::hideWhiteActivityIndicator();
    RemoteControl::shared().stopListening(this);
    endInterruption();
    if (!message.isEmpty())
        ViewUtils::showToast(message);
    // Only hidden here, since the call may come from a tap inside this layer; the destructor
    // deletes it.
    if (m_screen)
        m_screen->hide();
    // With `this` as the timer's context, the call is dropped if the controller is deleted before
    // it is due.
    QTimer::singleShot(0, this, [this] {
        if (delegate)
            delegate->exitSpeechMode();
    });
}

} // namespace ql
