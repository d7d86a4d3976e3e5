#include "characters/ReadingPage.h"

namespace zaruvi {

ReadingPage::ReadingPage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("kyyd"), QStringLiteral("img7"), parent)
{
}

} // namespace zaruvi
