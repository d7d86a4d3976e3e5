#pragma once

#include <QImage>
#include <QVector>

namespace zaruvi {

// The picture of a level envelope: one column per 20 ms on yellow, each a line in RGB(0, 255, 122) from
// the middle up by the left level and down by the right level, full scale reaching the edges.
class EnvelopePicture {
public:
    static QRgb background() { return qRgb(255, 255, 0); }
    static QRgb line() { return qRgb(0, 255, 122); }
    // A null image when `height` is not positive.
    static QImage draw(const QVector<quint32>& envelope, int height);
    // Draws columns [from, envelope.size()) into `picture`, which must be envelope.size() wide.
    static void drawColumns(QImage& picture, const QVector<quint32>& envelope, qsizetype from);
};

} // namespace zaruvi
