#pragma once

#include <QAudioFormat>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QAudioSink;
class QBuffer;
class QProcess;

namespace ql {

/// A sentence spoken as sound: samples and their format.
struct SpokenClip
{
    QAudioFormat format;
    QByteArray samples;

    qint64 durationMs() const;
};

/// Speaks sentences one at a time in a Mandarin voice. The synthesiser is a program that runs once
/// for each sentence and takes a few tens of milliseconds; the next sentence can be made ready
/// while one plays. Without a sound device a clock paces the sentences as if they were heard.
class SpeechVoice : public QObject
{
public:
    using Finished = std::function<void(bool succeeded)>;

    SpeechVoice();
    ~SpeechVoice() override;

    /// Whether the synthesiser is installed.
    static bool isAvailable();
    /// For tests: the program to run in its place, and how much faster than heard the clock runs.
    static void setProgram(const QString &program);
    static void setClockRate(double rate);

    /// Replaces what is spoken. The finish is not reported for a sentence that is stopped.
    void speak(const QString &sentence, int speedLevel, Finished finished);
    /// Makes the sentence ready, so that speaking it starts at once.
    void prepare(const QString &sentence, int speedLevel);
    void pause();
    void resume();
    void stop();

    /// Called as each sentence begins to sound.
    std::function<void()> onStarted;

    bool isPaused() const { return m_isPaused; }
    bool isSpeaking() const { return bool(m_finished); }

private:
    void synthesize(const QString &sentence, int speedLevel);
    void synthesized(const QString &key, const QByteArray &output, bool succeeded);
    void play(const SpokenClip &clip);
    /// Stops the sound device's output and lets it go, if there is one.
    void releaseSink();
    void playedToEnd();
    void startNextSynthesis();

    QHash<QString, SpokenClip> m_ready;
    QStringList m_queue;
    QPointer<QProcess> m_process;
    QString m_processKey;

    QString m_wantedKey;
    Finished m_finished;
    bool m_isPaused = false;

    QAudioSink *m_sink = nullptr;
    QBuffer *m_buffer = nullptr;
    QTimer m_clock;
    QElapsedTimer m_clockRun;
    qint64 m_clockLeftMs = 0;
    bool m_isClockPlaying = false;
};

} // namespace ql
