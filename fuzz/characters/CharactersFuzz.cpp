// Feeds arbitrary course texts to the lookups of the character, HSK, picture-card and reading pages.
#include "characters/CharacterTexts.h"
#include "characters/HskVocabulary.h"
#include "characters/PictureCards.h"
#include "characters/ReadingTexts.h"

#include <cstddef>
#include <cstdint>

using namespace zaruvi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    StartupTexts t;
    t.hz3500 = t.py = t.ws = t.hzjm = t.dzjm = t.cs = text;
    const CharacterTexts lookups(t);
    for (int position = -1; position <= 9; ++position) {
        const QChar c = lookups.characterAt(position);
        (void)lookups.pinyin(c);
        (void)lookups.soundName(c);
        (void)lookups.readings(c);
        (void)lookups.facts(c);
    }
    const HskVocabulary vocabulary(text);
    for (int n : {0, 1, 2, 10, 1033, 99999})
        (void)vocabulary.entry(n);
    for (const QString& line : text.split(u'\n'))
        (void)CutCardLine(line);
    for (int k : {0, 1, 9, 10, 99, 100, 320})
        (void)ReadingTexts::poem(text, k);
    for (int i : {0, 7, 10, 100})
        (void)ReadingTexts::joke(text, i);
    return 0;
}
