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

    // The other way: the tone-marked form of one numbered syllable (zhong1 -> zhōng, lv4 or lu:4 -> lǜ,
    // ma5 or ma0 -> ma), found by the longest numbered final of the table that ends it. A capital first
    // letter stays capital (Zhong1 -> Zhōng). No form for a syllable without a tone digit or a final the
    // table knows (r5, m2, xx5).
    static std::optional<QString> toneMarkedForm(const QString& numbered);

    // The tone of a combining tone mark (U+0304 1, U+0301 2, U+030C 3, U+0300 4; anything else 0), and the
    // mark of tones 1 to 4 (a null character otherwise): for pinyin worked on decomposed, ǚ = u + ¨ + ˇ.
    static int toneOfMark(QChar mark);
    static QChar markOfTone(int tone);

    // The course data write pinyin's g as U+0261; shown, converted or spoken pinyin uses U+0067.
    static QString replaceScriptG(QString text);
};

} // namespace zaruvi
