#include "swf/Limits.h"
#include "swf/Movie.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>

namespace zaruvi::swf {

ColorTransform ColorTransform::then(const ColorTransform& parent) const {
    ColorTransform out;
    for (int i = 0; i < 4; ++i) {
        out.mult[i] = mult[i] * parent.mult[i];
        out.add[i] = add[i] * parent.mult[i] + parent.add[i];
    }
    return out;
}

Rgba ColorTransform::apply(Rgba c) const {
    const auto ch = [this](int i, int v) {
        const double r = v * mult[i] + add[i];
        return std::uint8_t(std::isfinite(r) ? std::clamp(std::lround(r), 0L, 255L) : 0);
    };
    return Rgba{ch(0, c.r), ch(1, c.g), ch(2, c.b), ch(3, c.a)};
}

namespace {

struct Pt {
    std::int64_t x = 0, y = 0;
    bool operator==(const Pt&) const = default;
};

struct Edge {
    Pt a, c, b;
    bool curved = false;
};

struct PtHash {
    std::size_t operator()(const Pt& p) const { return std::hash<std::int64_t>()(p.x * 2654435761LL ^ p.y); }
};

std::int64_t clampCoord(std::int64_t v) {
    return std::clamp(v, -limits::kMaxCoordinate, limits::kMaxCoordinate);
}

void appendEdge(QPainterPath& path, const Edge& e) {
    if (e.curved)
        path.quadTo(double(e.c.x), double(e.c.y), double(e.b.x), double(e.b.y));
    else
        path.lineTo(double(e.b.x), double(e.b.y));
}

// Joins directed edges (each with its region on the right) into closed contours.
QPainterPath link(const std::vector<Edge>& edges, Qt::FillRule rule) {
    std::unordered_map<Pt, std::vector<int>, PtHash> out, in;
    for (int i = int(edges.size()) - 1; i >= 0; --i) {
        out[edges[i].a].push_back(i);
        in[edges[i].b].push_back(i);
    }
    std::vector<bool> used(edges.size());
    const auto take = [&used](std::vector<int>& stack) {
        while (!stack.empty()) {
            const int j = stack.back();
            stack.pop_back();
            if (!used[j])
                return j;
        }
        return -1;
    };
    QPainterPath path;
    path.setFillRule(rule);
    for (int i = 0; i < int(edges.size()); ++i) {
        if (used[i])
            continue;
        used[i] = true;
        std::deque<int> chain{i};
        Pt start = edges[i].a, cur = edges[i].b;
        while (!(cur == start)) {
            auto it = out.find(cur);
            const int j = it == out.end() ? -1 : take(it->second);
            if (j < 0)
                break;
            used[j] = true;
            chain.push_back(j);
            cur = edges[j].b;
        }
        while (!(cur == start)) {
            auto it = in.find(start);
            const int j = it == in.end() ? -1 : take(it->second);
            if (j < 0)
                break;
            used[j] = true;
            chain.push_front(j);
            start = edges[j].a;
        }
        path.moveTo(double(start.x), double(start.y));
        for (int j : chain)
            appendEdge(path, edges[j]);
        path.closeSubpath();
    }
    return path;
}

struct Run {
    Pt start;
    std::vector<Edge> edges;
};

struct Layer {
    std::shared_ptr<const StyleSet> styles;
    std::vector<std::vector<Edge>> fills;
    std::vector<std::vector<Run>> lines;
};

} // namespace

BuiltShape buildPaths(const std::shared_ptr<const StyleSet>& initial, const std::vector<ShapeRecord>& records,
                      Qt::FillRule rule) {
    static std::atomic<std::uint64_t> serials{0};
    BuiltShape built;
    built.serial = ++serials;
    const auto newLayer = [](std::shared_ptr<const StyleSet> styles) {
        Layer layer;
        if (!styles)
            styles = std::make_shared<StyleSet>();
        layer.fills.resize(styles->fills.size());
        layer.lines.resize(styles->lines.size());
        layer.styles = std::move(styles);
        return layer;
    };
    const auto finish = [&built, rule](Layer& layer) {
        BuiltLayer out;
        out.styles = layer.styles;
        for (std::size_t i = 0; i < layer.fills.size(); ++i) {
            if (layer.fills[i].empty())
                continue;
            QPainterPath p = link(layer.fills[i], rule);
            built.elements += p.elementCount();
            built.bounds |= p.controlPointRect();
            out.fills.emplace_back(int(i), std::move(p));
        }
        for (std::size_t i = 0; i < layer.lines.size(); ++i) {
            if (layer.lines[i].empty())
                continue;
            QPainterPath p;
            for (const Run& run : layer.lines[i]) {
                p.moveTo(double(run.start.x), double(run.start.y));
                for (const Edge& e : run.edges)
                    appendEdge(p, e);
                if (run.edges.back().b == run.start && !layer.styles->lines[i].noClose)
                    p.closeSubpath();
            }
            built.elements += p.elementCount();
            built.bounds |= p.controlPointRect();
            out.lines.emplace_back(int(i), std::move(p));
        }
        if (!out.fills.empty() || !out.lines.empty())
            built.layers.push_back(std::move(out));
    };

    Layer layer = newLayer(initial);
    Pt pen;
    std::uint32_t f0 = 0, f1 = 0, ln = 0;
    Run* run = nullptr;
    for (const ShapeRecord& rec : records) {
        if (rec.kind == ShapeRecord::Kind::StyleChange) {
            if (rec.newStyles) {
                finish(layer);
                layer = newLayer(rec.newStyles);
                f0 = f1 = ln = 0;
                run = nullptr;
            }
            if (rec.hasMove) {
                pen = Pt{clampCoord(rec.x), clampCoord(rec.y)};
                run = nullptr;
            }
            if (rec.hasFill0)
                f0 = rec.fill0 <= layer.fills.size() ? rec.fill0 : 0;
            if (rec.hasFill1)
                f1 = rec.fill1 <= layer.fills.size() ? rec.fill1 : 0;
            if (rec.hasLine) {
                ln = rec.line <= layer.lines.size() ? rec.line : 0;
                run = nullptr;
            }
            continue;
        }
        Edge e;
        e.a = pen;
        if (rec.kind == ShapeRecord::Kind::Straight) {
            e.b = Pt{clampCoord(pen.x + rec.x), clampCoord(pen.y + rec.y)};
            e.c = e.b;
        } else {
            e.curved = true;
            e.c = Pt{clampCoord(pen.x + rec.x), clampCoord(pen.y + rec.y)};
            e.b = Pt{clampCoord(e.c.x + rec.ax), clampCoord(e.c.y + rec.ay)};
        }
        pen = e.b;
        if (e.a == e.b && e.a == e.c)
            continue;
        if (f1)
            layer.fills[f1 - 1].push_back(e);
        if (f0) {
            Edge rev = e;
            std::swap(rev.a, rev.b);
            layer.fills[f0 - 1].push_back(rev);
        }
        if (ln) {
            if (!run) {
                layer.lines[ln - 1].push_back(Run{e.a, {}});
                run = &layer.lines[ln - 1].back();
            }
            run->edges.push_back(e);
        }
    }
    finish(layer);
    return built;
}

const BuiltShape& Shape::built() const {
    if (!m_built)
        m_built = buildPaths(styles, records, fillRule);
    return *m_built;
}

namespace {

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

std::int32_t lerpInt(std::int64_t a, std::int64_t b, double t) {
    return std::int32_t(std::clamp<std::int64_t>(std::llround(lerp(double(a), double(b), t)),
                                                 -limits::kMaxCoordinate, limits::kMaxCoordinate));
}

std::uint8_t lerpByte(int a, int b, double t) {
    return std::uint8_t(std::clamp<long>(std::lround(lerp(a, b, t)), 0, 255));
}

Rgba lerpColor(Rgba a, Rgba b, double t) {
    return Rgba{lerpByte(a.r, b.r, t), lerpByte(a.g, b.g, t), lerpByte(a.b, b.b, t), lerpByte(a.a, b.a, t)};
}

QTransform lerpMatrix(const QTransform& a, const QTransform& b, double t) {
    return QTransform(lerp(a.m11(), b.m11(), t), lerp(a.m12(), b.m12(), t), lerp(a.m21(), b.m21(), t),
                      lerp(a.m22(), b.m22(), t), lerp(a.dx(), b.dx(), t), lerp(a.dy(), b.dy(), t));
}

FillStyle lerpFill(const FillStyle& a, const FillStyle& b, double t) {
    FillStyle f = a;
    f.color = lerpColor(a.color, b.color, t);
    f.matrix = lerpMatrix(a.matrix, b.matrix, t);
    f.focal = lerp(a.focal, b.focal, t);
    for (std::size_t i = 0; i < f.stops.size() && i < b.stops.size(); ++i) {
        f.stops[i].ratio = lerpByte(a.stops[i].ratio, b.stops[i].ratio, t);
        f.stops[i].color = lerpColor(a.stops[i].color, b.stops[i].color, t);
    }
    return f;
}

struct MorphPen {
    std::int64_t x = 0, y = 0;
};

} // namespace

const BuiltShape& MorphShape::built(std::uint16_t ratio) const {
    for (std::size_t i = 0; i < m_cache.size(); ++i) {
        if (m_cache[i].first == ratio) {
            auto entry = m_cache[i];
            m_cache.erase(m_cache.begin() + std::ptrdiff_t(i));
            m_cache.push_back(entry);
            return *m_cache.back().second;
        }
    }
    const double t = ratio / 65535.0;
    auto styles = std::make_shared<StyleSet>();
    for (std::size_t i = 0; i < startStyles.fills.size() && i < endStyles.fills.size(); ++i)
        styles->fills.push_back(lerpFill(startStyles.fills[i], endStyles.fills[i], t));
    for (std::size_t i = 0; i < startStyles.lines.size() && i < endStyles.lines.size(); ++i) {
        LineStyle l = startStyles.lines[i];
        const LineStyle& e = endStyles.lines[i];
        l.width = int(std::lround(lerp(l.width, e.width, t)));
        l.color = lerpColor(l.color, e.color, t);
        if (l.hasFill)
            l.fill = lerpFill(l.fill, e.fill, t);
        styles->lines.push_back(std::move(l));
    }

    std::vector<ShapeRecord> out;
    MorphPen ps, pe;
    std::size_t i = 0, j = 0;
    // Absolute points of an edge record: control and anchor (a straight edge's control is its midpoint).
    const auto points = [](const ShapeRecord& r, MorphPen& p, std::int64_t& cx, std::int64_t& cy) {
        if (r.kind == ShapeRecord::Kind::Straight) {
            cx = p.x + r.x / 2;
            cy = p.y + r.y / 2;
            p.x += r.x;
            p.y += r.y;
        } else {
            cx = p.x + r.x;
            cy = p.y + r.y;
            p.x = cx + r.ax;
            p.y = cy + r.ay;
        }
    };
    MorphPen pen;
    while (i < startRecords.size() && j < endRecords.size()) {
        const ShapeRecord& s = startRecords[i];
        const ShapeRecord& e = endRecords[j];
        const bool sEdge = s.kind != ShapeRecord::Kind::StyleChange;
        const bool eEdge = e.kind != ShapeRecord::Kind::StyleChange;
        if (sEdge && eEdge) {
            std::int64_t scx, scy, ecx, ecy;
            points(s, ps, scx, scy);
            points(e, pe, ecx, ecy);
            ShapeRecord r;
            const std::int32_t ax = lerpInt(ps.x, pe.x, t), ay = lerpInt(ps.y, pe.y, t);
            if (s.kind == ShapeRecord::Kind::Straight && e.kind == ShapeRecord::Kind::Straight) {
                r.kind = ShapeRecord::Kind::Straight;
                r.x = std::int32_t(ax - pen.x);
                r.y = std::int32_t(ay - pen.y);
            } else {
                r.kind = ShapeRecord::Kind::Curve;
                const std::int32_t cx = lerpInt(scx, ecx, t), cy = lerpInt(scy, ecy, t);
                r.x = std::int32_t(cx - pen.x);
                r.y = std::int32_t(cy - pen.y);
                r.ax = ax - cx;
                r.ay = ay - cy;
            }
            pen = MorphPen{ax, ay};
            out.push_back(r);
            ++i;
            ++j;
            continue;
        }
        ShapeRecord r = sEdge ? e : s;
        r.newStyles = nullptr;
        if (!sEdge && s.hasMove) {
            ps.x = s.x;
            ps.y = s.y;
        }
        if (!eEdge && e.hasMove) {
            pe.x = e.x;
            pe.y = e.y;
        }
        if ((!sEdge && s.hasMove) || (!eEdge && e.hasMove)) {
            r.hasMove = true;
            r.x = lerpInt(ps.x, pe.x, t);
            r.y = lerpInt(ps.y, pe.y, t);
            pen = MorphPen{r.x, r.y};
        }
        out.push_back(r);
        if (!sEdge)
            ++i;
        if (!eEdge)
            ++j;
    }
    auto builtShape = std::make_shared<BuiltShape>(buildPaths(styles, out, Qt::OddEvenFill));
    if (int(m_cache.size()) >= limits::kMorphCacheSize)
        m_cache.erase(m_cache.begin());
    m_cache.emplace_back(ratio, std::move(builtShape));
    return *m_cache.back().second;
}

} // namespace zaruvi::swf
