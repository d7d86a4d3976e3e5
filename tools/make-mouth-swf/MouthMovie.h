#pragma once

#include "Articulation.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace mouth {

struct MovieOptions {
    QString regularFont; // a TrueType file for the caption
    QString boldFont;    // and for the letter
    double fps = 20;
    bool compress = true;
};

struct MovieResult {
    QByteArray bytes;
    int frames = 0;
};

// The looping teaching movie of one sound: the side view of the mouth moving from rest into the
// sound's articulation and back, with its airflow, the letter and the caption. Deterministic.
std::optional<MovieResult> makeMovie(const Tables& tables, const Sound& sound, const MovieOptions& options,
                                     QString* error);

} // namespace mouth
