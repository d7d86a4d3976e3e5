#include "characters/WritingPage.h"

namespace zaruvi {

WritingPage::WritingPage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("xxhz"), QStringLiteral("img5"), parent)
{
}

} // namespace zaruvi
