#include "lessons/DialoguePage.h"

namespace zaruvi {

DialoguePage::DialoguePage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("dh"), QStringLiteral("imgdh"), parent) {}

} // namespace zaruvi
