// Arbitrary bytes as a language file: decoding, loading it from the language folder and looking up the
// captions and names of controls, including names the file itself mentions.
#include "course_data/AppFolder.h"
#include "settings/LanguageFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace zaruvi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    static const bool made = QDir(dir.path()).mkpath(QStringLiteral("language"));
    if (!made)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile f(dir.path() + QStringLiteral("/language/English.ini"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    const LanguageFile::Loaded loaded = LanguageFile::load(AppFolder(dir.path()), QStringLiteral("english"));
    const LanguageFile file = loaded.file ? *loaded.file : LanguageFile::fromBytes(bytes);

    QStringList names = {QStringLiteral("Label1"), QStringLiteral("lbl_hint"), QStringLiteral("menu_21"),
                         QStringLiteral("a"), QString()};
    // A few names the file gives, so that present keys are looked up too.
    const QString text = file.text();
    for (qsizetype at = text.indexOf(u'.'); at > 0 && names.size() < 12; at = text.indexOf(u'.', at + 1)) {
        const qsizetype start = text.lastIndexOf(u'\n', at) + 1;
        names.append(text.mid(start, at - start));
    }
    for (const QString& name : names) {
        (void)file.caption(name);
        (void)file.accessibleName(name);
    }
    return 0;
}
