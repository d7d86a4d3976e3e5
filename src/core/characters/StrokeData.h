#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace zaruvi {

// Coordinates are glyph units of the 1024-unit em box with the y axis pointing up: x 0…1024, y −124…900.
// A stroke's outline is one closed path: commands 'M' (1 point), 'L' (1), 'Q' (control, end), 'C' (two
// controls, end) and 'Z' (none), its points in command order. Its median is the centre line in writing
// order, from where the pen starts to where it lifts.
struct StrokeOutline {
    QByteArray commands;
    QList<QPoint> points;
    bool operator==(const StrokeOutline&) const = default;
};

struct Stroke {
    StrokeOutline outline;
    QList<QPoint> median;
    bool operator==(const Stroke&) const = default;
};

// One character's strokes in writing order.
struct CharacterStrokes {
    QString character;
    QList<Stroke> strokes;
    bool operator==(const CharacterStrokes&) const = default;
};

// The stroke data file of the data folder (swf/strokes.dat): the outlines and medians of every character
// that has a stroke-order movie. All numbers little-endian.
//
//   header   "ZSTK", u16 version (1), u16 0, u32 character count N
//   index    N entries of u32 code point, u32 record offset (from the file's start), u32 record length,
//            in ascending code point order
//   records  u8 stroke count S (1…64), then per stroke:
//              varint median point count P (1…), varint outline command count C (1…),
//              C command bytes (M L Q C Z, the first M),
//              the P median points, then the outline's points (as many as its commands take);
//              every point is two zigzag varints, x then y, the difference from the stroke's previous
//              point (the first from 0, 0)
//
// A varint is 7 bits per byte, lowest first, the high bit set on every byte but the last (at most 3
// bytes here). Coordinates lie within ±kCoordinateLimit.
class StrokeDataFile {
public:
    StrokeDataFile() = default;

    // Takes a whole file. Checks the header and the index against the bytes it has; a record is checked
    // when it is looked up. nullopt and a reason when the file cannot be used at all.
    static std::optional<StrokeDataFile> fromBytes(const QByteArray& bytes, QString* error = nullptr);
    // Reads the file at `path` (at most kMaxFileSize bytes).
    static std::optional<StrokeDataFile> read(const QString& path, QString* error = nullptr);

    // The file's bytes for these characters (each one character, a surrogate pair counts as one).
    // Characters that cannot be stored (not one character, a repeated one, no strokes, a count or a
    // coordinate out of range, a malformed outline) make it fail with the reason.
    static std::optional<QByteArray> toBytes(const QList<CharacterStrokes>& characters,
                                             QString* error = nullptr);

    int size() const { return int(m_index.size()); }
    // The stored characters in code point order.
    QStringList characters() const;
    // One character's strokes; nullopt when it is not stored or its record is malformed.
    std::optional<CharacterStrokes> find(QStringView character) const;

    // Where the data folder keeps it.
    static QString relativePath() { return QStringLiteral("swf/strokes.dat"); }

    static constexpr int kMaxStrokes = 64;
    static constexpr int kCoordinateLimit = 4096;
    static constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

private:
    struct Entry {
        char32_t codePoint;
        quint32 offset;
        quint32 length;
    };
    QByteArray m_bytes;
    QList<Entry> m_index;
};

// The number of points an outline command takes; -1 for an unknown command.
int OutlineCommandPoints(char command);

} // namespace zaruvi
