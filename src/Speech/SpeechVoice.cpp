/*
 * Turns sentences into clips by running the synthesiser, one process at a time, and plays the clip
 * that is wanted. A key made of speed and sentence ties the stages together: it waits in m_queue,
 * runs as m_processKey and ends in m_ready. When its clip arrives, the key in m_wantedKey is
 * played, and others stay ready. Playing goes through an audio sink or, failing that, a timer, and
 * both end in playedToEnd. Callbacks are taken out of m_finished before they are called, so that
 * they may call speak again.
 */
#include "Speech/SpeechVoice.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QFileInfo>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

namespace ql {

namespace {

/// In words a minute, from the slowest level to the fastest.
constexpr std::array speeds = {110, 140, 175, 215, 260};
constexpr auto voiceName = "cmn-latn-pinyin";
/// Sentences kept ready beyond the one spoken.
constexpr qsizetype mostReady = 4;

QString &programOverride()
{
    static QString program;
    return program;
}

double &clockRate()
{
    static double rate = 1;
    return rate;
}

// Looked up at each call, so an override takes effect with the next process.
QString program()
{
    return programOverride().isEmpty() ? QStandardPaths::findExecutable("espeak-ng")
                                       : programOverride();
}

// The level comes first and holds no colon, so the first colon is the divider even if the sentence
// has its own: "2:a:b" splits into 2 and "a:b".
QString keyOf(const QString &sentence, int speedLevel)
{
    return QString::number(speedLevel) + ':' + sentence;
}

/// The samples of a RIFF WAVE stream, whose sizes may be unknown because it was written to a pipe.
std::optional<SpokenClip> clipOfWave(const QByteArray &wave)
{
    if (wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE")
        return std::nullopt;
    SpokenClip clip;
    qsizetype at = 12;
    while (at + 8 <= wave.size()) {
        const QByteArray id = wave.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(wave.constData() + at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt " && body + 16 <= wave.size()) {
            const auto *fmt = wave.constData() + body;
            clip.format.setChannelCount(qFromLittleEndian<quint16>(fmt + 2));
            clip.format.setSampleRate(int(qFromLittleEndian<quint32>(fmt + 4)));
            const quint16 bits = qFromLittleEndian<quint16>(fmt + 14);
            clip.format.setSampleFormat(bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
        } else if (id == "data") {
            // Takes everything to the end of the stream instead of trusting the chunk's size,
            // which a writer to a pipe may not have known.
            clip.samples = wave.mid(body);
            // The format has to come before the data; without a valid one there is no clip.
            return clip.format.isValid() ? std::optional(clip) : std::nullopt;
        }
        // RIFF chunks are padded to an even length: a size of 5 moves on by 6.
        at = body + qsizetype(size) + (size & 1);
    }
    return std::nullopt;
}

} // namespace

qint64 SpokenClip::durationMs() const
{
    // Qt counts the duration in microseconds, so this is one second. Mono 16-bit sound at 22050 Hz
    // gives 44100 bytes, and 88200 bytes of samples last 2000 ms. An invalid format gives 0.
    const qint64 bytesPerSecond = format.bytesForDuration(1'000'000);
    return bytesPerSecond > 0 ? samples.size() * 1000 / bytesPerSecond : 0;
}

SpeechVoice::SpeechVoice()
{
    m_clock.setSingleShot(true);
    connect(&m_clock, &QTimer::timeout, this, &SpeechVoice::playedToEnd);
}

SpeechVoice::~SpeechVoice()
{
    stop();
    for (QProcess *process : findChildren<QProcess *>()) {
        // Disconnected before the kill, or the finished handler would run during destruction and
        // start the next synthesis.
        process->disconnect(this);
        process->kill();
        process->waitForFinished();
    }
}

bool SpeechVoice::isAvailable()
{
    const QString path = program();
    return !path.isEmpty() && QFileInfo(path).isExecutable();
}

void SpeechVoice::setProgram(const QString &program)
{
    programOverride() = program;
}

void SpeechVoice::setClockRate(double rate)
{
    clockRate() = rate;
}

// A pause outlives this call: the new sentence is loaded but stays silent until resume. A process
// already running for another sentence is left to finish. If it is making this very sentence,
// synthesize adds nothing and the clip plays when it arrives.
void SpeechVoice::speak(const QString &sentence, int speedLevel, Finished finished)
{
    stop();
    m_finished = std::move(finished);
    m_wantedKey = keyOf(sentence, speedLevel);
    // What was made ready for another sentence, or at another speed, is of no more use.
    m_ready.removeIf([this](const auto &ready) { return ready.key() != m_wantedKey; });
    m_queue.removeIf([this](const QString &key) { return key != m_wantedKey; });
    if (m_ready.contains(m_wantedKey))
        play(m_ready.value(m_wantedKey));
    else
        synthesize(sentence, speedLevel);
}

// With mostReady clips in hand the request is dropped; speak will then synthesise the sentence
// when it comes to it.
void SpeechVoice::prepare(const QString &sentence, int speedLevel)
{
    if (m_ready.size() < mostReady)
        synthesize(sentence, speedLevel);
}

void SpeechVoice::synthesize(const QString &sentence, int speedLevel)
{
    const QString key = keyOf(sentence, speedLevel);
    if (m_ready.contains(key) || m_processKey == key || m_queue.contains(key))
        return;
    // The sentence being waited for goes ahead of those prepared in advance.
    if (key == m_wantedKey)
        m_queue.prepend(key);
    else
        m_queue.append(key);
    startNextSynthesis();
}

void SpeechVoice::startNextSynthesis()
{
    if (m_process || m_queue.isEmpty())
        return;
    const QString key = m_queue.takeFirst();
    // For "3:abc" the colon is at 1, the level is 3 and the speed 215 words a minute.
    const qsizetype colon = key.indexOf(':');
    const int level = std::clamp(key.left(colon).toInt(), 0, int(speeds.size()) - 1);

    auto *process = new QProcess(this);
    m_process = process;
    m_processKey = key;
    connect(process, &QProcess::finished, this,
            [this, process, key](int code, QProcess::ExitStatus status) {
                const QByteArray output = process->readAllStandardOutput();
                process->deleteLater();
                // Cleared before synthesized, whose callback may call speak and start a process of
                // its own. The call to startNextSynthesis below then finds m_process set and
                // returns.
                m_process = nullptr;
                m_processKey.clear();
                synthesized(key, output, status == QProcess::NormalExit && code == 0);
                startNextSynthesis();
            });
    connect(process, &QProcess::errorOccurred, this,
            [this, process, key](QProcess::ProcessError error) {
                // A process that fails to start never emits finished, so it is dealt with here.
                // After a crash finished does follow, and handling both would report twice.
                if (error != QProcess::FailedToStart)
                    return;
                process->deleteLater();
                m_process = nullptr;
                m_processKey.clear();
                synthesized(key, {}, false);
                startNextSynthesis();
            });
    // The text goes through standard input, so that nothing in it can be read as an option.
    process->start(program(), {"-v", voiceName, "-s", QString::number(speeds[size_t(level)]),
                               "--stdout", "--stdin"});
    process->write(key.mid(colon + 1).toUtf8());
    // Ends the input once the text is written, so that the program can tell the sentence is
    // complete.
    process->closeWriteChannel();
}

void SpeechVoice::synthesized(const QString &key, const QByteArray &output, bool succeeded)
{
    const std::optional<SpokenClip> clip = succeeded ? clipOfWave(output) : std::nullopt;
    if (clip)
        m_ready.insert(key, *clip);
    if (key != m_wantedKey || !m_finished)
        return;
    if (clip) {
        play(*clip);
        return;
    }
    // Emptied first, so that a speak from within the callback can set its own without losing it.
    const Finished finished = std::exchange(m_finished, {});
    finished(false);
}

void SpeechVoice::play(const SpokenClip &clip)
{
    // Makes room for another prepared clip. Callers pass a copy, so clip stays valid after the
    // removal.
    m_ready.remove(m_wantedKey);
    if (onStarted)
        onStarted();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(clip.format)) {
        // 2000 ms at a clock rate of 4 become 500.
        m_clockLeftMs = qint64(double(clip.durationMs()) / clockRate());
        // Set even while paused, as resume needs it to know that the timer is to be started.
        m_isClockPlaying = true;
        m_clockRun.start();
        if (!m_isPaused)
            m_clock.start(int(m_clockLeftMs));
        return;
    }
    m_buffer = new QBuffer(this);
    m_buffer->setData(clip.samples);
    m_buffer->open(QIODevice::ReadOnly);
    m_sink = new QAudioSink(device, clip.format, this);
    connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        // A sink also falls idle when it runs short of data; the sentence is over only once the
        // buffer has been read to its end.
        if (state == QAudio::IdleState && m_buffer && m_buffer->atEnd())
            playedToEnd();
    });
    m_sink->start(m_buffer);
    if (m_isPaused)
        m_sink->suspend();
}

void SpeechVoice::releaseSink()
{
    if (!m_sink)
        return;
    m_sink->stop();
    // Later, as the sink may be reporting its state to us right now.
    m_sink->deleteLater();
    m_buffer->deleteLater();
    m_sink = nullptr;
    m_buffer = nullptr;
}

void SpeechVoice::playedToEnd()
{
    releaseSink();
    m_wantedKey.clear();
    m_isClockPlaying = false;
    if (const Finished finished = std::exchange(m_finished, {}))
        finished(true);
}

void SpeechVoice::pause()
{
    m_isPaused = true;
    if (m_sink)
        m_sink->suspend();
    if (m_clock.isActive()) {
        m_clock.stop();
        // With 1200 ms left and 500 elapsed, 700 remain. A late timer could take this below zero,
        // hence the bound.
        m_clockLeftMs = std::max<qint64>(0, m_clockLeftMs - m_clockRun.elapsed());
    }
}

void SpeechVoice::resume()
{
    if (!std::exchange(m_isPaused, false))
        return;
    if (m_sink) {
        m_sink->resume();
    } else if (m_isClockPlaying) {
        // Measured anew from here, so that the next pause subtracts just the time since this
        // resume.
        m_clockRun.start();
        m_clock.start(int(m_clockLeftMs));
    }
}

// Drops the callback uncalled and silences the output. Ready clips, the queue, a running process
// and the paused state are left as they are.
void SpeechVoice::stop()
{
    m_finished = {};
    m_wantedKey.clear();
    m_clock.stop();
    m_isClockPlaying = false;
    releaseSink();
}

} // namespace ql
