#include "StrokeMovie.h"

#include "SwfWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>

namespace swfwrite {

namespace {

constexpr Color kGrid{0xF0, 0xB0, 0xB0, 0xFF};
constexpr Color kOutline{0xDD, 0xDD, 0xDD, 0xFF};
constexpr Color kActive{0xD0, 0x20, 0x20, 0xFF};
constexpr int kFinished = 0x22;
constexpr int kBrushWidth = 200;   // glyph units
constexpr double kBrushLead = 100; // the median is extended backwards by half the brush
constexpr int kGridDepth = 1, kOutlineDepth = 2, kFinishedDepth = 300, kMaskDepth = 600, kBrushDepth = 601;

struct Segment {
    char kind; // 'M', 'L', 'Q'
    QPoint c, p;
};

std::int32_t roundUnit(double v) {
    return std::int32_t(std::lround(v));
}

QPoint roundPoint(QPointF p) {
    return QPoint(roundUnit(p.x()), roundUnit(p.y()));
}

// Absolute M/L/Q/C/Z paths; cubics become two quadratics (split at t = 1/2).
std::optional<std::vector<Segment>> parseSvgPath(const QString& path, QString* error) {
    static const QRegularExpression token(QStringLiteral(R"(([MLQCZ])|(-?\d+(?:\.\d+)?)|(\S))"));
    std::vector<QString> tokens;
    for (auto it = token.globalMatch(path); it.hasNext();) {
        const auto m = it.next();
        if (m.hasCaptured(3)) {
            *error = QStringLiteral("unsupported path token \"%1\"").arg(m.captured(3));
            return std::nullopt;
        }
        tokens.push_back(m.captured(0));
    }
    std::vector<Segment> out;
    std::size_t i = 0;
    QPointF pen, start;
    const auto number = [&](double& v) {
        if (i >= tokens.size())
            return false;
        bool ok = false;
        v = tokens[i].toDouble(&ok);
        if (ok)
            ++i;
        return ok;
    };
    const auto point = [&](QPointF& p) {
        double x, y;
        if (!number(x) || !number(y))
            return false;
        p = QPointF(x, y);
        return true;
    };
    QChar command;
    while (i < tokens.size()) {
        bool ok = true;
        if (tokens[i].size() == 1 && tokens[i][0].isLetter())
            command = tokens[i++][0];
        if (command == u'M') {
            ok = point(pen);
            start = pen;
            out.push_back({'M', {}, roundPoint(pen)});
        } else if (command == u'L') {
            ok = point(pen);
            out.push_back({'L', {}, roundPoint(pen)});
        } else if (command == u'Q') {
            QPointF c;
            ok = point(c) && point(pen);
            out.push_back({'Q', roundPoint(c), roundPoint(pen)});
        } else if (command == u'C') {
            QPointF p1, p2, p3;
            ok = point(p1) && point(p2) && point(p3);
            const QPointF p0 = pen;
            const QPointF a = (p0 + p1) / 2, b = (p1 + p2) / 2, c = (p2 + p3) / 2;
            const QPointF d = (a + b) / 2, e = (b + c) / 2, m = (d + e) / 2;
            const auto quad = [](QPointF q0, QPointF q1, QPointF q2, QPointF q3) {
                return (3 * (q1 + q2) - q0 - q3) / 4;
            };
            out.push_back({'Q', roundPoint(quad(p0, a, d, m)), roundPoint(m)});
            out.push_back({'Q', roundPoint(quad(m, e, c, p3)), roundPoint(p3)});
            pen = p3;
        } else if (command == u'Z') {
            if (roundPoint(pen) != roundPoint(start))
                out.push_back({'L', {}, roundPoint(start)});
            pen = start;
            command = QChar();
        } else {
            ok = false;
        }
        if (!ok) {
            *error = QStringLiteral("malformed stroke path");
            return std::nullopt;
        }
    }
    if (out.empty() || out.front().kind != 'M') {
        *error = QStringLiteral("stroke path does not start with M");
        return std::nullopt;
    }
    return out;
}

double shoelace(const std::vector<Segment>& segs) {
    std::vector<QPoint> pts;
    for (const Segment& s : segs) {
        if (s.kind == 'Q')
            pts.push_back(s.c);
        pts.push_back(s.p);
    }
    double sum = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const QPoint a = pts[i], b = pts[(i + 1) % pts.size()];
        sum += double(a.x()) * b.y() - double(b.x()) * a.y();
    }
    return sum;
}

double length(const std::vector<QPointF>& line) {
    double l = 0;
    for (std::size_t i = 1; i < line.size(); ++i)
        l += std::hypot(line[i].x() - line[i - 1].x(), line[i].y() - line[i - 1].y());
    return l;
}

// The first `part` units of a polyline.
std::vector<QPoint> prefix(const std::vector<QPointF>& line, double part) {
    std::vector<QPoint> out{roundPoint(line.front())};
    double walked = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const double seg = std::hypot(line[i].x() - line[i - 1].x(), line[i].y() - line[i - 1].y());
        if (walked + seg >= part) {
            const double t = seg > 0 ? (part - walked) / seg : 0;
            out.push_back(roundPoint(line[i - 1] + (line[i] - line[i - 1]) * t));
            break;
        }
        walked += seg;
        out.push_back(roundPoint(line[i]));
    }
    std::vector<QPoint> distinct;
    for (QPoint p : out)
        if (distinct.empty() || distinct.back() != p)
            distinct.push_back(p);
    if (distinct.size() == 1)
        distinct.push_back(distinct.front() + QPoint(1, 0));
    return distinct;
}

} // namespace

std::optional<StrokeData> parseStrokeJson(const QByteArray& json, QString* error) {
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (!doc.isObject()) {
        *error = QStringLiteral("not a character file: %1").arg(pe.errorString());
        return std::nullopt;
    }
    StrokeData data;
    const QJsonArray strokes = doc.object().value(QLatin1String("strokes")).toArray();
    const QJsonArray medians = doc.object().value(QLatin1String("medians")).toArray();
    if (strokes.isEmpty() || strokes.size() != medians.size()) {
        *error = QStringLiteral("strokes and medians missing or of different counts");
        return std::nullopt;
    }
    for (const QJsonValue& s : strokes)
        data.strokes.append(s.toString());
    for (const QJsonValue& m : medians) {
        std::vector<QPointF> line;
        for (const QJsonValue& p : m.toArray()) {
            const QJsonArray xy = p.toArray();
            if (xy.size() != 2) {
                *error = QStringLiteral("malformed median point");
                return std::nullopt;
            }
            line.emplace_back(xy[0].toDouble(), xy[1].toDouble());
        }
        if (line.empty()) {
            *error = QStringLiteral("empty median");
            return std::nullopt;
        }
        data.medians.push_back(std::move(line));
    }
    return data;
}

std::optional<StrokeMovie> makeStrokeMovie(const StrokeData& data, const StrokeMovieOptions& o,
                                           QString* error) {
    if (!(o.fps >= 1 && o.fps <= 120) || !(o.speed > 0) || o.size < 16 || o.size > 1024 || o.pause < 0 ||
        o.hold < 0) {
        *error = QStringLiteral("option out of range");
        return std::nullopt;
    }
    std::vector<std::vector<Segment>> outlines;
    for (const QString& s : data.strokes) {
        auto segs = parseSvgPath(s, error);
        if (!segs)
            return std::nullopt;
        outlines.push_back(std::move(*segs));
    }
    const std::int32_t stage = o.size * 20;
    const std::int32_t margin = stage / 20;
    const double k = (stage - 2.0 * margin) / 1024;
    Matrix g;
    g.scaleX = k;
    g.scaleY = -k;
    g.translateX = margin;
    g.translateY = std::int32_t(std::lround(margin + 900 * k));

    MovieWriter m(6, stage, stage, o.fps);
    StrokeMovie out;
    m.backgroundColor({255, 255, 255});
    std::uint16_t nextId = 1;
    if (o.grid) {
        ShapeWriter grid(3);
        grid.addLineStyle(20, kGrid);
        const std::int32_t lo = margin / 2, hi = stage - margin / 2, mid = stage / 2;
        grid.moveTo(lo, lo);
        grid.setStyles(-1, -1, 1);
        grid.lineTo(hi, lo);
        grid.lineTo(hi, hi);
        grid.lineTo(lo, hi);
        grid.lineTo(lo, lo);
        grid.moveTo(mid, lo);
        grid.lineTo(mid, hi);
        grid.moveTo(lo, mid);
        grid.lineTo(hi, mid);
        m.tag(32, grid.defineBody(nextId));
        m.placeObject2(kGridDepth, nextId);
    }
    ++nextId;
    const std::uint16_t firstOutline = nextId;
    for (std::size_t s = 0; s < outlines.size(); ++s) {
        ShapeWriter shape(3);
        shape.addSolidFill(kOutline);
        const bool right = shoelace(outlines[s]) > 0;
        for (const Segment& seg : outlines[s]) {
            if (seg.kind == 'M') {
                shape.moveTo(seg.p.x(), seg.p.y());
                shape.setStyles(right ? -1 : 1, right ? 1 : -1);
            } else if (seg.kind == 'L') {
                shape.lineTo(seg.p.x(), seg.p.y());
            } else {
                shape.curveTo(seg.c.x(), seg.c.y(), seg.p.x(), seg.p.y());
            }
        }
        m.tag(32, shape.defineBody(nextId));
        m.placeObject2(std::uint16_t(kOutlineDepth + s), nextId, &g);
        ++nextId;
    }
    m.showFrame();

    const int pauseFrames = int(std::lround(o.pause * o.fps));
    const int holdFrames = int(std::lround(o.hold * o.fps));
    for (std::size_t s = 0; s < outlines.size(); ++s) {
        const std::vector<QPointF>& median = data.medians[s];
        const double L = length(median);
        const int frames = std::max(2, int(std::ceil(o.fps * (L + 600) / (3000 * o.speed))));
        std::vector<QPointF> extended = median;
        QPointF dir = median.size() > 1 ? median[1] - median[0] : QPointF(1, 0);
        const double dl = std::hypot(dir.x(), dir.y());
        dir = dl > 0 ? dir / dl : QPointF(1, 0);
        extended.insert(extended.begin(), median[0] - dir * kBrushLead);
        const double T = L + kBrushLead;
        out.strokeFirstFrame.push_back(m.frames());
        out.strokeFrames.push_back(frames);
        m.frameLabel(QByteArray("s") + QByteArray::number(qulonglong(s + 1)));
        const std::uint16_t outlineId = std::uint16_t(firstOutline + s);
        m.placeObject2(kMaskDepth, outlineId, &g, nullptr, -1, kBrushDepth);
        for (int f = 1; f <= frames; ++f) {
            const std::vector<QPoint> pts = prefix(extended, T * f / frames);
            ShapeWriter brush(3);
            brush.addLineStyle(kBrushWidth, kActive);
            brush.moveTo(pts[0].x(), pts[0].y());
            brush.setStyles(-1, -1, 1);
            for (std::size_t i = 1; i < pts.size(); ++i)
                brush.lineTo(pts[i].x(), pts[i].y());
            m.tag(32, brush.defineBody(nextId));
            m.placeObject2(kBrushDepth, nextId, f == 1 ? &g : nullptr, nullptr, -1, -1, f > 1);
            ++nextId;
            m.showFrame();
        }
        m.removeObject2(kBrushDepth);
        m.removeObject2(kMaskDepth);
        ColorTransform dark;
        dark.hasMult = dark.hasAdd = true;
        dark.mult[0] = dark.mult[1] = dark.mult[2] = 0;
        dark.mult[3] = 256;
        dark.add[0] = dark.add[1] = dark.add[2] = kFinished;
        dark.add[3] = 0;
        m.placeObject2(std::uint16_t(kFinishedDepth + s), outlineId, &g, &dark);
        for (int f = 0; f < pauseFrames; ++f)
            m.showFrame();
    }
    for (int f = 0; f < holdFrames; ++f) {
        if (o.stop && f == holdFrames - 1)
            m.doAction(QByteArray(1, '\x07'));
        m.showFrame();
    }
    if (o.stop && holdFrames == 0) {
        m.doAction(QByteArray(1, '\x07'));
        m.showFrame();
    }
    out.frames = m.frames();
    out.bytes = m.finish(o.compress);
    return out;
}

} // namespace swfwrite
