#pragma once

#include "swf/Movie.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTransform>

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace zaruvi::swf {

// The 256 colours of a gradient, built from its records in file order: below the first ratio the first
// colour, from the last ratio on the last colour, in between the first pair of neighbouring records (in
// file order) whose ratios enclose the entry. Two records with one ratio are a hard step there.
std::array<Rgba, 256> gradientRamp(const std::vector<GradientStop>& stops, bool linearRgb);

// Width in device pixels of a stroke drawn through toDevice (shape twips to device pixels). The stroke
// is a pen of one width in the device, whatever the skew: its scale follows the transformed unit
// diagonal, only one axis of it when the style does not scale along the other, none when it scales
// along neither (then the width is in the viewport's pixels). Never below one pixel.
double strokeWidth(const LineStyle& style, const QTransform& toDevice, double devicePixelRatio);

struct RasterRequest {
    const BuiltShape* shape = nullptr;
    QTransform toDevice; // shape twips to device pixels
    ColorTransform color;
    QRect clip; // device pixels; nothing outside is rasterised
    bool antialias = true;
    double devicePixelRatio = 1;
};

struct RasterResult {
    QImage image; // premultiplied; null when nothing is visible
    QPoint origin;
};

// Draws a shape into a picture of its visible device rectangle. The fills of a layer are painted
// together: each pixel's coverage is shared between the fills that meet there (topmost first, each
// taking what the ones above left), so two fills sharing an edge leave no seam for the background
// to show through, while an upper fill still hides a lower one where they overlap. Strokes are
// drawn above their layer's fills, in device space.
RasterResult rasterShape(const RasterRequest& request);

// Draws source's part of image at target (in the painter's coordinates) with the painter's composition.
// Qt hands a copy of more than about a hundred rows to its worker threads; on a busy two-core machine
// their hand-over costs far more than the copy, so the picture goes in bands that stay on this thread.
void drawImageInBands(QPainter& painter, QPoint target, const QImage& image, const QRect& source);

// Rasterised shapes kept between frames, least recently used dropped first once over the byte budget.
class ShapeRasterCache {
public:
    explicit ShapeRasterCache(std::int64_t budgetBytes)
        : m_budget(budgetBytes) {}

    // The cached picture for the request, or null.
    const RasterResult* find(const RasterRequest& request);
    const RasterResult& insert(const RasterRequest& request, RasterResult result);
    void clear();
    std::int64_t bytes() const { return m_bytes; }
    int size() const { return int(m_entries.size()); }

private:
    struct Entry {
        std::string key;
        RasterResult result;
    };
    static std::string keyOf(const RasterRequest& request);

    std::int64_t m_budget;
    std::int64_t m_bytes = 0;
    std::list<Entry> m_entries; // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> m_index;
};

} // namespace zaruvi::swf
