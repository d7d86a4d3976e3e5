#include "dictionary/DictionaryPage.h"

namespace zaruvi {

DictionaryPage::DictionaryPage(const PageContext& context, QWidget* parent)
    : Page(context, QStringLiteral("zd"), QStringLiteral("img11"), parent) {}

} // namespace zaruvi
