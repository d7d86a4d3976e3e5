#pragma once

#include "audio/PitchTracker.h"
#include "audio/SpeakerProfile.h"
#include "audio/ToneModel.h"

#include <QString>

#include <optional>
#include <vector>

namespace zaruvi {

// The pitch movements a syllable can make. The first five are the tones; Low is the third tone as it
// is said before another tone (low and falling a little, without the final rise).
enum class ToneShape { Neutral = 0, Level = 1, Rising = 2, Dipping = 3, Falling = 4, Low = 5 };

// Frames [begin, end) of one syllable's voice.
struct SyllableSpan {
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype length() const { return end - begin; }
    friend bool operator==(const SyllableSpan&, const SyllableSpan&) = default;
};

// Splits a recording into syllables by its voice and loudness: each stretch of voice is a syllable,
// unless a dip in loudness inside it (the nasal or glide between two vowels) divides it further.
class SyllableSplitter {
public:
    static std::vector<SyllableSpan> split(const std::vector<PitchFrame>& frames,
                                           const std::vector<float>& semitones,
                                           const ToneModel& model = ToneModel());
};

// What a syllable's pitch did.
struct HeardTone {
    ToneShape shape = ToneShape::Level;
    // The pitch at 10, 30, 50, 70 and 90 % of the syllable, in speaker ranges from the speaker's median
    // (from the syllable's own mean when the speaker is unknown).
    float points[ToneModel::kPoints] = {};
    float distance[5] = {}; // to each template, in the order of ToneModel::templates
};

// Names the shape of each syllable by the nearest template of the tone model, in the speaker's own
// range. A syllable much shorter than the others of its recording is neutral.
class ToneClassifier {
public:
    // `speaker` is the speaker's range when known; without it only the shape within the syllable counts.
    static HeardTone classify(const std::vector<float>& semitones, SyllableSpan span,
                              const std::optional<SpeakerRange>& speaker,
                              const ToneModel& model = ToneModel());
    static std::vector<HeardTone> classifyAll(const std::vector<float>& semitones,
                                              const std::vector<SyllableSpan>& spans,
                                              const std::optional<SpeakerRange>& speaker,
                                              const ToneModel& model = ToneModel());
    // The points of a syllable in semitones relative to `reference`; false when it has too little voice.
    static bool points(const std::vector<float>& semitones, SyllableSpan span, float reference,
                       float out[ToneModel::kPoints]);
};

} // namespace zaruvi
