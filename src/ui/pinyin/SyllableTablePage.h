#pragma once

#include "app/Page.h"
#include "app/StringGrid.h"

#include <QHeaderView>

namespace zaruvi {

// The page `pd` of the main window.
class SyllableTablePage : public Page {
    Q_OBJECT
public:
    SyllableTablePage(const PageContext& context, QWidget* parent);

    StringGrid* StringGrid1 = nullptr;

    void StringGrid1Click();
};

} // namespace zaruvi
