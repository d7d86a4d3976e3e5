#include "settings/DialogLanguage.h"

namespace zaruvi {

std::optional<int> SettingNumber(const QString& value) {
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

std::optional<DialogLanguage> DialogLanguage::forCode(int code, int systemLanguageId) {
    const DialogLanguage simplified{QStringLiteral("Simplified Chinese"), 0};
    const DialogLanguage traditional{QStringLiteral("Traditional Chinese"), 1};
    const DialogLanguage english{QStringLiteral("English"), 2};
    const DialogLanguage japanese{QStringLiteral("Japanese"), 2};
    switch (code) {
    case 0:
        if (systemLanguageId == 1028)
            return traditional;
        if (systemLanguageId == 2052)
            return simplified;
        // A Japanese system gets Japanese captions under the Simplified Chinese title "设置".
        if (systemLanguageId == 1041)
            return DialogLanguage{japanese.fileName, 0};
        return english;
    case 1:
        return japanese;
    case 2:
        return simplified;
    case 3:
        return english;
    case 4:
        return traditional;
    default:
        return std::nullopt;
    }
}

} // namespace zaruvi
