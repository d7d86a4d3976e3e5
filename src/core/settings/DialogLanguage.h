#pragma once

#include <QString>

#include <optional>

namespace zaruvi {

// A setting as a whole number; nullopt when it is not one.
std::optional<int> SettingNumber(const QString& value);

// The language a dialog (Options, Update) shows its own captions in, for a language code. Code 0 follows
// the system's default language: 1028 Traditional Chinese, 2052 Simplified Chinese, 1041 Japanese,
// anything else English. Codes outside 0-4 apply no language.
struct DialogLanguage {
    QString fileName;    // the language file's name: "English", "Simplified Chinese", …
    int captionItem = 2; // the Options dialog's caption: 0 "设置", 1 "設置", 2 "Option"

    static std::optional<DialogLanguage> forCode(int code, int systemLanguageId);
};

} // namespace zaruvi
