#pragma once

#include <QString>

#include <optional>

namespace zaruvi {

// The two spellings of pinyin: tone-marked (hǎo) for showing, numbered (hao3) for naming recordings.
class PinyinNotation {
public:
    // The built-in tone-mark table: 108 entries written "numbered(tone-marked)/", e.g. "ang1(āng)/".
    static const QString& toneMarkTable();

    // The numbered form of one tone-marked syllable (no spaces), found by the longest suffix that is a
    // tone-marked form of the table. The neutral tone keeps the letters as written (lü -> lü0); the other
    // tones write ü as v (nǚ -> nv3). No form for syllables the table cannot end (hm, ng, ê).
    static std::optional<QString> numberedForm(const QString& syllable);

    // The course data write pinyin's g as U+0261; shown, converted or spoken pinyin uses U+0067.
    static QString replaceScriptG(QString text);
};

} // namespace zaruvi
