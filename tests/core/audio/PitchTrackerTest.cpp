#include "audio/PitchTracker.h"
#include "audio/PitchContour.h"
#include "support/TestAudio.h"
#include "support/ToneAudio.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>

using namespace zaruvi;

TEST(PitchTracker, SweepIsTrackedWithinASemitone) {
    // A voice-like glide over an octave and a half, at the rates and layouts recordings come in.
    struct Case {
        int rate;
        int channels;
        double from, to;
    } cases[] = {
        {44100, 2, 110, 330}, {22050, 1, 330, 110}, {16000, 1, 90, 250},
        {48000, 2, 180, 420}, {8000, 1, 100, 300},
    };
    for (const Case& c : cases) {
        const double seconds = 1.5;
        const auto pcm = test::glide(c.rate, c.channels, seconds, c.from, c.to);
        const auto frames =
            PitchTracker::track(pcm.data(), qint64(pcm.size()) / c.channels, c.channels, c.rate);
        ASSERT_EQ(qsizetype(frames.size()), 150) << c.rate;
        const auto st = PitchContour::of(frames);
        int checked = 0;
        for (size_t i = 5; i + 5 < st.size(); ++i) {
            const double t = (double(i) + 0.5) / 100.0;
            const double truth = PitchContour::semitonesOf(float(test::glideHz(t, seconds, c.from, c.to)));
            ASSERT_TRUE(PitchContour::voiced(st[i])) << c.rate << " frame " << i;
            EXPECT_NEAR(st[i], truth, 1.0) << c.rate << " frame " << i;
            ++checked;
        }
        EXPECT_EQ(checked, 140);
    }
}

TEST(PitchTracker, PiecesGiveTheFramesOfTheWhole) {
    const auto pcm = test::glide(44100, 2, 1.23, 150, 260);
    const QByteArray bytes = test::pcmBytes(pcm);
    const auto whole = PitchTracker::track(pcm.data(), qint64(pcm.size() / 2), 2, 44100);
    for (int maxPiece : {1, 3, 4, 1023, 3528, 70001}) {
        PitchTracker t(44100, 2);
        QRandomGenerator rng{quint32(maxPiece)};
        qsizetype at = 0;
        while (at < bytes.size()) {
            const qsizetype n = std::min<qsizetype>(bytes.size() - at, 1 + rng.bounded(maxPiece));
            t.appendBytes(bytes.constData() + at, n);
            at += n;
            // Frames come out as soon as their window is complete and never change afterwards.
            const auto& sofar = t.frames();
            ASSERT_LE(sofar.size(), whole.size());
            if (!sofar.empty()) {
                ASSERT_EQ(sofar.back().hz, whole[sofar.size() - 1].hz) << maxPiece;
            }
        }
        t.finish();
        ASSERT_EQ(t.frames().size(), whole.size()) << maxPiece;
        for (size_t i = 0; i < whole.size(); ++i) {
            EXPECT_EQ(t.frames()[i].hz, whole[i].hz) << maxPiece << " frame " << i;
            EXPECT_EQ(t.frames()[i].confidence, whole[i].confidence);
            EXPECT_EQ(t.frames()[i].db, whole[i].db);
        }
    }
}

TEST(PitchTracker, FramesFollowTheDuration) {
    struct Case {
        qint64 frames;
        int rate;
        size_t expected;
    } cases[] = {{0, 44100, 0},       {1, 44100, 1},       {441, 44100, 1},  {442, 44100, 2},
                 {44100, 44100, 100}, {22050, 22050, 100}, {8001, 8000, 101}};
    for (const Case& c : cases) {
        const std::vector<std::int16_t> silence(size_t(c.frames), 0);
        const auto frames = PitchTracker::track(silence.data(), c.frames, 1, c.rate);
        EXPECT_EQ(frames.size(), c.expected) << c.frames << " @" << c.rate;
        for (const PitchFrame& f : frames) {
            EXPECT_EQ(f.hz, 0.0f);
            EXPECT_LT(f.db, -100.0f);
        }
    }
}

TEST(PitchTracker, NoiseIsNotAVoice) {
    QRandomGenerator rng{7};
    std::vector<std::int16_t> noise(44100);
    for (auto& s : noise)
        s = std::int16_t(rng.bounded(16000) - 8000);
    const auto st = PitchContour::of(PitchTracker::track(noise.data(), qint64(noise.size()), 1, 44100));
    int voiced = 0;
    for (float v : st)
        voiced += PitchContour::voiced(v) ? 1 : 0;
    EXPECT_LE(voiced, 3);
}
