#pragma once

#include "app/Page.h"

namespace zaruvi {

// The page `xxhz` of the main window.
class WritingPage : public Page {
    Q_OBJECT
public:
    WritingPage(const PageContext& context, QWidget* parent);
};

} // namespace zaruvi
