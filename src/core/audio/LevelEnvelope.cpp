#include "audio/LevelEnvelope.h"

#include <algorithm>
#include <cstring>

namespace zaruvi {

namespace {
inline quint32 magnitude(std::int16_t s) {
    return s < 0 ? quint32(-int(s)) : quint32(s);
}
} // namespace

qsizetype LevelEnvelope::wordCount(qint64 frames, int rate) {
    if (rate <= 0 || frames < 0)
        return 1;
    return qsizetype(frames * kBlocksPerSecond / rate + 1);
}

quint32 LevelEnvelope::peak(const std::int16_t* samples, qint64 frames, int channels) {
    quint32 l = 0, r = 0;
    if (channels == 1) {
        for (qint64 f = 0; f < frames; ++f)
            l = std::max(l, magnitude(samples[f]));
        return word(l, l);
    }
    for (qint64 f = 0; f < frames; ++f, samples += channels) {
        l = std::max(l, magnitude(samples[0]));
        r = std::max(r, magnitude(samples[1]));
    }
    return word(l, r);
}

QVector<quint32> LevelEnvelope::fromPcm(const std::int16_t* samples, qint64 frames, int channels, int rate) {
    const qsizetype n = wordCount(frames, rate);
    QVector<quint32> out(n, 0);
    if (channels < 1 || rate <= 0 || !samples)
        return out;
    for (qsizetype i = 0; i < n; ++i) {
        // Block boundaries fall on whole frames; at 44.1 kHz every block is 882 frames.
        const qint64 begin = qint64(i) * rate / kBlocksPerSecond;
        const qint64 end = std::min<qint64>(qint64(i + 1) * rate / kBlocksPerSecond, frames);
        if (begin < end)
            out[i] = peak(samples + begin * channels, end - begin, channels);
    }
    return out;
}

void IncrementalEnvelope::clear() {
    *this = IncrementalEnvelope();
}

void IncrementalEnvelope::append(const char* bytes, qsizetype size) {
    auto takeFrame = [this](const unsigned char* f) {
        std::int16_t l, r;
        std::memcpy(&l, f, 2);
        std::memcpy(&r, f + 2, 2);
        m_peakLeft = std::max(m_peakLeft, magnitude(l));
        m_peakRight = std::max(m_peakRight, magnitude(r));
        ++m_frames;
        if (++m_framesInBlock == kFramesPerBlock) {
            m_complete.append(LevelEnvelope::word(m_peakLeft, m_peakRight));
            m_peakLeft = m_peakRight = 0;
            m_framesInBlock = 0;
        }
    };
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* end = p + size;
    // A frame split across two appends waits in the carry.
    while (m_carryBytes > 0 && p < end) {
        m_carry[m_carryBytes++] = *p++;
        if (m_carryBytes == 4) {
            takeFrame(m_carry);
            m_carryBytes = 0;
        }
    }
    for (; end - p >= 4; p += 4)
        takeFrame(p);
    while (p < end)
        m_carry[m_carryBytes++] = *p++;
}

QVector<quint32> IncrementalEnvelope::words() const {
    QVector<quint32> out;
    out.reserve(m_complete.size() + 1);
    out.append(m_complete);
    out.append(LevelEnvelope::word(m_peakLeft, m_peakRight));
    return out;
}

} // namespace zaruvi
