#include "settings/OptionFile.h"

namespace zaruvi {

const OptionKey& optionKey(Option option) {
    static const OptionKey keys[] = {
        {QStringLiteral("language"), QStringLiteral("language"), QStringLiteral("3")},
        {QStringLiteral("Version"), QStringLiteral("Version"), QStringLiteral("4.51")},
        {QStringLiteral("Ver"), QStringLiteral("new"), QStringLiteral("4.51")},
        {QStringLiteral("start"), QStringLiteral("update"), QStringLiteral("0")},
        {QStringLiteral("dict"), QStringLiteral("select"), QStringLiteral("1")},
        {QStringLiteral("dict"), QStringLiteral("autosearch"), QStringLiteral("0")},
        {QStringLiteral("dzxx"), QStringLiteral("wz"), QString()},
    };
    return keys[static_cast<int>(option)];
}

QString readOption(const IniFile& ini, Option option) {
    return readOption(ini, option, optionKey(option).defaultValue);
}

QString readOption(const IniFile& ini, Option option, const QString& defaultValue) {
    const OptionKey& k = optionKey(option);
    return ini.read(k.section, k.key, defaultValue);
}

bool writeOption(IniFile& ini, Option option, const QString& value, QString* error) {
    const OptionKey& k = optionKey(option);
    return ini.write(k.section, k.key, value, error);
}

} // namespace zaruvi
