#pragma once

#include "app/Page.h"

namespace zaruvi {

// The page `dzxx` of the main window.
class CharacterPage : public Page {
    Q_OBJECT
public:
    CharacterPage(const PageContext& context, QWidget* parent);
};

} // namespace zaruvi
