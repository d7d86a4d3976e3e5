#include "characters/StrokeMatcher.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace zaruvi {

const char* StrokeVerdictName(StrokeVerdict verdict) {
    switch (verdict) {
    case StrokeVerdict::Accepted:
        return "accepted";
    case StrokeVerdict::TooShort:
        return "too short";
    case StrokeVerdict::TooLong:
        return "too long";
    case StrokeVerdict::WrongDirection:
        return "wrong direction";
    case StrokeVerdict::WrongShape:
        return "wrong shape";
    case StrokeVerdict::OtherStroke:
        return "other stroke";
    }
    return "?";
}

namespace StrokeMatcher {

namespace {

double distance(QPointF a, QPointF b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

QList<QPointF> toPointF(const QList<QPoint>& points) {
    QList<QPointF> out;
    out.reserve(points.size());
    for (const QPoint p : points)
        out.append(QPointF(p));
    return out;
}

double length(const QList<QPointF>& points) {
    double total = 0;
    for (qsizetype i = 1; i < points.size(); ++i)
        total += distance(points[i - 1], points[i]);
    return total;
}

QList<QPointF> resample(const QList<QPointF>& points, int count) {
    QList<QPointF> out;
    if (points.isEmpty() || count < 1)
        return out;
    out.reserve(count);
    const double total = length(points);
    if (total <= 0 || count == 1) {
        out.fill(points.front(), count);
        return out;
    }
    // One walk along the polyline: each sample lies at its share of the total length.
    qsizetype segment = 1;
    double walked = 0; // length up to points[segment - 1]
    for (int i = 0; i < count; ++i) {
        const double target = total * i / (count - 1);
        while (segment < points.size() - 1 &&
               walked + distance(points[segment - 1], points[segment]) < target) {
            walked += distance(points[segment - 1], points[segment]);
            ++segment;
        }
        const double piece = distance(points[segment - 1], points[segment]);
        const double t = piece > 0 ? std::clamp((target - walked) / piece, 0.0, 1.0) : 0.0;
        out.append(points[segment - 1] + (points[segment] - points[segment - 1]) * t);
    }
    out.back() = points.back();
    return out;
}

double frechet(const QList<QPointF>& a, const QList<QPointF>& b) {
    if (a.isEmpty() || b.isEmpty())
        return std::numeric_limits<double>::infinity();
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    // Row by row: the coupling distance to reach (i, j) from (0, 0).
    std::vector<double> previous(m), row(m);
    for (qsizetype i = 0; i < n; ++i) {
        for (qsizetype j = 0; j < m; ++j) {
            const double d = distance(a[i], b[j]);
            double reach;
            if (i == 0 && j == 0)
                reach = d;
            else if (i == 0)
                reach = std::max(row[j - 1], d);
            else if (j == 0)
                reach = std::max(previous[j], d);
            else
                reach = std::max(std::min({previous[j], previous[j - 1], row[j - 1]}), d);
            row[j] = reach;
        }
        std::swap(previous, row);
    }
    return previous[m - 1];
}

double meanDistance(const QList<QPointF>& a, const QList<QPointF>& b) {
    const int count = int(std::max(a.size(), b.size()));
    const QList<QPointF> ra = resample(a, count);
    const QList<QPointF> rb = resample(b, count);
    if (count == 0)
        return std::numeric_limits<double>::infinity();
    double total = 0;
    for (int i = 0; i < count; ++i)
        total += distance(ra[i], rb[i]);
    return total / count;
}

StrokeJudgement judge(const QList<QPointF>& drawn, const CharacterStrokes& character, int expected,
                      const StrokeTolerance& tolerance) {
    StrokeJudgement out;
    out.expected = expected;
    if (expected < 0 || expected >= character.strokes.size() || drawn.isEmpty())
        return out;
    const QList<QPointF> d = resample(drawn);
    const QList<QPointF> m = resample(toPointF(character.strokes[expected].median));
    const double drawnLength = length(d); // the resampled curve: jitter between samples does not add length
    const double medianLength = length(m);
    out.lengthRatio = drawnLength / std::max(medianLength, 1.0);
    out.shape = frechet(d, m) / kEmSize;

    const QLineF drawnLine(d.front(), d.back());
    const QLineF medianLine(m.front(), m.back());
    const double minDirection = tolerance.directionMinLength * kEmSize;
    if (drawnLine.length() >= minDirection && medianLine.length() >= minDirection) {
        const double a = drawnLine.angleTo(medianLine); // 0 … 360
        out.angle = std::min(a, 360 - a);
    }

    // Which stroke of the character the drawing is closest to.
    double expectedMean = meanDistance(d, m);
    double best = expectedMean;
    out.closest = expected;
    for (int k = 0; k < character.strokes.size(); ++k) {
        if (k == expected)
            continue;
        const double mean = meanDistance(d, resample(toPointF(character.strokes[k].median)));
        if (mean < best) {
            best = mean;
            out.closest = k;
        }
    }

    if (drawnLength < tolerance.minLengthRatio * medianLength)
        out.verdict = StrokeVerdict::TooShort;
    else if (drawnLength > tolerance.maxLengthRatio * medianLength + tolerance.lengthSlack * kEmSize)
        out.verdict = StrokeVerdict::TooLong;
    else if (out.angle > tolerance.maxAngleDegrees)
        out.verdict = StrokeVerdict::WrongDirection;
    else if (out.shape > tolerance.shapeDistance)
        out.verdict = StrokeVerdict::WrongShape;
    else if (out.closest != expected && best < tolerance.otherStrokeMargin * expectedMean)
        out.verdict = StrokeVerdict::OtherStroke;
    else
        out.verdict = StrokeVerdict::Accepted;
    return out;
}

} // namespace StrokeMatcher
} // namespace zaruvi
