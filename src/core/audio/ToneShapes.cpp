#include "audio/ToneShapes.h"

#include "audio/PitchContour.h"

#include <algorithm>
#include <cmath>

namespace zaruvi {

namespace {

std::vector<float> loudness(const std::vector<PitchFrame>& frames) {
    const qsizetype n = qsizetype(frames.size());
    std::vector<float> out(size_t(n), -90.0f);
    for (qsizetype i = 0; i < n; ++i) {
        float sum = 0;
        int k = 0;
        for (qsizetype j = std::max<qsizetype>(0, i - 2); j <= std::min(n - 1, i + 2); ++j, ++k)
            sum += std::max(frames[size_t(j)].db, -90.0f);
        out[size_t(i)] = sum / float(k);
    }
    return out;
}

// Splits [a, b) at its deepest loudness valley while one is deep enough and leaves both sides long
// enough to be syllables.
void splitAtValleys(const std::vector<float>& s, SyllableSpan span, const ToneModel& m,
                    std::vector<SyllableSpan>& out) {
    const qsizetype a = span.begin, b = span.end;
    const qsizetype len = b - a;
    if (len < 2 * m.shortestSyllable) {
        out.push_back(span);
        return;
    }
    std::vector<float> leftMax(static_cast<size_t>(len)), rightMax(static_cast<size_t>(len));
    for (qsizetype i = 0; i < len; ++i)
        leftMax[size_t(i)] = std::max(i ? leftMax[size_t(i - 1)] : -1e9f, s[size_t(a + i)]);
    for (qsizetype i = len - 1; i >= 0; --i)
        rightMax[size_t(i)] = std::max(i + 1 < len ? rightMax[size_t(i + 1)] : -1e9f, s[size_t(a + i)]);
    qsizetype best = -1;
    float bestDepth = m.valleyDepth;
    for (qsizetype v = a + m.shortestSyllable; v <= b - m.shortestSyllable; ++v) {
        const float here = s[size_t(v)];
        if (here > s[size_t(v - 1)] || here > s[size_t(v + 1 < b ? v + 1 : v)])
            continue;
        const float depth = std::min(leftMax[size_t(v - a)], rightMax[size_t(v - a)]) - here;
        if (depth >= bestDepth) {
            bestDepth = depth;
            best = v;
        }
    }
    if (best < 0) {
        out.push_back(span);
        return;
    }
    splitAtValleys(s, {a, best}, m, out);
    splitAtValleys(s, {best, b}, m, out);
}

// Mean of the voiced values in [from, to); NaN when none.
float meanVoiced(const std::vector<float>& st, qsizetype from, qsizetype to) {
    float sum = 0;
    int k = 0;
    for (qsizetype i = from; i < to; ++i)
        if (PitchContour::voiced(st[size_t(i)])) {
            sum += st[size_t(i)];
            ++k;
        }
    return k ? sum / float(k) : PitchContour::kUnvoiced;
}

} // namespace

std::vector<SyllableSpan> SyllableSplitter::split(const std::vector<PitchFrame>& frames,
                                                  const std::vector<float>& st, const ToneModel& m) {
    const qsizetype n = std::min(qsizetype(frames.size()), qsizetype(st.size()));
    const std::vector<float> s = loudness(frames);
    std::vector<SyllableSpan> runs;
    for (qsizetype i = 0; i < n;) {
        if (!PitchContour::voiced(st[size_t(i)])) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < n && PitchContour::voiced(st[size_t(j)]))
            ++j;
        // A short silence of the voice with no consonant in it continues the stretch before.
        if (!runs.empty() && i - runs.back().end <= m.joinGap) {
            const qsizetype gapFrom = runs.back().end;
            const float gapLow = *std::min_element(s.begin() + gapFrom, s.begin() + i);
            const float edge = std::min(s[size_t(gapFrom - 1)], s[size_t(i)]);
            if (gapLow >= edge - m.joinDip) {
                runs.back().end = j;
                i = j;
                continue;
            }
        }
        runs.push_back({i, j});
        i = j;
    }
    std::vector<SyllableSpan> out;
    for (const SyllableSpan& r : runs)
        if (r.length() >= m.shortestSyllable)
            splitAtValleys(s, r, m, out);
    return out;
}

bool ToneClassifier::points(const std::vector<float>& st, SyllableSpan span, float reference,
                            float out[ToneModel::kPoints]) {
    const qsizetype len = span.length();
    if (len < ToneModel::kPoints || span.begin < 0 || span.end > qsizetype(st.size()))
        return false;
    int known = 0;
    for (int k = 0; k < ToneModel::kPoints; ++k) {
        const qsizetype from = span.begin + len * k / ToneModel::kPoints;
        const qsizetype to = span.begin + len * (k + 1) / ToneModel::kPoints;
        out[k] = meanVoiced(st, from, to);
        known += PitchContour::voiced(out[k]) ? 1 : 0;
    }
    if (known < 3)
        return false;
    // A fifth without voice takes the nearest voiced fifths' values.
    for (int k = 0; k < ToneModel::kPoints; ++k) {
        if (PitchContour::voiced(out[k]))
            continue;
        int l = k - 1, r = k + 1;
        while (l >= 0 && !PitchContour::voiced(out[l]))
            --l;
        while (r < ToneModel::kPoints && !PitchContour::voiced(out[r]))
            ++r;
        if (l >= 0 && r < ToneModel::kPoints)
            out[k] = out[l] + (out[r] - out[l]) * float(k - l) / float(r - l);
        else
            out[k] = l >= 0 ? out[l] : out[r];
    }
    for (int k = 0; k < ToneModel::kPoints; ++k)
        out[k] -= reference;
    return true;
}

HeardTone ToneClassifier::classify(const std::vector<float>& st, SyllableSpan span,
                                   const std::optional<SpeakerRange>& speaker, const ToneModel& m) {
    HeardTone heard;
    float raw[ToneModel::kPoints];
    if (!points(st, span, 0.0f, raw)) {
        heard.shape = ToneShape::Neutral;
        return heard;
    }
    float mean = 0;
    for (float v : raw)
        mean += v / ToneModel::kPoints;
    const float reference = speaker ? speaker->median : mean;
    const float width =
        speaker ? std::clamp(speaker->width(), m.narrowestRange, m.widestRange) : m.rangeWithoutSpeaker;
    for (int k = 0; k < ToneModel::kPoints; ++k)
        heard.points[k] = (raw[k] - reference) / width;

    float best = 1e9f;
    for (int t = 0; t < 5; ++t) {
        const ToneModel::Template& tp = m.templates[t];
        const bool low = ToneShape(tp.shape) == ToneShape::Low;
        // Without the speaker's range only the movement counts: both sides lose their mean, and a low
        // level cannot be told from a high one.
        float templateMean = 0;
        if (!speaker) {
            for (float v : tp.points)
                templateMean += v / ToneModel::kPoints;
        }
        float sum = 0;
        for (int k = 0; k < ToneModel::kPoints; ++k) {
            const float d = heard.points[k] - (tp.points[k] - templateMean);
            sum += d * d;
        }
        heard.distance[t] = std::sqrt(sum / ToneModel::kPoints);
        if (!speaker && low)
            heard.distance[t] = 1e9f;
        if (heard.distance[t] < best) {
            best = heard.distance[t];
            heard.shape = ToneShape(tp.shape);
        }
    }
    return heard;
}

std::vector<HeardTone> ToneClassifier::classifyAll(const std::vector<float>& st,
                                                   const std::vector<SyllableSpan>& spans,
                                                   const std::optional<SpeakerRange>& speaker,
                                                   const ToneModel& m) {
    std::vector<HeardTone> out;
    out.reserve(spans.size());
    for (const SyllableSpan& s : spans)
        out.push_back(classify(st, s, speaker, m));
    if (int(spans.size()) >= m.neutralContext) {
        std::vector<qsizetype> lengths;
        for (const SyllableSpan& s : spans)
            lengths.push_back(s.length());
        std::nth_element(lengths.begin(), lengths.begin() + qsizetype(lengths.size()) / 2, lengths.end());
        const qsizetype middle = lengths[lengths.size() / 2];
        for (size_t i = 0; i < spans.size(); ++i)
            if (float(spans[i].length()) < m.neutralShare * float(middle))
                out[i].shape = ToneShape::Neutral;
    }
    return out;
}

} // namespace zaruvi
