#pragma once

#include <QSet>
#include <QString>

#include <optional>

// What a lesson or dialogue recording must speak: the tone-marked pinyin the page shows beside it, in the
// numbered form the voice reads. Written apart from the generator's own conversion (lib/pinyin.js) so the
// audit checks one against the other.
namespace coursegen {

// The toneless syllables of the syllable table's key ("a阿1 ai哀1 …"): letters up to the first other one.
QSet<QString> KeySyllables(const QString& keyText);

// Numbered form of shown pinyin, exactly as written: each syllable with its tone digit (5 for no mark),
// ü as v, an erhua r after the digit (zhèr -> zhe4r); . ! ? (and their full-width forms) kept as . ! ?,
// other breaks (, ; : 、 dashes, ellipses) as a comma; quotes and brackets dropped. Words split into
// syllables of `syllables` at apostrophes and hyphens, else where exactly one way exists in which no
// syllable after the first starts with a, o or e and every tone mark stands where the spelling puts it.
// nullopt, with the reason in *error, for anything else (digits, other words, more than one way).
std::optional<QString> SpokenPinyin(const QString& shown, const QSet<QString>& syllables, QString* error);

// Syllables a numbered text stands for in characters: one each, two for an erhua syllable (hui4r = 会儿).
int CharactersSpoken(const QString& numbered);

// Han characters in a text.
int HanCount(const QString& text);

} // namespace coursegen
