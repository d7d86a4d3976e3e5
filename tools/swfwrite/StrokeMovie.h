#pragma once

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace swfwrite {

// One character of hanzi-writer-data: stroke outlines (SVG paths) and median lines, in the 1024-unit em box
// with the y axis pointing up.
struct StrokeData {
    QStringList strokes;
    std::vector<std::vector<QPointF>> medians;
};

struct StrokeMovieOptions {
    double fps = 24;
    double speed = 1.0;
    double pause = 0.3; // seconds between strokes
    double hold = 2.0;  // seconds the finished character stays
    int size = 160;     // stage, px
    bool stop = false;  // stop at the last frame instead of looping
    bool compress = true;
    bool grid = true;
};

// Parses a character file; nullopt and a message when it is not usable.
std::optional<StrokeData> parseStrokeJson(const QByteArray& json, QString* error);

struct StrokeMovie {
    QByteArray bytes;
    int frames = 0;
    std::vector<int> strokeFirstFrame; // 0-based frame index of label s<k+1>
    std::vector<int> strokeFrames;     // F_k
};

// Builds the stroke-order movie: grey character, each stroke revealed in red along its median through a mask,
// then turned dark; pause between strokes; hold; loop. nullopt and a message on unusable input.
std::optional<StrokeMovie> makeStrokeMovie(const StrokeData& data, const StrokeMovieOptions& options,
                                           QString* error);

} // namespace swfwrite
