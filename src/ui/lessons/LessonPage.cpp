#include "lessons/LessonPage.h"

namespace zaruvi {

LessonPage::LessonPage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("kecheng"), QStringLiteral("Img10"), parent) {}

} // namespace zaruvi
