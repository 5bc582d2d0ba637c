/*
 * Has sample chapters read aloud by the real synthesiser, with the clock sped up, and checks the
 * page turns, the marked sentence, the menu and the control over D-Bus. A Session ties together a
 * reader, a host that counts exits and the controller under test. The clock rate and the private
 * bus are set once for the whole class, while the user, the settings, the program and the window
 * size are renewed before each test.
 */
#include "Speech/QLSpeechController.h"
#include "PageEngine/Controls/PXLevelSlideView.h"
#include "PageEngine/Pages/BookLabelCTView.h"
#include "PageEngine/SampleReader.h"
#include "Platform/Ui/Button.h"
#include "Speech/QLSpeechMenuVC.h"
#include "Speech/SpeechVoice.h"
#include "Support/Test.h"
#include "Support/Ui.h"
#include "Support/Users.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QProcess>
#include <QStandardPaths>

using namespace ql;
using namespace ql::test;

namespace {

/// How much faster than heard the sentences go by.
constexpr double fastClock = 40;

// Tests wait for exactly one exit, so the count would also give away a second one that came before
// the check.
class HostStandIn final : public SpeechHost
{
public:
    void exitSpeechMode() override { ++exits; }

    int exits = 0;
};

// Members are destroyed in reverse order, so the controller goes before the host it has as its
// delegate. The reader is only referred to, not owned.
struct Session
{
    SampleReader &reader;
    HostStandIn host;
    std::unique_ptr<QLSpeechController> speech;

    explicit Session(const QList<StyledText> &chapters)
        : reader(SampleReader::open(TurnPageAnimation::None, chapters))
        , speech(
              QLSpeechController::
                  speechControllerWithContainerVCWithBookWithPageViewControllerWithReaderController(
                      reader, reader.controller.book(), reader.container, reader.controller))
    {
        speech->delegate = &host;
    }

    // Gives nullopt when no sentence is marked on the page in view.
    std::optional<TextRange> markedOnPage() const
    {
        const auto &item = reader.page().displayView()->pendingSpeechContentHighLightItem();
        return item ? std::optional(item->range) : std::nullopt;
    }
};

/// A session bus of the test's own, which this process then uses.
bool startPrivateBus(QProcess &daemon)
{
    const QString program = QStandardPaths::findExecutable("dbus-daemon");
    if (program.isEmpty())
        return false;
    // Without forking the daemon stays this process's child, so that cleanupTestCase() can end it.
    // It prints its address to standard output, where it is read below.
    daemon.start(program, {"--session", "--nofork", "--print-address=1"});
    if (!daemon.waitForReadyRead(5000))
        return false;
    // Has to be set before the first use of sessionBus(), because Qt makes that connection once
    // and keeps it. The line ends in a newline, which is trimmed.
    qputenv("DBUS_SESSION_BUS_ADDRESS", daemon.readLine().trimmed());
    return QDBusConnection::sessionBus().isConnected();
}

} // namespace

class QLSpeechControllerTest : public QObject
{
    Q_OBJECT

    QProcess m_bus;
    bool m_hasBus = false;

private slots:
    void initTestCase()
    {
        // A skip here skips all the tests of the class.
        if (!SpeechVoice::isAvailable())
            QSKIP("The speech synthesiser is not installed");
        SpeechVoice::setClockRate(fastClock);
        m_hasBus = startPrivateBus(m_bus);
    }

    void cleanupTestCase()
    {
        m_bus.kill();
        // A QProcess should not be destroyed while its program is still running.
        m_bus.waitForFinished();
    }

    void init()
    {
        signIn();
        // Undoes the false path that withoutTheSynthesiserTheUserIsTold() leaves behind.
        SpeechVoice::setProgram({});
        BookReaderSetting::sharedBookReaderSetting().reset();
        // The text is laid out to the window, so a fixed size keeps the pages the same from test
        // to test.
        resizeWindow({375, 667});
    }

    void readsEveryPageInTurnAndStopsAtTheBooksEnd()
    {
        Session session({{sampleProse(6)}, {sampleProse(2)}});
        // The signal tells of changes only, so the starting page is put in by hand.
        QStringList places{session.reader.place()};
        connect(session.reader.container, &PXPageViewControllerProtocol::currentPageChanged, this,
                [&] { places.append(session.reader.place()); });
        QVERIFY(session.speech->enterSpeechMode());

        const QString text = session.reader.page().contentStr.string();
        const TextRange first = session.speech->speakingRange();
        // The first sentence begins after one leading character of the page's text.
        QCOMPARE(first.location, 1);
        QVERIFY(text.mid(first.location, first.length).endsWith("。"));
        QCOMPARE(session.markedOnPage(), first);
        screenshot("speech-sentence");

        QVERIFY(waitUntil([&] { return session.host.exits == 1; }, 120'000));
        QStringList expected;
        for (const auto &[chapter, pages] :
             {std::pair{0, session.reader.controller.rcTotalPageOfChapterIndex(0)},
              std::pair{1, session.reader.controller.rcTotalPageOfChapterIndex(1)}}) {
            // With two pages and then one, the list is "0:0", "0:1", "1:0". Comparing it whole
            // shows that no page is skipped or visited twice.
            for (qsizetype page = 0; page < pages; ++page)
                expected.append(QString("%1:%2").arg(chapter).arg(page));
        }
        // Three pages over two chapters ensure a turn within a chapter as well as one between
        // them.
        QVERIFY(expected.size() >= 3);
        QCOMPARE(places, expected);
        QCOMPARE(session.reader.controller.book()->readingChapterIndex, 1);
    }

    void pausesResumesAndKeepsTheSpeed()
    {
        Session session({{sampleProse(3)}});
        QVERIFY(session.speech->enterSpeechMode());
        QLSpeechMenuVC *menu = session.speech->menu();
        click(menu->pauseButton());
        QVERIFY(session.speech->isPaused());
        const TextRange paused = session.speech->speakingRange();
        // At 40 times the speed, 500 ms stand for 20 seconds of speech, enough to show a move to
        // the next sentence if the pause did not hold.
        QVERIFY(!waitUntil([&] { return session.speech->speakingRange() != paused; }, 500));
        click(menu->pauseButton());
        QVERIFY(!session.speech->isPaused());
        QVERIFY(waitUntil([&] { return session.speech->speakingRange() != paused; }));

        session.speech->setSpeedLevel(4);
        // Loaded afresh to show that the level was stored, while the next check looks at the
        // menu's slider.
        QCOMPARE(QLSpeechSetting::load().speedLevel, 4);
        QCOMPARE(menu->speedSlider()->curLevelIndex, 4);
        click(menu->exitButton());
        QVERIFY(waitUntil([&] { return session.host.exits == 1; }));
    }

    void obeysPlayAndPauseOverTheBus()
    {
        if (!m_hasBus)
            QSKIP("No D-Bus daemon to start");
        Session session({{sampleProse(3)}});
        QVERIFY(session.speech->enterSpeechMode());
        QDBusInterface player("org.mpris.MediaPlayer2.quillane", "/org/mpris/MediaPlayer2",
                              "org.mpris.MediaPlayer2.Player");
        QVERIFY(player.isValid());
        player.call("Pause");
        // The change is waited for, and the status is read over the bus only after the controller
        // has paused.
        QVERIFY(waitUntil([&] { return session.speech->isPaused(); }));
        QCOMPARE(player.property("PlaybackStatus").toString(), "Paused");
        player.call("Play");
        QVERIFY(waitUntil([&] { return !session.speech->isPaused(); }));
    }

    void withoutTheSynthesiserTheUserIsTold()
    {
        SpeechVoice::setProgram("/nonexistent/espeak-ng");
        Session session({{sampleProse(3)}});
        QVERIFY(!session.speech->enterSpeechMode());
        QVERIFY(waitForText("没有找到语音合成程序 espeak-ng，无法朗读。请安装 espeak-ng 后再试。"));
        // A failed start is reported to the host as an exit too, so the host is not left in speech
        // mode.
        QVERIFY(waitUntil([&] { return session.host.exits == 1; }));
    }
};

QL_TEST(QLSpeechControllerTest)
#include "QLSpeechControllerTest.moc"
