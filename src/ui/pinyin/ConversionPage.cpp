#include "pinyin/ConversionPage.h"

namespace zaruvi {

ConversionPage::ConversionPage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("pyzh"), QStringLiteral("img_zh"), parent) {}

} // namespace zaruvi
