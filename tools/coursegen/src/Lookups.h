#pragma once

#include <QString>

#include <optional>

// The audit and the tests read generated files back through the program's own readers (course_data,
// characters); these helpers only adapt them to one text at a time.
namespace coursegen {

// py/ws text: the entry after the character (script g replaced, trimmed); nullopt when there is none.
std::optional<QString> EntryAfter(const QString& text, const QString& ch);
// The numbered form of a tone-marked syllable (hǎo -> hao3, nǚ -> nv3, lü -> lü0); empty when none.
QString NumberedSyllable(const QString& syllable);

struct HzjmFields {
    QString radical, strokes, structure, gloss, words;
};
std::optional<HzjmFields> HzjmLookup(const QString& hzjm, const QString& ch);

// dzjm: the readings text, empty when the character has no line or it does not fit its window.
QString DzjmLookup(const QString& dzjm, const QString& ch);

struct CsEntry {
    QString number, word, partOfSpeech, pinyin, english; // partOfSpeech as shown: 词性(abbreviations)
};
std::optional<CsEntry> CsLookup(const QString& cs, int number);

std::optional<QString> PoemLookup(const QString& poems, int k);
std::optional<QString> JokeLookup(const QString& jokes, int i);
QString PoemKey(int k);

} // namespace coursegen
