#include "help/AccountPage.h"

namespace zaruvi {

AccountPage::AccountPage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("account"), QStringLiteral("img12"), parent) {}

} // namespace zaruvi
