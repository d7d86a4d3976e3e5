#pragma once

#include <QVector>

#include <cstddef>
#include <cstdint>

namespace zaruvi {

// Loudness outline of a recording: one level word per 20 ms from the start, the left channel's peak in
// the low 16 bits and the right channel's in the high 16 bits, each 0 (silence) to 32768 (full scale).
class LevelEnvelope {
public:
    static constexpr int kBlocksPerSecond = 50;

    static quint32 word(quint32 left, quint32 right) { return (left & 0xFFFF) | (right << 16); }
    static quint32 left(quint32 word) { return word & 0xFFFF; }
    static quint32 right(quint32 word) { return word >> 16; }

    // The number of words for `frames` sample frames at `rate` frames per second: the whole number part
    // of (duration in seconds × 50 + 1).
    static qsizetype wordCount(qint64 frames, int rate);

    // The level word of `frames` frames of interleaved 16-bit PCM (mono counts as both sides).
    static quint32 peak(const std::int16_t* samples, qint64 frames, int channels);

    // The envelope of interleaved 16-bit PCM (`channels` 1 or 2; mono counts as both sides). Blocks past
    // the end of the audio read as silence.
    static QVector<quint32> fromPcm(const std::int16_t* samples, qint64 frames, int channels, int rate);
};

// The envelope of 44.1 kHz stereo 16-bit PCM that arrives in pieces, kept up to date with work in
// proportion to the new bytes only. words() always equals LevelEnvelope::fromPcm over all bytes so far.
class IncrementalEnvelope {
public:
    static constexpr int kRate = 44100;
    static constexpr int kFramesPerBlock = kRate / LevelEnvelope::kBlocksPerSecond; // 882

    void append(const char* bytes, qsizetype size);
    void clear();
    qint64 frames() const { return m_frames; }
    // Complete blocks plus the block in progress (silence when it holds no frame yet).
    QVector<quint32> words() const;

private:
    QVector<quint32> m_complete;
    quint32 m_peakLeft = 0;
    quint32 m_peakRight = 0;
    int m_framesInBlock = 0;
    qint64 m_frames = 0;
    unsigned char m_carry[4] = {};
    int m_carryBytes = 0;
};

} // namespace zaruvi
