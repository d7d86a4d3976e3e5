#pragma once

#include "kit/Page.h"

namespace zaruvi {

// The page `kecheng` of the main window.
class LessonPage : public Page {
    Q_OBJECT
public:
    LessonPage(const PageContext& context, QWidget* parent);
};

} // namespace zaruvi
