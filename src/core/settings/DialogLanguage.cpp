#include "settings/DialogLanguage.h"

namespace zaruvi {

QString DialogLanguageName(const QString& setting, int systemLanguageId) {
    bool ok = false;
    const int code = setting.trimmed().toInt(&ok);
    if (!ok)
        return {};
    switch (code) {
    case 0:
        switch (systemLanguageId) {
        case 1028:
            return QStringLiteral("Traditional Chinese");
        case 2052:
            return QStringLiteral("Simplified Chinese");
        case 1041:
            return QStringLiteral("Japanese");
        default:
            return QStringLiteral("English");
        }
    case 1:
        return QStringLiteral("Japanese");
    case 2:
        return QStringLiteral("Simplified Chinese");
    case 3:
        return QStringLiteral("English");
    case 4:
        return QStringLiteral("Traditional Chinese");
    default:
        return {};
    }
}

} // namespace zaruvi
