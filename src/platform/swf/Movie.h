#pragma once

#include <QByteArray>
#include <QHash>
#include <QPainterPath>
#include <QRect>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace zaruvi::swf {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

// c' = c * mult + add per channel (0..255 units), clamped once when a colour is finally used.
struct ColorTransform {
    double mult[4] = {1, 1, 1, 1};
    double add[4] = {0, 0, 0, 0};

    // This transform applied first, then the parent's.
    ColorTransform then(const ColorTransform& parent) const;
    Rgba apply(Rgba c) const;
    bool operator==(const ColorTransform&) const = default;
};

struct GradientStop {
    std::uint8_t ratio = 0;
    Rgba color;
};

struct FillStyle {
    enum class Type { Solid, Linear, Radial, Focal, Bitmap };
    Type type = Type::Solid;
    Rgba color;
    QTransform matrix;               // gradient or bitmap matrix
    std::vector<GradientStop> stops; // in file order: equal ratios are hard steps
    int spread = 0;                  // 0 pad, 1 reflect, 2 repeat
    bool linearRgb = false;          // interpolate in linear light
    double focal = 0;
};

struct LineStyle {
    int width = 0; // twips
    Rgba color;
    bool hasFill = false;
    FillStyle fill;
    int startCap = 0; // 0 round, 1 none, 2 square
    int join = 0;     // 0 round, 1 bevel, 2 miter
    double miterLimit = 3;
    bool noClose = false;
    bool noHScale = false; // the width ignores the object's horizontal scale
    bool noVScale = false; // ... and its vertical scale
    bool pixelHinting = false;
};

struct StyleSet {
    std::vector<FillStyle> fills;
    std::vector<LineStyle> lines;
};

struct ShapeRecord {
    enum class Kind : std::uint8_t { StyleChange, Straight, Curve };
    Kind kind = Kind::StyleChange;
    bool hasMove = false, hasFill0 = false, hasFill1 = false, hasLine = false;
    std::uint32_t fill0 = 0, fill1 = 0, line = 0;
    std::int32_t x = 0, y = 0;   // MoveTo point, straight delta, or curve control delta
    std::int32_t ax = 0, ay = 0; // curve anchor delta (from the control point)
    std::shared_ptr<const StyleSet> newStyles;
};

// A shape turned into paths in shape twips: per layer, fills then strokes in ascending style order.
struct BuiltLayer {
    std::shared_ptr<const StyleSet> styles;
    std::vector<std::pair<int, QPainterPath>> fills; // 0-based style index, path
    std::vector<std::pair<int, QPainterPath>> lines;
};
struct BuiltShape {
    std::vector<BuiltLayer> layers;
    std::int64_t elements = 0;
    QRectF bounds;            // control points of every path, strokes not widened
    std::uint64_t serial = 0; // unique per build, so pictures made from it can be recognised
};

struct Character {
    enum class Kind { Shape, MorphShape, Sprite };
    explicit Character(Kind k)
        : kind(k) {}
    virtual ~Character() = default;
    Kind kind;
    std::uint16_t id = 0;
};

struct Shape : Character {
    Shape()
        : Character(Kind::Shape) {}
    std::shared_ptr<const StyleSet> styles;
    std::vector<ShapeRecord> records;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    const BuiltShape& built() const;

private:
    mutable std::optional<BuiltShape> m_built;
};

struct MorphShape : Character {
    MorphShape()
        : Character(Kind::MorphShape) {}
    StyleSet startStyles, endStyles; // same sizes
    std::vector<ShapeRecord> startRecords, endRecords;
    const BuiltShape& built(std::uint16_t ratio) const;

private:
    mutable std::vector<std::pair<std::uint16_t, std::shared_ptr<BuiltShape>>> m_cache; // most recent last
};

struct ControlTag {
    enum class Kind : std::uint8_t { Place, Remove, Actions };
    Kind kind = Kind::Place;
    bool move = false, hasCharacter = false, hasMatrix = false, hasColor = false, hasRatio = false;
    std::uint16_t depth = 0;
    const Character* character = nullptr;
    QTransform matrix;
    ColorTransform color;
    std::uint16_t ratio = 0;
    std::uint16_t clipDepth = 0;
    QByteArray actions;
};

struct Timeline {
    std::vector<ControlTag> tags;
    std::vector<int> frameStart{0}; // frame f = tags [frameStart[f], frameStart[f + 1])
    QHash<QByteArray, int> labels;  // lower-cased name -> frame index
    int frames() const { return int(frameStart.size()) - 1; }
};

struct Sprite : Character {
    Sprite()
        : Character(Kind::Sprite) {}
    Timeline timeline;
};

struct Movie {
    int version = 0;
    QRect stage; // twips: x, y, width, height
    double frameRate = 12;
    Rgba background{255, 255, 255, 255};
    std::unordered_map<std::uint16_t, std::shared_ptr<const Character>> dictionary;
    Timeline root;
};

struct ParseResult {
    std::shared_ptr<const Movie> movie; // null on failure
    QString error;
};

// Parses a whole SWF file (FWS or CWS). Never throws; damaged tags become empty, not fatal.
ParseResult parseMovie(const QByteArray& file);

// Builds the fill and line paths of a record list (exposed for tests).
BuiltShape buildPaths(const std::shared_ptr<const StyleSet>& styles, const std::vector<ShapeRecord>& records,
                      Qt::FillRule rule);

} // namespace zaruvi::swf
