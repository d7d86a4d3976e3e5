#include "audio/EnvelopePicture.h"

#include "audio/LevelEnvelope.h"

#include <algorithm>

namespace zaruvi {

QImage EnvelopePicture::draw(const QVector<quint32>& envelope, int height) {
    if (height <= 0 || envelope.isEmpty())
        return {};
    QImage picture(int(envelope.size()), height, QImage::Format_RGB32);
    picture.fill(background());
    drawColumns(picture, envelope, 0);
    return picture;
}

void EnvelopePicture::drawColumns(QImage& picture, const QVector<quint32>& envelope, qsizetype from) {
    const int h = picture.height();
    const int mid = h / 2;
    const QRgb colour = line();
    const qsizetype columns = std::min<qsizetype>(envelope.size(), picture.width());
    for (qsizetype i = from; i < columns; ++i) {
        const qint64 l = LevelEnvelope::left(envelope[i]);
        const qint64 r = LevelEnvelope::right(envelope[i]);
        const int top = std::max(0, mid - int(l * mid / 32768));
        const int bottom = std::min(h - 1, mid + int(r * mid / 32768));
        for (int y = top; y <= bottom; ++y)
            reinterpret_cast<QRgb*>(picture.scanLine(y))[i] = colour;
    }
}

} // namespace zaruvi
