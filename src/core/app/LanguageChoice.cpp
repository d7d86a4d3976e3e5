#include "app/LanguageChoice.h"

namespace zaruvi {

LanguageChoice LanguageChoice::forSetting(const QString& setting, int systemLanguageId) {
    bool ok = false;
    const int value = setting.trimmed().toInt(&ok);
    if (!ok)
        return {};
    switch (value) {
    case 0:
        if (systemLanguageId == 1028)
            return {Menu::TraditionalChinese22, 2};
        if (systemLanguageId == 2052)
            return {Menu::SimplifiedChinese21, 1};
        return {Menu::English23, 0};
    case 1:
        return {Menu::Japanese24, 3};
    case 2:
        return {Menu::SimplifiedChinese21, 1};
    case 3:
        return {Menu::English23, 0};
    case 4:
        return {Menu::TraditionalChinese22, 2};
    default:
        return {};
    }
}

} // namespace zaruvi
