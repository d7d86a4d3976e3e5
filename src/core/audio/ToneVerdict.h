#pragma once

#include "audio/PinyinTones.h"
#include "audio/SpeakerProfile.h"
#include "audio/ToneShapes.h"

#include <QString>

#include <optional>
#include <vector>

namespace zaruvi {

// Everything the tone feedback knows of one recording: its pitch, its syllables and what each did.
struct ToneAnalysis {
    std::vector<PitchFrame> frames;
    std::vector<float> semitones; // per frame, NaN where unvoiced
    std::vector<SyllableSpan> syllables;
    std::vector<HeardTone> heard;        // one per syllable
    std::optional<SpeakerRange> speaker; // the range the shapes were measured in; none: shape alone
    enum class RangeFrom { Nothing, ThisRecording, Speaker };
    RangeFrom rangeFrom = RangeFrom::Nothing;

    // Tracks, cleans, splits and classifies interleaved 16-bit PCM. `profile` (optional) is what is
    // known of the speaker from earlier recordings; this recording is added to it. Shapes are measured
    // in the speaker's range once enough of the speaker is known, else in this recording's own range
    // when it has several syllables, else by their movement alone.
    static ToneAnalysis of(const std::int16_t* interleaved, qint64 frames, int channels, int rate,
                           SpeakerProfile* profile = nullptr, const ToneModel& model = ToneModel());
    // The same from frames already tracked.
    static ToneAnalysis ofFrames(std::vector<PitchFrame> frames, SpeakerProfile* profile = nullptr,
                                 const ToneModel& model = ToneModel());
};

// The learner's syllables held against the tones of the text.
struct ToneVerdict {
    enum class Outcome {
        NoText,        // no pinyin known for the model
        NoVoice,       // nothing voiced in the recording
        CountMismatch, // the recording has another number of syllables than the text
        Judged,
    };
    struct Syllable {
        TextSyllable text;
        SyllableSpan span;
        ToneShape heard = ToneShape::Level;
        float relativeLength = 1; // to the recording's middle syllable
        bool right = false;
    };

    Outcome outcome = Outcome::NoText;
    int expectedCount = 0;
    int heardCount = 0;
    std::vector<Syllable> syllables; // when judged

    static ToneVerdict judge(const std::vector<TextSyllable>& text, const ToneAnalysis& heard,
                             const ToneModel& model = ToneModel());
    // Whether a syllable so shaped and so long (to the middle syllable) says the text's tone.
    static bool accepts(const TextSyllable& text, ToneShape shape, float relativeLength,
                        const ToneModel& model = ToneModel());

    // "tone 3 ✓", "tone 3 — yours rose like tone 2", "tone 2 (3 before 3) — yours dipped like tone 3".
    static QString line(const Syllable& s);
    // One line for the whole recording: the verdict of a single syllable, the wrong ones of several
    // (each after its syllable), or why nothing was judged.
    QString summary() const;
    int wrongCount() const;
};

} // namespace zaruvi
