// Feeds arbitrary bytes to the text readers, the INI reader, the language files and the character lookups.
#include "app/StartupTexts.h"
#include "characters/CharacterTexts.h"
#include "course_data/TextFiles.h"
#include "settings/IniFile.h"
#include "settings/LanguageFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    (void)zaruvi::DecodeLineList(bytes);
    const zaruvi::LanguageFile language = zaruvi::LanguageFile::fromBytes(bytes);
    for (const char* name : {"Label1", "lbl_hint", "a", ""})
        (void)language.caption(QString::fromLatin1(name));

    const QString path = dir.path() + QStringLiteral("/f.txt");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(bytes);
    }
    const QString text = zaruvi::ReadTextFile(path, true);
    (void)zaruvi::ReadTextFile(path, false);
    (void)zaruvi::IniFile(path).read(QStringLiteral("dzxx"), QStringLiteral("wz"), QStringLiteral("-"));

    // The same text as every start-up text, looked up for a few characters.
    zaruvi::StartupTexts texts;
    texts.py = texts.ws = texts.hzjm = texts.dzjm = texts.hz3500 = texts.cs = text;
    const zaruvi::CharacterTexts lookups(texts);
    for (int position = 1; position < 8; position += 2) {
        const QChar c = lookups.characterAt(position);
        (void)lookups.pinyin(c);
        (void)lookups.soundName(c);
        (void)lookups.readings(c);
        (void)lookups.facts(c);
    }
    return 0;
}
