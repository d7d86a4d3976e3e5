#pragma once

#include "app/Page.h"

namespace zaruvi {

// The page `kyyd` of the main window.
class ReadingPage : public Page {
    Q_OBJECT
public:
    ReadingPage(const PageContext& context, QWidget* parent);
};

} // namespace zaruvi
