#include "audio/PitchContour.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>

using namespace zaruvi;

namespace {

// Tracker frames of a clean voice following `hz(i)`, loud and sure.
std::vector<PitchFrame> voiced(int count, const std::function<double(int)>& hz) {
    std::vector<PitchFrame> f(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        f[size_t(i)] = {float(hz(i)), 0.95f, -15.0f};
    return f;
}

PitchFrame quiet() {
    return {0.0f, 0.0f, -90.0f};
}

double st(double hz) {
    return PitchContour::semitonesOf(float(hz));
}

} // namespace

TEST(PitchContour, OctaveJumpsAreFoldedBack) {
    // A glide from 150 to 200 Hz where the tracker took twice the period in one stretch and half of it
    // in another (the creaky low part of a third tone does the first).
    auto truth = [](int i) { return 150.0 * std::pow(200.0 / 150.0, i / 99.0); };
    auto frames = voiced(100, truth);
    for (int i = 30; i < 40; ++i)
        frames[size_t(i)].hz /= 2;
    for (int i = 60; i < 64; ++i) {
        frames[size_t(i)].hz *= 2;
        frames[size_t(i)].confidence = 0.6f;
    }
    const auto out = PitchContour::of(frames);
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(PitchContour::voiced(out[size_t(i)])) << i;
        EXPECT_NEAR(out[size_t(i)], st(truth(i)), 0.5) << i;
    }
}

TEST(PitchContour, CreakyDipKeepsItsLowPoint) {
    // 120 Hz down to 85 and up to 130: in the low part the tracker wavers between the period and twice
    // it, with little confidence, as it does on creaky voice.
    auto truth = [](int i) { return i < 40 ? 120.0 - 35.0 * i / 40 : 85.0 + 45.0 * (i - 40) / 39; };
    auto frames = voiced(80, truth);
    for (int i = 30; i < 52; ++i) {
        frames[size_t(i)].confidence = 0.45f + 0.1f * float(i % 3);
        if (i % 2 == 0)
            frames[size_t(i)].hz /= 2;
    }
    const auto out = PitchContour::of(frames);
    float lowest = 1e9f;
    for (int i = 0; i < 80; ++i) {
        if (!PitchContour::voiced(out[size_t(i)]))
            continue;
        EXPECT_NEAR(out[size_t(i)], st(truth(i)), 1.0) << i;
        lowest = std::min(lowest, out[size_t(i)]);
    }
    EXPECT_NEAR(lowest, st(85), 1.0);
    int voicedFrames = 0;
    for (float v : out)
        voicedFrames += PitchContour::voiced(v) ? 1 : 0;
    EXPECT_GE(voicedFrames, 76);
}

TEST(PitchContour, UnvoicedStretchesStayUnvoiced) {
    auto frames = voiced(120, [](int) { return 180.0; });
    QRandomGenerator rng{3};
    // 30-49: a hiss (periods found here and there, none sure).
    for (int i = 30; i < 50; ++i)
        frames[size_t(i)] = {float(200 + rng.bounded(3000)), 0.1f + 0.02f * float(i % 5), -20.0f};
    // 60-61: the voice drops out for two frames: bridged.
    frames[60] = frames[61] = quiet();
    // 70: one frame a fifth higher: a spike.
    frames[70].hz = 270;
    // 80-99 silence with a two-frame blip of voice at 90: too short for a vowel.
    for (int i = 80; i < 100; ++i)
        frames[size_t(i)] = quiet();
    frames[90] = frames[91] = {180.0f, 0.9f, -30.0f};
    const auto out = PitchContour::of(frames);
    for (int i = 30; i < 50; ++i)
        EXPECT_FALSE(PitchContour::voiced(out[size_t(i)])) << i;
    for (int i : {60, 61, 70})
        EXPECT_NEAR(out[size_t(i)], st(180), 0.1) << i;
    for (int i = 80; i < 100; ++i)
        EXPECT_FALSE(PitchContour::voiced(out[size_t(i)])) << i;
    for (int i : {0, 29, 50, 79, 100, 119})
        EXPECT_NEAR(out[size_t(i)], st(180), 0.1) << i;
}

TEST(PitchContour, GrowingRecordingMatchesOneWholePass) {
    // Speech-like frames: syllables of voice with octave slips and hiss between them.
    QRandomGenerator rng{11};
    std::vector<PitchFrame> all;
    for (int s = 0; s < 60; ++s) {
        const int length = 8 + int(rng.bounded(30));
        const double base = 100 + rng.bounded(150);
        for (int i = 0; i < length; ++i) {
            PitchFrame f{float(base + 2.0 * i), float(0.4 + rng.bounded(0.6)),
                         float(-10 - rng.bounded(30.0))};
            if (rng.bounded(20) == 0)
                f.hz *= 2;
            all.push_back(f);
        }
        for (int i = int(rng.bounded(15)); i > 0; --i)
            all.push_back(
                {float(rng.bounded(2000)), float(rng.bounded(0.4)), float(-30 - rng.bounded(40.0))});
    }
    const auto whole = PitchContour::of(all);
    for (int maxPiece : {1, 7, 80, 500}) {
        PitchContour c;
        std::vector<PitchFrame> sofar;
        size_t at = 0;
        while (at < all.size()) {
            const size_t n = std::min(all.size() - at, size_t(1 + rng.bounded(maxPiece)));
            sofar.insert(sofar.end(), all.begin() + qsizetype(at), all.begin() + qsizetype(at + n));
            at += n;
            c.update(sofar);
        }
        ASSERT_EQ(c.semitones().size(), whole.size());
        for (size_t i = 0; i < whole.size(); ++i) {
            if (std::isnan(whole[i]))
                EXPECT_TRUE(std::isnan(c.semitones()[i])) << maxPiece << " frame " << i;
            else
                EXPECT_EQ(c.semitones()[i], whole[i]) << maxPiece << " frame " << i;
        }
        // The speaker's range counts every voiced frame once, settled or not.
        SpeakerProfile p;
        p.addContour(whole);
        EXPECT_EQ(c.range().median, p.range().median);
        EXPECT_EQ(c.range().low, p.range().low);
        EXPECT_EQ(c.range().high, p.range().high);
    }
}
