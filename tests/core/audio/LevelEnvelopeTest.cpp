#include "audio/LevelEnvelope.h"
#include "support/TestAudio.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace zaruvi;

TEST(LevelEnvelope, WordCountIsWholePartOfDurationTimesFiftyPlusOne) {
    struct Case {
        qint64 frames;
        int rate;
        qsizetype words;
    } cases[] = {
        {88200, 44100, 101}, {44100, 22050, 101}, {0, 44100, 1},      {881, 44100, 1},
        {882, 44100, 2},     {16000, 8000, 101},  {48000, 48000, 51}, {47999, 48000, 50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelEnvelope::wordCount(c.frames, c.rate), c.words) << c.frames << " @" << c.rate;
}

TEST(LevelEnvelope, PeaksPerChannelAndBlock) {
    std::vector<std::int16_t> pcm(size_t(882 * 3) * 2, 0);
    pcm[0] = 100;         // block 0 left
    pcm[1] = -32768;      // block 0 right: full scale
    pcm[882 * 2] = -5;    // block 1 left
    pcm[882 * 2 + 3] = 7; // block 1 right
    const QVector<quint32> w = LevelEnvelope::fromPcm(pcm.data(), 882 * 3, 2, 44100);
    ASSERT_EQ(w.size(), 4);
    EXPECT_EQ(LevelEnvelope::left(w[0]), 100u);
    EXPECT_EQ(LevelEnvelope::right(w[0]), 32768u);
    EXPECT_EQ(w[1], LevelEnvelope::word(5, 7));
    EXPECT_EQ(w[2], 0u);
    EXPECT_EQ(w[3], 0u); // past the end: silence

    const std::vector<std::int16_t> mono{-300, 200};
    EXPECT_EQ(LevelEnvelope::fromPcm(mono.data(), 2, 1, 8000)[0], LevelEnvelope::word(300, 300));
}

TEST(LevelEnvelope, IncrementalEqualsWholeForAnySplit) {
    const std::vector<std::int16_t> pcm = test::sine(44100, 2, 1.37, 220.0, 0.8);
    const QByteArray bytes = test::pcmBytes(pcm);
    const qint64 frames = qint64(pcm.size() / 2);
    const QVector<quint32> whole = LevelEnvelope::fromPcm(pcm.data(), frames, 2, 44100);
    for (int maxPiece : {1, 3, 4, 1023, 3528, 70001}) {
        IncrementalEnvelope inc;
        QRandomGenerator rng{quint32(maxPiece)};
        qsizetype at = 0;
        while (at < bytes.size()) {
            const qsizetype n = std::min<qsizetype>(bytes.size() - at, 1 + rng.bounded(maxPiece));
            inc.append(bytes.constData() + at, n);
            at += n;
            // At every step the words equal those of the whole frames so far.
            if (rng.bounded(50) == 0) {
                const qint64 sofar = at / 4;
                ASSERT_EQ(inc.words(), LevelEnvelope::fromPcm(pcm.data(), sofar, 2, 44100)) << maxPiece;
            }
        }
        EXPECT_EQ(inc.frames(), frames);
        EXPECT_EQ(inc.words(), whole) << maxPiece;
    }
}
