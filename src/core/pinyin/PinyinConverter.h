#pragma once

#include "course_data/TextWindow.h"

#include <QString>

namespace zaruvi {

// Character-by-character conversion through the py text (" 字pinyin" entries): a character found after a
// space gives the pinyin in the 15 units that start with it, up to and including the first space. A
// surrogate pair is one character, looked up and copied whole. The lookup is indexed once, so converting
// a text costs one hash lookup per character.
class PinyinConverter {
public:
    enum class Mode { PinyinOnly, CharactersWithPinyin };

    PinyinConverter() = default;
    explicit PinyinConverter(QString py);

    // Appends what `character` (one character: one unit or a surrogate pair) becomes.
    void append(QStringView character, Mode mode, QString& out) const;
    // Converts the characters that start in units [from, to) of `input`; a pair that starts at to - 1 is
    // taken whole. Returns the unit where the next character starts.
    qsizetype convert(QStringView input, qsizetype from, qsizetype to, Mode mode, QString& out) const;
    // A whole text at once, script g replaced (what a finished run shows).
    QString convertAll(QStringView input, Mode mode) const;

private:
    QString m_py;
    FirstAfter m_index;
};

} // namespace zaruvi
