#pragma once

#include "characters/StrokeData.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace coursegen {

// One stroke outline of the stroke source: an SVG path of absolute commands M, L, Q, C and Z, numbers
// separated by spaces or commas ("M 254 596 Q 244 603 202 608 Z"). nullopt on anything else.
std::optional<zaruvi::StrokeOutline> ParseStrokePath(const QString& path);

// One character's file of the stroke source (JSON with arrays "strokes", SVG paths, and "medians", lists
// of [x, y]), strokes in the file's order (the reviewed order is applied before this step).
std::optional<zaruvi::CharacterStrokes> ParseStrokeJson(const QString& character, const QByteArray& json,
                                                        QString* error);

} // namespace coursegen
