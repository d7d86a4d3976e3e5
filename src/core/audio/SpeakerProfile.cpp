#include "audio/SpeakerProfile.h"

#include <algorithm>
#include <cmath>

namespace zaruvi {

void SpeakerProfile::add(float semitones, int count) {
    if (std::isnan(semitones))
        return;
    const int bin = std::clamp(int(semitones * 4.0f), 0, kBins - 1);
    m_bins[size_t(bin)] += count;
    m_total += count;
}

void SpeakerProfile::addContour(const std::vector<float>& semitones) {
    for (float v : semitones)
        add(v);
}

void SpeakerProfile::clear() {
    m_bins.fill(0);
    m_total = 0;
}

SpeakerRange SpeakerProfile::range() const {
    SpeakerRange r;
    r.voicedFrames = m_total;
    if (m_total <= 0)
        return r;
    auto percentile = [&](double p) {
        const qsizetype want = std::max<qsizetype>(1, qsizetype(std::ceil(p * double(m_total))));
        qsizetype seen = 0;
        for (int b = 0; b < kBins; ++b) {
            seen += m_bins[size_t(b)];
            if (seen >= want)
                return (float(b) + 0.5f) / 4.0f;
        }
        return (float(kBins) - 0.5f) / 4.0f;
    };
    r.median = percentile(0.5);
    r.low = percentile(0.1);
    r.high = percentile(0.9);
    return r;
}

} // namespace zaruvi
