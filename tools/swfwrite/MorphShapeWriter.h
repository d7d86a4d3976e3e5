#pragma once

#include "SwfWriter.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace swfwrite {

// A DefineMorphShape (tag 46): one outline given twice, as it starts and as it ends, edge for edge. The
// player draws the shape between the two by a PlaceObject2 ratio (0 = start, 65535 = end). Every call
// adds the same record to both outlines, so the two always match record for record, as morphing needs.
class MorphShapeWriter {
public:
    struct Point {
        std::int32_t x = 0, y = 0; // twips
    };

    int addSolidFill(Color start, Color end); // 1-based index
    int addLineStyle(int startWidth, int endWidth, Color start, Color end);

    void moveTo(Point start, Point end);
    // Style indices apply to what follows; -1 leaves one unchanged.
    void setStyles(int fill0, int fill1, int line = -1);
    void lineTo(Point start, Point end);
    void curveTo(Point startControl, Point startAnchor, Point endControl, Point endAnchor);

    // The tag body: id, both bounds, offset, styles, start edges, end edges.
    QByteArray defineBody(std::uint16_t id) const;

private:
    struct Fill {
        Color start, end;
    };
    struct Line {
        int startWidth, endWidth;
        Color start, end;
    };
    struct Record {
        int kind = 0; // 0 style change, 1 straight, 2 curve
        bool move = false;
        int fill0 = -1, fill1 = -1, line = -1;
        Point control[2], anchor[2]; // [0] start outline, [1] end outline
    };
    QByteArray edges(int side, bool withStyles) const;

    std::vector<Fill> m_fills;
    std::vector<Line> m_lines;
    std::vector<Record> m_records;
};

} // namespace swfwrite
