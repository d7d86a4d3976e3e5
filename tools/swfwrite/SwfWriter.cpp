#include "SwfWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace swfwrite {

void BitWriter::ub(std::uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
        m_acc = (m_acc << 1) | ((value >> i) & 1u);
        if (++m_used == 8) {
            m_data.append(char(m_acc & 0xFF));
            m_acc = 0;
            m_used = 0;
        }
    }
}

void BitWriter::sb(std::int32_t value, int bits) {
    assert(bits >= signedBits(value) || value == 0);
    ub(static_cast<std::uint32_t>(value), bits);
}

void BitWriter::align() {
    if (m_used > 0)
        ub(0, 8 - m_used);
}

void BitWriter::u8(std::uint8_t v) {
    align();
    m_data.append(char(v));
}

void BitWriter::u16(std::uint16_t v) {
    u8(v & 0xFF);
    u8(v >> 8);
}

void BitWriter::u32(std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
}

void BitWriter::bytes(const QByteArray& b) {
    align();
    m_data.append(b);
}

void BitWriter::string(const QByteArray& s) {
    bytes(s);
    u8(0);
}

void BitWriter::rgb(Color c) {
    u8(c.r);
    u8(c.g);
    u8(c.b);
}

void BitWriter::rgba(Color c) {
    rgb(c);
    u8(c.a);
}

int BitWriter::signedBits(std::int64_t v) {
    if (v == 0)
        return 0;
    int n = 1;
    while (n < 64 && (v < -(std::int64_t(1) << (n - 1)) || v >= (std::int64_t(1) << (n - 1))))
        ++n;
    return n;
}

int BitWriter::unsignedBits(std::uint64_t v) {
    int n = 0;
    while (v) {
        ++n;
        v >>= 1;
    }
    return n;
}

void BitWriter::rect(std::int32_t xmin, std::int32_t xmax, std::int32_t ymin, std::int32_t ymax) {
    align();
    const int n = std::max({signedBits(xmin), signedBits(xmax), signedBits(ymin), signedBits(ymax), 1});
    ub(n, 5);
    sb(xmin, n);
    sb(xmax, n);
    sb(ymin, n);
    sb(ymax, n);
    align();
}

void BitWriter::matrix(const Matrix& m) {
    align();
    const auto fixed = [](double v) { return std::int32_t(std::llround(v * 65536.0)); };
    ub(m.hasScale(), 1);
    if (m.hasScale()) {
        const int n = std::max(signedBits(fixed(m.scaleX)), signedBits(fixed(m.scaleY)));
        ub(n, 5);
        sb(fixed(m.scaleX), n);
        sb(fixed(m.scaleY), n);
    }
    ub(m.hasRotate(), 1);
    if (m.hasRotate()) {
        const int n = std::max(signedBits(fixed(m.rotate0)), signedBits(fixed(m.rotate1)));
        ub(n, 5);
        sb(fixed(m.rotate0), n);
        sb(fixed(m.rotate1), n);
    }
    const int n = std::max(signedBits(m.translateX), signedBits(m.translateY));
    ub(n, 5);
    sb(m.translateX, n);
    sb(m.translateY, n);
    align();
}

void BitWriter::cxformWithAlpha(const ColorTransform& cx) {
    align();
    int n = 1;
    for (int i = 0; i < 4; ++i) {
        if (cx.hasMult)
            n = std::max(n, signedBits(cx.mult[i]));
        if (cx.hasAdd)
            n = std::max(n, signedBits(cx.add[i]));
    }
    ub(cx.hasAdd, 1);
    ub(cx.hasMult, 1);
    ub(n, 4);
    if (cx.hasMult)
        for (int i = 0; i < 4; ++i)
            sb(cx.mult[i], n);
    if (cx.hasAdd)
        for (int i = 0; i < 4; ++i)
            sb(cx.add[i], n);
    align();
}

QByteArray BitWriter::data() {
    align();
    return m_data;
}

int ShapeWriter::addSolidFill(Color c) {
    Style s;
    s.color = c;
    m_sets.back().fills.push_back(s);
    return int(m_sets.back().fills.size());
}

int ShapeWriter::addGradientFill(int type, const Matrix& m, const std::vector<GradientStop>& stops,
                                 int spread, int interpolation) {
    Style s;
    s.type = type;
    s.matrix = m;
    s.stops = stops;
    s.spread = spread;
    s.interpolation = interpolation;
    m_sets.back().fills.push_back(s);
    return int(m_sets.back().fills.size());
}

int ShapeWriter::addGradientLineStyle(int width, int type, const Matrix& m,
                                      const std::vector<GradientStop>& stops, const LineFlags& flags) {
    Style s;
    s.type = type;
    s.matrix = m;
    s.stops = stops;
    Set& set = m_sets.back();
    set.lineFills.push_back(s);
    set.lines.push_back(Line{width, Color{}, flags, int(set.lineFills.size()) - 1});
    m_maxLine = std::max(m_maxLine, width);
    return int(set.lines.size());
}

int ShapeWriter::addLineStyle(int width, Color c, const LineFlags& flags) {
    m_sets.back().lines.push_back(Line{width, c, flags});
    m_maxLine = std::max(m_maxLine, width);
    return int(m_sets.back().lines.size());
}

void ShapeWriter::newStyles() {
    m_sets.emplace_back();
}

void ShapeWriter::include(std::int32_t x, std::int32_t y, int pad) {
    if (!m_hasBounds) {
        m_xmin = m_xmax = x;
        m_ymin = m_ymax = y;
        m_hasBounds = true;
    }
    m_xmin = std::min(m_xmin, x - pad);
    m_xmax = std::max(m_xmax, x + pad);
    m_ymin = std::min(m_ymin, y - pad);
    m_ymax = std::max(m_ymax, y + pad);
}

void ShapeWriter::moveTo(std::int32_t x, std::int32_t y) {
    Record r;
    r.move = true;
    r.x = x;
    r.y = y;
    if (m_announced + 1 < int(m_sets.size()))
        r.newSet = m_announced = int(m_sets.size()) - 1;
    m_records.push_back(r);
    m_penX = x;
    m_penY = y;
}

void ShapeWriter::setStyles(int fill0, int fill1, int line) {
    Record r;
    r.fill0 = fill0;
    r.fill1 = fill1;
    r.line = line;
    if (m_announced + 1 < int(m_sets.size()))
        r.newSet = m_announced = int(m_sets.size()) - 1;
    // Merge with a directly preceding MoveTo into one record.
    if (!m_records.empty() && m_records.back().kind == 0 && m_records.back().fill0 < 0 &&
        m_records.back().fill1 < 0 && m_records.back().line < 0 && r.newSet < 0) {
        Record& prev = m_records.back();
        prev.fill0 = fill0;
        prev.fill1 = fill1;
        prev.line = line;
        return;
    }
    m_records.push_back(r);
}

void ShapeWriter::lineTo(std::int32_t x, std::int32_t y) {
    if (x == m_penX && y == m_penY)
        return;
    include(m_penX, m_penY, m_maxLine / 2);
    include(x, y, m_maxLine / 2);
    Record r;
    r.kind = 1;
    r.x = x;
    r.y = y;
    m_records.push_back(r);
    m_penX = x;
    m_penY = y;
}

void ShapeWriter::curveTo(std::int32_t cx, std::int32_t cy, std::int32_t x, std::int32_t y) {
    if ((cx == m_penX && cy == m_penY) || (cx == x && cy == y)) {
        lineTo(x, y);
        return;
    }
    include(m_penX, m_penY, m_maxLine / 2);
    include(cx, cy, m_maxLine / 2);
    include(x, y, m_maxLine / 2);
    Record r;
    r.kind = 2;
    r.cx = cx;
    r.cy = cy;
    r.x = x;
    r.y = y;
    m_records.push_back(r);
    m_penX = x;
    m_penY = y;
}

void ShapeWriter::bounds(std::int32_t& xmin, std::int32_t& xmax, std::int32_t& ymin,
                         std::int32_t& ymax) const {
    xmin = m_xmin;
    xmax = m_xmax;
    ymin = m_ymin;
    ymax = m_ymax;
}

void ShapeWriter::writeSet(BitWriter& w, const Set& set) const {
    const auto count = [&w, this](std::size_t n) {
        if (n >= 0xFF && m_version >= 2) {
            w.u8(0xFF);
            w.u16(std::uint16_t(n));
        } else {
            w.u8(std::uint8_t(n));
        }
    };
    const auto color = [&w, this](Color c) {
        if (m_version >= 3)
            w.rgba(c);
        else
            w.rgb(c);
    };
    count(set.fills.size());
    for (const Style& s : set.fills)
        writeFill(w, s);
    count(set.lines.size());
    for (const Line& l : set.lines) {
        w.u16(std::uint16_t(l.width));
        if (m_version >= 4) {
            const LineFlags& f = l.flags;
            const bool hasFill = l.fill >= 0;
            w.u8(std::uint8_t((f.startCap & 3) << 6 | (f.join & 3) << 4 | hasFill << 3 | f.noHScale << 2 |
                              f.noVScale << 1 | int(f.pixelHinting)));
            w.u8(std::uint8_t(f.noClose << 2 | (f.endCap & 3)));
            if (f.join == 2)
                w.u16(std::uint16_t(std::lround(f.miterLimit * 256)));
            if (hasFill)
                writeFill(w, set.lineFills[std::size_t(l.fill)]);
            else
                w.rgba(l.color);
        } else {
            color(l.color);
        }
    }
}

void ShapeWriter::writeFill(BitWriter& w, const Style& s) const {
    w.u8(std::uint8_t(s.type));
    if (s.type == 0) {
        if (m_version >= 3)
            w.rgba(s.color);
        else
            w.rgb(s.color);
        return;
    }
    w.matrix(s.matrix);
    w.u8(std::uint8_t((s.spread & 3) << 6 | (s.interpolation & 3) << 4 | (s.stops.size() & 15)));
    for (const GradientStop& g : s.stops) {
        w.u8(g.ratio);
        if (m_version >= 3)
            w.rgba(g.color);
        else
            w.rgb(g.color);
    }
}

void ShapeWriter::writeRecords(BitWriter& w, bool writeBitCounts) {
    int set = 0;
    int fillBits = BitWriter::unsignedBits(m_sets[0].fills.size());
    int lineBits = BitWriter::unsignedBits(m_sets[0].lines.size());
    if (writeBitCounts)
        w.u8(std::uint8_t(fillBits << 4 | lineBits));
    else
        w.u8(0);
    std::int32_t penX = 0, penY = 0;
    for (const Record& r : m_records) {
        if (r.kind == 0) {
            w.ub(0, 1);
            w.ub(r.newSet >= 0, 1);
            w.ub(r.line >= 0, 1);
            w.ub(r.fill1 >= 0, 1);
            w.ub(r.fill0 >= 0, 1);
            w.ub(r.move, 1);
            if (r.move) {
                const int n = std::max({BitWriter::signedBits(r.x), BitWriter::signedBits(r.y), 1});
                w.ub(n, 5);
                w.sb(r.x, n);
                w.sb(r.y, n);
                penX = r.x;
                penY = r.y;
            }
            if (r.fill0 >= 0)
                w.ub(r.fill0, fillBits);
            if (r.fill1 >= 0)
                w.ub(r.fill1, fillBits);
            if (r.line >= 0)
                w.ub(r.line, lineBits);
            if (r.newSet >= 0) {
                set = r.newSet;
                writeSet(w, m_sets[set]);
                fillBits = BitWriter::unsignedBits(m_sets[set].fills.size());
                lineBits = BitWriter::unsignedBits(m_sets[set].lines.size());
                w.u8(std::uint8_t(fillBits << 4 | lineBits));
            }
        } else if (r.kind == 1) {
            const std::int32_t dx = r.x - penX, dy = r.y - penY;
            const int n = std::max({BitWriter::signedBits(dx), BitWriter::signedBits(dy), 2});
            w.ub(1, 1);
            w.ub(1, 1);
            w.ub(n - 2, 4);
            if (dx != 0 && dy != 0) {
                w.ub(1, 1);
                w.sb(dx, n);
                w.sb(dy, n);
            } else if (dx == 0) {
                w.ub(0, 1);
                w.ub(1, 1);
                w.sb(dy, n);
            } else {
                w.ub(0, 1);
                w.ub(0, 1);
                w.sb(dx, n);
            }
            penX = r.x;
            penY = r.y;
        } else {
            const std::int32_t cdx = r.cx - penX, cdy = r.cy - penY, adx = r.x - r.cx, ady = r.y - r.cy;
            const int n = std::max({BitWriter::signedBits(cdx), BitWriter::signedBits(cdy),
                                    BitWriter::signedBits(adx), BitWriter::signedBits(ady), 2});
            w.ub(1, 1);
            w.ub(0, 1);
            w.ub(n - 2, 4);
            w.sb(cdx, n);
            w.sb(cdy, n);
            w.sb(adx, n);
            w.sb(ady, n);
            penX = r.x;
            penY = r.y;
        }
    }
    w.ub(0, 6);
    w.align();
}

QByteArray ShapeWriter::defineBody(std::uint16_t id, bool windingRule) {
    BitWriter w;
    w.u16(id);
    w.rect(m_xmin, m_xmax, m_ymin, m_ymax);
    if (m_version >= 4) {
        w.rect(m_xmin, m_xmax, m_ymin, m_ymax);
        w.u8(windingRule ? 4 : 0);
    }
    writeSet(w, m_sets[0]);
    writeRecords(w, true);
    return w.data();
}

QByteArray ShapeWriter::shapeRecords(bool writeBitCounts) {
    BitWriter w;
    writeRecords(w, writeBitCounts);
    return w.data();
}

MovieWriter::MovieWriter(int version, std::int32_t widthTwips, std::int32_t heightTwips, double frameRate)
    : m_version(version)
    , m_width(widthTwips)
    , m_height(heightTwips)
    , m_rate(frameRate) {}

void MovieWriter::tag(int code, const QByteArray& body) {
    BitWriter w;
    if (body.size() < 63) {
        w.u16(std::uint16_t(code << 6 | body.size()));
    } else {
        w.u16(std::uint16_t(code << 6 | 0x3F));
        w.u32(std::uint32_t(body.size()));
    }
    m_tags.append(w.data());
    m_tags.append(body);
}

void MovieWriter::showFrame() {
    tag(1, {});
    ++m_frames;
}

void MovieWriter::backgroundColor(Color c) {
    BitWriter w;
    w.rgb(c);
    tag(9, w.data());
}

void MovieWriter::placeObject2(std::uint16_t depth, int characterId, const Matrix* matrix,
                               const ColorTransform* cx, int ratio, int clipDepth, bool move) {
    BitWriter w;
    std::uint8_t flags = 0;
    if (clipDepth >= 0)
        flags |= 0x40;
    if (ratio >= 0)
        flags |= 0x10;
    if (cx)
        flags |= 0x08;
    if (matrix)
        flags |= 0x04;
    if (characterId >= 0)
        flags |= 0x02;
    if (move)
        flags |= 0x01;
    w.u8(flags);
    w.u16(depth);
    if (characterId >= 0)
        w.u16(std::uint16_t(characterId));
    if (matrix)
        w.matrix(*matrix);
    if (cx)
        w.cxformWithAlpha(*cx);
    if (ratio >= 0)
        w.u16(std::uint16_t(ratio));
    if (clipDepth >= 0)
        w.u16(std::uint16_t(clipDepth));
    tag(26, w.data());
}

void MovieWriter::removeObject2(std::uint16_t depth) {
    BitWriter w;
    w.u16(depth);
    tag(28, w.data());
}

void MovieWriter::frameLabel(const QByteArray& name) {
    BitWriter w;
    w.string(name);
    tag(43, w.data());
}

void MovieWriter::doAction(const QByteArray& actions) {
    tag(12, actions + QByteArray(1, '\0'));
}

QByteArray MovieWriter::spriteBody(std::uint16_t id) const {
    BitWriter w;
    w.u16(id);
    w.u16(std::uint16_t(m_frames));
    w.bytes(m_tags);
    w.u16(0);
    return w.data();
}

QByteArray MovieWriter::finish(bool compress) const {
    BitWriter body;
    body.rect(0, m_width, 0, m_height);
    const int rate = int(std::lround(m_rate * 256));
    body.u8(std::uint8_t(rate & 0xFF));
    body.u8(std::uint8_t(rate >> 8));
    body.u16(std::uint16_t(m_frames));
    body.bytes(m_tags);
    body.u16(0);
    const QByteArray b = body.data();
    BitWriter head;
    head.bytes(compress ? "CWS" : "FWS");
    head.u8(std::uint8_t(m_version));
    head.u32(std::uint32_t(b.size() + 8));
    QByteArray out = head.data();
    if (!compress)
        return out + b;
    uLongf size = compressBound(uLong(b.size()));
    QByteArray z(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(b.constData()),
              uLong(b.size()), 9);
    z.resize(qsizetype(size));
    return out + z;
}

} // namespace swfwrite
