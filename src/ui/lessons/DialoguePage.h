#pragma once

#include "kit/Page.h"

namespace zaruvi {

// The page `dh` of the main window.
class DialoguePage : public Page {
    Q_OBJECT
public:
    DialoguePage(const PageContext& context, QWidget* parent);
};

} // namespace zaruvi
