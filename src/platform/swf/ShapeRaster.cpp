#include "swf/ShapeRaster.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zaruvi::swf {

namespace {

double toLinear(int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

int fromLinear(double v) {
    v = std::clamp(v, 0.0, 1.0);
    const double s = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return int(std::lround(s * 255));
}

Rgba mix(Rgba a, Rgba b, double f, bool linearRgb) {
    const auto plain = [f](int x, int y) { return std::uint8_t(std::lround(x + (y - x) * f)); };
    const auto light = [f](int x, int y) {
        return std::uint8_t(fromLinear(toLinear(x) + (toLinear(y) - toLinear(x)) * f));
    };
    if (linearRgb)
        return Rgba{light(a.r, b.r), light(a.g, b.g), light(a.b, b.b), plain(a.a, b.a)};
    return Rgba{plain(a.r, b.r), plain(a.g, b.g), plain(a.b, b.b), plain(a.a, b.a)};
}

QColor toQColor(Rgba c) {
    return QColor(c.r, c.g, c.b, c.a);
}

bool finite(const QTransform& t) {
    const double v[] = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()};
    return std::all_of(std::begin(v), std::end(v), [](double x) { return std::isfinite(x); });
}

// The brush of a fill style; gradientToPainter maps shape space to the coordinates it is painted in.
QBrush brushFor(const FillStyle& f, const ColorTransform& cx, const QTransform& gradientToPainter) {
    if (f.type == FillStyle::Type::Solid)
        return QBrush(toQColor(cx.apply(f.color)));
    if (f.type == FillStyle::Type::Bitmap)
        return QBrush(Qt::NoBrush);
    if (f.stops.empty())
        return QBrush(Qt::black);
    std::vector<GradientStop> stops = f.stops;
    for (GradientStop& s : stops)
        s.color = cx.apply(s.color);
    const QTransform m = f.matrix * gradientToPainter;
    if (std::abs(f.matrix.determinant()) < 1e-9 || !finite(m))
        return QBrush(toQColor(stops.back().color));
    QGradient g;
    if (f.type == FillStyle::Type::Linear)
        g = QLinearGradient(QPointF(-16384, 0), QPointF(16384, 0));
    else if (f.type == FillStyle::Type::Radial)
        g = QRadialGradient(QPointF(0, 0), 16384);
    else
        g = QRadialGradient(QPointF(0, 0), 16384, QPointF(f.focal * 16384, 0));
    // Our own table, so records keep their file order and hard steps (a QGradient sorts its stops and
    // keeps one per position); Qt interpolates between its neighbouring entries.
    const std::array<Rgba, 256> ramp = gradientRamp(stops, f.linearRgb);
    QGradientStops qs;
    qs.reserve(256);
    for (int i = 0; i < 256; ++i)
        qs.append({i / 255.0, toQColor(ramp[std::size_t(i)])});
    g.setStops(qs);
    g.setSpread(f.spread == 1   ? QGradient::ReflectSpread
                : f.spread == 2 ? QGradient::RepeatSpread
                                : QGradient::PadSpread);
    QBrush b(g);
    b.setTransform(m);
    return b;
}

// Pixel hinting: anchors on pixel centres for an odd width, on pixel edges for an even one.
QPainterPath hinted(QPainterPath path, double width) {
    const bool odd = int(std::lround(width)) % 2 == 1;
    const auto snap = [odd](double v) { return odd ? std::floor(v) + 0.5 : std::round(v); };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        path.setElementPositionAt(i, snap(e.x), snap(e.y));
    }
    return path;
}

// The subpaths of a path in groups of a few dozen elements (a longer subpath stays whole); with a
// hinting width, their anchors on the pixel grid.
std::vector<QPainterPath> strokeGroups(const QPainterPath& path, double hintWidth) {
    constexpr int kGroupElements = 48;
    std::vector<QPainterPath> groups;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo() || groups.empty()) {
            if (groups.empty() || groups.back().elementCount() >= kGroupElements)
                groups.emplace_back();
            groups.back().moveTo(e.x, e.y);
        } else if (e.isLineTo()) {
            groups.back().lineTo(e.x, e.y);
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            groups.back().cubicTo(e.x, e.y, c2.x, c2.y, end.x, end.y);
            i += 2;
        }
    }
    if (hintWidth > 0)
        for (QPainterPath& group : groups)
            group = hinted(group, hintWidth);
    return groups;
}

// Adds src under dst: each pixel of src fills at most what dst leaves uncovered.
void addBelow(QImage& dst, const QImage& src, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* d = reinterpret_cast<QRgb*>(dst.scanLine(y));
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb sp = s[x];
            if (!sp)
                continue;
            const QRgb dp = d[x];
            const std::uint32_t room = 255 - qAlpha(dp);
            if (!room)
                continue;
            const std::uint32_t sa = qAlpha(sp);
            if (sa <= room) {
                // Premultiplied channels never exceed their alpha, so no channel carries into the next.
                d[x] = dp + sp;
                continue;
            }
            const std::uint32_t f = (room * 65536 + sa / 2) / sa;
            const auto part = [f](std::uint32_t c) { return (c * f + 32768) >> 16; };
            d[x] = qRgba(int(qRed(dp) + part(qRed(sp))), int(qGreen(dp) + part(qGreen(sp))),
                         int(qBlue(dp) + part(qBlue(sp))), 255);
        }
    }
}

double strokeReach(const BuiltShape& shape, const QTransform& toDevice, double dpr) {
    double reach = 1;
    for (const BuiltLayer& layer : shape.layers)
        for (const auto& [index, path] : layer.lines) {
            const LineStyle& l = layer.styles->lines[std::size_t(index)];
            const double half = strokeWidth(l, toDevice, dpr) / 2;
            const double corner = l.join == 2 ? std::max(1.0, l.miterLimit) : 1.5;
            reach = std::max(reach, half * corner + 1);
        }
    return reach;
}

} // namespace

void drawImageInBands(QPainter& painter, QPoint target, const QImage& image, const QRect& source) {
    constexpr int kBand = 8;
    for (int y = 0; y < source.height(); y += kBand) {
        const int rows = std::min(kBand, source.height() - y);
        painter.drawImage(target + QPoint(0, y), image,
                          QRect(source.x(), source.y() + y, source.width(), rows));
    }
}

std::array<Rgba, 256> gradientRamp(const std::vector<GradientStop>& stops, bool linearRgb) {
    std::array<Rgba, 256> ramp{};
    if (stops.empty())
        return ramp;
    for (int i = 0; i < 256; ++i) {
        Rgba c = stops.back().color;
        if (i < stops.front().ratio) {
            c = stops.front().color;
        } else if (i < stops.back().ratio) {
            for (std::size_t k = 1; k < stops.size(); ++k) {
                const GradientStop& a = stops[k - 1];
                const GradientStop& b = stops[k];
                if (a.ratio <= i && i <= b.ratio) {
                    c = a.ratio == b.ratio
                            ? a.color
                            : mix(a.color, b.color, double(i - a.ratio) / (b.ratio - a.ratio), linearRgb);
                    break;
                }
            }
        }
        ramp[std::size_t(i)] = c;
    }
    return ramp;
}

double strokeWidth(const LineStyle& style, const QTransform& toDevice, double devicePixelRatio) {
    const double sx = std::abs(toDevice.m11() + toDevice.m21());
    const double sy = std::abs(toDevice.m12() + toDevice.m22());
    double scale;
    if (style.noHScale && style.noVScale)
        scale = devicePixelRatio / 20;
    else if (style.noHScale)
        scale = sy;
    else if (style.noVScale)
        scale = sx;
    else
        scale = std::sqrt((sx * sx + sy * sy) / 2);
    const double w = style.width * scale;
    return std::isfinite(w) ? std::max(1.0, w) : 1.0;
}

RasterResult rasterShape(const RasterRequest& rq) {
    const BuiltShape& shape = *rq.shape;
    if (shape.layers.empty() || !finite(rq.toDevice))
        return {};
    const double reach = strokeReach(shape, rq.toDevice, rq.devicePixelRatio);
    const QRectF area = rq.toDevice.mapRect(shape.bounds).adjusted(-reach, -reach, reach, reach);
    if (!area.intersects(QRectF(rq.clip)))
        return {};
    const QRect rect = (area & QRectF(rq.clip)).toAlignedRect() & rq.clip;
    if (rect.isEmpty())
        return {};

    RasterResult result;
    result.origin = rect.topLeft();
    QImage& out = result.image;
    out = QImage(rect.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(0);
    const QTransform t = rq.toDevice * QTransform::fromTranslate(-rect.x(), -rect.y());
    const QRect whole(QPoint(0, 0), rect.size());
    const auto hints = [&rq](QPainter& p) { p.setRenderHint(QPainter::Antialiasing, rq.antialias); };

    QImage layerImage, scratch;
    bool outBlank = true;
    for (const BuiltLayer& layer : shape.layers) {
        bool layerBlank = true;
        QImage* target = &out;
        if (!outBlank && !layer.fills.empty()) {
            if (layerImage.isNull())
                layerImage = QImage(rect.size(), QImage::Format_ARGB32_Premultiplied);
            layerImage.fill(0);
            target = &layerImage;
        }
        // Topmost fill first: the later a style in the array, the higher it lies.
        for (auto it = layer.fills.rbegin(); it != layer.fills.rend(); ++it) {
            const QPainterPath& path = it->second;
            const QBrush brush =
                brushFor(layer.styles->fills[std::size_t(it->first)], rq.color, QTransform());
            if (brush.style() == Qt::NoBrush)
                continue;
            if (layerBlank) {
                QPainter p(target);
                hints(p);
                p.setTransform(t);
                p.fillPath(path, brush);
                layerBlank = false;
                continue;
            }
            const QRect box =
                t.mapRect(path.controlPointRect()).toAlignedRect().adjusted(-1, -1, 1, 1) & whole;
            if (box.isEmpty())
                continue;
            if (scratch.isNull())
                scratch = QImage(rect.size(), QImage::Format_ARGB32_Premultiplied);
            for (int y = box.top(); y <= box.bottom(); ++y)
                std::memset(scratch.scanLine(y) + box.left() * 4, 0, std::size_t(box.width()) * 4);
            {
                QPainter p(&scratch);
                hints(p);
                p.setClipRect(box);
                p.setTransform(t);
                p.fillPath(path, brush);
            }
            addBelow(*target, scratch, box);
        }
        if (!layerBlank && target != &out) {
            QPainter p(&out);
            drawImageInBands(p, QPoint(0, 0), *target, whole);
        }
        if (!layerBlank)
            outBlank = false;
        for (const auto& [index, path] : layer.lines) {
            const LineStyle& l = layer.styles->lines[std::size_t(index)];
            const double width = strokeWidth(l, t, rq.devicePixelRatio);
            const QBrush brush =
                l.hasFill ? brushFor(l.fill, rq.color, t) : QBrush(toQColor(rq.color.apply(l.color)));
            if (brush.style() == Qt::NoBrush)
                continue;
            // Stroked a few runs at a time: Qt fills the outline of one huge stroke in time that grows much
            // faster than its size (4,700 edges in one stroke took 10 times as long as in groups of 12).
            const std::vector<QPainterPath> groups = strokeGroups(t.map(path), l.pixelHinting ? width : 0);
            const bool opaque = brush.style() == Qt::SolidPattern && brush.color().alpha() == 255;
            QPen pen(opaque ? brush : QBrush(Qt::white), width);
            pen.setCapStyle(l.startCap == 1 ? Qt::FlatCap : l.startCap == 2 ? Qt::SquareCap : Qt::RoundCap);
            pen.setJoinStyle(l.join == 1 ? Qt::BevelJoin : l.join == 2 ? Qt::MiterJoin : Qt::RoundJoin);
            if (l.join == 2)
                pen.setMiterLimit(l.miterLimit);
            if (opaque) {
                QPainter p(&out);
                hints(p);
                for (const QPainterPath& group : groups)
                    p.strokePath(group, pen);
            } else {
                // Runs meet and cross: their coverage is joined first, so a see-through or gradient stroke
                // is painted once everywhere.
                const double pad = width / 2 * (l.join == 2 ? std::max(1.5, l.miterLimit) : 1.5) + 2;
                const QRect box =
                    t.mapRect(path.controlPointRect()).adjusted(-pad, -pad, pad, pad).toAlignedRect() & whole;
                if (box.isEmpty())
                    continue;
                if (scratch.isNull())
                    scratch = QImage(rect.size(), QImage::Format_ARGB32_Premultiplied);
                QPainter m(&scratch);
                m.setCompositionMode(QPainter::CompositionMode_Source);
                m.fillRect(box, Qt::transparent);
                m.setCompositionMode(QPainter::CompositionMode_SourceOver);
                hints(m);
                for (const QPainterPath& group : groups)
                    m.strokePath(group, pen);
                m.setCompositionMode(QPainter::CompositionMode_SourceIn);
                m.fillRect(box, brush);
                m.end();
                QPainter p(&out);
                drawImageInBands(p, box.topLeft(), scratch, box);
            }
            outBlank = false;
        }
    }
    if (outBlank)
        return {};
    return result;
}

std::string ShapeRasterCache::keyOf(const RasterRequest& rq) {
    // Raw bytes of every input, so equal requests (and only those) share a picture.
    struct Key {
        std::uint64_t serial;
        double matrix[6];
        double color[8];
        int clip[4];
        double dpr;
        std::uint8_t antialias;
    } k;
    std::memset(&k, 0, sizeof k);
    k.serial = rq.shape->serial;
    const QTransform& m = rq.toDevice;
    const double matrix[6] = {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()};
    std::copy(std::begin(matrix), std::end(matrix), k.matrix);
    std::copy(std::begin(rq.color.mult), std::end(rq.color.mult), k.color);
    std::copy(std::begin(rq.color.add), std::end(rq.color.add), k.color + 4);
    k.clip[0] = rq.clip.x();
    k.clip[1] = rq.clip.y();
    k.clip[2] = rq.clip.width();
    k.clip[3] = rq.clip.height();
    k.dpr = rq.devicePixelRatio;
    k.antialias = rq.antialias;
    return std::string(reinterpret_cast<const char*>(&k), sizeof k);
}

const RasterResult* ShapeRasterCache::find(const RasterRequest& rq) {
    const auto it = m_index.find(keyOf(rq));
    if (it == m_index.end())
        return nullptr;
    m_entries.splice(m_entries.begin(), m_entries, it->second);
    return &it->second->result;
}

const RasterResult& ShapeRasterCache::insert(const RasterRequest& rq, RasterResult result) {
    std::string key = keyOf(rq);
    if (const auto old = m_index.find(key); old != m_index.end()) {
        m_bytes -= old->second->result.image.sizeInBytes();
        m_entries.erase(old->second);
        m_index.erase(old);
    }
    m_bytes += result.image.sizeInBytes();
    m_entries.push_front(Entry{key, std::move(result)});
    m_index.emplace(std::move(key), m_entries.begin());
    while (m_bytes > m_budget && m_entries.size() > 1) {
        const Entry& last = m_entries.back();
        m_bytes -= last.result.image.sizeInBytes();
        m_index.erase(last.key);
        m_entries.pop_back();
    }
    return m_entries.front().result;
}

void ShapeRasterCache::clear() {
    m_entries.clear();
    m_index.clear();
    m_bytes = 0;
}

} // namespace zaruvi::swf
