/*
 * Synthesises a track's WAV file in memory: a header, then one decaying sine note after another,
 * chosen by a generator seeded from the track id. The same track therefore gives the same bytes
 * each time. The header is written first and states the data size, so the sample count must be
 * settled before the loop and match it exactly.
 */
#include "LocalServer/Audio/Sound.h"

#include "LocalServer/Audio/AudioCatalogue.h"

#include <QDataStream>
#include <QIODevice>

#include <array>
#include <cmath>
#include <numbers>

namespace ql::server::audio {

namespace {

constexpr int sampleRate = 8000;
// 3200 samples, or 0.4 seconds a note; a track of 6 seconds has 15 notes.
constexpr int noteSamples = sampleRate * 2 / 5;
// A quarter of the 16-bit peak, so a sample cannot overflow the qint16 it is written as.
constexpr double loudness = 0.25 * 32767;
/// A pentatonic scale, in hertz.
constexpr std::array<double, 8> scale{261.6, 293.7, 329.6, 392.0, 440.0, 523.3, 587.3, 659.3};

void writeHeader(QDataStream &out, quint32 dataSize)
{
    out.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes of the 44-byte header, hence 36 plus the
    // data.
    out << quint32(36 + dataSize);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(sampleRate) << quint32(sampleRate * 2)
        << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataSize;
}

} // namespace

QByteArray soundOf(const AudioTrackEntry &track)
{
    // The length 16 is given because the text contains zero bytes, which would otherwise end it
    // early.
    if (track.isBroken)
        return QByteArray("RIFF\x10\0\0\0WAVEjunk", 16) + QByteArray(512, '\x5a');
    const qint64 samples = track.duration * sampleRate;
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    // WAV numbers are little-endian while QDataStream starts as big-endian, so this must come
    // before the header.
    out.setByteOrder(QDataStream::LittleEndian);
    writeHeader(out, quint32(samples * 2));
    quint32 seed = quint32(track.id * 2654435761U);
    double frequency = scale.at(0);
    for (qint64 i = 0; i < samples; ++i) {
        const qint64 inNote = i % noteSamples;
        if (inNote == 0) {
            // The note is taken from the upper bits, as the low bits of such a generator repeat
            // after few steps.
            seed = seed * 1103515245U + 12345U;
            frequency = scale.at((seed >> 16) % scale.size());
        }
        // Each note swells quickly and fades, so the tune is soft.
        const double envelope =
            std::min(1.0, inNote / 200.0) * std::exp(-3.0 * inNote / noteSamples);
        const double value = loudness * envelope
                             * std::sin(2 * std::numbers::pi * frequency * double(i) / sampleRate);
        out << qint16(std::lround(value));
    }
    return file;
}

} // namespace ql::server::audio
