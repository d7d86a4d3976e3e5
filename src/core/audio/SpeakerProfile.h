#pragma once

#include <QtGlobal>

#include <array>
#include <vector>

namespace zaruvi {

// Where a speaker's voice lies: semitones above 55 Hz of the median and of the 10th and 90th percentiles
// of their voiced frames.
struct SpeakerRange {
    float median = 0;
    float low = 0;
    float high = 0;
    qsizetype voicedFrames = 0;
    float width() const { return high - low; }
};

// The voiced frames a speaker has produced so far, counted per quarter semitone, so that their range
// is known across recordings (one syllable alone says nothing of where a voice sits).
class SpeakerProfile {
public:
    // One voiced frame (semitones above 55 Hz); `count` −1 takes one away.
    void add(float semitones, int count = 1);
    // Every voiced frame of a contour (NaN frames are skipped).
    void addContour(const std::vector<float>& semitones);
    void clear();
    SpeakerRange range() const;
    qsizetype voicedFrames() const { return m_total; }

private:
    static constexpr int kBins = 4 * 48; // 55 Hz to 880 Hz
    std::array<qsizetype, kBins> m_bins{};
    qsizetype m_total = 0;
};

} // namespace zaruvi
