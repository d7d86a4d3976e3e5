// Arbitrary bytes as option.ini: every key is read, then one is written and must read back, and the
// keys that were there before must keep their values.
#include "settings/IniFile.h"
#include "settings/OptionFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace zaruvi;

namespace {

const Option kOptions[] = {Option::Language,    Option::Version,    Option::NewVersion,
                           Option::StartUpdate, Option::DictSelect, Option::DictAutoSearch,
                           Option::Bookmark};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/option.ini");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    IniFile ini(path);
    std::optional<QString> before[std::size(kOptions)];
    for (size_t i = 0; i < std::size(kOptions); ++i) {
        const OptionKey& key = optionKey(kOptions[i]);
        before[i] = ini.value(key.section, key.key);
        (void)readOption(ini, kOptions[i]);
    }
    const QString bookmark = QStringLiteral("123");
    if (!writeOption(ini, Option::Bookmark, bookmark))
        return 0;
    if (readOption(ini, Option::Bookmark) != bookmark)
        __builtin_trap();
    for (size_t i = 0; i < std::size(kOptions); ++i) {
        if (kOptions[i] == Option::Bookmark)
            continue;
        const OptionKey& key = optionKey(kOptions[i]);
        // Keys of the same name as the bookmark's are the one exception: they are the bookmark.
        if (key.section.compare(optionKey(Option::Bookmark).section, Qt::CaseInsensitive) == 0 &&
            key.key.compare(optionKey(Option::Bookmark).key, Qt::CaseInsensitive) == 0)
            continue;
        if (before[i] && ini.value(key.section, key.key) != before[i])
            __builtin_trap();
    }
    return 0;
}
