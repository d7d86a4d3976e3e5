#pragma once

#include <QPixmap>
#include <QString>

namespace zaruvi {

// The skin pictures compiled into the program (resources/skin/<name>.svg or .png), found by name
// without regard to letter case. SVG pictures are drawn sharp on high-density screens.
//
// Each picture is drawn once per size and device pixel ratio and the same pixmap is handed to every
// caller (QPixmap is shared implicitly), so fourteen page backgrounds of one size are one picture in
// memory. A drawing no control holds any more is dropped once such leftovers add up to a few megabytes,
// so resizing the window does not pile up old sizes. For the user-interface thread only.
class Skin {
public:
    static bool has(const QString& name);
    // The picture at its designed size; a null pixmap when there is no such picture.
    static QPixmap pixmap(const QString& name);
    // The picture drawn at `size` (logical pixels).
    static QPixmap pixmap(const QString& name, const QSize& size);
    // The designed size in logical pixels, without drawing the picture; empty when there is none.
    static QSize designedSize(const QString& name);
    static QStringList names();

    // How many pictures have been drawn or decoded since the program started (for tests and benchmarks).
    static int drawCount();
};

} // namespace zaruvi
