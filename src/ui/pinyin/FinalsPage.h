#pragma once

#include "app/Page.h"
#include "app/StringGrid.h"

#include <QHeaderView>

namespace zaruvi {

// The page `ymxx` of the main window.
class FinalsPage : public Page {
    Q_OBJECT
public:
    FinalsPage(const PageContext& context, QWidget* parent);

    StringGrid* TntStringGrid2 = nullptr;

    void TntStringGrid2Click();
};

} // namespace zaruvi
