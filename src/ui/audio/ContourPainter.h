#pragma once

#include "audio/SpeakerProfile.h"

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QString>

#include <vector>

namespace zaruvi {

// A tag over one syllable: its pinyin, and whether the learner said its tone right.
struct ContourLabel {
    enum class Mark { None, Right, Wrong };
    qsizetype begin = 0; // frames (10 ms)
    qsizetype end = 0;
    QString text;
    Mark mark = Mark::None;
};

// Draws a pitch contour over a level envelope: the voiced stretches as an accent-coloured line with a
// dark edge, time on the envelope's own scale, pitch in the speaker's range. Silence and unvoiced sounds
// leave the envelope untouched.
class ContourPainter {
public:
    static QColor accent() { return QColor(0xe8, 0x94, 0x3a); } // the skin's amber
    static QColor edge() { return QColor(0x17, 0x4a, 0x44); }   // the skin's darkest teal
    static QColor right() { return QColor(0x2a, 0x72, 0x68); }
    static QColor wrong() { return QColor(0xb3, 0x47, 0x1d); }
    static constexpr double kFrameSeconds = 0.01;

    // `seconds`: the time the area's width stands for (the envelope picture's columns × 20 ms).
    static void paint(QPainter& painter, const QRect& area, const std::vector<float>& semitones,
                      double seconds, const SpeakerRange& range);
    // Tags along the top edge; where they would overlap, only the marks are kept, and where even those
    // would, only the wrong ones.
    static void paintLabels(QPainter& painter, const QRect& area, const std::vector<ContourLabel>& labels,
                            double seconds);
    // Where a display draws its contour: below the band of the syllable tags, so that none hides it.
    static QRect contourArea(const QRect& display) { return display.adjusted(0, kTagBand, 0, 0); }
    static constexpr int kTagBand = 13;
    // The y of a pitch in the area for that range.
    static double yOf(float semitones, const QRect& area, const SpeakerRange& range);
};

} // namespace zaruvi
