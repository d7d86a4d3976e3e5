#pragma once

#include "app/Page.h"
#include "app/StringGrid.h"

#include <QHeaderView>

namespace zaruvi {

// The page `smxx` of the main window.
class InitialsPage : public Page {
    Q_OBJECT
public:
    InitialsPage(const PageContext& context, QWidget* parent);

    StringGrid* TntStringGrid1 = nullptr;

    void TntStringGrid1Click();
};

} // namespace zaruvi
