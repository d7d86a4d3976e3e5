#include "MorphShapeWriter.h"

#include <algorithm>
#include <limits>

namespace swfwrite {

int MorphShapeWriter::addSolidFill(Color start, Color end) {
    m_fills.push_back({start, end});
    return int(m_fills.size());
}

int MorphShapeWriter::addLineStyle(int startWidth, int endWidth, Color start, Color end) {
    m_lines.push_back({startWidth, endWidth, start, end});
    return int(m_lines.size());
}

void MorphShapeWriter::moveTo(Point start, Point end) {
    Record r;
    r.move = true;
    r.anchor[0] = start;
    r.anchor[1] = end;
    m_records.push_back(r);
}

void MorphShapeWriter::setStyles(int fill0, int fill1, int line) {
    if (!m_records.empty() && m_records.back().kind == 0 && m_records.back().fill0 < 0 &&
        m_records.back().fill1 < 0 && m_records.back().line < 0) {
        Record& prev = m_records.back();
        prev.fill0 = fill0;
        prev.fill1 = fill1;
        prev.line = line;
        return;
    }
    Record r;
    r.fill0 = fill0;
    r.fill1 = fill1;
    r.line = line;
    m_records.push_back(r);
}

void MorphShapeWriter::lineTo(Point start, Point end) {
    Record r;
    r.kind = 1;
    r.anchor[0] = start;
    r.anchor[1] = end;
    m_records.push_back(r);
}

void MorphShapeWriter::curveTo(Point startControl, Point startAnchor, Point endControl, Point endAnchor) {
    Record r;
    r.kind = 2;
    r.control[0] = startControl;
    r.anchor[0] = startAnchor;
    r.control[1] = endControl;
    r.anchor[1] = endAnchor;
    m_records.push_back(r);
}

// Only the start outline carries styles; both carry every move and edge.
QByteArray MorphShapeWriter::edges(int side, bool withStyles) const {
    BitWriter w;
    const int fillBits = withStyles ? BitWriter::unsignedBits(m_fills.size()) : 0;
    const int lineBits = withStyles ? BitWriter::unsignedBits(m_lines.size()) : 0;
    w.u8(std::uint8_t(fillBits << 4 | lineBits));
    std::int32_t penX = 0, penY = 0;
    for (const Record& r : m_records) {
        if (r.kind == 0) {
            const bool f0 = withStyles && r.fill0 >= 0, f1 = withStyles && r.fill1 >= 0;
            const bool ln = withStyles && r.line >= 0;
            if (!r.move && !f0 && !f1 && !ln) {
                // A style change the end outline has no use for still needs a record to stay in step.
                w.ub(0, 1);
                w.ub(0, 1);
                w.ub(0, 1);
                w.ub(0, 1);
                w.ub(0, 1);
                w.ub(1, 1);
                const int n = std::max({BitWriter::signedBits(penX), BitWriter::signedBits(penY), 1});
                w.ub(n, 5);
                w.sb(penX, n);
                w.sb(penY, n);
                continue;
            }
            w.ub(0, 1);
            w.ub(0, 1); // no new styles
            w.ub(ln, 1);
            w.ub(f1, 1);
            w.ub(f0, 1);
            w.ub(r.move, 1);
            if (r.move) {
                const Point p = r.anchor[side];
                const int n = std::max({BitWriter::signedBits(p.x), BitWriter::signedBits(p.y), 1});
                w.ub(n, 5);
                w.sb(p.x, n);
                w.sb(p.y, n);
                penX = p.x;
                penY = p.y;
            }
            if (f0)
                w.ub(r.fill0, fillBits);
            if (f1)
                w.ub(r.fill1, fillBits);
            if (ln)
                w.ub(r.line, lineBits);
        } else if (r.kind == 1) {
            const std::int32_t dx = r.anchor[side].x - penX, dy = r.anchor[side].y - penY;
            const int n = std::max({BitWriter::signedBits(dx), BitWriter::signedBits(dy), 2});
            w.ub(1, 1);
            w.ub(1, 1);
            w.ub(n - 2, 4);
            w.ub(1, 1); // always a general line, so both outlines hold the same kind of record
            w.sb(dx, n);
            w.sb(dy, n);
            penX = r.anchor[side].x;
            penY = r.anchor[side].y;
        } else {
            const Point c = r.control[side], a = r.anchor[side];
            const std::int32_t cdx = c.x - penX, cdy = c.y - penY, adx = a.x - c.x, ady = a.y - c.y;
            const int n = std::max({BitWriter::signedBits(cdx), BitWriter::signedBits(cdy),
                                    BitWriter::signedBits(adx), BitWriter::signedBits(ady), 2});
            w.ub(1, 1);
            w.ub(0, 1);
            w.ub(n - 2, 4);
            w.sb(cdx, n);
            w.sb(cdy, n);
            w.sb(adx, n);
            w.sb(ady, n);
            penX = a.x;
            penY = a.y;
        }
    }
    w.ub(0, 6);
    w.align();
    return w.data();
}

QByteArray MorphShapeWriter::defineBody(std::uint16_t id) const {
    // Bounds of each outline, widened by half the widest line.
    std::int32_t box[2][4];
    for (int side = 0; side < 2; ++side) {
        std::int32_t xmin = std::numeric_limits<std::int32_t>::max(), ymin = xmin;
        std::int32_t xmax = std::numeric_limits<std::int32_t>::min(), ymax = xmax;
        const auto include = [&](Point p) {
            xmin = std::min(xmin, p.x);
            xmax = std::max(xmax, p.x);
            ymin = std::min(ymin, p.y);
            ymax = std::max(ymax, p.y);
        };
        for (const Record& r : m_records) {
            if (r.kind == 2)
                include(r.control[side]);
            if (r.kind != 0 || r.move)
                include(r.anchor[side]);
        }
        int pad = 0;
        for (const Line& l : m_lines)
            pad = std::max(pad, (side ? l.endWidth : l.startWidth) / 2);
        if (xmin > xmax)
            xmin = xmax = ymin = ymax = 0;
        box[side][0] = xmin - pad;
        box[side][1] = xmax + pad;
        box[side][2] = ymin - pad;
        box[side][3] = ymax + pad;
    }

    BitWriter styles;
    styles.u8(std::uint8_t(m_fills.size()));
    for (const Fill& f : m_fills) {
        styles.u8(0);
        styles.rgba(f.start);
        styles.rgba(f.end);
    }
    styles.u8(std::uint8_t(m_lines.size()));
    for (const Line& l : m_lines) {
        styles.u16(std::uint16_t(l.startWidth));
        styles.u16(std::uint16_t(l.endWidth));
        styles.rgba(l.start);
        styles.rgba(l.end);
    }
    const QByteArray startEdges = edges(0, true);
    const QByteArray endEdges = edges(1, false);
    const QByteArray styleBytes = styles.data();

    BitWriter w;
    w.u16(id);
    w.rect(box[0][0], box[0][1], box[0][2], box[0][3]);
    w.rect(box[1][0], box[1][1], box[1][2], box[1][3]);
    // Offset: from the end of this field to the end edges.
    w.u32(std::uint32_t(styleBytes.size() + startEdges.size()));
    w.bytes(styleBytes);
    w.bytes(startEdges);
    w.bytes(endEdges);
    return w.data();
}

} // namespace swfwrite
