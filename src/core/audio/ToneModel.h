#pragma once

namespace zaruvi {

// Every number the pitch cleaning, the syllable split and the tone classifier use, in one place, with
// how it was chosen. `zaruvi-tones --check` and `--sentences` (tools/tones/README.md) measure the
// effect of a change on the course's own recordings; the figures below are theirs.
//
// What it was tuned on: the course voice (espeak-ng, a low male voice around 90 Hz whose tones move
// only 2 to 4 semitones) in 1580 single syllables (every syllable of the syllable table in tones 1 to
// 4) and 1333 lesson and dialogue sentences. The templates come from the even half of the syllables
// (alphabetical order) and were checked on the odd half, as well as on copies shifted ±5 semitones,
// 20 % faster and slower and with pink noise 20 dB down. Because the shapes are measured in the
// speaker's own range, a wider human voice scales to the same numbers.
struct ToneModel {
    // --- Voicing and cleaning (PitchContour) ---------------------------------------------------------
    // Lowest and highest voice: a man's creak to a child's or a woman's high rise.
    float lowestHz = 55.0f;
    float highestHz = 650.0f;
    // YIN's confidence (1 − normalised difference) for a frame to count as voiced; a frame down to
    // `weakConfidence` counts too when it continues a voiced neighbour within `continuity` semitones,
    // at most `weakReach` frames from a sure one. In the course's vowels the confidence is 0.8-1 where
    // the pitch holds and falls to 0.45-0.7 where it moves fast (the final rise of the third tone);
    // hiss and the bursts of k, p, t, q stay under 0.5 and, unlike a voice, jump from frame to frame.
    float voicedConfidence = 0.50f;
    float weakConfidence = 0.30f;
    float continuity = 1.5f;
    int weakReach = 8;
    // A voiced frame is no quieter than this, and no more than `belowLoudestDb` under the loudest
    // frame within `loudnessContext` frames either side (the voice's fading tail is not a syllable).
    float quietestVoicedDb = -50.0f;
    float belowLoudestDb = 25.0f;
    int loudnessContext = 30;
    // A frame more than `octaveJump` semitones from the median of the sure frames within
    // `octaveContext` frames either side is moved by one octave towards it, and dropped when that does
    // not bring it within `octaveJump` (YIN errs by a doubled or halved period, as on the creaky end of
    // "nǐ"; anything further off is noise). Tones move at most about an octave in 120 ms.
    int octaveContext = 12;
    float octaveJump = 8.0f;
    // A frame more than this many semitones above or below both neighbours is a spike.
    float spike = 3.0f;
    // Voiced stretches shorter than this (frames) are dropped; gaps up to `longestGap` are bridged.
    int shortestVoiced = 4;
    int longestGap = 3;

    // --- Syllables (SyllableSplitter) ----------------------------------------------------------------
    // Chosen on the sentences: with these the number of syllables found equals the text's in 1245 of
    // 1333 recordings (93 %); of the rest, most are the voice's own doing (儿 said as a syllable of
    // its own, "bu2 yong4" run together).
    // Voiced stretches closer than `joinGap` frames are one stretch when the sound between them stays
    // within `joinDip` dB of both ends (the voice faltered, no consonant came between).
    int joinGap = 5;
    float joinDip = 6.0f;
    // A syllable is at least this many frames of voice.
    int shortestSyllable = 6;
    // Inside a voiced stretch, a dip in loudness at least this deep under the peaks on both sides
    // separates two syllables (the nasal or glide between them: the n of "hǎo nǐ" dips 10 dB).
    float valleyDepth = 4.0f;

    // --- Tone shapes (ToneClassifier) ----------------------------------------------------------------
    // The speaker's range: the 10th to 90th percentile of their voiced frames, never narrower or wider
    // than these (semitones); the course voice's is 3.3. `rangeWithoutSpeaker` stands in while nothing
    // is known of the speaker (a first recording of one syllable): with 5 only 75.5 % of the even half
    // were classified right that way, with 3.5 96.6 %.
    float narrowestRange = 2.5f;
    float widestRange = 14.0f;
    float rangeWithoutSpeaker = 3.5f;
    // The speaker counts as known once this many of their frames (10 ms each) were voiced, about ten
    // syllables: a profile of a few syllables leans towards their tones (after mǎ and má alone, the
    // final rise of hǎo looks like a second tone). Until then a recording of at least
    // `ownRangeSyllables` syllables is measured in its own range: on the sentences the course voice's
    // tones pass in 97.9 % with its whole profile, 94.3 % each in its own range, 80 % by shape alone.
    int knownSpeakerFrames = 300;
    int ownRangeSyllables = 3;
    // Each shape's pitch at 10, 30, 50, 70 and 90 % of the syllable's voice, in speaker ranges from
    // the speaker's median: the mean of the course's syllables of each tone in the even half
    // (`zaruvi-tones --check --half even --templates`), rounded to 0.05. Their order follows Chao's
    // tone letters 55, 35, 214, 51. The low shape (21) is the third tone's first half held, as the
    // voice says a third tone before another tone; no single syllable shows it.
    static constexpr int kPoints = 5;
    struct Template {
        int shape; // ToneShape
        float points[kPoints];
    };
    Template templates[5] = {
        {1, {0.35f, 0.40f, 0.45f, 0.50f, 0.50f}},      // level high (55)
        {2, {-0.20f, -0.15f, -0.05f, 0.15f, 0.35f}},   // rising (35)
        {3, {-0.35f, -0.50f, -0.50f, -0.40f, -0.05f}}, // dipping (214)
        {4, {0.30f, 0.15f, -0.05f, -0.30f, -0.65f}},   // falling (51)
        {5, {-0.35f, -0.45f, -0.50f, -0.55f, -0.60f}}, // low (21)
    };
    // The neutral tone is told by its length, not its pitch. In the sentences its syllables are 0.3 to
    // 1.2 times as long as the recording's middle syllable, most under 0.9; full tones fall under 0.7
    // in about 2 % of cases. A syllable shorter than `neutralShare` of the middle one is heard as
    // neutral, when the recording holds at least `neutralContext` syllables.
    float neutralShare = 0.55f;
    int neutralContext = 3;
    // A syllable of the neutral tone is said right when it is shorter than `neutralLongest` of the
    // middle syllable, whatever its pitch did (it takes its pitch from the tone before), or when its
    // pitch neither rose nor dipped.
    float neutralLongest = 0.9f;
};

} // namespace zaruvi
