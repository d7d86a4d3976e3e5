#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace swfwrite {

struct Color {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct Matrix {
    double scaleX = 1, scaleY = 1, rotate0 = 0, rotate1 = 0;
    std::int32_t translateX = 0, translateY = 0;
    bool hasScale() const { return scaleX != 1 || scaleY != 1; }
    bool hasRotate() const { return rotate0 != 0 || rotate1 != 0; }
};

struct ColorTransform {
    bool hasMult = false, hasAdd = false;
    std::int32_t mult[4] = {256, 256, 256, 256};
    std::int32_t add[4] = {0, 0, 0, 0};
};

// Most-significant-bit-first bit writer; byte writes align first.
class BitWriter {
public:
    void ub(std::uint32_t value, int bits);
    void sb(std::int32_t value, int bits);
    void fb(double value, int bits) { sb(std::int32_t(std::llround(value * 65536.0)), bits); }
    void align();
    void u8(std::uint8_t v);
    void u16(std::uint16_t v);
    void u32(std::uint32_t v);
    void bytes(const QByteArray& b);
    void string(const QByteArray& s); // with its terminator
    void rgb(Color c);
    void rgba(Color c);
    void rect(std::int32_t xmin, std::int32_t xmax, std::int32_t ymin, std::int32_t ymax);
    void matrix(const Matrix& m);
    void cxformWithAlpha(const ColorTransform& cx);
    QByteArray data(); // aligned

    static int signedBits(std::int64_t v);
    static int unsignedBits(std::uint64_t v);

private:
    QByteArray m_data;
    std::uint32_t m_acc = 0;
    int m_used = 0;
};

struct GradientStop {
    std::uint8_t ratio;
    Color color;
};

// The extra fields of a DefineShape4 line style (LINESTYLE2); ignored by older shape versions.
struct LineFlags {
    int startCap = 0, endCap = 0; // 0 round, 1 none, 2 square
    int join = 0;                 // 0 round, 1 bevel, 2 miter
    double miterLimit = 3;
    bool noHScale = false, noVScale = false, pixelHinting = false, noClose = false;
};

// Collects style arrays and shape records, then writes them with the right bit widths.
class ShapeWriter {
public:
    explicit ShapeWriter(int version = 3)
        : m_version(version) {
        m_sets.emplace_back();
    }

    int addSolidFill(Color c); // 1-based index
    // spread: 0 pad, 1 reflect, 2 repeat; interpolation: 0 normal RGB, 1 linear RGB. Stops in the given
    // order.
    int addGradientFill(int type, const Matrix& m, const std::vector<GradientStop>& stops, int spread = 0,
                        int interpolation = 0);
    int addLineStyle(int width, Color c, const LineFlags& flags = {});
    // A DefineShape4 stroke painted with a gradient (LINESTYLE2 with its fill flag).
    int addGradientLineStyle(int width, int type, const Matrix& m, const std::vector<GradientStop>& stops,
                             const LineFlags& flags = {});
    void newStyles(); // later styles go to a new set, announced by the next style change

    void moveTo(std::int32_t x, std::int32_t y);
    // -1 leaves a style unchanged.
    void setStyles(int fill0, int fill1, int line = -1);
    void lineTo(std::int32_t x, std::int32_t y);
    void curveTo(std::int32_t cx, std::int32_t cy, std::int32_t x, std::int32_t y);

    // DefineShape body: id, bounds, styles and records (DefineShape4 adds edge bounds and flags).
    QByteArray defineBody(std::uint16_t id, bool windingRule = false);
    // SHAPE: bit counts and records only (morph edges, glyphs).
    QByteArray shapeRecords(bool writeBitCounts = true);
    void bounds(std::int32_t& xmin, std::int32_t& xmax, std::int32_t& ymin, std::int32_t& ymax) const;

private:
    struct Style {
        int type = 0;
        Color color;
        Matrix matrix;
        std::vector<GradientStop> stops;
        int spread = 0, interpolation = 0;
    };
    struct Line {
        int width;
        Color color;
        LineFlags flags;
        int fill = -1; // index into the set's lineFills, or -1 for the colour
    };
    struct Set {
        std::vector<Style> fills;
        std::vector<Line> lines;
        std::vector<Style> lineFills;
    };
    struct Record {
        int kind = 0; // 0 style change, 1 straight, 2 curve
        bool move = false;
        int fill0 = -1, fill1 = -1, line = -1;
        int newSet = -1;
        std::int32_t x = 0, y = 0, cx = 0, cy = 0; // absolute end / control
    };
    void writeSet(BitWriter& w, const Set& set) const;
    void writeFill(BitWriter& w, const Style& s) const;
    void writeRecords(BitWriter& w, bool writeBitCounts);
    void include(std::int32_t x, std::int32_t y, int pad = 0);

    int m_version;
    std::vector<Set> m_sets;
    int m_announced = 0;
    std::vector<Record> m_records;
    std::int32_t m_penX = 0, m_penY = 0;
    bool m_hasBounds = false;
    std::int32_t m_xmin = 0, m_xmax = 0, m_ymin = 0, m_ymax = 0;
    int m_maxLine = 0;
};

// A whole movie: header fields, tags, frame count.
class MovieWriter {
public:
    MovieWriter(int version, std::int32_t widthTwips, std::int32_t heightTwips, double frameRate);
    void tag(int code, const QByteArray& body);
    void showFrame();
    void backgroundColor(Color c);
    void placeObject2(std::uint16_t depth, int characterId, const Matrix* matrix = nullptr,
                      const ColorTransform* cx = nullptr, int ratio = -1, int clipDepth = -1,
                      bool move = false);
    void removeObject2(std::uint16_t depth);
    void frameLabel(const QByteArray& name);
    void doAction(const QByteArray& actions); // without the final 0
    int frames() const { return m_frames; }
    // This writer's tags as the body of a DefineSprite.
    QByteArray spriteBody(std::uint16_t id) const;
    QByteArray finish(bool compress) const;

private:
    int m_version;
    std::int32_t m_width, m_height;
    double m_rate;
    QByteArray m_tags;
    int m_frames = 0;
};

} // namespace swfwrite
