#pragma once

#include <QPixmap>
#include <QString>

namespace zaruvi {

// The skin pictures compiled into the program (resources/skin/<name>.svg or .png), found by name
// without regard to letter case. SVG pictures are drawn at their designed size, sharp on high-density
// screens.
class Skin {
public:
    static bool has(const QString& name);
    // A null pixmap when there is no such picture.
    static QPixmap pixmap(const QString& name);
    // The picture drawn at `size` (logical pixels).
    static QPixmap pixmap(const QString& name, const QSize& size);
};

} // namespace zaruvi
