#pragma once

#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <vector>

namespace zaruvi {

// One 10 ms step of a recording as the pitch tracker heard it, before any voicing decision.
struct PitchFrame {
    float hz = 0;         // the period found, as a frequency; 0 when the frame held nothing to measure
    float confidence = 0; // 1 − the normalised difference at that period: near 1 for a clean voice
    float db = -120;      // RMS level around the frame, dB below full scale
};

// Fundamental frequency every 10 ms (frame i is centred at (i + ½) × 10 ms) with aubio's YIN (its FFT form)
// on a mono, low-passed copy of the audio at about 11 kHz. Audio may arrive in pieces of any size; the work
// done is in proportion to the new audio only, and the frames equal those of the whole audio at once.
class PitchTracker {
public:
    static constexpr int kFramesPerSecond = 100;

    // `channels` interleaved 16-bit channels at `rate` frames per second (mixed to mono).
    PitchTracker(int rate, int channels);
    ~PitchTracker();
    PitchTracker(const PitchTracker&) = delete;
    PitchTracker& operator=(const PitchTracker&) = delete;

    void append(const std::int16_t* interleaved, qint64 frames);
    // Little-endian 16-bit PCM bytes; a sample frame split between two calls waits for its rest.
    void appendBytes(const char* bytes, qsizetype size);
    // The audio has ended: the last frames are measured with silence after the end. Nothing may follow.
    void finish();

    const std::vector<PitchFrame>& frames() const;
    double analysisRate() const;

    // The frames of a whole recording.
    static std::vector<PitchFrame> track(const std::int16_t* interleaved, qint64 frames, int channels,
                                         int rate);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace zaruvi
