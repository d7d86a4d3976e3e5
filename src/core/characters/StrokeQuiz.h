#pragma once

#include "characters/StrokeMatcher.h"

#include <QList>
#include <QPointF>

namespace zaruvi {

// A stroke-order quiz on one character: the learner writes its strokes in order; each one is judged
// against the next expected stroke, and after repeated misses on a stroke its hint is due.
//
// Real hands write the whole character a little shifted or larger or smaller; the strokes accepted so far
// tell by how much, and the next stroke is moved back by that fit (within the tolerance's bounds) before
// it is judged.
class StrokeQuiz {
public:
    StrokeQuiz() = default;
    explicit StrokeQuiz(CharacterStrokes character, const StrokeTolerance& tolerance = kStrokeTolerance);

    const CharacterStrokes& character() const { return m_character; }
    int strokeCount() const { return int(m_character.strokes.size()); }
    // The stroke expected next; strokeCount() once all are written.
    int current() const { return m_current; }
    bool finished() const { return m_current >= strokeCount(); }
    int missesOnCurrent() const { return m_misses; }
    // The expected stroke should be shown (after hintAfterMisses misses on it, until it is written).
    bool hintDue() const { return !finished() && m_misses >= m_tolerance.hintAfterMisses; }

    // Judges a drawn stroke (glyph coordinates) as the current one; an accepted stroke moves on. Nothing
    // happens once finished (the judgement then has expected -1).
    StrokeJudgement submit(const QList<QPointF>& drawn);

    // Strokes accepted without a miss, and strokes whose hint was shown.
    int rightFirstTime() const { return m_rightFirstTime; }
    int hintsUsed() const { return m_hintsUsed; }
    // Each accepted stroke's index in writing order, as accepted so far.
    int accepted() const { return m_current; }

    // The fit of the learner's writing onto the character: glyph = (drawn - shift) / scale.
    double fittedScale() const { return m_scale; }
    QPointF fittedShift() const { return m_shift; }
    QList<QPointF> toCharacter(const QList<QPointF>& drawn) const;

private:
    void refit();

    CharacterStrokes m_character;
    StrokeTolerance m_tolerance = kStrokeTolerance;
    int m_current = 0;
    int m_misses = 0;
    int m_rightFirstTime = 0;
    int m_hintsUsed = 0;
    // Resampled pairs (drawn, median) of the accepted strokes.
    QList<QPointF> m_drawnPoints;
    QList<QPointF> m_medianPoints;
    double m_scale = 1;
    QPointF m_shift;
};

} // namespace zaruvi
