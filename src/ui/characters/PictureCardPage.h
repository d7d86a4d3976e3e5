#pragma once

#include "app/Page.h"

#include <QComboBox>
#include <QStringList>

namespace zaruvi {

// The page `ktsz` of the main window: picture cards.
class PictureCardPage : public Page {
    Q_OBJECT
public:
    PictureCardPage(const PageContext& context, QWidget* parent);

    // Loads the category list and the first category's cards (missing files give empty lists).
    void loadLists();

    QComboBox* cmb_lb = nullptr;
    QStringList lst_js; // the cards of the chosen category, one line each
};

} // namespace zaruvi
