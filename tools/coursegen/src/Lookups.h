#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The program's lookups over the course texts (first-occurrence search, then a fixed window), as the pages
// perform them; the audit and the tests read generated files back through these.
namespace coursegen {

// py/ws text: units after the character up to the next space, not reading the text's final unit.
std::optional<QString> EntryAfter(const QString& text, const QString& ch);
// The numbered form of a tone-marked syllable (hǎo -> hao3, nǚ -> nv3, lü -> lü0); empty when none.
QString NumberedSyllable(const QString& syllable);

struct HzjmFields {
    QString radical, strokes, structure, gloss, words;
};
std::optional<HzjmFields> HzjmLookup(const QString& text, const QString& ch);

// dzjm: the readings text from the 30-unit window, empty when the line's CR LF is outside it.
QString DzjmLookup(const QString& text, const QString& ch);

struct CsEntry {
    QString number, word, pos, pinyin, english, abbreviations;
};
std::optional<CsEntry> CsLookup(const QString& text, int number);

// Poem k of the poem file, nullopt when its text or the next key cannot be found in its window.
std::optional<QString> PoemLookup(const QString& text, int k);
std::optional<QString> JokeLookup(const QString& text, int i);

} // namespace coursegen
