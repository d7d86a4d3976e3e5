#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zaruvi::test {

// The frequency of a glide from `from` to `to` Hz over `seconds`, evenly in semitones.
inline double glideHz(double t, double seconds, double from, double to) {
    return from * std::pow(to / from, std::clamp(t / seconds, 0.0, 1.0));
}

// A voice-like sound whose pitch follows `hz(t)`: six harmonics falling off as 1/k, a 10 ms fade in
// and out; `channels` interleaved.
inline std::vector<std::int16_t> voice(int rate, int channels, double seconds,
                                       const std::function<double(double)>& hz, double amplitude = 0.5) {
    const auto frames = std::int64_t(std::llround(seconds * rate));
    std::vector<std::int16_t> out(size_t(frames) * channels);
    double phase = 0;
    for (std::int64_t f = 0; f < frames; ++f) {
        const double t = double(f) / rate;
        phase += 2 * M_PI * hz(t) / rate;
        double v = 0;
        for (int k = 1; k <= 6; ++k)
            v += std::sin(k * phase) / k;
        const double fade = std::min({1.0, t / 0.01, (seconds - t) / 0.01});
        const auto s = std::int16_t(std::lround(amplitude * 32767 * 0.55 * v * fade));
        for (int c = 0; c < channels; ++c)
            out[size_t(f * channels + c)] = s;
    }
    return out;
}

inline std::vector<std::int16_t> glide(int rate, int channels, double seconds, double from, double to) {
    return voice(rate, channels, seconds, [=](double t) { return glideHz(t, seconds, from, to); });
}

// Decoded 16-bit PCM WAV (the fixtures): samples, channels, rate.
struct WavAudio {
    std::vector<std::int16_t> samples;
    int channels = 0;
    int rate = 0;
    std::int64_t frames() const { return channels ? std::int64_t(samples.size()) / channels : 0; }
};

// Reads a plain 16-bit PCM WAV, walking its chunks; none for anything else.
inline std::optional<WavAudio> readWav(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray b = f.readAll();
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return std::nullopt;
    WavAudio w;
    qsizetype at = 12;
    while (at + 8 <= b.size()) {
        const QByteArray id = b.mid(at, 4);
        const qsizetype size = qFromLittleEndian<quint32>(b.constData() + at + 4);
        const qsizetype body = at + 8;
        if (size < 0 || body + size > b.size())
            return std::nullopt;
        if (id == "fmt " && size >= 16) {
            if (qFromLittleEndian<quint16>(b.constData() + body) != 1 ||
                qFromLittleEndian<quint16>(b.constData() + body + 14) != 16)
                return std::nullopt;
            w.channels = qFromLittleEndian<quint16>(b.constData() + body + 2);
            w.rate = int(qFromLittleEndian<quint32>(b.constData() + body + 4));
        } else if (id == "data" && w.channels > 0) {
            w.samples.resize(size_t(size / 2));
            for (size_t i = 0; i < w.samples.size(); ++i)
                w.samples[i] = qFromLittleEndian<std::int16_t>(b.constData() + body + 2 * i);
            return w;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

inline QString toneFixture(const QString& name) {
    return QStringLiteral(ZARUVI_FIXTURES_DIR "/tones/") + name;
}

} // namespace zaruvi::test
