#pragma once

#include "app/Page.h"

namespace zaruvi {

// The page `hsk` of the main window.
class HskPage : public Page {
    Q_OBJECT
public:
    HskPage(const PageContext& context, QWidget* parent);
};

} // namespace zaruvi
