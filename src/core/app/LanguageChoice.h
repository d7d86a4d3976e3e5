#pragma once

#include <QString>

namespace zaruvi {

// Which interface language the main window selects at start-up for a language setting.
struct LanguageChoice {
    enum class Menu { None, SimplifiedChinese21, TraditionalChinese22, English23, Japanese24 };
    Menu menu = Menu::None;
    int comboIndex = -1; // the language chooser's item, -1 to leave it as designed

    // `setting` is [language] language as read; `systemLanguageId` the system's default language
    // identifier (1028, 2052, 1041, …). A setting that is not a whole number, or one outside 0-4,
    // selects nothing.
    static LanguageChoice forSetting(const QString& setting, int systemLanguageId);
};

} // namespace zaruvi
