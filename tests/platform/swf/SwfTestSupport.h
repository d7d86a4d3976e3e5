#pragma once

#include "swf/Movie.h"
#include "swf/Player.h"

#include "SwfWriter.h"

#include <QImage>
#include <QPainter>

#include <memory>

namespace zaruvi::swf::test {

// Checked-in files of the source tree (not through the environment, which ctest may not pass on).
inline QString sourcePath(const char* relative) {
    return QStringLiteral(ZARUVI_SOURCE_DIR "/") + QLatin1String(relative);
}

inline std::shared_ptr<const Movie> parseOrNull(const QByteArray& bytes) {
    return parseMovie(bytes).movie;
}

inline QImage renderFrame(Player& player, int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    player.render(p, QRectF(0, 0, w, h));
    p.end();
    return img;
}

inline bool near(QRgb c, int r, int g, int b, int tol = 12) {
    return std::abs(qRed(c) - r) <= tol && std::abs(qGreen(c) - g) <= tol && std::abs(qBlue(c) - b) <= tol;
}

// A 100 x 100 px movie with one shape at depth 1 (identity matrix), one frame.
inline QByteArray oneShapeMovie(swfwrite::ShapeWriter& shape, int shapeTag = 32, bool winding = false) {
    swfwrite::MovieWriter m(6, 2000, 2000, 12);
    m.backgroundColor({255, 255, 255});
    m.tag(shapeTag, shape.defineBody(1, winding));
    m.placeObject2(1, 1);
    m.showFrame();
    return m.finish(false);
}

// Square from (x0, y0) to (x1, y1) px, clockwise on screen (or counter-clockwise).
inline void square(swfwrite::ShapeWriter& s, int x0, int y0, int x1, int y1, bool clockwise, int fill0,
                   int fill1) {
    s.moveTo(x0 * 20, y0 * 20);
    s.setStyles(fill0, fill1);
    if (clockwise) {
        s.lineTo(x1 * 20, y0 * 20);
        s.lineTo(x1 * 20, y1 * 20);
        s.lineTo(x0 * 20, y1 * 20);
    } else {
        s.lineTo(x0 * 20, y1 * 20);
        s.lineTo(x1 * 20, y1 * 20);
        s.lineTo(x1 * 20, y0 * 20);
    }
    s.lineTo(x0 * 20, y0 * 20);
}

} // namespace zaruvi::swf::test
