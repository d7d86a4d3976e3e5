#include "audio/PitchContour.h"

#include <algorithm>
#include <cmath>

namespace zaruvi {

namespace {
float median(std::vector<float>& values) {
    const auto mid = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), mid, values.end());
    return *mid;
}
} // namespace

PitchContour::PitchContour(const ToneModel& model)
    : m_model(model) {}

void PitchContour::clear() {
    m_out.clear();
    m_stable = 0;
    m_profile.clear();
    m_counted = 0;
}

void PitchContour::update(const std::vector<PitchFrame>& frames) {
    const qsizetype n = qsizetype(frames.size());
    if (n < qsizetype(m_out.size())) { // a new recording
        clear();
    }
    const qsizetype from = std::min(m_stable, n);
    m_out.resize(size_t(n), kUnvoiced);
    work(frames, from, n);
    m_stable = std::max<qsizetype>(from, n - kContext);
    for (; m_counted < m_stable; ++m_counted)
        m_profile.add(m_out[size_t(m_counted)]);
}

std::vector<float> PitchContour::of(const std::vector<PitchFrame>& frames, const ToneModel& model) {
    PitchContour c(model);
    c.update(frames);
    return c.semitones();
}

void PitchContour::work(const std::vector<PitchFrame>& frames, qsizetype from, qsizetype to) {
    if (from >= to)
        return;
    const ToneModel& m = m_model;
    // Every step below reaches at most its own context beyond the frames it writes; starting the work
    // this far back makes the frames from `from` on exactly what a whole pass gives.
    const qsizetype w0 = std::max<qsizetype>(0, from - 3 * kContext);
    const qsizetype n = to - w0;
    auto at = [&](qsizetype i) -> const PitchFrame& { return frames[size_t(w0 + i)]; };

    // 1. Candidates: some periodicity, loud enough for where they are, in the voice's range or an octave
    // under it (octave errors are folded back below). Sure frames are kept apart.
    std::vector<float> st(size_t(n), kUnvoiced);
    std::vector<char> sure(size_t(n), 0);
    {
        // Loudest frame within the loudness context, by a sliding maximum.
        std::vector<float> loudest(static_cast<size_t>(n));
        const int c = m.loudnessContext;
        std::vector<qsizetype> dq; // indices with decreasing db
        qsizetype head = 0, next = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const qsizetype hi = std::min(n - 1, i + c);
            while (next <= hi) {
                while (qsizetype(dq.size()) > head && at(dq.back()).db <= at(next).db)
                    dq.pop_back();
                dq.push_back(next++);
            }
            while (dq[size_t(head)] < i - c)
                ++head;
            loudest[size_t(i)] = at(dq[size_t(head)]).db;
        }
        for (qsizetype i = 0; i < n; ++i) {
            const PitchFrame& f = at(i);
            if (f.confidence >= m.weakConfidence && f.hz >= m.lowestHz / 2 && f.hz <= m.highestHz &&
                f.db >= m.quietestVoicedDb && f.db >= loudest[size_t(i)] - m.belowLoudestDb) {
                st[size_t(i)] = semitonesOf(f.hz);
                sure[size_t(i)] = f.confidence >= m.voicedConfidence;
            }
        }
    }

    // 2. Octave jumps: fold each frame to within `octaveJump` of the median of the sure frames around
    // it (of all candidates where none is sure), then keep the voice's range.
    {
        std::vector<float> fixed = st;
        std::vector<float> around, anyAround;
        for (qsizetype i = 0; i < n; ++i) {
            if (!voiced(st[size_t(i)]))
                continue;
            around.clear();
            anyAround.clear();
            for (qsizetype k = std::max<qsizetype>(0, i - m.octaveContext);
                 k <= std::min(n - 1, i + m.octaveContext); ++k) {
                if (!voiced(st[size_t(k)]))
                    continue;
                anyAround.push_back(st[size_t(k)]);
                if (sure[size_t(k)])
                    around.push_back(st[size_t(k)]);
            }
            const float ref = median(around.empty() ? anyAround : around);
            float v = st[size_t(i)];
            // One octave at most: YIN errs by doubling or halving the period, nothing else.
            if (v - ref > m.octaveJump)
                v -= 12.0f;
            else if (ref - v > m.octaveJump)
                v += 12.0f;
            // Still far off: not the voice (the burst of a k, a hiss).
            const bool fits = std::abs(v - ref) <= m.octaveJump;
            const bool inRange = v >= semitonesOf(m.lowestHz) && v <= semitonesOf(m.highestHz);
            fixed[size_t(i)] = fits && inRange ? v : kUnvoiced;
        }
        st = std::move(fixed);
    }

    // Weak frames stay only where they continue a sure stretch smoothly, not too far from it.
    {
        std::vector<char> keep(size_t(n), 0);
        std::vector<int> reach(size_t(n), 0);
        for (qsizetype i = 0; i < n; ++i)
            keep[size_t(i)] = voiced(st[size_t(i)]) && sure[size_t(i)];
        auto pass = [&](qsizetype begin, qsizetype end, qsizetype step) {
            std::fill(reach.begin(), reach.end(), 0);
            for (qsizetype i = begin; i != end; i += step) {
                const qsizetype prev = i - step;
                if (keep[size_t(i)] || !voiced(st[size_t(i)]) || prev < 0 || prev >= n || !keep[size_t(prev)])
                    continue;
                const int r = sure[size_t(prev)] ? 1 : reach[size_t(prev)] + 1;
                if (r <= m.weakReach && std::abs(st[size_t(i)] - st[size_t(prev)]) <= m.continuity) {
                    keep[size_t(i)] = 1;
                    reach[size_t(i)] = r;
                }
            }
        };
        pass(0, n, 1);
        pass(n - 1, -1, -1);
        for (qsizetype i = 0; i < n; ++i)
            if (!keep[size_t(i)])
                st[size_t(i)] = kUnvoiced;
    }

    // 3. Spikes: a frame far above or below both its neighbours.
    {
        std::vector<float> kept = st;
        for (qsizetype i = 1; i + 1 < n; ++i) {
            const float a = st[size_t(i - 1)], v = st[size_t(i)], b = st[size_t(i + 1)];
            if (voiced(a) && voiced(v) && voiced(b) &&
                ((v - a > m.spike && v - b > m.spike) || (a - v > m.spike && b - v > m.spike)))
                kept[size_t(i)] = kUnvoiced;
        }
        st = std::move(kept);
    }

    // 4. Voiced stretches too short for a vowel go; 5. short gaps inside the voice are bridged.
    auto runs = [&](auto&& each) {
        qsizetype i = 0;
        while (i < n) {
            const bool v = voiced(st[size_t(i)]);
            qsizetype j = i;
            while (j < n && voiced(st[size_t(j)]) == v)
                ++j;
            each(i, j, v);
            i = j;
        }
    };
    runs([&](qsizetype a, qsizetype b, bool v) {
        // A stretch touching the end of the audio so far may still grow.
        if (v && b - a < m.shortestVoiced && !(b == n && w0 + n == qsizetype(frames.size())))
            std::fill(st.begin() + a, st.begin() + b, kUnvoiced);
    });
    runs([&](qsizetype a, qsizetype b, bool v) {
        if (v || a == 0 || b == n || b - a > m.longestGap)
            return;
        const float left = st[size_t(a - 1)], right = st[size_t(b)];
        for (qsizetype k = a; k < b; ++k)
            st[size_t(k)] = left + (right - left) * float(k - a + 1) / float(b - a + 1);
    });

    // 6. Smoothing inside each voiced stretch: median of five, then mean of three.
    std::vector<float> smooth = st;
    runs([&](qsizetype a, qsizetype b, bool v) {
        if (!v)
            return;
        float window[5];
        for (qsizetype i = a; i < b; ++i) {
            int k = 0;
            for (qsizetype j = std::max(a, i - 2); j <= std::min(b - 1, i + 2); ++j)
                window[k++] = st[size_t(j)];
            std::sort(window, window + k);
            smooth[size_t(i)] = window[k / 2];
        }
    });
    std::vector<float> mean = smooth;
    runs([&](qsizetype a, qsizetype b, bool v) {
        if (!v)
            return;
        for (qsizetype i = a; i < b; ++i) {
            float sum = 0;
            int k = 0;
            for (qsizetype j = std::max(a, i - 1); j <= std::min(b - 1, i + 1); ++j, ++k)
                sum += smooth[size_t(j)];
            mean[size_t(i)] = sum / float(k);
        }
    });

    for (qsizetype i = from - w0; i < n; ++i)
        m_out[size_t(w0 + i)] = mean[size_t(i)];
}

SpeakerRange PitchContour::range() const {
    SpeakerProfile all = m_profile;
    for (qsizetype i = m_counted; i < qsizetype(m_out.size()); ++i)
        all.add(m_out[size_t(i)]);
    return all.range();
}

} // namespace zaruvi
