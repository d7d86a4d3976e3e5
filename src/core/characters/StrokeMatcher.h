#pragma once

#include "characters/StrokeData.h"

#include <QList>
#include <QPointF>

namespace zaruvi {

// How far a learner's stroke may stray from the expected one. Distances are shares of the 1024-unit em
// box, so they hold at any pad size. The values were chosen with tools/stroke-quiz-check (synthetic hands
// over every character with stroke data): they are the one place to tune the quiz.
struct StrokeTolerance {
    // The drawn curve and the median, both resampled evenly along their length, may lie this far apart
    // (discrete Fréchet distance, which also bounds how far start and end points may miss).
    double shapeDistance;
    // The angle between the start-to-end directions of the two, in degrees, for strokes long enough to
    // have a direction (a reversed stroke is 180°).
    double maxAngleDegrees;
    // Below this length (share of the em box) the direction is not judged; a tiny dot has none to read.
    double directionMinLength;
    // The drawn length against the median's: at least minLengthRatio of it, at most maxLengthRatio of it
    // plus lengthSlack (a dot may be drawn as a short dash).
    double minLengthRatio;
    double maxLengthRatio;
    double lengthSlack;
    // A stroke that fits another stroke of the character this much better (the other's mean distance
    // below this share of the expected one's) is that other stroke, written in the wrong place or order.
    double otherStrokeMargin;
    // Misses on one stroke before its hint shows.
    int hintAfterMisses;
    // How far the learner's writing, fitted from the strokes accepted so far, may be moved and scaled to
    // meet the character before the next stroke is judged.
    double maxFittedShift;
    double minFittedScale;
    double maxFittedScale;
};

inline constexpr StrokeTolerance kStrokeTolerance{
    .shapeDistance = 0.2,
    .maxAngleDegrees = 65,
    .directionMinLength = 0.03,
    .minLengthRatio = 0.45,
    .maxLengthRatio = 2.5,
    .lengthSlack = 0.06,
    .otherStrokeMargin = 0.7,
    .hintAfterMisses = 3,
    .maxFittedShift = 0.15,
    .minFittedScale = 0.8,
    .maxFittedScale = 1.25,
};

enum class StrokeVerdict {
    Accepted,
    TooShort,
    TooLong,
    WrongDirection,
    WrongShape,  // too far from the expected stroke
    OtherStroke, // fits another stroke of the character clearly better
};

// A short English name of the verdict, for tools and test messages.
const char* StrokeVerdictName(StrokeVerdict verdict);

struct StrokeJudgement {
    StrokeVerdict verdict = StrokeVerdict::WrongShape;
    int expected = -1; // the stroke that was expected
    int closest = -1;  // the stroke of the character the drawing fits best (mean distance)
    double shape = 0;  // Fréchet distance to the expected stroke, share of the em box
    double angle = 0;  // degrees
    double lengthRatio = 0;
    bool accepted() const { return verdict == StrokeVerdict::Accepted; }
};

// Glyph coordinates throughout: the 1024-unit em box, y up, as the stroke data holds them.
namespace StrokeMatcher {

inline constexpr double kEmSize = 1024;
inline constexpr int kSamples = 32;

// `count` points evenly spaced along the polyline (its first and last point kept); a single point, or
// a polyline of no length, repeats that point.
QList<QPointF> resample(const QList<QPointF>& points, int count = kSamples);
double length(const QList<QPointF>& points);
// Discrete Fréchet distance between two polylines (O(n·m), on resampled curves).
double frechet(const QList<QPointF>& a, const QList<QPointF>& b);
// Mean distance between points of equal index of the two curves resampled alike.
double meanDistance(const QList<QPointF>& a, const QList<QPointF>& b);
QList<QPointF> toPointF(const QList<QPoint>& points);

// Judges `drawn` (already in glyph coordinates) as stroke `expected` of `character`.
StrokeJudgement judge(const QList<QPointF>& drawn, const CharacterStrokes& character, int expected,
                      const StrokeTolerance& tolerance = kStrokeTolerance);

} // namespace StrokeMatcher

} // namespace zaruvi
