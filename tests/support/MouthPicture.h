#pragma once

#include "support/TempFolder.h"

#include <QBuffer>
#include <QImage>

namespace zaruvi::test {

// A small white Windows bitmap.
inline QByteArray bitmapBytes() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// The initials page opens on b and shows its mouth picture; without it start-up reports the missing file.
// Window tests that are about something else give it one.
inline void writeFirstMouthPicture(const TempFolder& dir) {
    dir.write(QStringLiteral("data/bmp/b.bmp"), bitmapBytes());
}

} // namespace zaruvi::test
