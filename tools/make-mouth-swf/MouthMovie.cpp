#include "MouthMovie.h"

#include "MorphShapeWriter.h"
#include "SwfWriter.h"

#include <QHash>
#include <QPainterPath>
#include <QRawFont>
#include <QTransform>

#include <cmath>
#include <map>

namespace mouth {

namespace {

constexpr int kStageWidth = 480;
constexpr int kStageHeight = 360;
constexpr int kAirPoints = 18; // every airflow line has as many points, so any two can morph

std::int32_t tw(double px) {
    return std::int32_t(std::lround(px * 20));
}

swfwrite::Color rgba(const QColor& c, int alpha = -1) {
    return {std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue()),
            std::uint8_t(alpha >= 0 ? alpha : c.alpha())};
}

// A smooth outline as quadratic segments: a start point and (control, end) pairs.
struct Quads {
    QPointF start;
    std::vector<std::pair<QPointF, QPointF>> segments;
};

// Two quadratics for one cubic, split at its middle.
void addCubic(Quads& q, QPointF p0, QPointF c1, QPointF c2, QPointF p3) {
    const QPointF a = (p0 + c1) / 2, b = (c1 + c2) / 2, c = (c2 + p3) / 2;
    const QPointF d = (a + b) / 2, e = (b + c) / 2, m = (d + e) / 2;
    const auto quad = [](QPointF q0, QPointF q1, QPointF q2, QPointF q3) {
        return (3 * (q1 + q2) - (q0 + q3)) / 4;
    };
    q.segments.push_back({quad(p0, a, d, m), m});
    q.segments.push_back({quad(m, e, c, p3), p3});
}

// Catmull-Rom through the points (corners keep no tangent), written as quadratics.
Quads smooth(const std::vector<QPointF>& pts, const std::vector<bool>& corner, bool closed) {
    const int n = int(pts.size());
    std::vector<QPointF> tangent(pts.size());
    for (int i = 0; i < n; ++i) {
        if (corner[i])
            continue;
        if (closed)
            tangent[i] = (pts[(i + 1) % n] - pts[(i + n - 1) % n]) / 2;
        else if (i == 0)
            tangent[i] = pts[1] - pts[0];
        else if (i == n - 1)
            tangent[i] = pts[n - 1] - pts[n - 2];
        else
            tangent[i] = (pts[i + 1] - pts[i - 1]) / 2;
    }
    Quads q;
    q.start = pts[0];
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const int j = (i + 1) % n;
        addCubic(q, pts[i], pts[i] + tangent[i] / 3, pts[j] - tangent[j] / 3, pts[j]);
    }
    return q;
}

// Points along the quadratics, for measuring.
std::vector<QPointF> sample(const Quads& q, int perSegment = 8) {
    std::vector<QPointF> out{q.start};
    QPointF p = q.start;
    for (const auto& [c, e] : q.segments) {
        for (int k = 1; k <= perSegment; ++k) {
            const double t = double(k) / perSegment;
            out.push_back((1 - t) * (1 - t) * p + 2 * (1 - t) * t * c + t * t * e);
        }
        p = e;
    }
    return out;
}

struct Drawn {
    std::vector<QPointF> points;
    std::vector<bool> corner;
    bool closed = true;
    Quads quads() const { return smooth(points, corner, closed); }
};

Drawn ellipse(QPointF centre, double rx, double ry);

Drawn fromOutline(const Outline& o, const std::function<QPointF(const OutlinePoint&)>& place) {
    Drawn d;
    for (const OutlinePoint& p : o.points) {
        d.points.push_back(place(p));
        d.corner.push_back(p.corner);
    }
    return d;
}

// The geometry of every moving part in one pose.
struct Posed {
    Drawn jaw, lowerTooth, lowerLip, upperLip, velum, tongue, lipsFront, mouthFront;
    std::vector<QPointF> air; // kAirPoints, through the mouth as far as it can go
};

class Geometry {
public:
    explicit Geometry(const Anatomy& a)
        : m_a(a) {}

    QPointF jawMove(QPointF p, double degrees, double follow = 1) const {
        const QPointF pivot = m_a.points.value(QStringLiteral("jaw_pivot"));
        const double slide = m_a.values.value(QStringLiteral("jaw_slide")).value(0);
        QTransform t;
        t.translate(pivot.x() - slide * degrees, pivot.y());
        t.rotate(-degrees);
        t.translate(-pivot.x(), -pivot.y());
        const QPointF moved = t.map(p);
        return p + follow * (moved - p);
    }

    Posed pose(const Pose& p) const {
        Posed g;
        const auto byJaw = [&](const OutlinePoint& o) { return jawMove(o.at, p.jaw, o.follow); };
        g.jaw = fromOutline(m_a.outline(QStringLiteral("jaw")), byJaw);
        g.lowerTooth = fromOutline(m_a.outline(QStringLiteral("lower_tooth")), byJaw);
        // Rounding pushes the front of the lips further than their back; the lower lip drawn in under the
        // upper teeth moves as a whole.
        const auto lips = [&](const Outline& o, QPointF whole) {
            double front = 1e9, back = -1e9;
            for (const OutlinePoint& q : o.points) {
                front = std::min(front, q.at.x());
                back = std::max(back, q.at.x());
            }
            return fromOutline(o, [&](const OutlinePoint& q) {
                const double w = back > front ? 0.4 + 0.6 * (back - q.at.x()) / (back - front) : 1;
                return q.at + whole + QPointF(-p.protrude * w, 0);
            });
        };
        g.lowerLip =
            lips(m_a.outline(QStringLiteral("lower_lip")), QPointF(p.lipIn, p.gap * 0.7 - p.lipIn * 0.2));
        g.upperLip = lips(m_a.outline(QStringLiteral("upper_lip")), QPointF(0, -p.gap * 0.3));
        // The lips seen from the front: spread lips make a wide slit, rounded ones a small round opening.
        const QPointF centre = m_a.points.value(QStringLiteral("lips_front"));
        const QList<double> size = m_a.values.value(QStringLiteral("lips_front_size"));
        const double openW = std::max(8.0, size.value(0) - 1.4 * p.protrude);
        const double openH = std::max(0.8, size.value(1) * p.gap * (1 + std::max(0.0, p.protrude) / 30));
        const double ringW = openW + 16 + std::max(0.0, p.protrude) * 0.3;
        const double ringH = openH + 16 + std::max(0.0, p.protrude) * 0.4;
        g.lipsFront = ellipse(centre, ringW / 2, ringH / 2);
        g.mouthFront = ellipse(centre, openW / 2, openH / 2);
        const Outline& up = m_a.outline(QStringLiteral("velum_raised"));
        const Outline& down = m_a.outline(QStringLiteral("velum_lowered"));
        for (std::size_t i = 0; i < up.points.size() && i < down.points.size(); ++i) {
            g.velum.points.push_back(up.points[i].at + p.velum * (down.points[i].at - up.points[i].at));
            g.velum.corner.push_back(up.points[i].corner);
        }
        for (const QPointF& t : p.tongue) {
            g.tongue.points.push_back(t);
            g.tongue.corner.push_back(false);
        }
        for (const OutlinePoint& f : m_a.outline(QStringLiteral("tongue_floor")).points) {
            g.tongue.points.push_back(jawMove(f.at, p.jaw, f.follow));
            g.tongue.corner.push_back(false);
        }
        g.air = airThroughMouth(g);
        return g;
    }

private:
    // The middle of the channel between the roof of the mouth and the tongue or lower lip, from the
    // throat forward; where the two meet the air stops.
    std::vector<QPointF> airThroughMouth(const Posed& g) const {
        std::vector<QPointF> roof, floor;
        const auto add = [](std::vector<QPointF>& to, const Drawn& d) {
            const auto s = sample(d.quads());
            to.insert(to.end(), s.begin(), s.end());
        };
        add(roof, g.upperLip);
        add(roof, g.velum);
        add(roof,
            fromOutline(m_a.outline(QStringLiteral("palate")), [](const OutlinePoint& o) { return o.at; }));
        add(floor, g.tongue);
        add(floor, g.lowerLip);
        double front = 1e9;
        for (const QPointF& p : g.upperLip.points)
            front = std::min(front, p.x());

        std::vector<QPointF> path;
        for (const OutlinePoint& o : m_a.outline(QStringLiteral("throat_air")).points)
            path.push_back(o.at);
        bool closed = false;
        double lastMid = path.back().y();
        for (double x = 226; x >= front; x -= 3) {
            double top = -1, bottom = 1e9;
            for (const QPointF& p : roof)
                if (std::abs(p.x() - x) <= 2 && p.y() < 240)
                    top = std::max(top, p.y());
            for (const QPointF& p : floor)
                if (std::abs(p.x() - x) <= 2)
                    bottom = std::min(bottom, p.y());
            if (top < 0)
                continue;
            if (bottom > 1e8)
                bottom = top + 20;
            if (bottom - top < 1.5) {
                path.push_back(QPointF(x + 4, top + 1));
                closed = true;
                break;
            }
            lastMid = (top + bottom) / 2;
            path.push_back(QPointF(x, lastMid));
        }
        if (!closed)
            path.push_back(QPointF(front - 20, lastMid));
        // Steps between neighbouring samples would make the line wobble; the ends stay where they are.
        for (int pass = 0; pass < 3; ++pass) {
            std::vector<QPointF> even = path;
            for (std::size_t i = 1; i + 1 < path.size(); ++i)
                even[i] = (path[i - 1] + 2 * path[i] + path[i + 1]) / 4;
            path = even;
        }
        return resample(path, kAirPoints);
    }

    static std::vector<QPointF> resample(const std::vector<QPointF>& path, int count) {
        std::vector<double> at{0};
        for (std::size_t i = 1; i < path.size(); ++i)
            at.push_back(at.back() +
                         std::hypot(path[i].x() - path[i - 1].x(), path[i].y() - path[i - 1].y()));
        std::vector<QPointF> out;
        std::size_t seg = 1;
        for (int k = 0; k < count; ++k) {
            const double want = at.back() * k / (count - 1);
            while (seg + 1 < path.size() && at[seg] < want)
                ++seg;
            const double len = at[seg] - at[seg - 1];
            const double t = len > 0 ? std::clamp((want - at[seg - 1]) / len, 0.0, 1.0) : 0;
            out.push_back(path[seg - 1] + t * (path[seg] - path[seg - 1]));
        }
        return out;
    }

    const Anatomy& m_a;
};

Drawn ellipse(QPointF centre, double rx, double ry) {
    Drawn d;
    for (int k = 0; k < 8; ++k) {
        d.points.push_back(centre + QPointF(rx * std::cos(k * M_PI / 4), ry * std::sin(k * M_PI / 4)));
        d.corner.push_back(false);
    }
    return d;
}

bool sameDrawn(const Drawn& a, const Drawn& b) {
    return a.points == b.points;
}

// Shape writing.

void writeQuads(swfwrite::ShapeWriter& s, const Quads& q, int fill0, int fill1, int line) {
    s.moveTo(tw(q.start.x()), tw(q.start.y()));
    s.setStyles(fill0, fill1, line);
    for (const auto& [c, e] : q.segments)
        s.curveTo(tw(c.x()), tw(c.y()), tw(e.x()), tw(e.y()));
}

// The outline's fill goes on the side its winding puts inside.
bool clockwise(const std::vector<QPointF>& pts) {
    double sum = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const QPointF& a = pts[i];
        const QPointF& b = pts[(i + 1) % pts.size()];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return sum > 0;
}

struct Style {
    std::optional<QColor> fill, stroke;
    double width = 0;
};

Style styleOf(const Outline& o) {
    return {o.fill, o.stroke, o.strokeWidth};
}

QByteArray shapeBody(std::uint16_t id, const Drawn& d, const Style& st) {
    swfwrite::ShapeWriter s(3);
    const int fill = st.fill ? s.addSolidFill(rgba(*st.fill)) : 0;
    const int line = st.stroke && st.width > 0 ? s.addLineStyle(tw(st.width), rgba(*st.stroke)) : 0;
    const Quads q = d.quads();
    const bool cw = clockwise(sample(q));
    writeQuads(s, q, d.closed && !cw ? fill : 0, d.closed && cw ? fill : 0, line);
    return s.defineBody(id);
}

swfwrite::MorphShapeWriter::Point mp(QPointF p) {
    return {tw(p.x()), tw(p.y())};
}

QByteArray morphBody(std::uint16_t id, const Drawn& a, const Drawn& b, const Style& st) {
    swfwrite::MorphShapeWriter m;
    const int fill = st.fill ? m.addSolidFill(rgba(*st.fill), rgba(*st.fill)) : 0;
    const int line = st.stroke && st.width > 0
                         ? m.addLineStyle(tw(st.width), tw(st.width), rgba(*st.stroke), rgba(*st.stroke))
                         : 0;
    const Quads qa = a.quads(), qb = b.quads();
    const bool cw = clockwise(sample(qa));
    m.moveTo(mp(qa.start), mp(qb.start));
    m.setStyles(a.closed && !cw ? fill : 0, a.closed && cw ? fill : 0, line);
    for (std::size_t i = 0; i < qa.segments.size() && i < qb.segments.size(); ++i)
        m.curveTo(mp(qa.segments[i].first), mp(qa.segments[i].second), mp(qb.segments[i].first),
                  mp(qb.segments[i].second));
    return m.defineBody(id);
}

// An airflow line with its arrowhead, as the morph writer or the shape writer wants it.
const QColor kAir(0x3f, 0x7f, 0xd9);

std::vector<QPointF> arrowHead(const std::vector<QPointF>& pts) {
    const QPointF end = pts.back();
    QPointF dir = end - pts[pts.size() - 3];
    double len = std::hypot(dir.x(), dir.y());
    if (len < 0.01)
        dir = QPointF(-1, 0), len = 1;
    dir /= len;
    const QPointF normal(-dir.y(), dir.x());
    return {end + dir * 9, end + normal * 6, end - normal * 6};
}

QByteArray airMorphBody(std::uint16_t id, const std::vector<QPointF>& a, const std::vector<QPointF>& b) {
    swfwrite::MorphShapeWriter m;
    const int line = m.addLineStyle(tw(4), tw(4), rgba(kAir, 220), rgba(kAir, 220));
    const int fill = m.addSolidFill(rgba(kAir, 220), rgba(kAir, 220));
    const std::vector<bool> none(a.size(), false);
    const Quads qa = smooth(a, none, false), qb = smooth(b, none, false);
    m.moveTo(mp(qa.start), mp(qb.start));
    m.setStyles(0, 0, line);
    for (std::size_t i = 0; i < qa.segments.size(); ++i)
        m.curveTo(mp(qa.segments[i].first), mp(qa.segments[i].second), mp(qb.segments[i].first),
                  mp(qb.segments[i].second));
    const auto ha = arrowHead(a), hb = arrowHead(b);
    const bool cw = clockwise(ha);
    m.moveTo(mp(ha[0]), mp(hb[0]));
    m.setStyles(cw ? 0 : fill, cw ? fill : 0, 0);
    for (int i = 1; i <= 3; ++i)
        m.lineTo(mp(ha[i % 3]), mp(hb[i % 3]));
    return m.defineBody(id);
}

QByteArray airShapeBody(std::uint16_t id, const std::vector<QPointF>& pts) {
    swfwrite::ShapeWriter s(3);
    const int line = s.addLineStyle(tw(4), rgba(kAir, 220));
    const int fill = s.addSolidFill(rgba(kAir, 220));
    writeQuads(s, smooth(pts, std::vector<bool>(pts.size(), false), false), 0, 0, line);
    const auto h = arrowHead(pts);
    const bool cw = clockwise(h);
    s.moveTo(tw(h[0].x()), tw(h[0].y()));
    s.setStyles(cw ? 0 : fill, cw ? fill : 0, 0);
    s.lineTo(tw(h[1].x()), tw(h[1].y()));
    s.lineTo(tw(h[2].x()), tw(h[2].y()));
    s.lineTo(tw(h[0].x()), tw(h[0].y()));
    return s.defineBody(id);
}

// Glyph outlines of a text as a shape (left, baseline) in pixels.
struct TextShape {
    QPainterPath path;
    double width = 0;
};

TextShape textPath(const QRawFont& font, const QString& text) {
    TextShape out;
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    QPointF pen;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        out.path.addPath(font.pathForGlyph(glyphs[i]).translated(pen));
        pen += advances.value(i);
    }
    out.width = pen.x();
    return out;
}

QByteArray textBody(std::uint16_t id, const QPainterPath& path, const QColor& colour) {
    swfwrite::ShapeWriter s(3);
    const int fill = s.addSolidFill(rgba(colour));
    // Split into contours; the largest one is outside ink, which decides the side of the fill.
    std::vector<Quads> contours;
    QPointF pen;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            contours.push_back(Quads{QPointF(e.x, e.y), {}});
            pen = QPointF(e.x, e.y);
        } else if (e.isLineTo()) {
            const QPointF p(e.x, e.y);
            contours.back().segments.push_back({(pen + p) / 2, p});
            pen = p;
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPointF c1(e.x, e.y), c2(path.elementAt(i + 1).x, path.elementAt(i + 1).y),
                p(path.elementAt(i + 2).x, path.elementAt(i + 2).y);
            addCubic(contours.back(), pen, c1, c2, p);
            pen = p;
            i += 2;
        }
    }
    double biggest = 0;
    bool outerClockwise = true;
    for (const Quads& q : contours) {
        const auto pts = sample(q, 2);
        double area = 0;
        for (std::size_t k = 0; k < pts.size(); ++k)
            area += pts[k].x() * pts[(k + 1) % pts.size()].y() - pts[(k + 1) % pts.size()].x() * pts[k].y();
        if (std::abs(area) > biggest) {
            biggest = std::abs(area);
            outerClockwise = area > 0;
        }
    }
    for (const Quads& q : contours) {
        s.moveTo(tw(q.start.x()), tw(q.start.y()));
        s.setStyles(outerClockwise ? 0 : fill, outerClockwise ? fill : 0, 0);
        for (const auto& [c, e] : q.segments)
            s.curveTo(tw(c.x()), tw(c.y()), tw(e.x()), tw(e.y()));
    }
    return s.defineBody(id);
}

// Small pictures for the effects, drawn around the origin.
QByteArray puffBody(std::uint16_t id) {
    swfwrite::ShapeWriter s(3);
    const int fill = s.addSolidFill({0x8f, 0xbb, 0xf0, 215});
    const int line = s.addLineStyle(tw(1.2), {0x3f, 0x7f, 0xd9, 230});
    // A small cloud just ahead of the origin, so that grown it still fits in front of the lips.
    const struct { double x, y, r; } blobs[] = {{0, 0, 10}, {-9, -8, 8}, {-9, 8, 8}, {-16, 0, 7}};
    for (const auto& b : blobs) {
        std::vector<QPointF> pts;
        for (int k = 0; k < 8; ++k)
            pts.push_back(QPointF(b.x + b.r * std::cos(k * M_PI / 4), b.y + b.r * std::sin(k * M_PI / 4)));
        const Quads q = smooth(pts, std::vector<bool>(8, false), true);
        writeQuads(s, q, clockwise(pts) ? 0 : fill, clockwise(pts) ? fill : 0, line);
    }
    return s.defineBody(id);
}

QByteArray wavesBody(std::uint16_t id, const QColor& colour, int lines, double length, bool vertical) {
    swfwrite::ShapeWriter s(3);
    const int line = s.addLineStyle(tw(2.2), rgba(colour));
    for (int l = 0; l < lines; ++l) {
        std::vector<QPointF> pts;
        const double offset = (l - (lines - 1) / 2.0) * 8;
        for (int k = 0; k <= 6; ++k) {
            const double along = -k * length / 6;
            const double across = offset + ((k % 2) ? 3 : -3);
            pts.push_back(vertical ? QPointF(across, along) : QPointF(along, across));
        }
        writeQuads(s, smooth(pts, std::vector<bool>(pts.size(), true), false), 0, 0, line);
    }
    return s.defineBody(id);
}

// The timeline.

enum Depth : std::uint16_t {
    DBackground = 1,
    DHead,
    DNasalAirway,
    DOralAirway,
    DPalate,
    DVelum,
    DJaw,
    DTongue,
    DLowerTooth,
    DUpperTooth,
    DLowerLip,
    DUpperLip,
    DNoseAir,
    DMouthAir,
    DPuff,
    DHiss,
    DVoice,
    DLipsFront,
    DMouthFront,
    DText, // and up
};

struct Placed {
    int character = -1;
    int ratio = -1;
    swfwrite::Matrix matrix;
    int alpha = 256;
    bool operator==(const Placed& o) const {
        return character == o.character && ratio == o.ratio && alpha == o.alpha &&
               matrix.scaleX == o.matrix.scaleX && matrix.scaleY == o.matrix.scaleY &&
               matrix.translateX == o.matrix.translateX && matrix.translateY == o.matrix.translateY;
    }
};

class Timeline {
public:
    explicit Timeline(swfwrite::MovieWriter& w)
        : m_w(w) {}
    // Shows `p` at depth this frame; nothing is written when it did not change.
    void set(std::uint16_t depth, const Placed& p) {
        auto it = m_now.find(depth);
        if (p.character < 0 || (p.alpha <= 0 && p.character >= 0)) {
            if (it != m_now.end()) {
                m_w.removeObject2(depth);
                m_now.erase(it);
            }
            return;
        }
        if (it != m_now.end() && it->second == p)
            return;
        swfwrite::ColorTransform cx;
        if (p.alpha < 256) {
            cx.hasMult = true;
            cx.mult[3] = p.alpha;
        }
        const bool replace = it != m_now.end() && it->second.character != p.character;
        if (replace) {
            m_w.removeObject2(depth);
            m_now.erase(it);
            it = m_now.end();
        }
        const bool move = it != m_now.end();
        m_w.placeObject2(depth, move ? -1 : p.character, &p.matrix, &cx, p.ratio, -1, move);
        m_now[depth] = p;
    }

private:
    swfwrite::MovieWriter& m_w;
    std::map<std::uint16_t, Placed> m_now;
};

double ease(double t) {
    return t * t * (3 - 2 * t);
}

} // namespace

std::optional<MovieResult> makeMovie(const Tables& tables, const Sound& sound, const MovieOptions& options,
                                     QString* error) {
    const QRawFont regular(options.regularFont, 15);
    const QRawFont bold(options.boldFont, 72);
    if (!regular.isValid() || !bold.isValid()) {
        *error = QStringLiteral("the fonts cannot be read");
        return std::nullopt;
    }
    const Anatomy& a = tables.anatomy;
    const Geometry geometry(a);
    swfwrite::MovieWriter w(8, tw(kStageWidth), tw(kStageHeight), options.fps);
    w.backgroundColor({0xf8, 0xf5, 0xee});
    std::uint16_t nextId = 1;
    const auto define = [&](int tag, const std::function<QByteArray(std::uint16_t)>& body) {
        const std::uint16_t id = nextId++;
        w.tag(tag, body(id));
        return id;
    };
    const auto staticOutline = [&](const QString& name) {
        const Outline& o = a.outline(name);
        return define(32, [&](std::uint16_t id) {
            return shapeBody(id, fromOutline(o, [](const OutlinePoint& p) { return p.at; }), styleOf(o));
        });
    };

    // What never moves.
    Timeline tl(w);
    const swfwrite::Matrix identity;
    tl.set(DBackground, {staticOutline(QStringLiteral("background")), -1, identity, 256});
    tl.set(DHead, {staticOutline(QStringLiteral("head")), -1, identity, 256});
    tl.set(DNasalAirway, {staticOutline(QStringLiteral("nasal_airway")), -1, identity, 256});
    tl.set(DOralAirway, {staticOutline(QStringLiteral("oral_airway")), -1, identity, 256});
    tl.set(DPalate, {staticOutline(QStringLiteral("palate")), -1, identity, 256});
    tl.set(DUpperTooth, {staticOutline(QStringLiteral("upper_tooth")), -1, identity, 256});

    std::vector<QPointF> nosePath;
    for (const OutlinePoint& p : a.outline(QStringLiteral("nose_air")).points)
        nosePath.push_back(p.at);
    const std::uint16_t noseAir = define(32, [&](std::uint16_t id) { return airShapeBody(id, nosePath); });
    const std::uint16_t puff = define(32, [&](std::uint16_t id) { return puffBody(id); });
    const std::uint16_t hiss =
        define(32, [&](std::uint16_t id) { return wavesBody(id, QColor(0x3f, 0x7f, 0xd9), 3, 22, false); });
    const std::uint16_t voice =
        define(32, [&](std::uint16_t id) { return wavesBody(id, QColor(0x8a, 0x5c, 0xc9), 2, 30, false); });

    // The letter, the sound in the IPA and the caption.
    int textDepth = DText;
    const auto placeText = [&](const QRawFont& font, const QString& text, const QColor& colour,
                               double centreX, double baseline, double maxWidth) {
        QRawFont f = font;
        TextShape t = textPath(f, text);
        while (t.width > maxWidth && f.pixelSize() > 9) {
            f.setPixelSize(f.pixelSize() - 1);
            t = textPath(f, text);
        }
        const QPainterPath placed = t.path.translated(centreX - t.width / 2, baseline);
        const std::uint16_t id = define(32, [&](std::uint16_t i) { return textBody(i, placed, colour); });
        tl.set(std::uint16_t(textDepth++), {id, -1, identity, 256});
    };
    placeText(bold, sound.letter, QColor(0x1f, 0x5f, 0x57), 405, 112, 140);
    QRawFont ipaFont = regular;
    ipaFont.setPixelSize(24);
    placeText(ipaFont, QStringLiteral("[") + sound.ipa + QStringLiteral("]"), QColor(0x5b, 0x74, 0x70), 405,
              150, 140);
    placeText(regular, sound.caption, QColor(0x2b, 0x2b, 0x2b), 240, 351, 466);
    QRawFont smallFont = regular;
    smallFont.setPixelSize(11);
    placeText(smallFont, QStringLiteral("lips, front view"), QColor(0x77, 0x77, 0x77), 405, 226, 140);

    // A key to the signs this movie uses.
    int effectsUsed = 0;
    for (const Step& s : sound.script)
        effectsUsed |= s.effects;
    {
        QRawFont keyFont = regular;
        keyFont.setPixelSize(13);
        double y = 252;
        const auto keyRow = [&](std::uint16_t picture, double scale, const QString& text) {
            swfwrite::Matrix m;
            m.scaleX = m.scaleY = scale;
            m.translateX = tw(360);
            m.translateY = tw(y - 4);
            tl.set(std::uint16_t(textDepth++), {picture, -1, m, 256});
            const TextShape t = textPath(keyFont, text);
            const QPainterPath placed = t.path.translated(372, y);
            const std::uint16_t id =
                define(32, [&](std::uint16_t i) { return textBody(i, placed, QColor(0x44, 0x44, 0x44)); });
            tl.set(std::uint16_t(textDepth++), {id, -1, identity, 256});
            y += 24;
        };
        const std::vector<QPointF> keyArrow{QPointF(8, 0), QPointF(0, 0), QPointF(-8, 0), QPointF(-16, 0)};
        const std::uint16_t arrow = define(32, [&](std::uint16_t id) { return airShapeBody(id, keyArrow); });
        if (effectsUsed & (Air | Nose))
            keyRow(arrow, 1, QStringLiteral("air"));
        if (effectsUsed & Puff)
            keyRow(puff, 0.6, QStringLiteral("puff of air"));
        if (effectsUsed & Hiss)
            keyRow(hiss, 0.7, QStringLiteral("hiss"));
        if (effectsUsed & Voice)
            keyRow(voice, 0.8, QStringLiteral("voice"));
    }

    // The moving parts: one shape per distinct pose of a part, one morph per change between poses.
    struct Part {
        Depth depth;
        std::function<const Drawn&(const Posed&)> get;
        Style style;
        QHash<QString, std::uint16_t> made; // by "from>to"
    };
    std::vector<Part> parts = {
        {DVelum,
         [](const Posed& g) -> const Drawn& { return g.velum; },
         styleOf(a.outline(QStringLiteral("velum_raised"))),
         {}},
        {DJaw,
         [](const Posed& g) -> const Drawn& { return g.jaw; },
         styleOf(a.outline(QStringLiteral("jaw"))),
         {}},
        {DTongue,
         [](const Posed& g) -> const Drawn& { return g.tongue; },
         Style{QColor(0xe5, 0x8c, 0x8c), QColor(0xc7, 0x67, 0x67), 1.2},
         {}},
        {DLowerTooth,
         [](const Posed& g) -> const Drawn& { return g.lowerTooth; },
         styleOf(a.outline(QStringLiteral("lower_tooth"))),
         {}},
        {DLowerLip,
         [](const Posed& g) -> const Drawn& { return g.lowerLip; },
         styleOf(a.outline(QStringLiteral("lower_lip"))),
         {}},
        {DLipsFront,
         [](const Posed& g) -> const Drawn& { return g.lipsFront; },
         styleOf(a.outline(QStringLiteral("upper_lip"))),
         {}},
        {DMouthFront,
         [](const Posed& g) -> const Drawn& { return g.mouthFront; },
         Style{QColor(0x7a, 0x2e, 0x36), QColor(0x5e, 0x22, 0x29), 0.8},
         {}},
        {DUpperLip,
         [](const Posed& g) -> const Drawn& { return g.upperLip; },
         styleOf(a.outline(QStringLiteral("upper_lip"))),
         {}},
    };
    QHash<QString, Posed> posed;
    for (const Step& s : sound.script)
        if (!posed.contains(s.pose))
            posed.insert(s.pose, geometry.pose(tables.poses.value(s.pose)));
    QHash<QString, std::uint16_t> airMade;

    const auto partCharacter = [&](Part& part, const QString& from, const QString& to) -> std::uint16_t {
        const Drawn& da = part.get(posed[from]);
        const Drawn& db = part.get(posed[to]);
        const QString key = sameDrawn(da, db) ? to : from + QStringLiteral(">") + to;
        if (!part.made.contains(key)) {
            const bool still = sameDrawn(da, db);
            part.made.insert(key, define(still ? 32 : 46, [&](std::uint16_t id) {
                                 return still ? shapeBody(id, db, part.style)
                                              : morphBody(id, da, db, part.style);
                             }));
        }
        return part.made.value(key);
    };
    const auto airCharacter = [&](const QString& from, const QString& to) -> std::uint16_t {
        const auto& pa = posed[from].air;
        const auto& pb = posed[to].air;
        const QString key = pa == pb ? to : from + QStringLiteral(">") + to;
        if (!airMade.contains(key))
            airMade.insert(key, define(pa == pb ? 32 : 46, [&](std::uint16_t id) {
                               return pa == pb ? airShapeBody(id, pb) : airMorphBody(id, pa, pb);
                           }));
        return airMade.value(key);
    };

    const QPointF exit = a.points.value(QStringLiteral("mouth_exit"));
    const QPointF larynx = a.points.value(QStringLiteral("larynx"));
    int frame = 0;
    int puffStart = -1000;
    for (std::size_t si = 0; si < sound.script.size(); ++si) {
        const Step& step = sound.script[si];
        const Step& prev = sound.script[si == 0 ? 0 : si - 1];
        const int frames = step.move + step.hold;
        if (step.effects & Puff && !(prev.effects & Puff && si > 0)) {
            puffStart = frame + step.move / 2;
        }
        for (int f = 0; f < std::max(frames, si == 0 ? 1 : 0); ++f, ++frame) {
            const bool moving = f < step.move;
            const double t = moving ? ease(double(f + 1) / step.move) : 1;
            const int ratio = int(std::lround(t * 65535));
            for (Part& part : parts) {
                const QString from = si == 0 ? step.pose : prev.pose;
                const std::uint16_t id = partCharacter(part, moving ? from : step.pose, step.pose);
                const bool morph = part.made.key(id).contains(QLatin1Char('>'));
                tl.set(part.depth, {id, morph ? ratio : -1, identity, 256});
            }
            const auto alphaOf = [&](int effect) {
                const bool was = si > 0 && (prev.effects & effect);
                const bool is = step.effects & effect;
                const double v = was == is ? (is ? 1 : 0) : (is ? t : 1 - t);
                return int(std::lround(v * 256));
            };
            {
                const QString from = si == 0 ? step.pose : prev.pose;
                const std::uint16_t id = airCharacter(moving ? from : step.pose, step.pose);
                const bool morph = airMade.key(id).contains(QLatin1Char('>'));
                tl.set(DMouthAir, {id, morph ? ratio : -1, identity, alphaOf(Air)});
            }
            tl.set(DNoseAir, {noseAir, -1, identity, alphaOf(Nose)});
            {
                const int age = frame - puffStart;
                if (age >= 0 && age < 16) {
                    swfwrite::Matrix m;
                    m.scaleX = m.scaleY = 0.5 + 1.0 * age / 15.0;
                    m.translateX = tw(exit.x() + 6 - age * 0.4);
                    m.translateY = tw(exit.y());
                    const int alpha = age < 9 ? 256 : int(256 * (16 - age) / 7.0);
                    tl.set(DPuff, {puff, -1, m, alpha});
                } else {
                    tl.set(DPuff, {-1, -1, identity, 0});
                }
            }
            {
                swfwrite::Matrix m;
                m.translateX = tw(exit.x() - 6 - (frame % 2) * 2);
                m.translateY = tw(exit.y());
                tl.set(DHiss, {hiss, -1, m, alphaOf(Hiss)});
            }
            {
                swfwrite::Matrix m;
                m.translateX = tw(larynx.x() + 13);
                m.translateY = tw(larynx.y() + (frame % 2 ? 1.5 : -1.5));
                tl.set(DVoice, {voice, -1, m, alphaOf(Voice)});
            }
            w.showFrame();
        }
    }
    MovieResult r;
    r.frames = w.frames();
    r.bytes = w.finish(options.compress);
    return r;
}

} // namespace mouth
