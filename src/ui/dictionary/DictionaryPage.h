#pragma once

#include "kit/Page.h"

namespace zaruvi {

// The page `zd` of the main window.
class DictionaryPage : public Page {
    Q_OBJECT
public:
    DictionaryPage(const PageContext& context, QWidget* parent);
};

} // namespace zaruvi
