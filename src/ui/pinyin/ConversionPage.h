#pragma once

#include "app/Page.h"

namespace zaruvi {

// The page `pyzh` of the main window.
class ConversionPage : public Page {
    Q_OBJECT
public:
    ConversionPage(const PageContext& context, QWidget* parent);
};

} // namespace zaruvi
