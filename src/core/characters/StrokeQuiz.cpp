#include "characters/StrokeQuiz.h"

#include <algorithm>
#include <cmath>

namespace zaruvi {

StrokeQuiz::StrokeQuiz(CharacterStrokes character, const StrokeTolerance& tolerance)
    : m_character(std::move(character))
    , m_tolerance(tolerance) {}

QList<QPointF> StrokeQuiz::toCharacter(const QList<QPointF>& drawn) const {
    QList<QPointF> out;
    out.reserve(drawn.size());
    for (const QPointF p : drawn)
        out.append((p - m_shift) / m_scale);
    return out;
}

StrokeJudgement StrokeQuiz::submit(const QList<QPointF>& drawn) {
    if (finished())
        return {};
    const bool hintShown = hintDue();
    StrokeJudgement judgement = StrokeMatcher::judge(toCharacter(drawn), m_character, m_current, m_tolerance);
    if (!judgement.accepted()) {
        ++m_misses;
        return judgement;
    }
    if (m_misses == 0)
        ++m_rightFirstTime;
    if (hintShown)
        ++m_hintsUsed;
    m_drawnPoints += StrokeMatcher::resample(drawn);
    m_medianPoints += StrokeMatcher::resample(StrokeMatcher::toPointF(m_character.strokes[m_current].median));
    refit();
    m_misses = 0;
    ++m_current;
    return judgement;
}

// Least squares of drawn ≈ scale · median + shift over the accepted strokes' points. The scale needs
// points spread in both directions; a single horizontal stroke only tells the shift.
void StrokeQuiz::refit() {
    const qsizetype n = m_drawnPoints.size();
    if (n == 0)
        return;
    QPointF drawnMean;
    QPointF medianMean;
    for (qsizetype i = 0; i < n; ++i) {
        drawnMean += m_drawnPoints[i];
        medianMean += m_medianPoints[i];
    }
    drawnMean /= double(n);
    medianMean /= double(n);
    double cross = 0;
    double spreadX = 0;
    double spreadY = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF m = m_medianPoints[i] - medianMean;
        const QPointF d = m_drawnPoints[i] - drawnMean;
        cross += m.x() * d.x() + m.y() * d.y();
        spreadX += m.x() * m.x();
        spreadY += m.y() * m.y();
    }
    const double minSpread = std::pow(0.1 * StrokeMatcher::kEmSize, 2) * double(n);
    double scale = 1;
    if (spreadX >= minSpread && spreadY >= minSpread)
        scale =
            std::clamp(cross / (spreadX + spreadY), m_tolerance.minFittedScale, m_tolerance.maxFittedScale);
    QPointF shift = drawnMean - medianMean * scale;
    // The shift is bounded where the character's centre lands, so a bounded scale cannot push it far.
    const QPointF centre(StrokeMatcher::kEmSize / 2, StrokeMatcher::kEmSize * 0.38);
    const double limit = m_tolerance.maxFittedShift * StrokeMatcher::kEmSize;
    const QPointF moved = centre * scale + shift - centre;
    const QPointF bounded(std::clamp(moved.x(), -limit, limit), std::clamp(moved.y(), -limit, limit));
    m_scale = scale;
    m_shift = shift + (bounded - moved);
}

} // namespace zaruvi
