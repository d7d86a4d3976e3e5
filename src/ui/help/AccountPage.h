#pragma once

#include "kit/Page.h"

namespace zaruvi {

// The page `account` of the main window.
class AccountPage : public Page {
    Q_OBJECT
public:
    AccountPage(const PageContext& context, QWidget* parent);
};

} // namespace zaruvi
