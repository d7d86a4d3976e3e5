#include "audio/PitchTracker.h"

// The single-window YIN object is in aubio's unstable part: its hop-based wrapper cannot place frames
// at exact 10 ms steps when the analysis rate is 11025 Hz.
#define AUBIO_UNSTABLE 1
#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace zaruvi {

namespace {
// Voices sit below 1 kHz; about 11 kHz keeps the harmonics YIN needs and makes each frame cheap.
constexpr int kLowestAnalysisRate = 10000;
// 46 ms at 11 kHz: two periods of a 43 Hz creak still fit.
constexpr int kWindowAt11k = 512;
constexpr qsizetype kTrimSlack = 8192;
} // namespace

struct PitchTracker::Impl {
    int rate = 0;
    int channels = 1;
    int factor = 1; // decimation
    double analysisRate = 0;
    std::vector<float> taps;
    int half = 0;

    std::vector<float> mono; // input mixed to mono, from monoBase on
    qint64 monoBase = 0;
    qint64 monoCount = 0;   // input frames so far
    std::vector<float> dec; // decimated, from decBase on
    qint64 decBase = 0;
    qint64 nextDec = 0;

    int window = kWindowAt11k;
    qint64 nextFrame = 0;
    aubio_pitchyinfast_t* yin = nullptr;
    fvec_t* in = nullptr;
    fvec_t* out = nullptr;
    std::vector<PitchFrame> frames;

    unsigned char carry[16] = {};
    int carryBytes = 0;
    bool finished = false;

    float monoAt(qint64 i) const {
        const qint64 j = i - monoBase;
        return j >= 0 && j < qint64(mono.size()) ? mono[size_t(j)] : 0.0f;
    }
    float decAt(qint64 i) const {
        const qint64 j = i - decBase;
        return j >= 0 && j < qint64(dec.size()) ? dec[size_t(j)] : 0.0f;
    }
    qint64 centre(qint64 frame) const {
        return std::llround((double(frame) + 0.5) * analysisRate / kFramesPerSecond);
    }
    qint64 windowStart(qint64 frame) const { return centre(frame) - window / 2; }

    void decimate(qint64 availableInput) {
        // Output j sits at input j × factor; the filter is centred on it.
        while (nextDec * factor + half < availableInput) {
            const qint64 at = nextDec * factor;
            float sum = 0;
            for (int t = 0; t < int(taps.size()); ++t)
                sum += taps[size_t(t)] * monoAt(at - half + t);
            dec.push_back(sum);
            ++nextDec;
        }
    }

    void measure(qint64 availableDec, qint64 lastFrame) {
        while (nextFrame < lastFrame && windowStart(nextFrame) + window <= availableDec) {
            const qint64 start = windowStart(nextFrame);
            double mean = 0;
            for (int i = 0; i < window; ++i) {
                in->data[i] = decAt(start + i);
                mean += in->data[i];
            }
            mean /= window;
            for (int i = 0; i < window; ++i)
                in->data[i] -= smpl_t(mean);
            // Level over the central 20 ms.
            const qint64 c = centre(nextFrame);
            const int hop = std::max(1, int(std::lround(analysisRate / kFramesPerSecond)));
            double energy = 0;
            for (qint64 i = c - hop; i < c + hop; ++i) {
                const double v = decAt(i) - mean;
                energy += v * v;
            }
            PitchFrame f;
            f.db = float(10.0 * std::log10(energy / (2 * hop) + 1e-12));
            if (energy > 0) {
                aubio_pitchyinfast_do(yin, in, out);
                const double period = out->data[0];
                f.confidence = std::clamp(float(aubio_pitchyinfast_get_confidence(yin)), 0.0f, 1.0f);
                f.hz = period > 1.0 ? float(analysisRate / period) : 0.0f;
            }
            frames.push_back(f);
            ++nextFrame;
        }
    }

    void trim() {
        const qint64 keepMono = nextDec * factor - half;
        if (keepMono - monoBase > kTrimSlack) {
            const qint64 drop = keepMono - monoBase;
            mono.erase(mono.begin(), mono.begin() + drop);
            monoBase += drop;
        }
        const qint64 keepDec = windowStart(nextFrame) - window;
        if (keepDec - decBase > kTrimSlack) {
            const qint64 drop = keepDec - decBase;
            dec.erase(dec.begin(), dec.begin() + drop);
            decBase += drop;
        }
    }

    void run() {
        decimate(monoBase + qint64(mono.size()));
        measure(decBase + qint64(dec.size()), std::numeric_limits<qint64>::max());
        trim();
    }
};

PitchTracker::PitchTracker(int rate, int channels)
    : d(std::make_unique<Impl>()) {
    d->rate = std::max(1, rate);
    d->channels = std::clamp(channels, 1, 8);
    d->factor = std::max(1, d->rate / kLowestAnalysisRate);
    d->analysisRate = double(d->rate) / d->factor;
    while (d->window < d->analysisRate * 0.046 - 1 && d->window < 4096)
        d->window *= 2;
    while (d->window > 64 && d->window / 2 >= d->analysisRate * 0.046)
        d->window /= 2;
    if (d->factor > 1) {
        // Windowed-sinc low-pass just under the new Nyquist frequency.
        const int length = 8 * d->factor + 1;
        d->half = length / 2;
        const double cutoff = 0.45 / d->factor;
        double sum = 0;
        for (int t = 0; t < length; ++t) {
            const double x = t - d->half;
            const double sinc = x == 0 ? 2 * cutoff : std::sin(2 * M_PI * cutoff * x) / (M_PI * x);
            const double hamming = 0.54 - 0.46 * std::cos(2 * M_PI * t / (length - 1));
            d->taps.push_back(float(sinc * hamming));
            sum += sinc * hamming;
        }
        for (float& t : d->taps)
            t = float(t / sum);
    } else {
        d->taps = {1.0f};
    }
    d->yin = new_aubio_pitchyinfast(uint_t(d->window));
    d->in = new_fvec(uint_t(d->window));
    d->out = new_fvec(1);
}

PitchTracker::~PitchTracker() {
    if (d->yin)
        del_aubio_pitchyinfast(d->yin);
    if (d->in)
        del_fvec(d->in);
    if (d->out)
        del_fvec(d->out);
}

void PitchTracker::append(const std::int16_t* interleaved, qint64 frames) {
    if (d->finished || frames <= 0 || !interleaved)
        return;
    d->mono.reserve(d->mono.size() + size_t(frames));
    const float scale = 1.0f / (32768.0f * float(d->channels));
    for (qint64 f = 0; f < frames; ++f) {
        int sum = 0;
        for (int c = 0; c < d->channels; ++c)
            sum += interleaved[f * d->channels + c];
        d->mono.push_back(float(sum) * scale);
    }
    d->monoCount += frames;
    d->run();
}

void PitchTracker::appendBytes(const char* bytes, qsizetype size) {
    const int frameBytes = 2 * d->channels;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* end = p + std::max<qsizetype>(size, 0);
    std::vector<std::int16_t> samples;
    samples.reserve(size_t((end - p) / 2 + d->channels));
    auto take = [&](const unsigned char* f) {
        for (int c = 0; c < d->channels; ++c)
            samples.push_back(std::int16_t(quint16(f[2 * c] | (f[2 * c + 1] << 8))));
    };
    while (d->carryBytes > 0 && p < end) {
        d->carry[d->carryBytes++] = *p++;
        if (d->carryBytes == frameBytes) {
            take(d->carry);
            d->carryBytes = 0;
        }
    }
    for (; end - p >= frameBytes; p += frameBytes)
        take(p);
    while (p < end)
        d->carry[d->carryBytes++] = *p++;
    append(samples.data(), qint64(samples.size()) / d->channels);
}

void PitchTracker::finish() {
    if (d->finished)
        return;
    d->finished = true;
    const qint64 total = (d->monoCount * kFramesPerSecond + d->rate - 1) / d->rate;
    d->decimate(d->monoCount + d->half + 1);
    d->dec.resize(d->dec.size() + size_t(d->window) * 2, 0.0f);
    d->measure(d->decBase + qint64(d->dec.size()), total);
    d->mono.clear();
    d->dec.clear();
}

const std::vector<PitchFrame>& PitchTracker::frames() const {
    return d->frames;
}

double PitchTracker::analysisRate() const {
    return d->analysisRate;
}

std::vector<PitchFrame> PitchTracker::track(const std::int16_t* interleaved, qint64 frames, int channels,
                                            int rate) {
    PitchTracker t(rate, channels);
    t.append(interleaved, frames);
    t.finish();
    return t.frames();
}

} // namespace zaruvi
