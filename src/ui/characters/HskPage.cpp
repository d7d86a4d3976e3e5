#include "characters/HskPage.h"

namespace zaruvi {

HskPage::HskPage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("hsk"), QStringLiteral("img6"), parent)
{
}

} // namespace zaruvi
