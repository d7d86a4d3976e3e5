#include "characters/CharacterPage.h"

namespace zaruvi {

CharacterPage::CharacterPage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("dzxx"), QStringLiteral("img4"), parent)
{
}

} // namespace zaruvi
