#pragma once

#include "audio/PitchTracker.h"
#include "audio/SpeakerProfile.h"
#include "audio/ToneModel.h"

#include <QtGlobal>

#include <cmath>
#include <limits>
#include <vector>

namespace zaruvi {

// The cleaned pitch of a recording, one value per 10 ms frame: semitones above 55 Hz where the voice is
// heard, NaN elsewhere. From the tracker's frames: a frame counts as voiced when the tracker is sure of
// its period and the frame is loud enough; octave jumps (the tracker taking twice or half the period,
// as happens in creaky voice) are folded back to the local median; lone spikes and voiced stretches too
// short to be a vowel are dropped, short gaps bridged, and the rest smoothed.
//
// Every step looks at a bounded number of neighbouring frames, so a growing recording is brought up to
// date by working again only its last frames: update() after each new piece gives exactly the values
// that one update() over the whole recording gives.
class PitchContour {
public:
    static constexpr float kUnvoiced = std::numeric_limits<float>::quiet_NaN();
    static bool voiced(float semitones) { return !std::isnan(semitones); }
    static float semitonesOf(float hz) { return 12.0f * std::log2(hz / 55.0f); }
    static float hzOf(float semitones) { return 55.0f * std::exp2(semitones / 12.0f); }

    explicit PitchContour(const ToneModel& model = ToneModel());

    // `frames` is the tracker's list: the one given last time, possibly grown.
    void update(const std::vector<PitchFrame>& frames);
    void clear();

    const std::vector<float>& semitones() const { return m_out; }
    // Frames before this index no longer change as frames are added.
    qsizetype stableFrames() const { return m_stable; }
    // The speaker's range over every voiced frame so far.
    SpeakerRange range() const;

    static std::vector<float> of(const std::vector<PitchFrame>& frames, const ToneModel& model = ToneModel());

    // Frames of context each side that the cleaning needs.
    static constexpr int kContext = 80;

private:
    void work(const std::vector<PitchFrame>& frames, qsizetype from, qsizetype to);

    ToneModel m_model;
    std::vector<float> m_out;
    qsizetype m_stable = 0;
    SpeakerProfile m_profile; // the stable frames
    qsizetype m_counted = 0;  // m_out[0, m_counted) is in m_profile
};

} // namespace zaruvi
