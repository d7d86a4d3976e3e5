#pragma once

#include "settings/LanguageFile.h"

#include <QObject>
#include <QString>
#include <QWidget>

namespace zaruvi {

// Names that screen readers (and the word capture of other programs) read for controls that carry no
// caption of their own. A control with a caption or a hint needs nothing: Qt reads the caption, and the
// kit's images and click labels take their hint.

// Names `control` after the caption of `captionControl`, the label or group box that names it for a
// sighted learner. The name follows the caption whenever a language file is applied.
void nameAfter(QWidget* control, QObject* captionControl);

// Names `control` by its kind: the `<kind>.Name =` entry of the interface language's file, else the
// English `fallback`. Controls of one kind (every speaker picture of a page) share one entry.
void nameByKind(QWidget* control, const QString& kind, const QString& fallback);

// Gives the names below `root` the captions and the file just applied; applyCaptions() calls it. The file
// also names controls made later with nameByKind().
void applyAccessibleNames(QWidget* root, const LanguageFile& file);

} // namespace zaruvi
