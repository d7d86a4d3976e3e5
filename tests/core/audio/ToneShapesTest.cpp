#include "audio/ToneShapes.h"
#include "audio/PitchContour.h"
#include "audio/ToneVerdict.h"
#include "support/ToneAudio.h"

#include <gtest/gtest.h>

using namespace zaruvi;

namespace {
ToneAnalysis analyse(const QString& fixture, SpeakerProfile* profile = nullptr) {
    const auto wav = test::readWav(test::toneFixture(fixture));
    if (!wav)
        ADD_FAILURE() << "missing fixture " << fixture.toStdString();
    return wav ? ToneAnalysis::of(wav->samples.data(), wav->frames(), wav->channels, wav->rate, profile)
               : ToneAnalysis();
}
} // namespace

TEST(ToneShapes, CourseSyllablesEachShowTheirTone) {
    struct Case {
        QString fixture;
        ToneShape shape;
    } cases[] = {
        {u"ma1.wav"_qs, ToneShape::Level},
        {u"ma2.wav"_qs, ToneShape::Rising},
        {u"ma3.wav"_qs, ToneShape::Dipping},
        {u"ma4.wav"_qs, ToneShape::Falling},
    };
    // In the range of the voice as the four recordings give it, and for each heard alone.
    SpeakerProfile voice;
    for (const Case& c : cases)
        analyse(c.fixture, &voice);
    for (const Case& c : cases) {
        const ToneAnalysis alone = analyse(c.fixture);
        ASSERT_EQ(alone.syllables.size(), 1u) << c.fixture.toStdString();
        EXPECT_EQ(alone.rangeFrom, ToneAnalysis::RangeFrom::Nothing);
        EXPECT_EQ(alone.heard[0].shape, c.shape) << c.fixture.toStdString() << " alone";
        const HeardTone known = ToneClassifier::classify(alone.semitones, alone.syllables[0], voice.range());
        EXPECT_EQ(known.shape, c.shape) << c.fixture.toStdString() << " in the voice's range";
    }
}

TEST(ToneShapes, ASentenceSplitsIntoItsSyllables) {
    // "Nǐ hǎo!" said ni35 hau214: the unvoiced h separates the two.
    const ToneAnalysis a = analyse(u"nihao.wav"_qs);
    ASSERT_EQ(a.syllables.size(), 2u);
    EXPECT_LT(a.syllables[0].end, a.syllables[1].begin);
    EXPECT_EQ(a.heard[0].shape, ToneShape::Rising);
    EXPECT_EQ(a.heard[1].shape, ToneShape::Dipping);
}

TEST(ToneShapes, ALoudnessDipInsideTheVoiceSplitsSyllables) {
    // Two vowels joined by a nasal: voiced throughout, 12 dB quieter in between.
    std::vector<PitchFrame> frames;
    for (int i = 0; i < 60; ++i) {
        const bool nasal = i >= 27 && i < 33;
        frames.push_back({150.0f + float(i), 0.9f, nasal ? -27.0f : -15.0f});
    }
    const auto st = PitchContour::of(frames);
    const auto spans = SyllableSplitter::split(frames, st);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].begin, 0);
    EXPECT_EQ(spans[1].end, 60);
    EXPECT_GE(spans[0].end, 27);
    EXPECT_LE(spans[0].end, 33);
    // The same voice with a shallow dip stays one syllable.
    for (int i = 27; i < 33; ++i)
        frames[size_t(i)].db = -17.0f;
    EXPECT_EQ(SyllableSplitter::split(frames, PitchContour::of(frames)).size(), 1u);
}

TEST(ToneShapes, AFalteringVoiceIsStillOneSyllable) {
    // Four frames without a period inside a loud vowel: no consonant came between.
    std::vector<PitchFrame> frames;
    for (int i = 0; i < 40; ++i)
        frames.push_back({200.0f, i >= 18 && i < 22 ? 0.1f : 0.9f, -15.0f});
    const auto st = PitchContour::of(frames);
    EXPECT_EQ(SyllableSplitter::split(frames, st), (std::vector<SyllableSpan>{{0, 40}}));
    // The same gap with the sound gone quiet is a consonant between two syllables.
    for (int i = 18; i < 22; ++i)
        frames[size_t(i)].db = -40.0f;
    EXPECT_EQ(SyllableSplitter::split(frames, PitchContour::of(frames)).size(), 2u);
}
