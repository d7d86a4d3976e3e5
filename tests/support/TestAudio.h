#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zaruvi::test {

// Interleaved 16-bit samples of a sine at `hz`, `amplitude` 0..1, `channels` 1 or 2.
inline std::vector<std::int16_t> sine(int rate, int channels, double seconds, double hz,
                                      double amplitude = 0.5) {
    const auto frames = std::int64_t(std::llround(seconds * rate));
    std::vector<std::int16_t> out(size_t(frames) * channels);
    for (std::int64_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            out[size_t(f * channels + c)] =
                std::int16_t(std::lround(amplitude * 32767 * std::sin(2 * M_PI * hz * double(f) / rate)));
    return out;
}

// A pattern with no zero sample, so it can be found again in the output of the disk driver.
inline std::vector<std::int16_t> pattern(std::int64_t frames, int offset = 0) {
    std::vector<std::int16_t> out(size_t(frames) * 2);
    for (std::int64_t f = 0; f < frames; ++f) {
        out[size_t(f * 2)] = std::int16_t(1 + (f + offset) % 3000);
        out[size_t(f * 2 + 1)] = std::int16_t(-1 - (f + offset) % 2000);
    }
    return out;
}

inline QByteArray pcmBytes(const std::vector<std::int16_t>& samples) {
    QByteArray bytes(qsizetype(samples.size() * 2), '\0');
    for (size_t i = 0; i < samples.size(); ++i)
        qToLittleEndian<std::int16_t>(samples[i], bytes.data() + i * 2);
    return bytes;
}

// A PCM WAV file of these samples.
inline QByteArray wav(const std::vector<std::int16_t>& samples, int rate, int channels) {
    const QByteArray data = pcmBytes(samples);
    QByteArray h(44, '\0');
    char* p = h.data();
    std::memcpy(p, "RIFF", 4);
    qToLittleEndian<quint32>(quint32(36 + data.size()), p + 4);
    std::memcpy(p + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, p + 16);
    qToLittleEndian<quint16>(1, p + 20);
    qToLittleEndian<quint16>(quint16(channels), p + 22);
    qToLittleEndian<quint32>(quint32(rate), p + 24);
    qToLittleEndian<quint32>(quint32(rate * channels * 2), p + 28);
    qToLittleEndian<quint16>(quint16(channels * 2), p + 32);
    qToLittleEndian<quint16>(16, p + 34);
    std::memcpy(p + 36, "data", 4);
    qToLittleEndian<quint32>(quint32(data.size()), p + 40);
    return h + data;
}

// Upward crossings of one channel through the middle, with a margin so that the decoder's noise in
// silence does not count: about the frequency × seconds of a loud sine.
inline int crossings(const std::int16_t* samples, std::int64_t frames, int channels) {
    int n = 0;
    bool low = false;
    for (std::int64_t f = 0; f < frames; ++f) {
        const int v = samples[f * channels];
        if (v < -1000)
            low = true;
        else if (v > 1000 && low) {
            ++n;
            low = false;
        }
    }
    return n;
}

} // namespace zaruvi::test
